// Hiding and showing items one at a time, the selection, or every hidden item
// at once, each as an undo step that is stored only when something changed.

#include <wx/intl.h>

#include "doc/items/vnItemVisitor.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocUndo.h"

// The items hidden by their own visibility setting, axes excepted; with show
// the setting is removed, so that each takes its kind's default again.
class vnDoc::HiddenItemsVisitor : public vnItemVisitor
{
public:
    explicit HiddenItemsVisitor(bool show) : show(show) {}
    void VisitItem(vnItem& item, const vnItemRef& self) override
    {
        vnDisplayProperties* properties = item.GetDisplayProperties();
        if (properties == nullptr || !properties->HasProperty(VisibleMask()) ||
            properties->IsVisible(item.GetDisplayKind()))
            return;
        if (show) {
            vnDisplayProperties copy = *properties;
            copy.ClearProperty(kVisibleId);
            item.SetDisplayProperties(copy);
        }
        items.push_back(self);
        ++count;
    }
    void VisitLineAxis(vnLineAxis&, const vnItemRef&) override {}

    bool show;
    vnItemRefList items;
    int count = 0;

private:
    static const vnPropertyMask& VisibleMask()
    {
        static const vnPropertyMask mask = vnPropertyMask().set(kVisibleId);
        return mask;
    }
};

bool vnDoc::ShowItem(const vnItemRef& item, bool hide)
{
    const vnItemPtr locked = item.lock();
    if (!locked)
        return false;
    vnDocUndo undo(this, hide ? _("Hide Item") : _("Show Item"));
    if (IsItemVisible(*locked) != hide)
        return false;
    vnDisplayProperties copy = *locked->GetDisplayProperties();
    copy.SetVisible(!hide);
    locked->SetDisplayProperties(copy);
    Modify(true);
    undo.Commit();
    return true;
}

bool vnDoc::ShowSelectedItems(bool hide)
{
    vnDocUndo undo(this, hide ? _("Hide Selected Items") : _("Show Selected Items"));
    vnItemRefList selection;
    GetSelection(selection);
    int changed = 0;
    for (const vnItemRef& item : selection)
        if (ShowItem(item, hide))
            ++changed;
    if (changed > 0) {
        Modify(true);
        undo.Commit();
    }
    ClearSelection();
    return changed > 0;
}

bool vnDoc::ShowHiddenItems()
{
    vnDocUndo undo(this, _("Show Hidden Items"));
    HiddenItemsVisitor visitor(true);
    Accept(visitor, false);
    if (visitor.count >= 1) {
        Modify(true);
        undo.Commit();
    }
    return visitor.count >= 1;
}

int vnDoc::CountHiddenItems()
{
    HiddenItemsVisitor visitor(false);
    Accept(visitor, false);
    return visitor.count;
}
