#pragma once
// In-place edits of a formula's linear text (MUIObject::GetLinearText) that
// make an edited formula acceptable to the algebra parser: parentheses are
// balanced, a redundant outer pair is dropped, a single top-level comma is
// read as a pair, and the whole is put in one pair of parentheses.
//
// ToExpression turns an edited layout back into an expression on top of them.

#include <string>

class MUIObjectRef;
class SymExpression;

// Counts "(" as +1 and ")" as -1 over the whole text (nesting plays no part)
// and appends the missing ")" or puts the missing "(" in front.
void BalanceParentheses(std::wstring& text);

// Removes n "(" from the start and n ")" from the end, with the blanks among
// them, n being the smaller of the two counts; only when something is left.
// Pairs are not matched: "(a)+(b)" becomes "a)+(b".
void StripOuterParentheses(std::wstring& text);

// Puts the text in parentheses unless its first non-blank character is "("
// and its last is ")". An empty text becomes "()"; a text of blanks only is
// left alone.
void WrapInParentheses(std::wstring& text);

// Balance, strip, turn a text with exactly one comma outside parentheses into
// "(" first "," second ")" with both parts balanced, then wrap.
void NormalizeLinearText(std::wstring& text);

// The root's linear text, normalised when asked, parsed (simplified when
// asked). True with the value in `out` when the parse succeeds and its result
// is not a scalar error node; false with `out` untouched otherwise.
bool ToExpression(const MUIObjectRef& root, SymExpression& out, bool simplify, bool normalize);
