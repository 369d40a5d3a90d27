#pragma once
// The view's side of pasting figure items: which items to select after a
// paste, and the attached items of the document. The paste handler runs
// SelectPastedItemsVisitor's pass 0 over every item before it inserts the
// pasted items and passes 1, 2 and 3 after.

#include <set>

#include "doc/items/vnItemVisitor.h"
#include "view/vnDrawView.h"

// Pass 0 remembers the items present; pass 1 selects every new item (and
// notes when one is neither a point nor a label); pass 2 notes whether an
// unselected item depends on a pasted one; pass 3 deselects labels, and
// points when other kinds came with them. So a pasted point keeps its
// selection beside its label, a pasted segment's end points do not.
class vnDrawView::SelectPastedItemsVisitor : public vnItemVisitor
{
public:
    explicit SelectPastedItemsVisitor(vnItem::ItemLookup* lookup) : m_lookup(lookup) {}

    void SetPass(int pass) { m_pass = pass; }
    void VisitItem(vnItem& item, const vnItemRef& self) override;

    bool HasDependents() const { return m_dependence; }
    bool HasOtherKinds() const { return m_otherKinds; }
    size_t GetPastedCount() const { return m_pasted.size(); }

private:
    using RefSet = std::set<vnItemRef, std::owner_less<vnItemRef>>;

    vnItem::ItemLookup* m_lookup;
    int m_pass = 0;
    RefSet m_before;
    RefSet m_pasted;
    bool m_dependence = false;
    bool m_otherKinds = false;
};

// Collects the attached items visited.
class vnDrawView::GetAttachedItemListVisitor : public vnItemVisitor
{
public:
    void VisitItem(vnItem& item, const vnItemRef& self) override;
    // A copy of the list.
    vnItemRefList GetAttachedItemList() const { return m_items; }

private:
    vnItemRefList m_items;
};
