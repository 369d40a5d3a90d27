/*
 * Turns wxBitmapButton nodes of XRC resources into the program's own button controls. The
 * constructor resolves two lists of names to XRC ids, and DoCreateResource looks the node's id up
 * in them: one from the first list goes to CreateBitmapButtonEx, one from the second becomes an
 * awxRadioButton, and an id in neither becomes an awxButton. CreateImageButton builds the last two
 * kinds.
 */
#include "wxext/vnToolPanelButtonXmlHandler.h"

#include "wxext/ImageUtilities.h"
#include "wxext/awxButton.h"
#include "wxext/awxRadioButton.h"

wxIMPLEMENT_DYNAMIC_CLASS(vnToolPanelButtonXmlHandler, wxXmlResourceHandler);

namespace {

const char* const kBitmapButtonNames[] = {
    "wxID_BUTTON_CLOSE", "wxID_BUTTON_DETACH", "wxID_BUTTON_EXPAND", "wxID_PVD_LOCKED", "wxID_PVD_BEGINNING",
    "wxID_PVD_END",      "wxID_PVD_PAUSE",     "wxID_PVD_PLAY",      "wxID_PVD_STOP",
};

const char* const kRadioButtonNames[] = {
    "DRAW_CIRCLE_MODE",      "DRAW_EXPRESSION_MODE",     "DRAW_EXPRESSION_ANNOTATION_MODE",
    "DRAW_FUNCTION",         "DRAW_LINE_INFINITE_MODE",  "DRAW_LINE_SEGMENT_MODE",
    "DRAW_LINE_VECTOR_MODE", "DRAW_PICTURE_MODE",        "DRAW_POINT_MODE",
    "DRAW_POLYGON_MODE",     "DRAW_TEXT_MODE",           "EDIT_SELECT_MODE",
    "DRAW_ELLIPSE_MODE",     "DRAW_PARABOLA_MODE",       "DRAW_HYPERBOLA_MODE",
    "DRAW_ENVELOPE_MODE",    "DRAW_CURVE_APPROXIMATION", "DRAW_PLOT_MODE",
    "DRAW_TABLE_MODE",
};

// Room around a picture when the resource gives no size.
constexpr int kImageButtonMargin = 4;

// The result points at the argument itself, so it is good only while that bitmap lives; do not
// pass a temporary that must outlast the call.
const wxBitmap* OrNone(const wxBitmap& bitmap)
{
    return bitmap.IsOk() ? &bitmap : nullptr;
}

} // namespace

vnToolPanelButtonXmlHandler::vnToolPanelButtonXmlHandler()
{
    // GetXRCID gives a name the same number on every call, so the ids gathered here match those
    // GetID finds later.
    for (const char* name : kBitmapButtonNames)
        m_bitmapButtonIds.insert(wxXmlResource::GetXRCID(name));
    for (const char* name : kRadioButtonNames)
        m_radioButtonIds.insert(wxXmlResource::GetXRCID(name));
    AddButtonStyles();
}

bool vnToolPanelButtonXmlHandler::CanHandle(wxXmlNode* node)
{
    return IsEnabled() && IsOfClass(node, "wxBitmapButton");
}

wxObject* vnToolPanelButtonXmlHandler::DoCreateResource()
{
    const int id = GetID();
    if (m_bitmapButtonIds.count(id))
        return CreateBitmapButtonEx();
    return CreateImageButton(m_radioButtonIds.count(id) > 0);
}

wxObject* vnToolPanelButtonXmlHandler::CreateImageButton(bool radio)
{
    const wxBitmap normal = GetBitmapOrDisabled("bitmap", false);
    const wxBitmap hover = GetBitmapOrDisabled("focus", false);
    const wxBitmap pressed = GetBitmapOrDisabled("selected", false);
    // Without a picture of its own, the disabled one is made from the normal
    // one rather than read again: each read opens the resource archive.
    wxBitmap disabled;
    if (!GetParamValue("disabled").empty()) {
        disabled = GetBitmapOrDisabled("disabled", false);
    } else if (normal.IsOk()) {
        // Only a valid bitmap can be converted. With neither a disabled nor a normal picture, the
        // button gets a null pointer for the disabled one.
        wxImage image = normal.ConvertToImage();
        MakeDisabledImage(image);
        disabled = wxBitmap(image, -1);
    }
    const wxPoint pos = GetPosition();
    wxSize size = GetSize();
    // A 24 by 24 picture without a size gives a 28 by 28 button; a size in the resource is kept.
    if (GetParamValue("size").empty() && normal.IsOk())
        size = wxSize(normal.GetWidth() + kImageButtonMargin, normal.GetHeight() + kImageButtonMargin);

    wxWindow* button = nullptr;
    if (radio)
        button = new awxRadioButton(m_parentAsWindow, GetID(), pos, size, OrNone(normal), OrNone(hover),
                                    OrNone(pressed), OrNone(disabled));
    else
        button = new awxButton(m_parentAsWindow, GetID(), pos, size, OrNone(normal), OrNone(hover),
                               OrNone(pressed), OrNone(disabled));
    // Applies the node's common window settings, such as tooltip and colours, so the button must
    // exist first.
    SetupWindow(button);
    return button;
}
