// The handlers of the elements of constraints that relate objects without a
// value of their own: the fixed ones and the congruence and parallel groups,
// whose members arrive as "child" elements.

#include "doc/xml/vnDocXmlParser.h"

#include <memory>

namespace {

// "child": a member of a group constraint; appends its "id" (empty when
// absent) to the reader's list "parent", as "parent" elements do.
class DXH_Child : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        parser->AddChildReference(L"parent", GetAttribute(attributes, L"id"));
    }
};

} // namespace

void RegisterRelationConstraintElementHandlers(vnDocXmlParser& parser)
{
    parser.RegisterHandler(L"child", std::make_shared<DXH_Child>(&parser));
}
