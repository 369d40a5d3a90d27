#include "encoding/Base64.h"

#include "encoding/TextEncoding.h"

#include <fstream>
#include <iterator>
#include <type_traits>
#include <vector>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr int kSkip = -1;
constexpr int kPadValue = -2;

int ValueOf(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<int>(c - 'A');
    if (c >= 'a' && c <= 'z')
        return static_cast<int>(c - 'a') + 26;
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0') + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    if (c == static_cast<char32_t>(kPad))
        return kPadValue;
    return kSkip;
}

// Shared by the narrow and wide decoders: `at(i)` gives character i as a code.
template <typename CharAt> size_t Decode(size_t count, CharAt at, uint8_t* out, size_t capacity)
{
    if (out == nullptr || capacity < Base64DecodedCapacity(count))
        return 0;
    size_t written = 0;
    uint32_t group = 0;
    int filled = 0;
    int pads = 0;
    for (size_t i = 0; i < count; ++i) {
        const int v = ValueOf(at(i));
        if (v == kSkip)
            continue;
        if (v == kPadValue)
            ++pads;
        group = (group << 6) | static_cast<uint32_t>(v < 0 ? 0 : v);
        if (++filled < 4)
            continue;
        const int bytes = pads >= 3 ? 0 : 3 - pads;
        for (int k = 0; k < bytes; ++k)
            out[written++] = static_cast<uint8_t>(group >> (16 - 8 * k));
        if (pads > 0)
            break;
        group = 0;
        filled = 0;
    }
    return written;
}

} // namespace

size_t Base64EncodedLength(size_t n)
{
    return (n + 2) / 3 * 4;
}

size_t Base64DecodedCapacity(size_t n)
{
    return (n / 4 + (n % 4 != 0 ? 1 : 0)) * 3;
}

bool Base64EncodeBuffer(const void* bytes, size_t count, char* out, size_t outSize)
{
    if (out == nullptr || outSize < Base64EncodedLength(count) || (bytes == nullptr && count > 0))
        return false;
    const auto* in = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; i += 3) {
        const size_t left = count - i;
        const uint32_t group = uint32_t(in[i]) << 16 | (left > 1 ? uint32_t(in[i + 1]) << 8 : 0) |
                               (left > 2 ? uint32_t(in[i + 2]) : 0);
        *out++ = kAlphabet[(group >> 18) & 63];
        *out++ = kAlphabet[(group >> 12) & 63];
        *out++ = left > 1 ? kAlphabet[(group >> 6) & 63] : kPad;
        *out++ = left > 2 ? kAlphabet[group & 63] : kPad;
    }
    return true;
}

size_t Base64DecodeBuffer(const char* text, size_t count, void* out, size_t capacity)
{
    if (text == nullptr)
        return 0;
    return Decode(
        count, [text](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[i])); },
        static_cast<uint8_t*>(out), capacity);
}

size_t Base64DecodeBuffer(const std::wstring& text, void* out, size_t capacity)
{
    return Decode(
        text.size(),
        [&text](size_t i) {
            return static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(text[i]));
        },
        static_cast<uint8_t*>(out), capacity);
}

std::wstring Base64Encode(const void* bytes, long long count)
{
    if (bytes == nullptr || count <= 0)
        return {};
    const auto n = static_cast<size_t>(count);
    std::string text(Base64EncodedLength(n), '\0');
    Base64EncodeBuffer(bytes, n, text.data(), text.size());
    return std::wstring(text.begin(), text.end());
}

bool Base64Decode(const std::wstring& text, void* out, size_t& capacity)
{
    if (out == nullptr || capacity < Base64DecodedCapacity(text.size()))
        return false;
    capacity = Base64DecodeBuffer(text, out, capacity);
    return true;
}

std::wstring Base64EncodeFile(const std::wstring& path)
{
    std::ifstream file(WideToUtf8(path), std::ios::binary);
    if (!file.is_open())
        return {};
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return {};
    return Base64Encode(bytes.data(), static_cast<long long>(bytes.size()));
}

std::wstring Base64EncodeString(const std::wstring& text)
{
    const std::string bytes = WideToUtf8(text);
    return Base64Encode(bytes.data(), static_cast<long long>(bytes.size()));
}

std::wstring Base64DecodeString(const std::wstring& base64)
{
    std::string bytes(Base64DecodedCapacity(base64.size()), '\0');
    bytes.resize(Base64DecodeBuffer(base64, bytes.data(), bytes.size()));
    std::wstring text;
    Utf8ToWide(bytes, text);
    return text;
}
