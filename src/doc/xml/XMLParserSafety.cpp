#include "doc/xml/XMLParserSafety.h"

#include <xercesc/util/PlatformUtils.hpp>

const wchar_t* const kXMLTooDeepMessage = L"XML nested deeper than 20000 elements";

xercesc::MemoryManager* EnsureXMLLibrary()
{
    // The library counts its initialisations, so a caller that initialises
    // and terminates it as well keeps it alive only longer. A function-local
    // static is initialised once even when threads race to it.
    static const bool initialised = [] {
        xercesc::XMLPlatformUtils::Initialize();
        return true;
    }();
    (void)initialised;
    return xercesc::XMLPlatformUtils::fgMemoryManager;
}

std::unique_ptr<xercesc::SecurityManager> MakeXMLSecurityManager()
{
    EnsureXMLLibrary();
    auto manager = std::make_unique<xercesc::SecurityManager>();
    manager->setEntityExpansionLimit(kXMLEntityExpansionLimit);
    return manager;
}
