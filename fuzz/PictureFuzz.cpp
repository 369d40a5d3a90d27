// Pictures as a figure stores them: Base64 text, decoded and handed to the
// image decoders under the size limits. The input is taken both as the
// picture's bytes (Base64-encoded first, to reach the decoders) and as the
// stored text itself.
#include "FuzzTargets.h"
#include "FuzzToolkit.h"

#include "doc/vnImageManager.h"
#include "encoding/Base64.h"

#include <cstdlib>

namespace {

void Add(const std::wstring& text)
{
    vnImageManager& store = vnImageManager::Get();
    const std::wstring key = store.AddFromData(text, L"");
    if (key.empty())
        return;
    const vnImageManager::ImagePtr image = store.GetImage(key);
    if (!image || !image->IsOk() ||
        !vnImageManager::IsAcceptableSize(image->GetWidth(), image->GetHeight()) ||
        store.GetData(key) != text)
        std::abort();
}

} // namespace

int FuzzPicture(const uint8_t* data, size_t size)
{
    FuzzStartWindowToolkit();
    Add(Base64Encode(data, static_cast<long long>(size)));
    Add(FuzzWideText(data, size));
    // Nothing leaves the store while it lives: a fresh one for every input.
    vnImageManager::Destroy();
    return 0;
}
