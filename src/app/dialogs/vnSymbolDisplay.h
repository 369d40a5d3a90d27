#pragma once
// The signs that result labels put between a name and its value: the
// similar sign before an approximate value, the double arrow and the colon.
// One program-wide object draws and measures them at the size of the text
// around them.

#include <memory>

#include <wx/gdicmn.h>

class vqDC;

class vnSymbolDisplay
{
public:
    enum Kind {
        kSimilar = 1,
        kDoubleArrow = 2,
        kColon = 3,
    };

    virtual ~vnSymbolDisplay() = default;
    // The sign with its top-left corner at (x, y); recorded like any text.
    // Nothing without a context or for a kind without a sign.
    virtual void Draw(vqDC* dc, int x, int y, int kind) = 0;
    // (0, 0) without a context or for a kind without a sign.
    virtual wxSize GetExtent(vqDC* dc, int kind) = 0;
};

// Draws U+223C, U+21D2 and ':' in the context's current font, so a sign
// always matches the text beside it and the context's font is left alone.
class vnSymbolDisplayText : public vnSymbolDisplay
{
public:
    void Draw(vqDC* dc, int x, int y, int kind) override;
    wxSize GetExtent(vqDC* dc, int kind) override;

    // The character of a kind; 0 for a kind without one.
    static wchar_t SignOf(int kind);
};

// The program-wide symbol display, made on first use (GUI thread only).
std::shared_ptr<vnSymbolDisplay> GetSymbolDisplay();
