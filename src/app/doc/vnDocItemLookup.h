#pragma once
// Finding items from engine objects and places: the document's lookup object
// that items and images are handed, the search for the point nearest to the
// middle of a rectangle and the search for a point's label.

#include "doc/items/vnItemVisitor.h"
#include "doc/vnDoc.h"
#include "geom/s_region.h"

// Answers FindItem through its document, asking the item managers too. It
// must not outlive the document; without one it finds nothing.
class vnDoc::ItemLookup : public vnItem::ItemLookup
{
public:
    explicit ItemLookup(vnDoc* doc) : m_doc(doc) {}
    vnItemRef FindItem(const SCGObject& object) const override;

private:
    vnDoc* m_doc;
};

// The point item nearest to the middle of a rectangle, of those inside it
// (borders included); of two equally near, the first visited.
class vnDoc::FindPointVisitor : public vnItemVisitor
{
public:
    explicit FindPointVisitor(const s_region& region);
    void VisitPoint(vnPoint& item, const vnItemRef& self) override;
    vnItemRef GetFoundItem() const { return found; }

private:
    s_region region;
    s_point centre;
    SCReal best{-1};
    vnItemRef found;
};

// The first label whose parent 0 is the given point item.
class vnDoc::FindLabelForPointVisitor : public vnItemVisitor
{
public:
    explicit FindLabelForPointVisitor(const vnItemRef& point) : point(point) {}
    void VisitLabel(vnLabel& item, const vnItemRef& self) override;
    vnItemRef GetFoundItem() const { return found; }

private:
    vnItemRef point;
    vnItemRef found;
    bool isFound = false;
};
