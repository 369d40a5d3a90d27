#include "plots/TextStyle.h"

TextStyle::TextStyle()
    : fontColour(0, 0, 0), font(wxFontInfo(10).Family(wxFONTFAMILY_SWISS)),
      titleFont(wxFontInfo(14).Family(wxFONTFAMILY_SWISS)), titleColour(0, 0, 0)
{
}
