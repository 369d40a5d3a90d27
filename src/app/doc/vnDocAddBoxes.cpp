#include "doc/items/vnPicture.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "doc/items/vnText.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocResults.h"

// These add a box to the figure without an undo step or a resolve batch of
// their own: the caller holds the step and commits it when a box was added.

namespace {

vnItemRef AddBox(vnDoc& doc, const vnItemPtr& box)
{
    doc.GetItemSet()->Add(box);
    doc.Modify(true);
    return box;
}

} // namespace

vnItemRef vnDoc::AddPicture(const RealRect& rectangle)
{
    if (!m_items)
        return {};
    return AddBox(*this, std::make_shared<vnPicture>(rectangle));
}

vnItemRef vnDoc::AddPictureFromImage(const RealRect& rectangle, const wxImage& image)
{
    if (!m_items)
        return {};
    auto picture = std::make_shared<vnPicture>(rectangle);
    if (!picture->SetFromImage(image))
        return {};
    picture->FitToImage();
    return AddBox(*this, picture);
}

vnItemRef vnDoc::AddPictureFromFile(const RealRect& rectangle, const wxString& path)
{
    if (!m_items)
        return {};
    auto picture = std::make_shared<vnPicture>(rectangle);
    if (!picture->LoadFromFile(path))
        return {};
    picture->FitToImage();
    return AddBox(*this, picture);
}

vnItemRef vnDoc::AddPlotBox(const RealRect& rectangle, const std::shared_ptr<vnPlotData>& data,
                            int pixelWidth, int pixelHeight)
{
    if (!m_items)
        return {};
    // Its curves take the figure's current values from the first drawing on.
    if (data)
        data->SetValueSource(m_valueSource);
    return AddBox(*this, std::make_shared<vnPlotBox>(rectangle, data, pixelWidth, pixelHeight));
}

vnItemRef vnDoc::AddTableBox(const RealRect& rectangle, const std::shared_ptr<vnTableData>& data)
{
    if (!m_items)
        return {};
    // Its columns take the figure's current values from the first fill on.
    if (data)
        data->SetValueSource(m_valueSource);
    return AddBox(*this, std::make_shared<vnTableBox>(rectangle, data));
}

vnItemRef vnDoc::AddText(const RealRect& rectangle)
{
    if (!m_items)
        return {};
    return AddBox(*this, std::make_shared<vnText>(rectangle));
}
