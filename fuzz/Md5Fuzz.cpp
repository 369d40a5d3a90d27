// MD5 against a plain reference computed here from RFC 1321: the whole input
// at once, and in two pieces split where its first byte says.
#include "FuzzTargets.h"

#include "encoding/Md5.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

uint32_t Rotate(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

std::string ReferenceMd5(const uint8_t* data, size_t size)
{
    static const int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                   5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                   4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                   6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
    uint32_t k[64];
    for (int i = 0; i < 64; ++i)
        k[i] = static_cast<uint32_t>(std::floor(std::fabs(std::sin(i + 1.0)) * 4294967296.0));

    std::vector<uint8_t> message(data, data + size);
    message.push_back(0x80);
    while (message.size() % 64 != 56)
        message.push_back(0);
    const uint64_t bits = static_cast<uint64_t>(size) * 8;
    for (int i = 0; i < 8; ++i)
        message.push_back(static_cast<uint8_t>(bits >> (8 * i)));

    uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (size_t block = 0; block < message.size(); block += 64) {
        uint32_t m[16];
        for (int i = 0; i < 16; ++i)
            m[i] = static_cast<uint32_t>(message[block + 4 * i]) |
                   static_cast<uint32_t>(message[block + 4 * i + 1]) << 8 |
                   static_cast<uint32_t>(message[block + 4 * i + 2]) << 16 |
                   static_cast<uint32_t>(message[block + 4 * i + 3]) << 24;
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
        for (int i = 0; i < 64; ++i) {
            uint32_t f = 0;
            int g = 0;
            if (i < 16) {
                f = (b & c) | (~b & d);
                g = i;
            } else if (i < 32) {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            const uint32_t next = b + Rotate(a + f + k[i] + m[g], kShift[i]);
            a = d;
            d = c;
            c = b;
            b = next;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
    }
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (uint32_t word : h)
        for (int i = 0; i < 4; ++i) {
            const uint8_t byte = static_cast<uint8_t>(word >> (8 * i));
            hex += kDigits[byte >> 4];
            hex += kDigits[byte & 15];
        }
    return hex;
}

} // namespace

int FuzzMd5(const uint8_t* data, size_t size)
{
    const std::string expected = ReferenceMd5(data, size);

    Md5Context whole;
    Md5Init(whole);
    Md5Update(whole, data, size);
    if (Md5ToHex(whole) != expected)
        std::abort();

    const size_t split = size == 0 ? 0 : data[0] % (size + 1);
    Md5Context pieces;
    Md5Init(pieces);
    Md5Update(pieces, data, split);
    Md5Update(pieces, data + split, size - split);
    char buffer[33];
    if (Md5ToHex(pieces, buffer) != buffer || std::strcmp(buffer, expected.c_str()) != 0)
        std::abort();
    return 0;
}
