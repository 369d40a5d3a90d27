#include <cwctype>
#include <string>

#include "doc/items/vnEquation.h"
#include "doc/items/vnExpression.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/vnDoc.h"
#include "draw/vnValueRef.h"
#include "expr/core/RValue.h"
#include "expr/names/SCName.h"
#include "parse/AlgebraParser.h"

// Renaming the output of an item: a result name for measurements and
// expressions, with the expressions that use it rewritten, or the engine name
// of an object. And the lookups that bind a stored result name to the
// current result.

namespace {

bool IsNameCharacter(wchar_t c)
{
    return std::iswalnum(static_cast<wint_t>(c)) != 0 || c == L'_';
}

// Replaces the whole-name occurrences of from in text by to; a from inside a
// longer name stays. Returns the number of replacements.
int ReplaceWholeNames(std::wstring& text, const std::wstring& from, const std::wstring& to)
{
    if (from.empty())
        return 0;
    int count = 0;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::wstring::npos) {
        const std::size_t end = at + from.size();
        const bool startsName = at == 0 || !IsNameCharacter(text[at - 1]);
        const bool endsName = end >= text.size() || !IsNameCharacter(text[end]);
        if (startsName && endsName) {
            text.replace(at, from.size(), to);
            at += to.size();
            ++count;
        } else {
            at = end;
        }
    }
    return count;
}

// Whether the text reads as one name: the parser makes a single variable of
// it.
bool IsNameText(const std::wstring& text)
{
    if (text.empty() || !SCName::IsAcceptedText(text))
        return false;
    AlgebraParser parser;
    const SymExpression parsed = parser.Parse(text, false);
    return !parsed.IsEmpty() && parser.GetLastErrorCode() == 0 && parsed.ScalarKind() == RValue::kVariable;
}

class GetExpressionsVisitor : public vnItemVisitor
{
public:
    void VisitExpression(vnExpression&, const vnItemRef& self) override { expressions.push_back(self); }
    vnItemRefList expressions;
};

} // namespace

bool vnDoc::SetOutputName(const vnItemRef& item, const wxString& name, bool force)
{
    const vnItemPtr locked = item.lock();
    if (!locked)
        return false;
    const std::wstring newText = name.ToStdWstring();
    // Only a well-formed name is ever applied.
    if (!IsNameText(newText))
        return false;
    auto* output = dynamic_cast<vnItemSymbolicResult*>(locked.get());
    if (!output)
        return SetObjectName(locked->GetSCGObject(), name, force);

    const SCName oldName = output->GetResultName();
    const std::wstring oldText = oldName.GetText();
    if (oldText == newText)
        return false;
    const SCName newName(newText);
    const bool renamed = output->SetResultName(newName);
    RenameReferences(oldText, newText);
    if (dynamic_cast<vnEquation*>(locked.get()) || dynamic_cast<vnFunctionEquation*>(locked.get()))
        output->SetDirty(true);
    RenameResultInPlotsAndTables(oldName, newName);
    return renamed;
}

bool vnDoc::RenameReferences(const wxString& oldName, const wxString& newName)
{
    const std::wstring oldText = oldName.ToStdWstring();
    const std::wstring newText = newName.ToStdWstring();
    GetExpressionsVisitor collect;
    Accept(collect, false);
    bool changed = false;
    for (const vnItemRef& ref : collect.expressions) {
        const auto expression = std::dynamic_pointer_cast<vnExpression>(ref.lock());
        if (!expression)
            continue;
        if (expression->DependsOn(nullptr, oldText)) {
            std::wstring text = expression->GetEnteredValue().GetExpression(0).GetText(15);
            if (ReplaceWholeNames(text, oldText, newText) > 0) {
                const vnValueRef value(text, 0);
                if (value.HasExpression() && SetItemValue(ref, value, true)) {
                    UpdateItemSymbolicResult(ref, true);
                    Modify(true);
                    changed = true;
                }
            }
        }
        if (expression->DependsOn(nullptr, newText)) {
            UpdateItemSymbolicResult(ref, true);
            Modify(true);
            changed = true;
        }
    }
    return changed;
}

// Whether the map holds the name; its result is copied into result.
static bool FindResultByName(const vnDoc::ResultMap& results, const wxString& name, vnResult& result)
{
    for (const auto& [key, value] : results) {
        if (key == name) {
            result = value;
            return true;
        }
    }
    return false;
}

bool vnDoc::FindMeasurementResult(const wxString& name, vnResult& result)
{
    ResultMap measurements;
    ResultMap expressions;
    GetMeasurementsAndExpressions(measurements, expressions);
    return FindResultByName(measurements, name, result);
}

bool vnDoc::FindExpressionResult(const wxString& name, vnResult& result)
{
    ResultMap measurements;
    ResultMap expressions;
    GetMeasurementsAndExpressions(measurements, expressions);
    return FindResultByName(expressions, name, result);
}
