#include "applet/AppletText.h"

#include <cstdio>

#include "expr/numbers/SCReal.h"

namespace {

void AppendHex4(std::wstring& out, unsigned unit)
{
    wchar_t buffer[8];
    std::swprintf(buffer, 8, L"\\u%04x", unit & 0xFFFFu);
    out += buffer;
}

} // namespace

std::wstring JavaStringText(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (const wchar_t c : text) {
        const auto code = static_cast<unsigned long>(c);
        switch (c) {
        case L'\\':
            out += L"\\\\";
            continue;
        case L'"':
            out += L"\\\"";
            continue;
        case L'\b':
            out += L"\\b";
            continue;
        case L'\t':
            out += L"\\t";
            continue;
        case L'\n':
            out += L"\\n";
            continue;
        case L'\f':
            out += L"\\f";
            continue;
        case L'\r':
            out += L"\\r";
            continue;
        default:
            break;
        }
        if (code < 0x20 || code == 0x7F) {
            // Octal: a \u escape of a line break would end the literal, as
            // Java reads \u escapes before it reads literals.
            wchar_t buffer[8];
            std::swprintf(buffer, 8, L"\\%03lo", code);
            out += buffer;
        } else if (code < 0x80) {
            out += c;
        } else if (code < 0x10000) {
            AppendHex4(out, static_cast<unsigned>(code));
        } else if (code <= 0x10FFFF) {
            const unsigned long v = code - 0x10000;
            AppendHex4(out, static_cast<unsigned>(0xD800 + (v >> 10)));
            AppendHex4(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
        } else {
            AppendHex4(out, 0xFFFD);
        }
    }
    return out;
}

std::wstring MathematicaStringText(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (const wchar_t c : text) {
        switch (c) {
        case L'\\':
            out += L"\\\\";
            break;
        case L'"':
            out += L"\\\"";
            break;
        case L'\n':
            out += L"\\n";
            break;
        case L'\r':
            out += L"\\r";
            break;
        case L'\t':
            out += L"\\t";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

std::wstring NumberText(const SCReal& value)
{
    return value.ToString(15);
}
