#pragma once

#include <string>

struct vqMath2DStyle;
class wxColour;
class wxFont;

// A comparable snapshot of everything a formula's rendering depends on: the
// style's display mode, font, colour, display flag and digits, and the angle
// mode current when it was taken. A cached rendering keeps the key it was made
// with and is made again when the key of the style asked for differs.
struct vqMath2DStyleKey
{
    // The parts of a font that change its glyphs; a point size of -1 is unset.
    struct FontKey
    {
        FontKey() = default;
        explicit FontKey(const wxFont& font);
        bool IsSet() const { return pointSize != -1; }
        bool operator==(const FontKey& other) const;

        int pointSize = -1;
        int family = 0;
        int style = 0;
        int weight = 0;
        bool underlined = false;
        std::wstring faceName;
    };

    // A colour's components; a red of -1 is unset.
    struct ColourKey
    {
        ColourKey() = default;
        explicit ColourKey(const wxColour& colour);
        bool IsSet() const { return red != -1; }
        bool operator==(const ColourKey& other) const;

        int red = -1;
        int green = 0;
        int blue = 0;
        int alpha = 0;
    };

    // Unset and invalid.
    vqMath2DStyleKey() = default;
    // The style's parts and the current angle mode; valid.
    explicit vqMath2DStyleKey(const vqMath2DStyle& style);

    // Equal when both are invalid, or both valid with all parts equal.
    bool operator==(const vqMath2DStyleKey& other) const;

    int displayMode = 0;
    FontKey font;
    ColourKey colour;
    int angleMode = 0;
    bool display = false;
    int digits = 0;
    bool valid = false;
};
