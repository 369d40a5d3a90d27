#include "doc/xml/XMLParserSafety.h"

std::unique_ptr<xercesc::SecurityManager> MakeXMLSecurityManager()
{
    auto manager = std::make_unique<xercesc::SecurityManager>();
    manager->setEntityExpansionLimit(kXMLEntityExpansionLimit);
    return manager;
}
