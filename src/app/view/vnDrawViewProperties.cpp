// The Set Properties command: the display-properties dialog over the
// selection, applied as one undoable step.

#include <wx/toplevel.h>

#include "dialogs/vnDisplayPropertiesDialog.h"
#include "dialogs/vnEventData.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "plots/vnPlotPropertiesDialog.h"
#include "plots/vnTablePropertiesDialog.h"
#include "view/vnCanvas.h"
#include "view/vnDrawView.h"
#include "wxext/vnPrompts.h"

namespace {

// GetDisplayKind reports these codes for plot and table boxes, and OnSetProperties uses them to
// send such items to EditBoxProperties instead of the shared dialog. They have to stay equal to
// the values the items return.
constexpr int kPlotBoxKind = 30;
constexpr int kTableBoxKind = 31;

// Two invalid colours count as equal, and an invalid one never equals a valid one. The RGBA
// comparison includes alpha, so colours that differ only in opacity are different.
bool SameColour(const wxColour& a, const wxColour& b)
{
    return a.IsOk() == b.IsOk() && (!a.IsOk() || a.GetRGBA() == b.GetRGBA());
}

// Whether two records hold the same properties with the same values for the
// kind: what decides that an item changed.
bool SameRecord(const vnDisplayProperties& a, const vnDisplayProperties& b, int kind)
{
    // Presence is compared before values, so a record that sets a property explicitly differs from
    // one that lacks it even when both would give the same value. The bound is inclusive: an id
    // added after kAxisUnitsId would escape this loop, and its getter would also have to join the
    // chain below.
    for (int id = 0; id <= kAxisUnitsId; ++id) {
        const vnPropertyMask mask = PropertyMask(static_cast<vnDisplayPropertyId>(id));
        if (a.HasProperty(mask) != b.HasProperty(mask))
            return false;
    }
    // Fonts are fetched once because the chain needs them several times. Validity has to match
    // first, and the fonts themselves are compared only when both are valid.
    const wxFont fa = a.GetTextFont(kind), fb = b.GetTextFont(kind);
    return SameColour(a.GetFillColour(kind), b.GetFillColour(kind)) &&
           a.GetFillStyle(kind) == b.GetFillStyle(kind) &&
           SameColour(a.GetLineColour(kind), b.GetLineColour(kind)) &&
           a.GetLineStyle(kind) == b.GetLineStyle(kind) && a.GetLineWidth(kind) == b.GetLineWidth(kind) &&
           a.GetArrowPlacement(kind) == b.GetArrowPlacement(kind) &&
           a.GetArrowhead(kind) == b.GetArrowhead(kind) &&
           SameColour(a.GetPointColour(kind), b.GetPointColour(kind)) &&
           a.GetPointSize(kind) == b.GetPointSize(kind) &&
           SameColour(a.GetTextColour(kind), b.GetTextColour(kind)) && fa.IsOk() == fb.IsOk() &&
           (!fa.IsOk() || fa == fb) && a.IsVisible(kind) == b.IsVisible(kind) &&
           a.GetAxisSubdivisions(kind) == b.GetAxisSubdivisions(kind) &&
           a.IsAngleModeDegrees(kind) == b.IsAngleModeDegrees(kind) &&
           a.GetLineEquationStyle(kind) == b.GetLineEquationStyle(kind) &&
           a.IsPinned(kind) == b.IsPinned(kind) &&
           a.GetIntermediateVariableComplexity(kind) == b.GetIntermediateVariableComplexity(kind) &&
           a.GetDecimalDigits(kind) == b.GetDecimalDigits(kind) &&
           a.GetAngleDegrees(kind) == b.GetAngleDegrees(kind) &&
           a.GetTransparency(kind) == b.GetTransparency(kind) &&
           a.GetHideDuringDrag(kind) == b.GetHideDuringDrag(kind) &&
           a.GetPlotStyle(kind) == b.GetPlotStyle(kind) && a.GetTableStyle(kind) == b.GetTableStyle(kind) &&
           a.GetTouchBoardMode(kind) == b.GetTouchBoardMode(kind) &&
           a.GetTicCount(kind) == b.GetTicCount(kind) && a.GetHideSymbol(kind) == b.GetHideSymbol(kind) &&
           a.GetShowArrowheads(kind) == b.GetShowArrowheads(kind) &&
           a.GetAngleCongruenceStyle(kind) == b.GetAngleCongruenceStyle(kind) &&
           a.GetAxisUnits(kind) == b.GetAxisUnits(kind);
}

// Plot and table boxes: each selected box's own properties dialog over its
// data; after OK the box takes the data and its style as a display property.
// True when the user confirmed.
bool EditBoxProperties(const vnItemPtr& item, wxWindow* parent)
{
    // The cast, not the kind code, decides which dialog opens. A box without data, or a cancelled
    // dialog, returns false before the box has been touched.
    if (const auto plot = std::dynamic_pointer_cast<vnPlotBox>(item)) {
        const std::shared_ptr<vnPlotData> data = plot->GetPlotData();
        if (!data)
            return false;
        vnPlotPropertiesDialog dialog(parent, data, _("Properties of ") + data->GetTitle());
        if (dialog.ShowModal() != wxID_OK)
            return false;
        // The style is kept in two places, the box's display properties and its data, so both are
        // written from the same dialog result. Setting only one would let them disagree. The
        // properties are edited on a copy, which leaves the others as they were.
        vnDisplayProperties props = plot->displayProperties;
        props.SetPlotStyle(dialog.GetPlotData()->plotStyle);
        plot->SetDisplayProperties(props);
        plot->SetPlotData(dialog.GetPlotData());
        return true;
    }
    if (const auto table = std::dynamic_pointer_cast<vnTableBox>(item)) {
        const std::shared_ptr<vnTableData> data = table->GetTableData();
        if (!data)
            return false;
        vnTablePropertiesDialog dialog(parent, data, _("Properties of ") + data->GetTitle());
        if (dialog.ShowModal() != wxID_OK)
            return false;
        // As for plots, the text style goes into a copy of the display properties, and the data
        // follows from the same dialog.
        vnDisplayProperties props = table->displayProperties;
        props.SetTableStyle(dialog.GetTableData()->textStyle);
        table->SetDisplayProperties(props);
        table->SetTableData(dialog.GetTableData());
        return true;
    }
    return false;
}

} // namespace

// Walks the selection once. The first item that is not a plot or table box opens the shared
// dialog, and the record accepted there is applied to that item and to the ones after it. Boxes
// met on the way each open their own dialog. Recalculation, the modified flag and the undo commit
// wait until the walk is over, so they happen at most once.
void vnDrawView::OnSetProperties(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    // Opened before any item changes. The paths that cancel everything or change nothing leave
    // without reaching Commit.
    vnDocUndo undo(doc, _("Set Properties"));
    vnItemRefList selection;
    doc->GetSelection(selection);

    // The flags differ: asked stops the shared dialog from opening twice, accepted means some
    // dialog ended with OK, changed means an item really differs, and recompute asks for new
    // symbolic results.
    bool asked = false;
    bool accepted = false;
    bool changed = false;
    bool recompute = false;
    vnDisplayProperties record;
    vnResultSettings settings;
    vnResultSettings firstSettings;
    for (const vnItemRef& ref : selection) {
        const vnItemPtr item = ref.lock();
        if (!item)
            continue;
        const int kind = item->GetDisplayKind();
        // Plot and table boxes: a properties dialog of their own each.
        if (kind == kPlotBoxKind || kind == kTableBoxKind) {
            wxWindow* parent = m_canvas ? wxGetTopLevelParent(m_canvas.get()) : nullptr;
            // Cancelling one box's dialog only passes over that box; the walk goes on to the next
            // item.
            if (EditBoxProperties(item, parent))
                accepted = changed = true;
            continue;
        }
        if (!asked) {
            asked = true;
            // kept starts with all bits set, so an item that leaves it alone hides no property.
            // Bits in added are joined last and win over kept. With applicable 0110, kept 0011 and
            // added 1000, the mask is 0010 | 1000 = 1010.
            vnPropertyMask added, kept;
            kept.set();
            item->GetExtraPropertiesMask(added, kept);
            const vnPropertyMask mask = (GetApplicablePropertiesMask(kind) & kept) | added;
            const bool hasSettings = item->GetResultSettings(firstSettings);
            const vnDisplayProperties* own = item->GetDisplayProperties();
            wxWindow* parent = m_canvas ? wxGetTopLevelParent(m_canvas.get()) : nullptr;
            // The dialog starts from the first item's own record, or a default one if it has none.
            // The result rows are present only when that item has result settings.
            vnDisplayPropertiesDialog dialog(parent, own ? *own : vnDisplayProperties(), kind, mask,
                                             hasSettings ? firstSettings : vnResultSettings(),
                                             hasSettings ? vnDisplayPropertiesGrid::kResultItemRows : 0,
                                             item->IsAngleAnnotation());
            dialog.CentreOnParent();
            // Cancel ends the walk: nothing further changes.
            if (vnPrompts::Get().ShowDialog(dialog) != wxID_OK)
                break;
            accepted = true;
            record = dialog.GetDisplayProperties();
            settings = dialog.GetResultSettings();
        }

        // A copy, not a reference, because SetDisplayProperties comes next and the checks further
        // down still need the old values.
        const vnDisplayProperties before =
            item->GetDisplayProperties() ? *item->GetDisplayProperties() : vnDisplayProperties();
        bool itemChanged = !SameRecord(before, record, kind);
        item->SetDisplayProperties(record);
        item->ApplySharedMarkStyle(record);
        vnResultSettings current;
        if (item->GetResultSettings(current)) {
            // Compared with this item's own settings, so a later item that differed from the first
            // counts as changed even if the user edited nothing in the dialog.
            if (!(current == settings)) {
                item->SetResultSettings(settings);
                itemChanged = true;
            }
            if (!(settings == firstSettings))
                recompute = true;
            if (settings.tooBig != firstSettings.tooBig)
                doc->ChangeMaxDiagramResultWeight(settings.tooBig);
        }
        if (!itemChanged)
            continue;
        changed = true;
        // A changed axis makes the background stale and skips the equation and envelope checks
        // below, which concern other items.
        if (IsLineAxis(item)) {
            m_backgroundStale = true;
            continue;
        }
        if (before.LineEquationStyleDiffers(record))
            recompute = true;
        // Envelopes are invalidated only when their transparency differs between the old and new
        // record; other edits leave them as they are.
        if (dynamic_cast<const vnEnvelope*>(item.get()) && before.TransparencyDiffers(record))
            doc->InvalidateEnvelopes(false);
    }
    // Cancelling the shared dialog does not always end here: a box confirmed earlier in the walk
    // has set accepted, and its change still has to be committed below.
    if (!accepted)
        return;
    if (recompute)
        doc->UpdateSymbolicResults(true);
    // OK without a real difference neither marks the document modified nor commits an undo step,
    // though the views are still updated.
    if (changed) {
        doc->Modify(true);
        undo.Commit();
    }
    doc->UpdateAllViews();
}
