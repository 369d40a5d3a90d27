// Saving and loading a document that holds one picture of 2,000 x 2,000
// pixels: the picture travels as Base64 text inside the file. The load starts
// from an empty picture store, as after a restart, so it decodes the picture.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "doc/vnImageManager.h"
#include "doc/xml/vnDocIO.h"
#include "draw/RealRect.h"

namespace {

constexpr int kSide = 2000;

bool StartToolkit()
{
    static wxInitializer initializer;
    if (initializer.IsOk() && wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxInitAllImageHandlers();
    return initializer.IsOk();
}

std::unique_ptr<vnDoc> MakePictureDocument()
{
    auto doc = std::make_unique<vnDoc>();
    wxImage image(kSide, kSide);
    unsigned char* pixels = image.GetData();
    for (int i = 0; i < kSide * kSide * 3; ++i)
        pixels[i] = static_cast<unsigned char>((i * 7) ^ (i >> 11));
    vnDocUndo step(doc.get());
    doc->AddPictureFromImage(RealRect(0, 0, 10, 10), image);
    return doc;
}

void BM_SavePictureDocument(benchmark::State& state)
{
    if (!StartToolkit())
        return;
    auto doc = MakePictureDocument();
    vnDocIO io;
    for (auto _ : state) {
        wxMemoryOutputStream memory;
        benchmark::DoNotOptimize(io.Save(*doc, memory, true));
    }
}
BENCHMARK(BM_SavePictureDocument)->Unit(benchmark::kMillisecond);

void BM_LoadPictureDocument(benchmark::State& state)
{
    if (!StartToolkit())
        return;
    std::string bytes;
    {
        auto doc = MakePictureDocument();
        vnDocIO::WriteText(*doc, bytes, true, false, true, true, true);
    }
    vnDocIO io;
    for (auto _ : state) {
        state.PauseTiming();
        vnImageManager::Destroy();
        auto target = std::make_unique<vnDoc>();
        state.ResumeTiming();
        {
            vnDocUpdateLock lock(target.get());
            benchmark::DoNotOptimize(io.Read(*target, bytes));
        }
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadPictureDocument)->Unit(benchmark::kMillisecond);

} // namespace
