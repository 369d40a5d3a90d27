#pragma once
// Reader of content MathML into symbolic values. ParseMathMLContent parses
// the text into a DOM tree and walks it once with a SymScalarVisitor, which
// keeps a stack of element handlers (Apply and its kinds): each handler
// collects the values of its content children as operands and builds one
// value when its element closes.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "expr/numbers/BigInteger.h"
#include "xml/vnXMLDOM.h"

// Bound on element nesting in content MathML. A value nests at most
// AlgebraParser::kMaxNestingDepth levels, and each level takes one or two
// elements as the program writes it (an apply, inside a limit for integrals and
// sums); the bound leaves room for four, and a few for the envelope. The XML
// library's cost grows with the square of the depth, so the parse stops here,
// long before the framework's own bound.
constexpr std::size_t kMathMLMaxElementDepth = 4016;

// The value of `text` read as content MathML into `value`. False, with
// `value` untouched, when the text is not well-formed XML (or is refused: no
// document type declarations or external entities), when it names a
// variable or function by a text that SCName refuses, when its values nest
// deeper than AlgebraParser::kMaxNestingDepth or its elements deeper than
// kMathMLMaxElementDepth, or when an integer is too large to hold; for the
// last three, `error` (when given) receives the message
// (AlgebraParser::kTooDeepMessage for either depth). With `simplify` the value
// is returned simplified.
bool ParseMathMLContent(SymExpression& value, const std::wstring& text, bool simplify,
                        std::wstring* error = nullptr);

// Element handler: the base one builds its first operand (for the root, for
// unknown operators and for matrix).
class Apply
{
public:
    virtual ~Apply() = default;

    virtual SymExpression Build() const;

    void AddOperand(const SymExpression& value) { m_operands.push_back(value); }
    // A copy of operand i; empty when out of range.
    SymExpression GetOperand(std::size_t i) const;
    // Operand i as a scalar: the integer 0 when missing, empty or not a scalar.
    SymScalar GetScalarOperand(std::size_t i) const;
    // Operand i's linear text (15 digits); empty when missing.
    std::wstring GetOperandText(std::size_t i) const;
    std::size_t GetOperandCount() const { return m_operands.size(); }

private:
    std::vector<SymExpression> m_operands;
};

class SymScalarVisitor : public vnXMLDOM::DOMVisitor
{
public:
    SymScalarVisitor();

    void StartElement(xercesc::DOMElement* element) override;
    void EndElement(xercesc::DOMElement* element) override;

    // The top handler's value; false only when there is no handler.
    bool GetResult(SymExpression& value) const;
    // The message of input beyond the reader's limits; empty when there was
    // none. The walk reads nothing more after it.
    const std::wstring& GetFailure() const { return m_failure; }

private:
    // The handler of an element name (null: the base handler).
    std::unique_ptr<Apply> CreateHandler(xercesc::DOMElement* element) const;
    // Pushes the handler of `element` for the element named `owner` (an
    // apply's handler is chosen by its first child element).
    void PushHandler(xercesc::DOMElement* element, const std::wstring& owner);
    void PopHandler();
    void AddOperand(const SymExpression& value);
    static xercesc::DOMElement* FirstChildElement(xercesc::DOMElement* element);

    void ReadIdentifier(xercesc::DOMElement* element);
    void ReadNumber(xercesc::DOMElement* element);
    void ReadDegree(xercesc::DOMElement* element);
    void ReadPresentationToken(xercesc::DOMElement* element);
    // ReadInteger, failing the read for a value too large to hold.
    bool ReadCheckedInteger(const std::wstring& text, BigInteger& value);

    std::deque<std::unique_ptr<Apply>> m_handlers;
    // The name of the element that pushed each handler, in step with m_handlers.
    std::deque<std::wstring> m_handlerOwners;
    int m_listDepth = 0;
    bool m_contentStarted = false;
    std::wstring m_failure;
};
