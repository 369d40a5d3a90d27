// The older hex form of stored values. The input is taken twice: as the bytes
// of a value, written as hex digits with their true length and CRC (reaching
// the value reader), and as the text itself with a length and CRC from its
// first eight bytes (reaching the digit scanner and its checks).
#include "FuzzTargets.h"

#include "doc/xml/SymbolicValueXml.h"
#include "expr/core/SymExpression.h"
#include "encoding/Crc32.h"

#include <cstdlib>

int FuzzHexExpression(const uint8_t* data, size_t size)
{
    static const wchar_t kDigits[] = L"0123456789abcdef";
    std::wstring hex;
    hex.reserve(2 * size);
    for (size_t i = 0; i < size; ++i) {
        hex += kDigits[data[i] >> 4];
        hex += kDigits[data[i] & 15];
    }
    SymExpression value;
    if (size > 0 && ReadHexExpression(value, hex, static_cast<std::uint32_t>(size), Crc32(data, size)) &&
        !BinaryFormRoundTrips(value))
        std::abort();

    if (size < 8)
        return 0;
    std::uint32_t length = 0;
    std::uint32_t crc = 0;
    for (int i = 0; i < 4; ++i) {
        length = (length << 8) | data[i];
        crc = (crc << 8) | data[4 + i];
    }
    SymExpression other;
    (void)ReadHexExpression(other, FuzzWideText(data + 8, size - 8), length, crc);
    return 0;
}
