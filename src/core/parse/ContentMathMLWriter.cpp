/*
 * Turns a symbolic value into content MathML text. ContentMathMLBody takes the markup that the
 * value writes for itself and, if the collector finds intermediate variables in the tree, puts it
 * in a list together with their definitions. ContentMathMLDocument wraps that body in the
 * declaration and the math element and encodes named characters while appending.
 */
#include "parse/ContentMathMLWriter.h"

#include "algebra/SymScalarFunctional.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymExpression.h"
#include "geom/SymVector.h"
#include "parse/MathMLEntityMap.h"

const wchar_t* const kMathMLDeclaration = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>";

namespace {

// Lists each intermediate variable once, those it depends on first.
class IntermediateVariableCollector : public OnceIntoEachIVRecurseFirstSymScalarFunctional
{
public:
    bool EnterIntermediateVariables() const override { return true; }
    bool EnterIntermediateVariableSymbol() const override { return false; }
    void Visit(SymScalar& handle) override
    {
        // The node is tested for null first, because Kind is asked of the node itself.
        if (handle.GetNode() != nullptr && handle.GetNode()->Kind() == RValue::kIntermediateVariable &&
            !m_found.Contains(handle))
            m_found.Append(handle);
    }

    const SymScalarList& Found() const { return m_found; }

private:
    SymScalarList m_found;
};

} // namespace

std::wstring ContentMathMLBody(const SymExpression& value, const MathMLOptions& options)
{
    std::wstring form = value.GetMathMLText(options);
    const SymExpressionObject* object = value.Get();
    // An empty value has no tree to search, so its own text is the whole body.
    if (object == nullptr)
        return form;

    IntermediateVariableCollector collector;
    if (object->IsScalar()) {
        SymScalar s = object->ToScalar();
        collector.Apply(s);
    } else {
        const auto* vector = static_cast<const SymVector*>(object);
        SymScalar x = vector->GetX();
        SymScalar y = vector->GetY();
        // One collector serves both components, so a variable used in x and in y is defined once.
        collector.Apply(x);
        collector.Apply(y);
    }
    if (collector.Found().GetCount() == 0)
        return form;

    // The value's form must come first: the reader takes the first item of the list as the
    // expression and the later ones as definitions.
    std::wstring body = form;
    SymScalarListIterator it(collector.Found());
    for (SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        const auto* iv = static_cast<const RVIntermediateVariable*>(s->GetNode());
        body += MathMLElement(L"apply", MathMLEmptyElement(L"eq") + iv->GetVariable().GetMathMLText(options) +
                                            iv->GetDefinition().GetMathMLText(options));
    }
    return MathMLElement(L"list", body);
}

std::wstring ContentMathMLDocument(const SymExpression& value, const MathMLOptions& options)
{
    // One buffer for the whole document: a long value's text is not copied
    // once more for each part in front of it.
    const std::wstring body = ContentMathMLBody(value, options);
    std::wstring document = kMathMLDeclaration;
    // The 16 covers the 13 characters of "<math>" and "</math>"; entity names may still make the
    // buffer grow.
    document.reserve(document.size() + body.size() + 16);
    document += L"<math>";
    // Only the body is encoded; its "<" and "&" lie below 128 and stay markup.
    AppendEncodedMathMLEntities(document, body);
    document += L"</math>";
    return document;
}
