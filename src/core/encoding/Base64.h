#pragma once
// Base64 (standard alphabet, "=" padding, no line breaks) between bytes, files
// and texts. Documents keep binary data in it, the figure repository exchanges
// bodies in it and compressed HTTP replies arrive in it.

#include <cstddef>
#include <cstdint>
#include <string>

// Characters needed for n bytes: (n + 2) / 3 * 4.
size_t Base64EncodedLength(size_t n);
// Bytes a decoder must be able to hold for n characters: groups of 4, an
// unfinished one counted whole, 3 bytes each.
size_t Base64DecodedCapacity(size_t n);

// Writes the Base64 characters of count bytes into out (no terminator). Refuses,
// writing nothing, when outSize is below Base64EncodedLength(count).
bool Base64EncodeBuffer(const void* bytes, size_t count, char* out, size_t outSize);

// Decodes count characters into out and returns the number of bytes written.
// Nothing is decoded when capacity is below Base64DecodedCapacity(count).
// Characters outside the alphabet other than "=" are skipped; decoding stops
// after the first group that holds padding; an unfinished last group is dropped.
size_t Base64DecodeBuffer(const char* text, size_t count, void* out, size_t capacity);
// The same over a wide text; characters above 127 are skipped.
size_t Base64DecodeBuffer(const std::wstring& text, void* out, size_t capacity);

// Base64 text of count bytes; empty for no bytes or a count not above 0.
std::wstring Base64Encode(const void* bytes, long long count);

// Decodes text into out. False when out is null or capacity is below
// Base64DecodedCapacity(text.size()); otherwise capacity becomes the number of
// bytes written.
bool Base64Decode(const std::wstring& text, void* out, size_t& capacity);

// Base64 text of a file's whole contents; empty when it cannot be read.
std::wstring Base64EncodeFile(const std::wstring& path);

// Base64 text of the text's UTF-8 bytes.
std::wstring Base64EncodeString(const std::wstring& text);
// The text whose UTF-8 bytes the Base64 text holds; empty when the bytes are not
// valid UTF-8.
std::wstring Base64DecodeString(const std::wstring& base64);
