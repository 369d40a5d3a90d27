#include "doc/vnView.h"

wxIMPLEMENT_ABSTRACT_CLASS(vnView, wxView);

bool vnView::ReadViewState(const char*, std::size_t)
{
    return true;
}

bool vnView::ReadViewStateFile(const wxString&)
{
    return true;
}

bool vnView::WriteViewState(wxXmlOutputStream&, bool) const
{
    return true;
}
