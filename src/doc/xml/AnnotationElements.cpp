// The handlers of the annotation family's elements, and of "parent", through
// which every attached item's element names its parent items.

#include "doc/xml/vnDocXmlParser.h"

#include <memory>

namespace {

// "parent": appends its "id" (empty when absent) to the reader's list
// "parent". The enclosing element's start tag has emptied the lists, so its
// end tag finds exactly the ids of its own "parent" children, in order.
class DXH_Parent : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        parser->AddChildReference(L"parent", GetAttribute(attributes, L"id"));
    }
};

} // namespace

void RegisterAnnotationElementHandlers(vnDocXmlParser& parser)
{
    parser.RegisterHandler(L"parent", std::make_shared<DXH_Parent>(&parser));
}
