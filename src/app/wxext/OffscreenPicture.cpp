#include "wxext/OffscreenPicture.h"

#include <cairo/cairo.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

namespace {

// Rows are shared among threads in runs of at least this many pixels each:
// smaller pictures are not worth a thread.
constexpr long long kMinPixelsPerThread = 1 << 20;
constexpr unsigned kMaxThreads = 8;

// Calls work(first, end) for consecutive runs of the rows, on several threads
// for large pictures.
template <class Work> void ForRowRuns(const wxSize& size, const Work& work)
{
    const long long pixels = static_cast<long long>(size.x) * size.y;
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const unsigned threads = static_cast<unsigned>(std::clamp<long long>(
        pixels / kMinPixelsPerThread, 1, std::min<long long>({hardware, kMaxThreads, size.y})));
    const auto bound = [&](unsigned i) {
        return static_cast<int>(static_cast<long long>(size.y) * i / threads);
    };
    std::vector<std::thread> workers;
    for (unsigned i = 1; i < threads; ++i)
        workers.emplace_back([&work, first = bound(i), end = bound(i + 1)] { work(first, end); });
    work(0, bound(1));
    for (std::thread& worker : workers)
        worker.join();
}

} // namespace

bool OffscreenPicture::MemoryContextsOffsetLines()
{
    static const bool offset = [] {
        wxBitmap pixel(1, 1);
        wxMemoryDC memory(pixel);
        const std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(memory));
        return context && context->OffsetEnabled();
    }();
    return offset;
}

OffscreenPicture::Store::Store(std::size_t size)
{
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return;
#ifdef MADV_HUGEPAGE
    // A hint only: without huge pages the store works the same, slower.
    madvise(mapped, size, MADV_HUGEPAGE);
#endif
    words = static_cast<std::uint32_t*>(mapped);
    bytes = size;
}

OffscreenPicture::Store::~Store()
{
    if (words)
        munmap(words, bytes);
}

OffscreenPicture::OffscreenPicture(const wxSize& size) : m_size(size)
{
    if (size.x <= 0 || size.y <= 0)
        return;
    m_stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, size.x);
    if (m_stride <= 0 || m_stride % 4 != 0)
        return;
    auto store =
        std::make_unique<Store>(static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(size.y));
    if (!store->words)
        return;
    m_pixels = std::move(store);
    // The white fill is the pass that touches the memory first, shared among
    // threads.
    ForRowRuns(m_size, [this](int first, int end) {
        std::memset(m_pixels->words + static_cast<std::size_t>(first) * (m_stride / 4), 0xff,
                    static_cast<std::size_t>(end - first) * m_stride);
    });
    m_surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(m_pixels->words),
                                                    CAIRO_FORMAT_RGB24, size.x, size.y, m_stride);
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(m_surface);
        m_surface = nullptr;
        m_pixels.reset();
    }
}

OffscreenPicture::~OffscreenPicture()
{
    m_dc.reset();
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

wxDC* OffscreenPicture::BeginDrawing()
{
    m_dc.reset();
    if (!m_surface)
        return nullptr;
    cairo_t* cr = cairo_create(m_surface);
    const unsigned references = cairo_get_reference_count(cr);
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
    wxGraphicsContext* context = renderer ? renderer->CreateContextFromNativeContext(cr) : nullptr;
    // The toolkit's context either shares the cairo context (then ours goes)
    // or takes it over.
    if (!context || cairo_get_reference_count(cr) > references)
        cairo_destroy(cr);
    if (!context)
        return nullptr;
    context->EnableOffset(MemoryContextsOffsetLines());
    m_dc = std::make_unique<wxGCDC>();
    m_dc->SetGraphicsContext(context);
    return m_dc.get();
}

void OffscreenPicture::EndDrawing()
{
    m_dc.reset();
    if (m_surface)
        cairo_surface_flush(m_surface);
}

void OffscreenPicture::CopyRgbRow(int y, unsigned char* rgb) const
{
    const std::uint32_t* row = m_pixels->words + static_cast<std::size_t>(y) * (m_stride / 4);
    for (int x = 0; x < m_size.x; ++x) {
        // Native-endian 0xXXRRGGBB, the unused byte on top.
        const std::uint32_t p = row[x];
        *rgb++ = static_cast<unsigned char>(p >> 16);
        *rgb++ = static_cast<unsigned char>(p >> 8);
        *rgb++ = static_cast<unsigned char>(p);
    }
}

bool OffscreenPicture::ToImage(wxImage& image) const
{
    if (!m_surface)
        return false;
    const std::size_t bytes = static_cast<std::size_t>(m_size.x) * m_size.y * 3;
    // The image takes over memory it frees with free().
    auto* data = static_cast<unsigned char*>(std::malloc(bytes));
    if (data == nullptr)
        return false;
#ifdef MADV_HUGEPAGE
    // As for the store: the fresh pages of a large image are far cheaper to
    // touch first in huge pages.
    constexpr std::uintptr_t kPage = 4096;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kPage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
    ForRowRuns(m_size, [this, data](int first, int end) {
        for (int y = first; y < end; ++y)
            CopyRgbRow(y, data + static_cast<std::size_t>(y) * m_size.x * 3);
    });
    wxImage made;
    if (!made.Create(m_size.x, m_size.y, data, false)) {
        std::free(data);
        return false;
    }
    image = made;
    return true;
}
