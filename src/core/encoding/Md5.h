#pragma once
// MD5 message digest (RFC 1321) of bytes, texts, streams and files, given as 32
// lowercase hexadecimal digits. Downloads verify what they fetched with it and
// the figure repository stores digests of what it exchanges.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

// Running digest; a plain value owned by the caller.
struct Md5Context
{
    uint32_t state[4];
    uint64_t bitCount;
    uint8_t buffer[64];
};

void Md5Init(Md5Context& context);
void Md5Update(Md5Context& context, const void* bytes, size_t count);
// Pads, appends the length and writes the 16 digest bytes.
void Md5Final(Md5Context& context, uint8_t digest[16]);

// Finishes the digest and writes its 32 hex digits and a NUL into buffer. With
// no buffer a 33-byte one is allocated with new[] (the caller delete[]s it); null
// when that allocation fails.
char* Md5ToHex(Md5Context& context, char* buffer);
// Finishes the digest and returns its 32 hex digits.
std::string Md5ToHex(Md5Context& context);

// Digest of the text's bytes in the system encoding (UTF-8 on Linux; ASCII text
// gives one byte per character), no terminator.
std::wstring Md5HexOfString(const std::wstring& text);

// Size of the blocks in which streams and files are read.
constexpr size_t kMd5ReadBlock = 102400;

// Digest of everything left in the stream; empty when the stream is not usable
// or a read fails before its end.
std::wstring Md5HexOfStream(std::istream& stream);

// Digest of a file's contents; empty when the file cannot be opened or read.
std::wstring Md5HexOfFile(const std::wstring& path);
