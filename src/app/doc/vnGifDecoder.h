#pragma once
// Decoder of the first frame of a GIF picture. The picture store decodes GIFs
// with it instead of the toolkit's decoder, which reads every frame of an
// animation, allocates each frame before it reads the frame's data and keeps
// that allocation when the data turns out bad (a code that refers to itself,
// a missing code size), and follows codes it never defined.

#include <string>

#include <wx/image.h>

// The first frame of `bytes` (a GIF of any version) as an RGB image of the
// frame's size. When the frame has a transparent colour, it is masked as
// magenta (255, 0, 255) and any other magenta of the palette becomes
// (255, 0, 254). Data that ends early, or a code that is not yet defined,
// ends the frame: the pixels not reached keep colour index 0. False, leaving
// `image` untouched, when there is no frame, when a side of the frame is 0 or
// above maxSide or it has more than maxPixels pixels, when its colour table
// is cut short, or when its code size is not 1 to 11 bits.
bool DecodeGifFirstFrame(const std::string& bytes, int maxSide, long long maxPixels, wxImage& image);
