/*
 * Maps a sign kind to one character and draws or measures it as text through the vqDC; both paths
 * ask SignOf, so they agree on which kinds have a sign.
 */
#include "dialogs/vnSymbolDisplay.h"

#include <wx/string.h>

#include "draw/vqDC.h"

wchar_t vnSymbolDisplayText::SignOf(int kind)
{
    switch (kind) {
    case kSimilar:
        return L'\u223C';
    case kDoubleArrow:
        return L'\u21D2';
    case kColon:
        return L':';
    default:
        // Zero doubles as the "no sign" mark that Draw and GetExtent test for.
        return 0;
    }
}

void vnSymbolDisplayText::Draw(vqDC* dc, int x, int y, int kind)
{
    const wchar_t sign = SignOf(kind);
    if (!dc || !sign)
        return;
    dc->DrawDeviceText(wxString(sign), x, y);
}

wxSize vnSymbolDisplayText::GetExtent(vqDC* dc, int kind)
{
    const wchar_t sign = SignOf(kind);
    if (!dc || !sign || !dc->GetDC())
        return wxSize(0, 0);
    int width = 0, height = 0;
    dc->GetMultiLineTextExtent(wxString(sign), &width, &height, nullptr, nullptr);
    return wxSize(width, height);
}

std::shared_ptr<vnSymbolDisplay> GetSymbolDisplay()
{
    // The static keeps its own reference, so the object outlives callers that drop theirs.
    static const std::shared_ptr<vnSymbolDisplay> display = std::make_shared<vnSymbolDisplayText>();
    return display;
}
