/*
 * Turns the bytes of a GIF into one RGB image by walking its blocks up to the first frame.
 * DecodeGifFirstFrame checks the sizes and colour tables, then gives DecodeLzw a CodeReader placed
 * at the frame's data and a PixelWriter over a buffer of colour indices. DecodeLzw pulls codes
 * from the one and pushes indices into the other, and the palette is applied only after that.
 * Faults in the block structure return false, while faults in the compressed data merely stop the
 * decoding.
 */
#include "doc/vnGifDecoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Palette = std::array<unsigned char, 768>;

// The codes of a frame's data, least significant bit first, across its
// length-prefixed sub-blocks; -1 once the data or the bytes end.
class CodeReader
{
public:
    // The reader keeps a reference, so the string must outlive it; `at` must point to the length
    // byte of the first sub-block.
    CodeReader(const std::string& bytes, std::size_t at) : m_bytes(bytes), m_at(at) {}

    // Adds bytes above the waiting bits and takes the code from the bottom. For width 9 two bytes
    // give 16 bits, and the 7 left over begin the next code. Widths here are at most 12, so at
    // most 11 bits wait when a byte is added and 32 bits suffice.
    int Read(int width)
    {
        while (m_count < width) {
            const int byte = NextByte();
            if (byte < 0)
                return -1;
            m_bits |= static_cast<std::uint32_t>(byte) << m_count;
            m_count += 8;
        }
        const int code = static_cast<int>(m_bits & ((1u << width) - 1));
        m_bits >>= width;
        m_count -= width;
        return code;
    }

private:
    int NextByte()
    {
        if (m_blockLeft == 0) {
            if (m_at >= m_bytes.size())
                return -1;
            m_blockLeft = static_cast<unsigned char>(m_bytes[m_at++]);
            if (m_blockLeft == 0) {
                m_at = m_bytes.size(); // the data's end mark: nothing follows
                return -1;
            }
        }
        if (m_at >= m_bytes.size())
            return -1;
        --m_blockLeft;
        return static_cast<unsigned char>(m_bytes[m_at++]);
    }

    const std::string& m_bytes;
    std::size_t m_at;
    std::size_t m_blockLeft = 0;
    std::uint32_t m_bits = 0;
    int m_count = 0;
};

// Puts colour indices in row order, or in the four passes of an interlaced
// frame, until the frame is full.
class PixelWriter
{
public:
    // The buffer must hold width * height indices and neither side may be 0, because Put writes
    // before it tests for the end.
    PixelWriter(std::vector<unsigned char>& pixels, std::size_t width, std::size_t height, bool interlaced)
        : m_pixels(pixels), m_width(width), m_height(height), m_interlaced(interlaced)
    {
    }

    bool Full() const { return m_full; }

    void Put(unsigned char index)
    {
        if (m_full)
            return;
        m_pixels[m_y * m_width + m_x] = index;
        if (++m_x < m_width)
            return;
        m_x = 0;
        if (!m_interlaced) {
            m_full = ++m_y >= m_height;
            return;
        }
        static constexpr std::size_t kStart[] = {0, 4, 2, 1};
        static constexpr std::size_t kStep[] = {8, 8, 4, 2};
        m_y += kStep[m_pass];
        // A pass may have no row in a low frame, so several can be skipped at once. Height 5 gives
        // the rows 0, 4, 2, 1, 3; height 1 runs through all passes after row 0 and is full.
        while (m_y >= m_height) {
            if (++m_pass == 4) {
                m_full = true;
                return;
            }
            m_y = kStart[m_pass];
        }
    }

private:
    std::vector<unsigned char>& m_pixels;
    std::size_t m_width;
    std::size_t m_height;
    bool m_interlaced;
    std::size_t m_x = 0;
    std::size_t m_y = 0;
    int m_pass = 0;
    bool m_full = false;
};

// The LZW data of a frame with codes starting at codeSize + 1 bits.
void DecodeLzw(CodeReader& reader, int codeSize, PixelWriter& out)
{
    constexpr int kMaxCodes = 4096;
    // Codes below clear are single colours, and strings are entered from clear + 2 on. With
    // codeSize 2 the colours are 0 to 3, clear is 4, end is 5 and the first string is 6, read with
    // 3 bits at the start.
    const int clear = 1 << codeSize;
    const int end = clear + 1;
    std::vector<std::uint16_t> prefix(kMaxCodes);
    std::vector<unsigned char> suffix(kMaxCodes);
    std::vector<unsigned char> first(kMaxCodes);
    std::vector<unsigned char> text(kMaxCodes);
    for (int code = 0; code < clear; ++code) {
        // Code sizes above 8 have colour codes past 255; keeping the low byte holds each index
        // within the palette's 256 entries.
        suffix[code] = static_cast<unsigned char>(code);
        first[code] = static_cast<unsigned char>(code);
    }
    int width = codeSize + 1;
    int next = clear + 2;
    int previous = -1;
    while (!out.Full()) {
        const int code = reader.Read(width);
        if (code < 0 || code == end)
            return;
        if (code == clear) {
            width = codeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        // The first code has no previous string to extend, so it enters nothing in the table. This
        // also takes data that does not begin with a clear code.
        if (previous < 0) {
            if (code > clear)
                return; // only a single colour may follow a clear
            out.Put(static_cast<unsigned char>(code));
            previous = code;
            continue;
        }
        if (code > next || (code == next && next == kMaxCodes))
            return; // a code not defined yet
        // A full table gains no more entries, but its codes stay usable at 12 bits until a clear.
        if (next < kMaxCodes) {
            prefix[next] = static_cast<std::uint16_t>(previous);
            // A code equal to next names the entry being made here: the previous string plus its
            // own first colour. With codeSize 2, the codes 4, 1, 6 put 1 and then 1, 1. The entry
            // must therefore be complete before the walk below reads it.
            suffix[next] = code < next ? first[code] : first[previous];
            first[next] = first[previous];
            ++next;
            // Widens as soon as the next free code no longer fits: with 3 bits, entering code 7
            // makes next 8 and the following read takes 4 bits.
            if (next == (1 << width) && width < 12)
                ++width;
        }
        // Every entry's prefix is an earlier entry, so the walk ends within
        // the table's size.
        std::size_t length = 0;
        // The chain yields the string from its last colour to its first, hence the reversed output
        // after it.
        for (int at = code;; at = prefix[at]) {
            text[length++] = suffix[at];
            if (at < clear)
                break;
        }
        while (length > 0)
            out.Put(text[--length]);
        previous = code;
    }
}

std::size_t ReadLittle16(const std::string& b, std::size_t at)
{
    // The caller must have checked that both bytes exist. The bytes 0x40, 0x01 give 64 + 256 =
    // 320.
    return static_cast<unsigned char>(b[at]) | static_cast<std::size_t>(static_cast<unsigned char>(b[at + 1]))
                                                   << 8;
}

// A colour table of 2 << (flags & 7) entries at `at` when flags has its top
// bit; false when the bytes end inside it.
bool ReadColourTable(const std::string& b, std::size_t& at, unsigned flags, Palette& palette)
{
    if ((flags & 0x80) == 0)
        return true;
    // The three flag bits give 2 to 256 entries, so at most 768 bytes, exactly a Palette.
    const std::size_t size = 3 * (std::size_t(2) << (flags & 0x07));
    if (at + size > b.size())
        return false;
    // A frame's table may be shorter than the global one copied before; clearing keeps the global
    // colours out of the rest.
    palette.fill(0);
    std::memcpy(palette.data(), b.data() + at, size);
    at += size;
    return true;
}

} // namespace

bool DecodeGifFirstFrame(const std::string& b, int maxSide, long long maxPixels, wxImage& image)
{
    if (b.size() < 13 || b.compare(0, 3, "GIF") != 0)
        return false;
    const auto at = [&b](std::size_t i) { return static_cast<unsigned char>(b[i]); };
    Palette global{};
    // The signature takes 6 bytes and the screen description 7; the byte at 10 holds the flags of
    // the global table.
    std::size_t i = 13;
    if (!ReadColourTable(b, i, at(10), global))
        return false;
    int transparent = -1;
    while (i < b.size()) {
        const unsigned type = at(i++);
        if (type == 0x3b)
            return false; // the trailer before any frame
        if (type == 0x21) {
            // An extension: its label and data sub-blocks. The graphic
            // control block names the next frame's transparent colour.
            if (i >= b.size())
                return false;
            const unsigned label = at(i++);
            for (bool firstBlock = true; i < b.size(); firstBlock = false) {
                const std::size_t length = at(i++);
                if (length == 0)
                    break;
                if (label == 0xf9 && firstBlock && length >= 4 && i + 4 <= b.size())
                    transparent = (at(i) & 0x01) != 0 ? at(i + 3) : -1;
                // This may step past the end; the loop conditions then stop the scan and the
                // result is false.
                i += length;
            }
            continue;
        }
        if (type != 0x2c)
            continue; // stray bytes between blocks are passed over
        if (i + 9 > b.size())
            return false;
        const std::size_t width = ReadLittle16(b, i + 4);
        const std::size_t height = ReadLittle16(b, i + 6);
        const unsigned flags = at(i + 8);
        i += 9;
        // Checked before the pixel buffer is allocated, and the sides before their product.
        if (width == 0 || height == 0 || width > static_cast<std::size_t>(maxSide) ||
            height > static_cast<std::size_t>(maxSide) || static_cast<long long>(width * height) > maxPixels)
            return false;
        Palette palette = global;
        if (!ReadColourTable(b, i, flags, palette) || i >= b.size())
            return false;
        const int codeSize = at(i++);
        if (codeSize < 1 || codeSize > 11)
            return false;

        std::vector<unsigned char> pixels(width * height, 0);
        PixelWriter out(pixels, width, height, (flags & 0x40) != 0);
        CodeReader reader(b, i);
        DecodeLzw(reader, codeSize, out);

        if (transparent >= 0) {
            // The mask is a colour, not an index, so opaque magenta would vanish too. It is
            // shifted before the transparent entry is set, or that entry would be shifted as well.
            for (std::size_t c = 0; c < palette.size(); c += 3) {
                if (palette[c] == 255 && palette[c + 1] == 0 && palette[c + 2] == 255)
                    palette[c + 2] = 254;
            }
            const std::size_t c = 3 * static_cast<std::size_t>(transparent);
            palette[c] = 255;
            palette[c + 1] = 0;
            palette[c + 2] = 255;
        }
        wxImage decoded(static_cast<int>(width), static_cast<int>(height), false);
        if (!decoded.IsOk())
            return false;
        unsigned char* rgb = decoded.GetData();
        for (const unsigned char index : pixels) {
            const unsigned char* colour = palette.data() + 3 * static_cast<std::size_t>(index);
            rgb[0] = colour[0];
            rgb[1] = colour[1];
            rgb[2] = colour[2];
            rgb += 3;
        }
        if (transparent >= 0)
            decoded.SetMaskColour(255, 0, 255);
        image = decoded;
        return true;
    }
    return false;
}
