// Base64: decoding any text, narrow and wide, and the round trip of the
// decoded bytes, which must give them back unchanged.
#include "FuzzTargets.h"

#include "encoding/Base64.h"

#include <cstdlib>
#include <vector>

int FuzzBase64(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    std::vector<uint8_t> bytes(Base64DecodedCapacity(size));
    const size_t decoded = Base64DecodeBuffer(text, size, bytes.data(), bytes.size());
    if (decoded > bytes.size())
        std::abort();

    const std::wstring wide = FuzzWideText(data, size);
    std::vector<uint8_t> wideBytes(Base64DecodedCapacity(wide.size()));
    size_t capacity = wideBytes.size();
    (void)Base64Decode(wide, wideBytes.data(), capacity);
    (void)Base64DecodeString(wide);

    const std::wstring encoded = Base64Encode(data, static_cast<long long>(size));
    std::vector<uint8_t> back(Base64DecodedCapacity(encoded.size()) + 1);
    capacity = back.size();
    if (!Base64Decode(encoded, back.data(), capacity) || capacity != size ||
        (size > 0 && std::vector<uint8_t>(back.begin(), back.begin() + static_cast<long>(size)) !=
                         std::vector<uint8_t>(data, data + size)))
        std::abort();
    return 0;
}
