// SVG pictures pasted from the clipboard: the declared size is read and the
// picture rendered on white within the size limits.
#include "FuzzTargets.h"
#include "FuzzToolkit.h"

#include "export/SvgPicture.h"

#include <cstdlib>
#include <string_view>

int FuzzSvgPicture(const uint8_t* data, size_t size)
{
    FuzzStartWindowToolkit();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    wxSize declared;
    if (ReadSvgPictureSize(text, declared)) {
        const wxSize fitted = FitSvgPictureSize(declared);
        if (declared.x <= 0 || declared.y <= 0 || fitted.x <= 0 || fitted.y <= 0 || fitted.x > kMaxSvgSide ||
            fitted.y > kMaxSvgSide || static_cast<long long>(fitted.x) * fitted.y > kMaxSvgPixels)
            std::abort();
    }
    const wxImage image = RenderSvgPicture(text);
    if (image.IsOk() && (image.GetWidth() > kMaxSvgSide || image.GetHeight() > kMaxSvgSide))
        std::abort();
    return 0;
}
