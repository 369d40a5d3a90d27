#pragma once
// After a figure from the gallery has been merged into a document, the points
// that came with it still carry the label positions of the stored figure.
// vnPointVisitor records the points a document holds before the import;
// vnResetLabelLocationVisitor then places the labels of every other point
// afresh through the view. Points are told apart by identity (the item
// itself), never by where they stand: a new point at an old point's x
// coordinate is still new.

#include <memory>
#include <set>

#include "doc/items/vnItemVisitor.h"

class vnDrawView;

// The points of a document, by item identity.
using vnPointSet = std::set<vnItemRef, std::owner_less<vnItemRef>>;

// Collects every point item it visits.
class vnPointVisitor : public vnItemVisitor
{
public:
    void VisitPoint(vnPoint& item, const vnItemRef& self) override;

    vnPointSet points;
};

// Places the label of each visited point that is not in the set of existing
// points; every other item is passed over. Does nothing without a view.
class vnResetLabelLocationVisitor : public vnItemVisitor
{
public:
    vnResetLabelLocationVisitor(vnDrawView* view, const vnPointSet& existingPoints)
        : m_view(view), m_existingPoints(existingPoints)
    {
    }

    void VisitPoint(vnPoint& item, const vnItemRef& self) override;

private:
    vnDrawView* m_view;
    const vnPointSet& m_existingPoints;
};
