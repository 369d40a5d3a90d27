// Mathematica's replies read back as text: the bytes script a link that
// answers token by token. Each token takes one byte for its code (a low
// value picks one of the five known codes, a high one an unknown code); a
// string, symbol or number takes a length byte and that many characters; a
// function takes four bytes of argument count, which may lie or be huge. The
// reader must answer without crashing, hanging or growing without bound.
#include "FuzzTargets.h"

#include <string>

#include "view/MathLinkText.h"

namespace {

class ScriptedLink : public vnNullMathLink
{
public:
    ScriptedLink(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    int GetNext(Link) override
    {
        if (m_at >= m_size)
            return 0;
        static const int kCodes[] = {kMathLinkString, kMathLinkSymbol, kMathLinkReal, kMathLinkInteger,
                                     kMathLinkFunction};
        const uint8_t b = m_data[m_at++];
        return b < 250 ? kCodes[b % 5] : b;
    }
    bool GetString(Link, std::string& text) override
    {
        if (m_at >= m_size)
            return false;
        const size_t length = m_data[m_at++];
        const size_t n = length < m_size - m_at ? length : m_size - m_at;
        text.assign(reinterpret_cast<const char*>(m_data + m_at), n);
        m_at += n;
        return true;
    }
    bool GetArgCount(Link, int& count) override
    {
        if (m_size - m_at < 4)
            return false;
        count = static_cast<int>(
            static_cast<uint32_t>(m_data[m_at]) | static_cast<uint32_t>(m_data[m_at + 1]) << 8 |
            static_cast<uint32_t>(m_data[m_at + 2]) << 16 | static_cast<uint32_t>(m_data[m_at + 3]) << 24);
        m_at += 4;
        return true;
    }
    int Error(Link) override { return 0; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace

int FuzzMathLinkReply(const uint8_t* data, size_t size)
{
    ScriptedLink link(data, size);
    std::string text;
    MathLinkToText(link, nullptr, text);
    return 0;
}
