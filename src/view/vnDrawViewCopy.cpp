// The drawing leaving the view as pictures (clipboard metafile and bitmap,
// metafile files) and the view's side of pasting.

#include "view/vnDrawView.h"

#include <wx/event.h>

#include "doc/items/vnItemVisitor.h"

// Whether any visited item is drawn semi-transparent.
class vnDrawView::HasAlphaVisitor : public vnItemVisitor
{
public:
    void VisitItem(vnItem& item, const vnItemRef&) override
    {
        if (found)
            return;
        if (const vnDisplayProperties* properties = item.GetDisplayProperties())
            found = properties->GetTransparency(item.GetDisplayKind()) > 0;
    }

    bool found = false;
};

// Will copy the whole canvas to the clipboard as a metafile and a bitmap.
void vnDrawView::OnCopyDrawing(wxCommandEvent&) {}

// Will put a metafile and a bitmap of the whole canvas into the object.
void vnDrawView::FillDrawingDataObjects(wxDataObjectComposite*) {}

// Will put a metafile and a bitmap of a canvas rectangle into the object.
void vnDrawView::FillRegionDataObjects(int, int, int, int, wxDataObjectComposite*) {}

// Will copy a canvas rectangle to the clipboard.
void vnDrawView::CopyRegion(int, int, int, int) {}

// Will put the picture of the selection, or of the whole canvas when
// nothing is selected, into the object.
void vnDrawView::FillCopyDataObjects(wxDataObjectComposite*) {}

// Will write a canvas rectangle as a metafile file.
bool vnDrawView::WriteEmf(const wxString&, int, int, int, int)
{
    return false;
}

// Will write the whole canvas as a metafile file.
bool vnDrawView::WriteEmfOfDrawing(const wxString&)
{
    return false;
}

// Will write the whole canvas as an EPS file.
bool vnDrawView::WriteEpsOfDrawing(const wxString&)
{
    return false;
}

int vnDrawView::GetOutputMode()
{
    HasAlphaVisitor visitor;
    VisitItems(visitor, 1);
    return visitor.found ? 1 : 2;
}

// Will add the bitmap as a picture centred in the canvas, shrunk to fit 90 %
// of it.
void vnDrawView::PasteImage(const wxBitmap&) {}
