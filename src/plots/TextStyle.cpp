#include "plots/TextStyle.h"

namespace {

// Every display-property record holds a text style, so building its two
// fonts anew for each item is costly; copies share one font's data instead.
// The prototypes live for the whole run and are never freed, so nothing
// depends on the order of static destruction relative to the toolkit.
const wxFont& PrototypeFont(int pointSize)
{
    static const wxFont* const body = new wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
    static const wxFont* const title = new wxFont(wxFontInfo(14).Family(wxFONTFAMILY_SWISS));
    return pointSize == 10 ? *body : *title;
}

} // namespace

TextStyle::TextStyle()
    : fontColour(0, 0, 0), font(PrototypeFont(10)), titleFont(PrototypeFont(14)), titleColour(0, 0, 0)
{
}
