/*
 * A pair of visitors: one gathers a document's points by identity, the other has the view place
 * labels for points outside that set.
 */
#include "repository/dialogs/vnResetLabelLocationVisitor.h"

#include "doc/items/vnPoint.h"
#include "view/vnDrawView.h"

void vnPointVisitor::VisitPoint(vnPoint&, const vnItemRef& self)
{
    points.insert(self);
}

void vnResetLabelLocationVisitor::VisitPoint(vnPoint& item, const vnItemRef& self)
{
    if (m_view == nullptr || m_existingPoints.count(self) != 0)
        return;
    m_view->PlacePointLabel(self, item.GetPosition());
}
