#pragma once
// The base of the document's views: what a document asks of each of its
// views when it is saved, loaded or snapshotted. A view that keeps no state
// of its own in the document text writes nothing and reads everything.

#include <cstddef>

#include <wx/docview.h>
#include <wx/string.h>

class wxXmlOutputStream;

class vnView : public wxView
{
public:
    // Restores the view's state from a whole document text (as bytes) or a
    // document file; false when the view could not read it.
    virtual bool ReadViewState(const char* bytes, std::size_t length);
    virtual bool ReadViewStateFile(const wxString& path);
    // Writes the view's state into the open document element; withDisplay
    // adds what only a saved file keeps (not an undo snapshot).
    virtual bool WriteViewState(wxXmlOutputStream& out, bool withDisplay) const;
    // Brings the view to the front of the window that shows it (its page
    // selected); false when it is not shown anywhere.
    virtual bool ShowInFrame() { return false; }

private:
    wxDECLARE_ABSTRACT_CLASS(vnView);
};
