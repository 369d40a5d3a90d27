#include "doc/output/TextStyle.h"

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

// Black, shared in the same way: each colour built anew allocates its data.
const wxColour& PrototypeBlack()
{
    static const wxColour* const black = new wxColour(0, 0, 0);
    return *black;
}

} // namespace

TextStyle::TextStyle()
    : fontColour(PrototypeBlack()), font(PrototypeFont(10)), titleFont(PrototypeFont(14)),
      titleColour(PrototypeBlack())
{
}
