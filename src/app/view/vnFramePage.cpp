/*
 * Builds the splitter window and stores the view pointer without owning it.
 */
#include "view/vnFramePage.h"

vnFramePage::vnFramePage(wxWindow* parent, vnDrawView* view)
    : wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, "vnFramePage"),
      m_view(view)
{
}
