/*
 * Repairs the linear text of an edited formula and parses it back into an expression.
 * NormalizeLinearText balances the parentheses, strips the outer ones, rebuilds a single top-level
 * comma as a pair and wraps the result. The order matters, since stripping can uncover a comma and
 * can also split parentheses that the later steps put back. ToExpression writes its output only on
 * success.
 */
#include "layout/NormalizeLinearText.h"

#include "expr/core/RValue.h"
#include "expr/core/SymExpression.h"
#include "layout/MUIObjectRef.h"
#include "parse/AlgebraParser.h"

#include <cstddef>

namespace {

// White space of the 7-bit range; the parser treats nothing else as blank.
bool IsBlank(wchar_t c)
{
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

} // namespace

void BalanceParentheses(std::wstring& text)
{
    long balance = 0;
    for (wchar_t c : text) {
        if (c == L'(')
            ++balance;
        else if (c == L')')
            --balance;
    }
    // "((a)" gains one ")" at the end, "a))" gains "((" in front, and "a)+(b" counts as balanced
    // and stays as it is.
    if (balance > 0)
        text.append(static_cast<std::size_t>(balance), L')');
    else if (balance < 0)
        text.insert(0, static_cast<std::size_t>(-balance), L'(');
}

void StripOuterParentheses(std::wstring& text)
{
    std::size_t opening = 0;
    for (std::size_t i = 0; i < text.size() && (text[i] == L'(' || IsBlank(text[i])); ++i)
        opening += text[i] == L'(';
    std::size_t closing = 0;
    for (std::size_t i = text.size(); i > 0 && (text[i - 1] == L')' || IsBlank(text[i - 1])); --i)
        closing += text[i - 1] == L')';
    // The smaller count protects inner pairs: "((a)+b)" has two opening and one closing, so one of
    // each goes and "(a)+b" remains.
    const std::size_t n = opening < closing ? opening : closing;
    if (n == 0)
        return;

    // begin: just behind the n-th "(" from the start; end: at the n-th ")"
    // from the end.
    std::size_t begin = 0;
    for (std::size_t seen = 0; seen < n; ++begin)
        seen += text[begin] == L'(';
    std::size_t end = text.size();
    for (std::size_t seen = 0; seen < n; --end)
        seen += text[end - 1] == L')';
    // "()" gives begin = end = 1 and is kept, so a text is never stripped to nothing.
    if (begin < end)
        text = text.substr(begin, end - begin);
}

void WrapInParentheses(std::wstring& text)
{
    if (text.empty()) {
        text = L"()";
        return;
    }
    const std::size_t first = text.find_first_not_of(L" \t\n\v\f\r");
    // Also keeps the index below from being npos.
    if (first == std::wstring::npos)
        return;
    const std::size_t last = text.find_last_not_of(L" \t\n\v\f\r");
    if (text[first] == L'(' && text[last] == L')')
        return;
    text = L"(" + text + L")";
}

void NormalizeLinearText(std::wstring& text)
{
    BalanceParentheses(text);
    StripOuterParentheses(text);

    int depth = 0;
    int commas = 0;
    std::size_t comma = std::wstring::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'(') {
            ++depth;
        } else if (c == L')') {
            // Stripping turns "(a),(b)" into "a),(b". Holding depth at 0 lets its comma still
            // count as top level, and balancing the halves below gives "((a),(b))".
            if (depth > 0)
                --depth;
        } else if (c == L',' && depth == 0) {
            ++commas;
            comma = i;
        }
    }
    // With two or more top-level commas the text is only wrapped: "a,b,c" becomes "(a,b,c)".
    if (commas == 1) {
        std::wstring first = text.substr(0, comma);
        std::wstring second = text.substr(comma + 1);
        BalanceParentheses(first);
        BalanceParentheses(second);
        text = L"(" + first + L"," + second + L")";
    }

    WrapInParentheses(text);
}

bool ToExpression(const MUIObjectRef& root, SymExpression& out, bool simplify, bool normalize)
{
    if (root.Get() == nullptr)
        return false;
    AlgebraParser parser(1);
    std::wstring text = root->GetLinearText();
    if (normalize)
        NormalizeLinearText(text);
    SymExpression result = parser.Parse(text, simplify);
    // A parse can end without an error code and still yield an error node, so both are checked
    // before out is assigned.
    if (parser.GetLastErrorCode() != 0 || result.ScalarKind() == RValue::kError)
        return false;
    out = result;
    return true;
}
