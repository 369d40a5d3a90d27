#pragma once
// Draws one line of text on a cairo graphics context exactly as the context's
// own DrawText does (the same font description, attributes, colour and
// position), but keeps the laid-out text by font and text: labels repeat the
// same few texts on every repaint, and laying a text out and shaping it costs
// far more than drawing its glyphs. Used by vqDC for text on graphics
// contexts; user-interface thread only.

class wxColour;
class wxFont;
class wxGraphicsContext;
class wxString;

class TextLayoutCache
{
public:
    // Draws the text with its top-left corner at (x, y) in the font and
    // colour; false (nothing drawn) when the context is not a cairo one or
    // the font is not usable, so that the caller lets the context draw it.
    static bool Draw(wxGraphicsContext& gc, const wxFont& font, const wxColour& colour, const wxString& text,
                     double x, double y);
    // Frees every kept layout.
    static void Clear();
};
