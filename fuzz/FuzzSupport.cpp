#include "FuzzTargets.h"

#include "wxext/TextEncoding.h"

std::wstring FuzzWideText(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::wstring text;
    if (Utf8ToWide(bytes, text))
        return text;
    // Not UTF-8: every byte stands for the character of the same number, so
    // that any input still reaches the reader.
    text.assign(bytes.begin(), bytes.end());
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(static_cast<unsigned char>(c));
    return text;
}
