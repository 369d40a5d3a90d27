#pragma once
// The notebook page of one drawing: a splitter whose first pane is the
// canvas and whose second, when shown, the output pane. It knows its view
// until the view lets it go.

#include <wx/splitter.h>

class vnDrawView;

class vnFramePage : public wxSplitterWindow
{
public:
    vnFramePage(wxWindow* parent, vnDrawView* view);
    vnDrawView* GetView() const { return m_view; }
    void ClearView() { m_view = nullptr; }

private:
    vnDrawView* m_view;
};
