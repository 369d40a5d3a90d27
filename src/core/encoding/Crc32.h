#pragma once
// CRC-32 of IEEE 802.3 (the checksum of zlib and PNG): reflected polynomial
// 0xEDB88320, all-ones initial and final value. Stored expression bodies and
// pasted clipboard data are recognised by it.

#include <cstddef>
#include <cstdint>

uint32_t Crc32(const void* bytes, size_t length);
