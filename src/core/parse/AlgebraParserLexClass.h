#pragma once
// Lexer of the algebra input language. It reads wide text left to right and
// always takes the longest lexeme that forms a token, falling back to the last
// position at which a token was complete ("1e" is the integer 1 followed by
// the identifier e). Tabs, line feeds and spaces are skipped; any character
// that can start no token raises AlgebraParserError with code 5.

#include <cstddef>
#include <string>

struct AlgebraToken
{
    int id = 0;
    std::wstring lexeme;
};

class AlgebraParserLexClass
{
public:
    // Token ids; the names that TokenName answers are part of the language.
    enum TokenId : int {
        kPlus = 52,
        kMinus = 53,
        kTimes = 54,
        kDivide = 55,
        kPower = 56,
        kEquals = 57,
        kInequality = 58,
        kComma = 59,
        kOpenParen = 60,
        kCloseParen = 61,
        kOpenBracket = 62,
        kCloseBracket = 63,
        kListOpen = 64,
        kListClose = 65,
        kSemicolon = 66,
        kPrime = 67,
        kTIInverse = 68,
        kSqrt = 69,
        kExp = 70,
        kDiff = 71,
        kIdentifier = 72,
        kAnd = 73,
        kOr = 74,
        kNot = 75,
        kNumber = 76,
        kInteger = 77,
        kEof = -1,
        kError = -2,
    };

    // The text is read up to its first U+0000 character.
    explicit AlgebraParserLexClass(const std::wstring& text);

    // The next token; kEof at the end of the text, and again after it.
    AlgebraToken Next();

    // "+", "inequality_tok", "ident_tok", ...; "SSLexTokenNotFound" for an
    // unknown id.
    static std::wstring TokenName(int id);

private:
    // Length of the number lexeme at m_pos (0 when none) and whether it is an
    // integer literal.
    std::size_t ScanNumber(bool& isInteger) const;
    [[noreturn]] void InvalidToken() const;

    std::wstring m_text;
    std::size_t m_pos = 0;
    long m_line = 1;
    std::size_t m_lineStart = 0;
};
