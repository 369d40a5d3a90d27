/*
 * Gives the visits for arc distances, transformations, expressions, pictures, boxes and texts
 * their default, which hands the item on to VisitItem under its base type. The upcast compiles
 * only where the compiler can see that the class derives from vnItem, so the bodies depend on the
 * includes below. VisitItem is called virtually: a visitor that overrides nothing else still
 * receives these items.
 */
#include "doc/items/vnItemVisitor.h"

#include "doc/items/vnArcDistance.h"
#include "doc/items/vnExpression.h"
#include "doc/items/vnFunctionEquation.h"
#include "doc/items/vnPicture.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "doc/items/vnText.h"
#include "doc/items/vnTransform.h"

void vnItemVisitor::VisitArcDistanceAnnotation(vnArcDistanceAnnotation& item, const vnItemRef& self)
{
    VisitItem(static_cast<vnItem&>(item), self);
}

void vnItemVisitor::VisitArcDistanceMeasure(vnArcDistanceMeasure& item, const vnItemRef& self)
{
    VisitItem(static_cast<vnItem&>(item), self);
}

void vnItemVisitor::VisitDilation(vnDilation& item, const vnItemRef& self)
{
    VisitItem(static_cast<vnItem&>(item), self);
}

void vnItemVisitor::VisitExpression(vnExpression& item, const vnItemRef& self)
{
    VisitItem(static_cast<vnItem&>(item), self);
}

void vnItemVisitor::VisitFunctionEquationConstraint(vnFunctionEquationConstraint& item, const vnItemRef& self)
{
    VisitItem(static_cast<vnItem&>(item), self);
}

// Separate from VisitExpression: overriding one of the two leaves the other's items going to
// VisitItem.
void vnItemVisitor::VisitExpressionAnnotation(vnExpressionAnnotation& item, const vnItemRef& self)
{
    VisitItem(static_cast<vnItem&>(item), self);
}

void vnItemVisitor::VisitPicture(vnPicture& item, const vnItemRef& self)
{
    VisitItem(static_cast<vnItem&>(item), self);
}

void vnItemVisitor::VisitPlotBox(vnPlotBox& item, const vnItemRef& self)
{
    VisitItem(static_cast<vnItem&>(item), self);
}

void vnItemVisitor::VisitReflection(vnReflection& item, const vnItemRef& self)
{
    VisitItem(static_cast<vnItem&>(item), self);
}

void vnItemVisitor::VisitRotation(vnRotation& item, const vnItemRef& self)
{
    VisitItem(static_cast<vnItem&>(item), self);
}

void vnItemVisitor::VisitTableBox(vnTableBox& item, const vnItemRef& self)
{
    VisitItem(static_cast<vnItem&>(item), self);
}

void vnItemVisitor::VisitText(vnText& item, const vnItemRef& self)
{
    VisitItem(static_cast<vnItem&>(item), self);
}

void vnItemVisitor::VisitTranslation(vnTranslation& item, const vnItemRef& self)
{
    // self is the caller's weak reference passed through by address, so forwarding takes no share
    // in the item; an override that wants it later has to copy it.
    VisitItem(static_cast<vnItem&>(item), self);
}
