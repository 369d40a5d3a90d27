#include "wxext/ImageUtilities.h"

#include "encoding/Base64.h"

#include <algorithm>
#include <cmath>

namespace {

size_t PixelCount(const wxImage& image)
{
    return size_t(image.GetWidth()) * size_t(image.GetHeight());
}

bool HasPixels(const wxImage& image)
{
    return image.IsOk() && image.GetData() && PixelCount(image) > 0;
}

// Gives the image a fresh alpha channel; null when none could be made.
unsigned char* FreshAlpha(wxImage& image)
{
    image.SetAlpha(nullptr);
    return image.GetAlpha();
}

unsigned char Blend(int alpha, int foreground, int background)
{
    return (unsigned char)((foreground * alpha + background * (255 - alpha)) / 255);
}

} // namespace

bool TintByLuminance(wxImage& image, unsigned char red, unsigned char green, unsigned char blue, int opacity)
{
    if (!HasPixels(image))
        return false;
    unsigned char* alpha = FreshAlpha(image);
    if (!alpha)
        return false;
    unsigned char* rgb = image.GetData();
    for (size_t i = 0, n = PixelCount(image); i < n; ++i, rgb += 3) {
        const int luminance = (30 * rgb[0] + 59 * rgb[1] + 11 * rgb[2]) / 100;
        alpha[i] = (unsigned char)((255 - luminance) * opacity / 255);
        rgb[0] = red;
        rgb[1] = green;
        rgb[2] = blue;
    }
    return true;
}

bool MakeColourTransparent(wxImage& image, unsigned char red, unsigned char green, unsigned char blue)
{
    if (!HasPixels(image))
        return false;
    unsigned char* alpha = FreshAlpha(image);
    if (!alpha)
        return false;
    unsigned char* rgb = image.GetData();
    for (size_t i = 0, n = PixelCount(image); i < n; ++i, rgb += 3) {
        const bool keyed = rgb[0] == red && rgb[1] == green && rgb[2] == blue;
        alpha[i] = keyed ? 0 : 255;
        if (keyed)
            rgb[0] = rgb[1] = rgb[2] = 0;
    }
    return true;
}

bool BlendWithColour(wxImage& image, int alpha, const wxColour& colour)
{
    if (!HasPixels(image))
        return false;
    const int target[3] = {colour.Red(), colour.Green(), colour.Blue()};
    unsigned char* rgb = image.GetData();
    for (size_t i = 0, n = PixelCount(image) * 3; i < n; ++i)
        rgb[i] = Blend(alpha, rgb[i], target[i % 3]);
    return true;
}

wxColour BlendColours(int alpha, const wxColour& foreground, const wxColour& background)
{
    return wxColour(Blend(alpha, foreground.Red(), background.Red()),
                    Blend(alpha, foreground.Green(), background.Green()),
                    Blend(alpha, foreground.Blue(), background.Blue()), wxALPHA_OPAQUE);
}

bool ImageToBase64(const wxImage& image, wxString& text)
{
    text = HasPixels(image) ? wxString(Base64Encode(image.GetData(), (long long)(PixelCount(image) * 3)))
                            : wxString();
    return !text.empty();
}

void MakeDisabledImage(wxImage& image)
{
    if (!HasPixels(image))
        return;
    unsigned char* rgb = image.GetData();
    for (size_t i = 0, n = PixelCount(image); i < n; ++i, rgb += 3) {
        const int r = rgb[0], g = rgb[1], b = rgb[2];
        const int norm = std::min(int(std::sqrt(double(r * r + g * g + b * b))), 255);
        const int grey = std::clamp(int((192 - norm) * 0.5 + norm), 0, 255);
        rgb[0] = rgb[1] = rgb[2] = (unsigned char)grey;
    }
}
