#pragma once
// SVG pictures taken from outside (the clipboard): the size a picture
// declares and its pixels on a white background, within fixed limits.

#include <cstddef>
#include <string_view>

#include <wx/gdicmn.h>
#include <wx/image.h>

// The largest SVG text read, and the largest rendering: a picture declaring
// more is drawn scaled down to fit, its proportions kept.
inline constexpr std::size_t kMaxSvgBytes = 32u << 20;
inline constexpr int kMaxSvgSide = 8192;
inline constexpr long long kMaxSvgPixels = 16LL << 20;

// The pixel size the root element declares: its viewBox's width and height,
// else its width and height attributes (px, pt, pc, mm, cm or in at 96 dots
// per inch, a bare number as pixels), rounded and at least 1. False when the
// text holds no svg element or no usable finite, positive size.
bool ReadSvgPictureSize(std::string_view text, wxSize& size);

// The declared size scaled down, when it passes the limits, to the largest
// size within them with the same proportions.
wxSize FitSvgPictureSize(const wxSize& declared);

// The picture drawn at its fitted size on white; an invalid image when the
// text is too long, declares no size or does not render.
wxImage RenderSvgPicture(std::string_view text);
