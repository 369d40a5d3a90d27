/*
 * Finds the size an SVG text declares by searching the text directly, without an XML parser, and
 * draws the picture at that size or a smaller one. The size reader cuts out the root start tag,
 * picks attribute values from that slice and turns them into pixels. The slices are views into the
 * caller's text, which must stay alive during the call; nothing is kept between calls. Rendering
 * checks the length, reads the declared size, fits it to the limits and then rasterises, and a
 * failed step ends it with an invalid image.
 */
#include "export/SvgPicture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/dcmemory.h>

namespace {

// The root tag is looked for in this many leading bytes (a prologue,
// comments and a document type come before it).
constexpr std::size_t kTagSearch = 64u << 10;
// The absolute units are scaled from this: 72pt, 6pc, 25.4mm and 2.54cm each come to 96 pixels.
constexpr double kPixelsPerInch = 96.0;

// Tells where a tag name ends: "<svg " and "<svg>" pass as the root, while "<svgx" or "<svg:g" is
// a longer name and is skipped.
bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.';
}

// The text of the root svg element's start tag, without "<svg" and ">".
bool FindRootTag(std::string_view text, std::string_view& tag)
{
    const std::string_view head = text.substr(0, kTagSearch);
    for (std::size_t at = head.find("<svg"); at != std::string_view::npos; at = head.find("<svg", at + 1)) {
        const std::size_t after = at + 4;
        if (after < head.size() && IsNameChar(head[after]))
            continue;
        // The closing ">" is looked for in the whole text, so a root tag that starts just inside
        // the searched head may end beyond it.
        const std::size_t end = text.find('>', after);
        if (end == std::string_view::npos)
            return false;
        tag = text.substr(after, end - after);
        return true;
    }
    return false;
}

// The value of the attribute in the tag; false when it is not there.
bool FindAttribute(std::string_view tag, std::string_view name, std::string_view& value)
{
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // The name must start the tag or follow white space, otherwise "stroke-width" would be
        // taken for "width".
        const bool startsName = at == 0 || std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t i = at + name.size();
        // Moved past this match before any of the continues below, so the loop makes progress
        // whatever the match turns out to be.
        at = i;
        if (!startsName)
            continue;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
            continue;
        const char quote = tag[i];
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        const std::size_t end = tag.find(quote, i + 1);
        if (end == std::string_view::npos)
            return false;
        value = tag.substr(i + 1, end - i - 1);
        return true;
    }
    return false;
}

// Numbers in the C locale, one after the other: the rest of the text after
// the number read, or false when no number starts there.
bool ReadNumber(std::string_view& text, double& number)
{
    std::size_t i = 0;
    // Commas count as separators like spaces, so a viewBox of "0,0 24 24" reads as four numbers.
    while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == ','))
        ++i;
    std::string digits;
    while (i < text.size() && digits.size() < 64 &&
           (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.' || text[i] == '-' ||
            text[i] == '+' || text[i] == 'e' || text[i] == 'E'))
        digits += text[i++];
    if (digits.empty())
        return false;
    char* end = nullptr;
    number = std::strtod(digits.c_str(), &end);
    // The whole run has to be one number. "2em" collects "2e", of which strtod takes just the "2",
    // so the relative unit is refused here; "1-2" fails the same way.
    if (end != digits.c_str() + digits.size() || !std::isfinite(number))
        return false;
    // The text moves on after a success only; a failed read leaves it where it was.
    text.remove_prefix(i);
    return true;
}

// A length with its unit, in pixels; false for a relative or unknown unit.
bool ReadLength(std::string_view text, double& pixels)
{
    double number = 0;
    if (!ReadNumber(text, number))
        return false;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    // Zero marks a unit that is not in the list, such as "%". A known one gives, for "25.4mm",
    // 25.4 * 96 / 25.4 = 96 pixels.
    double scale = 0;
    if (text.empty() || text == "px")
        scale = 1;
    else if (text == "pt")
        scale = kPixelsPerInch / 72.0;
    else if (text == "pc")
        scale = kPixelsPerInch / 6.0;
    else if (text == "mm")
        scale = kPixelsPerInch / 25.4;
    else if (text == "cm")
        scale = kPixelsPerInch / 2.54;
    else if (text == "in")
        scale = kPixelsPerInch;
    if (scale == 0)
        return false;
    pixels = number * scale;
    // A finite number near the top of the double range can still overflow when scaled.
    return std::isfinite(pixels);
}

bool ToSize(double width, double height, wxSize& size)
{
    // Beyond this the size cannot be meant; fitting it would lose it whole.
    constexpr double kLargest = 1e9;
    // Written as a negated whole so that NaN, which fails every comparison, is refused too. The
    // upper bound also keeps the rounded sides within the range of int.
    if (!(width > 0 && height > 0 && width < kLargest && height < kLargest))
        return false;
    size = wxSize(std::max(1, static_cast<int>(std::lround(width))),
                  std::max(1, static_cast<int>(std::lround(height))));
    return true;
}

} // namespace

bool ReadSvgPictureSize(std::string_view text, wxSize& size)
{
    std::string_view tag;
    if (!FindRootTag(text, tag))
        return false;
    std::string_view value;
    if (FindAttribute(tag, "viewBox", value)) {
        double box[4] = {0, 0, 0, 0};
        bool read = true;
        for (double& number : box)
            read = read && ReadNumber(value, number);
        // The first two numbers are the origin and play no part in the size. A viewBox that is
        // malformed or has an empty size falls through to the width and height attributes.
        if (read && ToSize(box[2], box[3], size))
            return true;
    }
    std::string_view widthText, heightText;
    double width = 0, height = 0;
    return FindAttribute(tag, "width", widthText) && FindAttribute(tag, "height", heightText) &&
           ReadLength(widthText, width) && ReadLength(heightText, height) && ToSize(width, height, size);
}

wxSize FitSvgPictureSize(const wxSize& declared)
{
    if (declared.x <= 0 || declared.y <= 0)
        return wxSize(0, 0);
    double scale = 1;
    scale = std::min(scale, static_cast<double>(kMaxSvgSide) / declared.x);
    scale = std::min(scale, static_cast<double>(kMaxSvgSide) / declared.y);
    // Multiplied as doubles, since two int sides near the accepted maximum would overflow.
    const double pixels = static_cast<double>(declared.x) * declared.y;
    // The scale acts on both sides and so on the area squared, hence the root. For 16384 x 8192
    // the side limit gives 0.5, the pixel limit sqrt(1/8) = 0.354, and the result is 5792 x 2896.
    scale = std::min(scale, std::sqrt(static_cast<double>(kMaxSvgPixels) / pixels));
    if (scale >= 1)
        return declared;
    // Cutting the fraction off, not rounding, keeps the result within the limits. A very thin
    // picture keeps at least one pixel: 1000000 x 10 becomes 8192 x 1.
    return wxSize(std::max(1, static_cast<int>(declared.x * scale)),
                  std::max(1, static_cast<int>(declared.y * scale)));
}

wxImage RenderSvgPicture(std::string_view text)
{
    wxSize declared;
    if (text.empty() || text.size() > kMaxSvgBytes || !ReadSvgPictureSize(text, declared))
        return wxImage();
    const wxSize size = FitSvgPictureSize(declared);
    const wxBitmapBundle bundle =
        wxBitmapBundle::FromSVG(reinterpret_cast<const wxByte*>(text.data()), text.size(), size);
    if (!bundle.IsOk())
        return wxImage();
    const wxBitmap picture = bundle.GetBitmap(size);
    if (!picture.IsOk())
        return wxImage();
    // The picture's transparent parts show the white page.
    wxBitmap page(size, 24);
    {
        // The block ends the device context, which releases the page bitmap before it is
        // converted.
        wxMemoryDC dc(page);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.DrawBitmap(picture, 0, 0, true);
    }
    return page.ConvertToImage();
}
