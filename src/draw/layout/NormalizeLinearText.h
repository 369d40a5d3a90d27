#pragma once
// In-place edits of a formula's linear text (MUIObject::GetLinearText) that
// make an edited formula acceptable to the algebra parser: parentheses are
// balanced, a redundant outer pair is dropped, a single top-level comma is
// read as a pair, and the whole is put in one pair of parentheses.
//
// The conversion of a layout to an expression (ToExpression: take the root's
// linear text, normalise it when asked, parse it with simplification as
// asked, and accept any result but a scalar error node) sits on top of these
// and is added together with the algebra parser.

#include <string>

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
