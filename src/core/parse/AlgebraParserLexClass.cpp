/*
 * Cuts algebra input into tokens on demand: each call of Next skips blanks, chooses a branch by
 * the first character, measures the lexeme from m_pos and returns its id with its text. m_pos
 * moves past a lexeme only once it is complete, so a refused character leaves it at the start of
 * the offending token for the error report. m_line and m_lineStart change only while blanks are
 * skipped and serve that report alone. TokenName uses none of this state and turns an id into a
 * fixed name.
 */
#include "parse/AlgebraParserLexClass.h"

#include "parse/AlgebraParserError.h"

namespace {

constexpr wchar_t kMinusSign = 0x2212;
constexpr wchar_t kMiddleDot = 0x00B7;
constexpr wchar_t kLessOrEqualSign = 0x2264;
constexpr wchar_t kGreaterOrEqualSign = 0x2265;
constexpr wchar_t kInverseMarker = 0xF005;
constexpr wchar_t kRootSign = 0x221A;
constexpr wchar_t kConstantE = 0xF03F;
constexpr wchar_t kDerivativeOperator = 0xF008;

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool IsLatinLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_';
}

bool IsGreekLetter(wchar_t c)
{
    return (c >= 0x0391 && c <= 0x03A9) || (c >= 0x03B1 && c <= 0x03C9);
}

// A carriage return does not count as blank: it reaches SingleCharacterId, gets 0 there and ends
// in the invalid token error.
bool IsBlank(wchar_t c)
{
    return c == L'\t' || c == L'\n' || c == L' ';
}

// Compares the whole word, so "order" stays an identifier although it starts with "or". Only the
// all-lower and all-upper spellings are keywords; "And" is an identifier.
int KeywordId(const std::wstring& word)
{
    if (word == L"and" || word == L"AND")
        return AlgebraParserLexClass::kAnd;
    if (word == L"or" || word == L"OR")
        return AlgebraParserLexClass::kOr;
    if (word == L"not" || word == L"NOT")
        return AlgebraParserLexClass::kNot;
    return AlgebraParserLexClass::kIdentifier;
}

// Id of a token of one character that no longer lexeme can extend; 0 when c
// is not one.
int SingleCharacterId(wchar_t c)
{
    switch (c) {
    case L'+':
        return AlgebraParserLexClass::kPlus;
    case L'-':
    case kMinusSign:
        return AlgebraParserLexClass::kMinus;
    case L'*':
    case kMiddleDot:
        return AlgebraParserLexClass::kTimes;
    case L'/':
        return AlgebraParserLexClass::kDivide;
    case L'^':
        return AlgebraParserLexClass::kPower;
    case L'=':
        return AlgebraParserLexClass::kEquals;
    // Both signs share one id with "<", ">", "<=" and ">="; the lexeme of the token is what tells
    // the relations apart.
    case kLessOrEqualSign:
    case kGreaterOrEqualSign:
        return AlgebraParserLexClass::kInequality;
    case L',':
        return AlgebraParserLexClass::kComma;
    case L'(':
        return AlgebraParserLexClass::kOpenParen;
    case L')':
        return AlgebraParserLexClass::kCloseParen;
    case L'[':
        return AlgebraParserLexClass::kOpenBracket;
    case L']':
        return AlgebraParserLexClass::kCloseBracket;
    case L'{':
        return AlgebraParserLexClass::kListOpen;
    case L'}':
        return AlgebraParserLexClass::kListClose;
    case L';':
        return AlgebraParserLexClass::kSemicolon;
    case L'\'':
        return AlgebraParserLexClass::kPrime;
    case kInverseMarker:
        return AlgebraParserLexClass::kTIInverse;
    case kRootSign:
        return AlgebraParserLexClass::kSqrt;
    case kConstantE:
        return AlgebraParserLexClass::kExp;
    case kDerivativeOperator:
        return AlgebraParserLexClass::kDiff;
    default:
        return 0;
    }
}

} // namespace

// Without a U+0000, find returns npos and substr copies the whole text.
AlgebraParserLexClass::AlgebraParserLexClass(const std::wstring& text)
    : m_text(text.substr(0, text.find(L'\0')))
{
}

AlgebraToken AlgebraParserLexClass::Next()
{
    while (m_pos < m_text.size() && IsBlank(m_text[m_pos])) {
        // The line start is the character after the line feed, so that offsets in an error message
        // count from 0 on each line.
        if (m_text[m_pos] == L'\n') {
            ++m_line;
            m_lineStart = m_pos + 1;
        }
        ++m_pos;
    }
    if (m_pos >= m_text.size())
        return {kEof, std::wstring()};

    const std::size_t start = m_pos;
    const wchar_t c = m_text[m_pos];
    int id = 0;
    std::size_t length = 1;
    if (IsLatinLetter(c)) {
        // A word starts with a Latin letter or underscore and may go on with digits and Greek
        // letters, so "x1" and "aβ" are one token each.
        while (start + length < m_text.size()) {
            const wchar_t d = m_text[start + length];
            if (!IsLatinLetter(d) && !IsDigit(d) && !IsGreekLetter(d))
                break;
            ++length;
        }
        id = KeywordId(m_text.substr(start, length));
    } else if (IsGreekLetter(c)) {
        // "αβ" therefore gives two identifiers, and "α1" an identifier followed by a number.
        id = kIdentifier; // a Greek letter never continues past itself
    } else if (IsDigit(c) || c == L'.') {
        bool isInteger = false;
        length = ScanNumber(isInteger);
        // Only a point with no digit after it gets here with length 0, since a leading digit is a
        // number by itself.
        if (length == 0)
            InvalidToken();
        id = isInteger ? kInteger : kNumber;
    } else if (c == L'<' || c == L'>') {
        // "<=" is one token of two characters, while "=<" gives kEquals and then kInequality.
        id = kInequality;
        if (start + 1 < m_text.size() && m_text[start + 1] == L'=')
            length = 2;
    } else {
        id = SingleCharacterId(c);
        if (id == 0)
            InvalidToken();
    }
    // Must stay after the branches: InvalidToken reads m_pos as the place of the error.
    m_pos = start + length;
    return {id, m_text.substr(start, length)};
}

std::size_t AlgebraParserLexClass::ScanNumber(bool& isInteger) const
{
    std::size_t p = m_pos;
    const std::size_t digitsStart = p;
    while (p < m_text.size() && IsDigit(m_text[p]))
        ++p;
    const std::size_t integerDigits = p - digitsStart;
    bool hasPoint = false;
    if (p < m_text.size() && m_text[p] == L'.') {
        // q looks ahead and p follows only when the part is accepted. "1." is a number of length
        // 2, ".5" has length 2 as well, and "1.2.3" splits into "1.2" and ".3".
        std::size_t q = p + 1;
        while (q < m_text.size() && IsDigit(m_text[q]))
            ++q;
        // "." needs a digit on one side at least.
        if (integerDigits > 0 || q > p + 1) {
            hasPoint = true;
            p = q;
        }
    }
    if (integerDigits == 0 && !hasPoint)
        return 0;
    bool hasExponent = false;
    // The exponent counts only with a digit behind the optional sign. "2e+3" has length 4; in
    // "2e+x" p stays behind the 2, and the rest is read as the identifier e, a plus and the
    // identifier x.
    if (p < m_text.size() && (m_text[p] == L'e' || m_text[p] == L'E')) {
        std::size_t q = p + 1;
        if (q < m_text.size() && (m_text[q] == L'+' || m_text[q] == L'-'))
            ++q;
        const std::size_t exponentDigits = q;
        while (q < m_text.size() && IsDigit(m_text[q]))
            ++q;
        if (q > exponentDigits) {
            hasExponent = true;
            p = q;
        }
    }
    // A literal that starts with 0 is a kNumber, "0" itself included; "12" is a kInteger, "1.0"
    // and "1e3" are not. The first character is looked at only when there is no point, so it is a
    // digit here.
    isInteger = !hasPoint && !hasExponent && m_text[digitsStart] != L'0';
    return p - m_pos;
}

void AlgebraParserLexClass::InvalidToken() const
{
    throw AlgebraParserError(AlgebraParserError::kInvalidToken,
                             L"SSLex0105e: Invalid token, Line " + std::to_wstring(m_line) + L", Offset " +
                                 std::to_wstring(m_pos - m_lineStart) + L", " + m_text.substr(m_pos, 1));
}

// The name depends on the id alone, not on the spelling that was read: U+2212 and "-" both answer
// "-", and each relation sign answers "inequality_tok".
std::wstring AlgebraParserLexClass::TokenName(int id)
{
    switch (id) {
    case kPlus:
        return L"+";
    case kMinus:
        return L"-";
    case kTimes:
        return L"*";
    case kDivide:
        return L"/";
    case kPower:
        return L"^";
    case kEquals:
        return L"=";
    case kInequality:
        return L"inequality_tok";
    case kComma:
        return L",";
    case kOpenParen:
        return L"(";
    case kCloseParen:
        return L")";
    case kOpenBracket:
        return L"[";
    case kCloseBracket:
        return L"]";
    case kListOpen:
        return L"list_open";
    case kListClose:
        return L"list_close";
    case kSemicolon:
        return L";";
    case kPrime:
        return L"prime";
    case kTIInverse:
        return L"TI_inverse";
    case kSqrt:
        return L"sqrt";
    case kExp:
        return L"exp";
    case kDiff:
        return L"diff";
    case kIdentifier:
        return L"ident_tok";
    case kAnd:
        return L"and";
    case kOr:
        return L"or";
    case kNot:
        return L"not";
    case kNumber:
        return L"number_tok";
    case kInteger:
        return L"integer_tok";
    case kEof:
        return L"eof";
    case kError:
        return L"%error";
    default:
        return L"SSLexTokenNotFound";
    }
}
