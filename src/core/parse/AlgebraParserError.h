#pragma once
// The failure that ends a parse of algebra input: an integer code and the
// message text. The lexer raises code 5, the grammar code 16, the rule
// actions code 13, and input beyond the parser's limits (nesting, integer
// size) code 17; AlgebraParser::Parse catches all of them.

#include <stdexcept>
#include <string>

class AlgebraParserError : public std::runtime_error
{
public:
    AlgebraParserError(int code, const std::wstring& message)
        : std::runtime_error("algebra parse failed"), m_code(code), m_message(message)
    {
    }

    int Code() const { return m_code; }
    const std::wstring& Message() const { return m_message; }

    static constexpr int kInvalidToken = 5;
    static constexpr int kActionFailed = 13;
    static constexpr int kSyntaxError = 16;
    static constexpr int kLimitExceeded = 17;

private:
    int m_code;
    std::wstring m_message;
};
