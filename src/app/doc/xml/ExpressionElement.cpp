// The expression item in document XML: the typed formula as an "annotation",
// the last complete result as a "value", with the item's display properties
// and result settings. The reader rebuilds the item with its stored result,
// so nothing is evaluated again.

#include <memory>
#include <string>

#include "doc/eval/vnResult.h"
#include "doc/items/vnExpression.h"
#include "doc/vnDoc.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "doc/xml/vnDocXmlParser.h"
#include "expr/core/DisplayOptions.h"
#include "expr/core/SymExpressionObject.h"
#include "layout/MUIObject.h"
#include "layout/MUIString.h"
#include "wxext/wxXmlOutputStream.h"

namespace {

// Saves an expression as attributes plus child elements and builds it again once those children
// have been read. The reader collects attributes at the start tag, lets other handlers take the
// children, and adds the item to the document only at the end tag. The stored value comes from the
// element's own "value" child or, failing a valid one, from a result the document already holds.
// The writer marks the item in pass 0 and writes it in a later pass.
constexpr int kExpressionsPass = 13;
// Digits used when the formula has to be displayed anew from an "expression" child because there
// is no annotation.
constexpr int kFormulaPrecision = 7;

// A whole decimal number, or fallback when the text is not one.
constexpr int (*ReadInt)(const std::wstring&, int) = &vnDocXmlParser::vnDocXmlHandler::ParseInt;

class DXH_Expression : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void Reset() override
    {
        // One handler object is registered for the element name, so each field must return to its
        // default or a value from one expression could pass to the next. An id of -1 means that no
        // result is referred to.
        vnDocXmlHandler::Reset();
        m_name.clear();
        m_position = s_point();
        m_type = 0;
        m_valueIsValid = 0;
        m_valueId = -1;
        m_drawIndex = -1;
    }

    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        m_name = GetAttribute(attributes, L"name");
        m_position = ParsePoint(GetAttribute(attributes, L"x"), GetAttribute(attributes, L"y"));
        m_type = ReadInt(GetAttribute(attributes, L"type"), 0);
        m_valueIsValid = ReadInt(GetAttribute(attributes, L"value_is_valid"), 0);
        m_valueId = ReadInt(GetAttribute(attributes, L"value_id"), -1);
        m_drawIndex = ParseInt(GetAttribute(attributes, L"draw_index"));
        // The item reads only its own "value" and "annotation" children.
        OpenItemScope(name);
    }

    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        vnDoc* const doc = parser->GetDocument();
        if (doc == nullptr)
            return;
        // Fallback source for the formula. The annotation is tried first and also supplies the
        // angle mode; with neither present the item is still added.
        const SymExpression older = parser->GetExpression(L"expression");
        MUIObjectRef display = MUIString::CreateFromText(L"");
        int angleMode = 0;
        if (!parser->GetAnnotation(L"unevaluated", display, angleMode) && !older.IsEmpty()) {
            DisplayOptions options;
            options.digits = kFormulaPrecision;
            display = older.Get()->GetDisplay(options);
        }
        SymExpression value;
        // The flag alone picks the source. With value_is_valid 1 and value_id 5, a "value" child
        // that cannot be taken leaves the value empty; result 5 is not tried.
        if (m_valueIsValid != 0) {
            // The typed formula's own names are the expression's to use.
            const SymExpression formula = display.ToExpression();
            vnValueRef stored;
            if (parser->TakeStoredResult(L"value", stored, &formula))
                value = stored.GetExpression(0);
        } else if (m_valueId != -1) {
            const vnResult kept = doc->GetResult(m_valueId);
            // Only a complete result that has an expression is used; otherwise the item is added
            // without a value.
            if (kept.kind == kResultComplete && kept.value.HasExpression())
                value = kept.value.GetExpression(0);
        }
        // The item must exist before its draw index, name, properties and settings can be applied.
        // A null pointer tells AddExpression that there is no stored value.
        const vnItemRef item = doc->AddExpression(
            m_position, display, m_type, value.IsEmpty() ? nullptr : &value, nullptr, angleMode == 1);
        parser->SetItemDrawIndex(m_drawIndex, item);
        const vnItemPtr live = item.lock();
        if (auto* expression = dynamic_cast<vnExpression*>(live.get()); expression && !m_name.empty())
            expression->SetNameText(m_name);
        // By the end tag the reader's record includes what the property groups inside the element
        // stored there, math options among them.
        ApplyDisplayProperties(item, parser->GetDisplayProperties());
        ApplyResultSettings(item);
    }

private:
    std::wstring m_name;
    s_point m_position;
    int m_type = 0;
    int m_valueIsValid = 0;
    int m_valueId = -1;
    int m_drawIndex = -1;
};

} // namespace

void RegisterExpressionElementHandlers(vnDocXmlParser& parser)
{
    parser.RegisterHandler(L"expression", std::make_shared<DXH_Expression>(&parser));
}

// ---- Writer ----

void vnDocXmlOutputVisitor::VisitExpression(vnExpression& item, const vnItemRef& self)
{
    // Pass 0 only marks the item and writes no XML.
    if (m_pass == 0) {
        MarkItem(self);
        return;
    }
    if (!ShouldWrite(kExpressionsPass, self))
        return;
    // Taken once, so the flag, the id and the stored value all describe the same result.
    const vnResult result = item.GetCurrentResult();
    const bool complete = result.kind == kResultComplete;
    m_stream->StartElement("expression");
    m_stream->WriteAttribute("name", wxString(item.GetNameText()));
    m_stream->WriteAttribute("x", item.GetFrameX());
    m_stream->WriteAttribute("y", item.GetFrameY());
    WriteIntAttribute("draw_index", GetDrawIndex(self));
    WriteIntAttribute("type", item.GetValueType());
    // Is 1 exactly when a stored result is written below, which is what lets the reader choose its
    // source from this flag.
    WriteIntAttribute("value_is_valid", complete ? 1 : 0);
    WriteIntAttribute("value_id", result.id);
    WriteAnnotation("unevaluated", item.GetFormula());
    if (complete)
        WriteStoredResult(result);
    WriteDisplayProperties(*item.GetDisplayProperties(), item.GetDisplayKind());
    vnResultSettings settings;
    // Settings are written only when the item reports that it has some.
    if (item.GetResultSettings(settings))
        WriteResultSettings(settings);
    m_stream->EndElement();
}
