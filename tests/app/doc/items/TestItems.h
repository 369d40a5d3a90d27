#pragma once
// Small item classes for the item tests: an item whose kind, engine object,
// parents and flags the test sets, and a lookup that finds nothing.

#include "doc/items/vnItem.h"
#include "doc/items/vnItemVisitor.h"
#include "engine/graph/gpoint.h"

#include <functional>

class TestItem : public vnItem
{
public:
    TestItem() = default;
    TestItem(const TestItem&) = default;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override
    {
        if (accept)
            accept(visitor, *this, self);
        else
            visitor.VisitItem(*this, self);
    }
    int GetDisplayKind() const override { return displayKind; }
    wxString GetTypeName() const override { return TranslatedTypeName("test item"); }
    void DragBy(const s_vector& delta, int mode) override
    {
        dragged.push_back(delta);
        dragModes.push_back(mode);
    }
    vnItemRefList GetParentItems(const ItemLookup&) const override { return parents; }
    bool IsAutoHidden() const override { return autoHidden; }
    bool IsMultiConstraint() const override { return multi; }
    SCGObject GetSCGObject() const override { return object; }

    int displayKind = 0;
    SCGObject object;
    vnItemRefList parents;
    bool autoHidden = false;
    bool multi = false;
    std::function<void(vnItemVisitor&, TestItem&, const vnItemRef&)> accept;
    std::vector<s_vector> dragged;
    std::vector<int> dragModes;
};

// A point object of the engine that has a value.
inline SCGObject DefinedPoint()
{
    SCGObject point(new gpoint(s_point(1, 2)));
    point->set_display(gobject::kHasValue);
    return point;
}

class NoLookup : public vnItem::ItemLookup
{
public:
    vnItemRef FindItem(const SCGObject&) const override { return {}; }
};
