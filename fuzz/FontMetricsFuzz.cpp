// Font metrics of the EPS surface: the input is the metrics file of the text
// font and of the Symbol font, and texts are measured and drawn with them.
#include "FuzzTargets.h"
#include "FuzzToolkit.h"

#include <cstdlib>
#include <filesystem>

#include <wx/font.h>

#include "wxext/wxPostScriptDCEx.h"

int FuzzFontMetrics(const uint8_t* data, size_t size)
{
    FuzzStartToolkit();
    const std::string helvetica = FuzzScratchFile("Helv.afm", data, size);
    FuzzScratchFile("Symbol.afm", data, size);
    // Naming the folder makes the surface read both files again.
    wxPostScriptDCImplEx::SetFontMetricsFolder(std::filesystem::path(helvetica).parent_path().string());
    wxPostScriptDCEx dc{wxPrintData()};
    dc.SetFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    wxCoord width = 0, height = 0, descent = 0;
    dc.GetTextExtent(L"Ab \u00e4\u00df-\u03b1\u221e(\u20ac)", &width, &height, &descent);
    // Widths are numbers of at most seven digits; twelve characters of them
    // at 12 points stay far inside the coordinate range.
    if (height != 12 || std::abs(static_cast<long long>(width)) > 12LL * 12 * 10000000 / 1000 + 1)
        std::abort();
    wxArrayInt widths;
    if (!dc.GetPartialTextExtents(L"x-1 = \u03b1\u03b2", widths) || widths.size() != 8)
        std::abort();
    wxPostScriptDCImplEx::SetFontMetricsFolder(wxString());
    return 0;
}
