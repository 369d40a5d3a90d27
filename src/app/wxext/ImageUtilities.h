#pragma once
// Pixel operations on toolkit images and colours. Channel arithmetic is exact:
// a blend with weight alpha / 255 is truncated, never rounded. Every image
// operation returns false and changes nothing when the image has no pixels.

#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

// A single-colour shape whose opacity follows the pixel's darkness: luminance
// L = (30 R + 59 G + 11 B) / 100, alpha = (255 - L) * opacity / 255; every
// pixel becomes (red, green, blue). Any alpha the image had is replaced.
bool TintByLuminance(wxImage& image, unsigned char red, unsigned char green, unsigned char blue, int opacity);

// Pixels equal to the colour become transparent black, all others opaque.
bool MakeColourTransparent(wxImage& image, unsigned char red, unsigned char green, unsigned char blue);

// Every channel becomes channel * alpha / 255 + colour * (255 - alpha) / 255.
bool BlendWithColour(wxImage& image, int alpha, const wxColour& colour);
wxColour BlendColours(int alpha, const wxColour& foreground, const wxColour& background);

// The Base64 text of the pixel bytes (width * height * 3, rows in order, RGB);
// true when the text is not empty.
bool ImageToBase64(const wxImage& image, wxString& text);

// The disabled look of a picture: every pixel becomes a grey between 96 (from
// black) and 223 (from white or a saturated primary).
void MakeDisabledImage(wxImage& image);
