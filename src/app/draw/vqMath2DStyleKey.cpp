/*
 * Copies the parts of a style into plain numbers, flags and a string, so that two keys compare by
 * value with no toolkit object involved. The main constructor fills the font and colour keys from
 * the style and reads the angle mode at that moment, so a later mode change makes a new key
 * differ. The style's lineWidth is left out: styles that differ only there give equal keys.
 */
#include "draw/vqMath2DStyleKey.h"

#include <wx/colour.h>
#include <wx/font.h>

#include "draw/AngleMode.h"
#include "draw/vqMath2DStyle.h"

vqMath2DStyleKey::FontKey::FontKey(const wxFont& font)
{
    // An invalid font leaves the defaults, and the point size of -1 is what IsSet() reads as
    // unset.
    if (!font.IsOk())
        return;
    pointSize = font.GetPointSize();
    family = font.GetFamily();
    style = font.GetStyle();
    weight = font.GetWeight();
    underlined = font.GetUnderlined();
    faceName = font.GetFaceName().ToStdWstring();
}

bool vqMath2DStyleKey::FontKey::operator==(const FontKey& other) const
{
    // Two unset keys are equal; a set and an unset one differ.
    if (!IsSet() || !other.IsSet())
        return IsSet() == other.IsSet();
    return pointSize == other.pointSize && family == other.family && style == other.style &&
           weight == other.weight && underlined == other.underlined && faceName == other.faceName;
}

vqMath2DStyleKey::ColourKey::ColourKey(const wxColour& colour)
{
    if (!colour.IsOk())
        return;
    red = colour.Red();
    green = colour.Green();
    blue = colour.Blue();
    alpha = colour.Alpha();
}

bool vqMath2DStyleKey::ColourKey::operator==(const ColourKey& other) const
{
    if (!IsSet() || !other.IsSet())
        return IsSet() == other.IsSet();
    return red == other.red && green == other.green && blue == other.blue && alpha == other.alpha;
}

vqMath2DStyleKey::vqMath2DStyleKey(const vqMath2DStyle& style)
    : displayMode(style.displayMode), font(style.font), colour(style.colour), angleMode(GetAngleMode()),
      display(style.display), digits(style.digits), valid(true)
{
}

bool vqMath2DStyleKey::operator==(const vqMath2DStyleKey& other) const
{
    if (!valid || !other.valid)
        return valid == other.valid;
    return displayMode == other.displayMode && font == other.font && colour == other.colour &&
           angleMode == other.angleMode && display == other.display && digits == other.digits;
}
