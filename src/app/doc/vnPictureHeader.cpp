#include "doc/vnPictureHeader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

using Format = vnPictureHeader::Format;

std::uint64_t ReadBig(const std::string& b, std::size_t at, int count)
{
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

std::uint64_t ReadLittle(const std::string& b, std::size_t at, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

vnPictureHeader Sized(Format format, long long width, long long height)
{
    vnPictureHeader header;
    header.format = format;
    header.sized = true;
    header.width = width;
    header.height = height;
    return header;
}

vnPictureHeader Faulty(Format format, std::wstring fault)
{
    vnPictureHeader header;
    header.format = format;
    header.fault = std::move(fault);
    return header;
}

// JPEG: the decoder walks the markers up to the first frame header, passing
// over stray bytes before a marker and the fill bytes (0xff) inside one,
// and allocates for the size the frame header states. A walk that ends
// before one is found leaves the decoder nothing to decode.
vnPictureHeader ReadJpeg(const std::string& b)
{
    const auto at = [&b](std::size_t i) { return static_cast<unsigned char>(b[i]); };
    std::size_t i = 2;
    while (i < b.size()) {
        while (i < b.size() && at(i) != 0xff)
            ++i;
        while (i < b.size() && at(i) == 0xff)
            ++i;
        if (i >= b.size())
            break;
        const unsigned marker = at(i++);
        if (marker == 0 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
            continue; // a stuffed zero, or a marker without a length
        if (marker == 0xd8 || marker == 0xd9 || marker == 0xda)
            break; // a second start, the end or the scan before any frame
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (i + 7 > b.size())
                break;
            return Sized(Format::Jpeg, static_cast<long long>(ReadBig(b, i + 5, 2)),
                         static_cast<long long>(ReadBig(b, i + 3, 2)));
        }
        if (i + 2 > b.size())
            break;
        i += std::max<std::uint64_t>(2, ReadBig(b, i, 2)); // the length counts its own two bytes
    }
    return Faulty(Format::Jpeg, L"The JPEG picture holds no frame header.");
}

// GIF: the decoder allocates the first frame at the size its image
// descriptor states and widens the picture to hold it; later frames must fit
// in that. The walk follows the decoder's over the extensions before the
// first descriptor; a frame of no pixels, or whose data starts with a code
// size the decoder's tables cannot take, is refused.
vnPictureHeader ReadGif(const std::string& b)
{
    const auto at = [&b](std::size_t i) { return static_cast<unsigned char>(b[i]); };
    const long long width = static_cast<long long>(ReadLittle(b, 6, 2));
    const long long height = static_cast<long long>(ReadLittle(b, 8, 2));
    if (b.size() < 13)
        return Sized(Format::Gif, width, height);
    std::size_t i = 13;
    if ((at(10) & 0x80) != 0)
        i += 3 * (std::size_t(2) << (at(10) & 0x07)); // the global colour table
    const auto skipSubBlocks = [&] {
        while (i < b.size()) {
            const std::size_t length = at(i++);
            if (length == 0)
                return;
            i += length;
        }
    };
    while (i < b.size()) {
        const unsigned type = at(i++);
        if (type == 0x3b)
            break;
        if (type == 0x2c) {
            if (i + 9 > b.size())
                break;
            const long long frameWidth = static_cast<long long>(ReadLittle(b, i + 4, 2));
            const long long frameHeight = static_cast<long long>(ReadLittle(b, i + 6, 2));
            if (frameWidth == 0 || frameHeight == 0)
                return Sized(Format::Gif, 0, 0);
            // The code size that starts the frame's data: from 12 bits on the
            // decoder's code table overflows (it asserts, and the picture is
            // refused only after it has allocated the frame); a missing one
            // reads as -1, and the decoder shifts by it.
            const unsigned flags = at(i + 8);
            const std::size_t data =
                i + 9 + ((flags & 0x80) != 0 ? 3 * (std::size_t(2) << (flags & 0x07)) : 0);
            if (data >= b.size() || at(data) > 11)
                return Faulty(Format::Gif,
                              L"The GIF picture's first frame has no code size of up to 11 bits.");
            return Sized(Format::Gif, std::max(width, frameWidth), std::max(height, frameHeight));
        }
        if (type != 0x21 || i >= b.size())
            continue; // the decoder passes over other bytes
        const unsigned label = at(i++);
        if (label == 0xf9)
            i += 6; // the graphic control block, read whole
        else
            skipSubBlocks();
    }
    return Sized(Format::Gif, width, height);
}

// TIFF: the decoder takes the first directory, whose image width (tag 256)
// and length (257) it allocates for. The directory reader takes one value
// of an integer type per entry and the first of duplicate entries; every
// entry counts here, the largest value wins, and an entry it would not read
// refuses the picture.
vnPictureHeader ReadTiff(const std::string& b)
{
    const bool little = b[0] == 'I';
    const auto read = [&](std::size_t at, int count) {
        return little ? ReadLittle(b, at, count) : ReadBig(b, at, count);
    };
    const std::wstring noSize = L"The TIFF picture states no readable size.";
    if (b.size() < 8)
        return Faulty(Format::Tiff, noSize);
    const std::uint64_t version = read(2, 2);
    const bool big = version == 43;
    if (version != 42 && !big)
        return Faulty(Format::Tiff, noSize);
    if (big && (b.size() < 16 || read(4, 2) != 8 || read(6, 2) != 0))
        return Faulty(Format::Tiff, noSize);
    const std::uint64_t directory = big ? read(8, 8) : read(4, 4);
    const std::size_t countSize = big ? 8 : 2;
    const std::size_t entrySize = big ? 20 : 12;
    const std::size_t valueSize = big ? 8 : 4;
    if (directory > b.size() || b.size() - directory < countSize)
        return Faulty(Format::Tiff, noSize);
    const std::uint64_t entries = read(directory, static_cast<int>(countSize));
    long long width = -1;
    long long height = -1;
    bool unreadable = false;
    for (std::uint64_t i = 0; i < entries; ++i) {
        const std::uint64_t at = directory + countSize + i * entrySize;
        if (at > b.size() || b.size() - at < entrySize)
            break;
        const std::uint64_t tag = read(at, 2);
        if (tag != 256 && tag != 257)
            continue;
        const std::uint64_t type = read(at + 2, 2);
        const std::uint64_t count = read(at + 4, big ? 8 : 4);
        const std::size_t value = at + 4 + valueSize;
        int bytes = 0;
        bool isSigned = false;
        switch (type) {
        case 1:
            bytes = 1;
            break; // BYTE
        case 6:
            bytes = 1;
            isSigned = true;
            break; // SBYTE
        case 3:
            bytes = 2;
            break; // SHORT
        case 8:
            bytes = 2;
            isSigned = true;
            break; // SSHORT
        case 4:
        case 13:
            bytes = 4;
            break; // LONG, IFD
        case 9:
            bytes = 4;
            isSigned = true;
            break; // SLONG
        case 16:
        case 18:
            bytes = big ? 8 : 0;
            break; // LONG8, IFD8: inline only in BigTIFF
        case 17:
            bytes = big ? 8 : 0;
            isSigned = true;
            break; // SLONG8
        default:
            break;
        }
        if (bytes == 0 || count != 1) {
            unreadable = true;
            continue;
        }
        // Small values sit at the start of the value field in either byte order.
        std::uint64_t v = read(value, bytes);
        if (isSigned && (v >> (8 * bytes - 1)) != 0)
            v = 0;
        const long long stated = v > (1ULL << 40) ? (1LL << 40) : static_cast<long long>(v);
        long long& side = tag == 256 ? width : height;
        side = std::max(side, stated);
    }
    if (unreadable || width < 0 || height < 0)
        return Faulty(Format::Tiff, noSize);
    return Sized(Format::Tiff, width, height);
}

// PCX: a 128-byte header; the decoder reads each scan line into a buffer of
// the stated bytes per line and plane and takes as many pixels from it as
// the picture is wide.
vnPictureHeader ReadPcx(const std::string& b)
{
    if (b.size() < 128)
        return Faulty(Format::Pcx, L"The PCX picture is shorter than its header.");
    const long long width =
        static_cast<long long>(ReadLittle(b, 8, 2)) - static_cast<long long>(ReadLittle(b, 4, 2)) + 1;
    const long long height =
        static_cast<long long>(ReadLittle(b, 10, 2)) - static_cast<long long>(ReadLittle(b, 6, 2)) + 1;
    const long long bytesPerLine = static_cast<long long>(ReadLittle(b, 66, 2));
    if (width > 0 && bytesPerLine < width)
        return Faulty(Format::Pcx, L"The PCX picture's scan lines are shorter than the picture is wide.");
    return Sized(Format::Pcx, width, height);
}

// XPM: the decoder reads the text up to its first NUL, drops /* */ comments
// outside quotes, keeps what stands between double quotes as lines (a line
// break inside quotes starts a new line) and takes the size from the first
// line. This follows it step by step, in linear time, to find that line and
// the texts that make the decoder read past its buffer: a quote left open,
// or a quote that closes on the last character.
vnPictureHeader ReadXpm(const std::string& bytes)
{
    // Comment removal moves the rest of the text once per comment.
    constexpr std::uint64_t kMaxCommentWork = std::uint64_t(1) << 28;
    const std::size_t n = std::min(bytes.size(), std::strlen(bytes.c_str()));
    std::string text;
    text.reserve(n);
    std::uint64_t commentWork = 0;
    std::size_t i = 0;
    while (i < n) {
        const char c = bytes[i];
        if (c == '"' || c == '\'') {
            text.push_back(c);
            ++i;
            while (i < n) {
                const char d = bytes[i];
                const bool closes = d == c && text.back() != '\\';
                text.push_back(d);
                ++i;
                if (closes)
                    break;
            }
            continue;
        }
        if (c == '/' && i + 1 < n && bytes[i + 1] == '*') {
            const std::size_t end = bytes.find("*/", i + 2);
            if (end == std::string::npos || end + 2 > n) {
                text.append(bytes, i, n - i); // an open comment ends the removal
                break;
            }
            i = end + 2;
            commentWork += n - i + 1;
            if (commentWork > kMaxCommentWork)
                return Faulty(Format::Xpm, L"The XPM picture holds too many comments.");
            // The decoder passes over the character after a comment unexamined.
            if (i < n)
                text.push_back(bytes[i++]);
            continue;
        }
        text.push_back(c);
        ++i;
    }

    std::string lines;
    lines.reserve(text.size());
    for (std::size_t p = 0; p < text.size(); ++p) {
        if (text[p] != '"')
            continue;
        const std::size_t q = text.find('"', p + 1);
        if (q == std::string::npos)
            return Faulty(Format::Xpm, L"The XPM picture leaves a quote open.");
        if (q + 1 == text.size())
            return Faulty(Format::Xpm, L"The XPM picture ends on a closing quote.");
        lines.append(text, p + 1, q - p - 1);
        lines.push_back('\n');
        p = q + 1; // the character after a closing quote is passed over too
    }
    const std::string first = lines.substr(0, lines.find('\n'));
    unsigned width = 0;
    unsigned height = 0;
    unsigned colours = 0;
    unsigned charsPerPixel = 0;
    if (lines.empty() ||
        std::sscanf(first.c_str(), "%u %u %u %u", &width, &height, &colours, &charsPerPixel) != 4)
        return Faulty(Format::Xpm, L"The XPM picture states no readable size.");
    // The decoder asserts on 64 or more, and the refusal that follows would
    // leave the lines it had gathered allocated.
    if (charsPerPixel >= 64)
        return Faulty(Format::Xpm, L"The XPM picture uses more than 63 characters per pixel.");
    return Sized(Format::Xpm, width, height);
}

} // namespace

vnPictureHeader vnPictureHeader::Read(const std::string& b)
{
    if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0)
        return Sized(Format::Png, static_cast<long long>(ReadBig(b, 16, 4)),
                     static_cast<long long>(ReadBig(b, 20, 4)));
    // The GIF decoder takes any version after "GIF", so this does too.
    if (b.size() >= 10 && b.compare(0, 3, "GIF") == 0)
        return ReadGif(b);
    if (b.size() >= 26 && b.compare(0, 2, "BM") == 0) {
        // Signed; a negative height stands for rows stored top down.
        const auto height = static_cast<std::int32_t>(ReadLittle(b, 22, 4));
        return Sized(Format::Bmp, static_cast<std::int32_t>(ReadLittle(b, 18, 4)),
                     height < 0 ? -static_cast<long long>(height) : height);
    }
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xff && static_cast<unsigned char>(b[1]) == 0xd8)
        return ReadJpeg(b);
    if (b.size() >= 2 && (b.compare(0, 2, "II") == 0 || b.compare(0, 2, "MM") == 0))
        return ReadTiff(b);
    if (!b.empty() && b[0] == 10)
        return ReadPcx(b);
    if (b.compare(0, 9, "/* XPM */") == 0)
        return ReadXpm(b);
    return {};
}
