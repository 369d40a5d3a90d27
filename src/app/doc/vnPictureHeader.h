#pragma once
// What a picture's leading bytes say before any decoder sees them, for the
// formats the program decodes. The picture store reads it to refuse, before
// the toolkit's decoder allocates for it, a picture that states a size beyond
// the store's limits or that would lead that decoder past its buffers.

#include <string>

struct vnPictureHeader
{
    enum class Format {
        Unknown, // none of the formats below: the decoders decide
        Png,
        Gif,
        Bmp,
        Jpeg,
        Tiff,
        Pcx,
        Xpm,
    };

    Format format = Format::Unknown;
    // Whether width and height hold the size the decoder will allocate for.
    // A known format whose size cannot be read has a fault instead; bytes too
    // short for a PNG, GIF or BMP header are left to the decoders.
    bool sized = false;
    long long width = 0;
    long long height = 0;
    // Why the decoder must not see these bytes whatever their size; empty
    // when nothing is wrong.
    std::wstring fault;

    static vnPictureHeader Read(const std::string& bytes);
};
