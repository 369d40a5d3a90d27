#include "export/PngWriter.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include <wx/image.h>
#include <wx/stream.h>

namespace {

// Rows are compressed in bands of at least this many bytes each: smaller
// pictures are not worth a thread.
constexpr std::size_t kMinBandBytes = 4u << 20;
// IDAT chunks hold at most this much of the stream each.
constexpr std::size_t kChunkBytes = 1u << 20;

void PutBigEndian(std::string& out, std::uint32_t value)
{
    out += static_cast<char>(value >> 24);
    out += static_cast<char>((value >> 16) & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

bool WriteChunk(wxOutputStream& out, const char* type, const unsigned char* data, std::size_t size)
{
    std::string head;
    PutBigEndian(head, static_cast<std::uint32_t>(size));
    head.append(type, 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    if (size > 0)
        crc = crc32(crc, data, static_cast<uInt>(size));
    std::string tail;
    PutBigEndian(tail, static_cast<std::uint32_t>(crc));
    out.Write(head.data(), head.size());
    if (size > 0)
        out.Write(data, size);
    out.Write(tail.data(), tail.size());
    return out.IsOk();
}

// One band of rows, filtered with the "Sub" filter (each byte less the one a
// pixel to its left) and deflated as part of the stream: the last band ends
// it, the others end flushed to a byte boundary.
struct Band
{
    int firstRow = 0;
    int rows = 0;
    bool last = false;
    std::vector<unsigned char> compressed;
    uLong adler = 1;
    std::size_t filteredBytes = 0;
    bool ok = false;
};

void CompressBand(int width, int bytesPerPixel, const PngWriter::RowSource& rows, Band& band)
{
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel + 1;
    std::vector<unsigned char> row(rowBytes), pixels(rowBytes);
    // The compressed bytes leave through a small buffer: the band's output
    // is a small part of its input for the pictures drawn here, so sizing
    // it for the worst case would only touch memory for nothing.
    std::vector<unsigned char> out(std::max<std::size_t>(rowBytes, 64u << 10));

    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    bool ok = true;
    for (int r = 0; r < band.rows && ok; ++r) {
        // The pixels of the row, then the differences.
        rows(band.firstRow + r, pixels.data() + 1);
        row[0] = 1; // Sub
        for (std::size_t i = 1; i < rowBytes; ++i)
            row[i] = static_cast<unsigned char>(
                pixels[i] - (i > static_cast<std::size_t>(bytesPerPixel) ? pixels[i - bytesPerPixel] : 0));
        band.adler = adler32(band.adler, row.data(), static_cast<uInt>(rowBytes));
        band.filteredBytes += rowBytes;
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(rowBytes);
        const bool end = r + 1 == band.rows;
        const int flush = end ? (band.last ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH;
        int result = Z_OK;
        // Until the row is taken and, at the band's end, all is out.
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            result = deflate(&stream, flush);
            band.compressed.insert(band.compressed.end(), out.data(),
                                   out.data() + (out.size() - stream.avail_out));
            ok = result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR;
        } while (ok && (stream.avail_in > 0 || stream.avail_out == 0) && result != Z_STREAM_END);
        ok = ok && stream.avail_in == 0;
        if (end && band.last)
            ok = ok && result == Z_STREAM_END;
    }
    deflateEnd(&stream);
    band.ok = ok;
}

} // namespace

bool PngWriter::Write(const wxImage& image, double dotsPerInch, wxOutputStream& out)
{
    if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return false;
    const int width = image.GetWidth();
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    const RowSource rows = [width, rgb, alpha](int y, unsigned char* pixels) {
        const unsigned char* source = rgb + static_cast<std::size_t>(y) * width * 3;
        if (!alpha) {
            std::memcpy(pixels, source, static_cast<std::size_t>(width) * 3);
            return;
        }
        const unsigned char* a = alpha + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            *pixels++ = source[3 * x];
            *pixels++ = source[3 * x + 1];
            *pixels++ = source[3 * x + 2];
            *pixels++ = a[x];
        }
    };
    return Write(width, image.GetHeight(), alpha != nullptr, rows, dotsPerInch, out);
}

bool PngWriter::Write(int width, int height, bool alpha, const RowSource& rows, double dotsPerInch,
                      wxOutputStream& out)
{
    if (width <= 0 || height <= 0 || !rows)
        return false;
    const int bytesPerPixel = alpha ? 4 : 3;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel + 1;

    // Bands of whole rows, one per thread.
    const std::size_t total = rowBytes * static_cast<std::size_t>(height);
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const unsigned threads = static_cast<unsigned>(std::clamp<std::size_t>(
        total / kMinBandBytes, 1, std::min<std::size_t>({hardware, kMaxThreads, std::size_t(height)})));
    std::vector<Band> bands(threads);
    for (unsigned i = 0; i < threads; ++i) {
        bands[i].firstRow = static_cast<int>(static_cast<long long>(height) * i / threads);
        bands[i].rows =
            static_cast<int>(static_cast<long long>(height) * (i + 1) / threads) - bands[i].firstRow;
        bands[i].last = i + 1 == threads;
    }
    {
        std::vector<std::thread> workers;
        for (unsigned i = 1; i < threads; ++i)
            workers.emplace_back(CompressBand, width, bytesPerPixel, std::cref(rows), std::ref(bands[i]));
        CompressBand(width, bytesPerPixel, rows, bands[0]);
        for (std::thread& worker : workers)
            worker.join();
    }
    uLong adler = 1;
    for (const Band& band : bands) {
        if (!band.ok)
            return false;
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.filteredBytes));
    }

    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.Write(kSignature, sizeof kSignature);
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header += static_cast<char>(8);                          // bits per sample
    header += static_cast<char>(bytesPerPixel == 4 ? 6 : 2); // RGB with or without alpha
    header.append(3, '\0');                                  // deflate, adaptive filters, no interlace
    if (!WriteChunk(out, "IHDR", reinterpret_cast<const unsigned char*>(header.data()), header.size()))
        return false;
    if (dotsPerInch > 0 && std::isfinite(dotsPerInch)) {
        const auto perMetre = static_cast<std::uint32_t>(std::lround(dotsPerInch / 0.0254));
        std::string physical;
        PutBigEndian(physical, perMetre);
        PutBigEndian(physical, perMetre);
        physical += static_cast<char>(1); // the unit is the metre
        if (!WriteChunk(out, "pHYs", reinterpret_cast<const unsigned char*>(physical.data()),
                        physical.size()))
            return false;
    }

    // The zlib stream: its header, the bands' deflate data, the checksum.
    std::vector<unsigned char> stream = {0x78, 0x01};
    std::size_t size = 2 + 4;
    for (const Band& band : bands)
        size += band.compressed.size();
    stream.reserve(size);
    for (const Band& band : bands)
        stream.insert(stream.end(), band.compressed.begin(), band.compressed.end());
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(static_cast<unsigned char>((adler >> shift) & 0xFF));
    for (std::size_t at = 0; at < stream.size(); at += kChunkBytes)
        if (!WriteChunk(out, "IDAT", stream.data() + at, std::min(kChunkBytes, stream.size() - at)))
            return false;
    return WriteChunk(out, "IEND", nullptr, 0);
}
