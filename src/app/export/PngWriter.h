#pragma once
// A PNG encoder for large pictures: the rows are filtered and compressed in
// bands on several threads (each band a run of the one zlib stream, flushed
// to a byte boundary), so that a picture of tens of millions of pixels is
// written in a fraction of the time one thread needs. The file states its
// resolution in pixels per metre.

#include <cstdint>
#include <functional>
#include <string>

class wxImage;
class wxOutputStream;

class PngWriter
{
public:
    // Writes the picture (its alpha too, when it has one) with the
    // resolution in dots per inch (none when not positive); false when the
    // picture is not valid or the stream fails.
    static bool Write(const wxImage& image, double dotsPerInch, wxOutputStream& out);

    // Fills a buffer with row y's pixels: width RGB triples, or RGBA
    // quadruples for a picture with alpha. Called from several threads at
    // once, for different rows.
    using RowSource = std::function<void(int y, unsigned char* pixels)>;
    // Writes the picture whose rows the source gives, as above; false when
    // the size is empty or the stream fails.
    static bool Write(int width, int height, bool alpha, const RowSource& rows, double dotsPerInch,
                      wxOutputStream& out);

    // The largest number of threads the rows are shared among.
    static constexpr unsigned kMaxThreads = 8;
};
