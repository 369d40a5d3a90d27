/*
 * Brings the document's expressions up to date in dependency order: circular references are marked
 * first, then a graph built from the document yields the sequence in which the items are updated.
 */
#include <list>

#include "doc/items/vnExpressionDependencies.h"
#include "doc/vnDoc.h"
#include "doc/vnDocPipeline.h"

bool vnDoc::UpdateExpressionsInOrder(bool force)
{
    MarkCircularReferences(this);
    vnExpression::DependencyGraph graph;
    graph.Build(this);
    std::list<vnItemRef> order;
    graph.GetEvaluationOrder(order);
    bool stale = false;
    for (const vnItemRef& item : order) {
        // There is no early exit: the remaining items are still updated once stale is true.
        if (!item.expired() && UpdateItemSymbolicResult(item, force))
            stale = true;
    }
    return stale;
}

bool vnDoc::RecompileExpressions(bool force)
{
    return UpdateExpressionsInOrder(force);
}

void vnDoc::UpdateSymbolicResultsVisitor::VisitExpression(vnExpression& item, const vnItemRef&)
{
    if ((phases & 2) == 0)
        return;
    // Mode 1 forces an update by marking the expression dirty; mode 2 only reports through changed
    // and updates nothing.
    if (mode == 1)
        item.SetDirty(true);
    if (!item.NeedsUpdate())
        return;
    changed = true;
    if (mode != 2)
        item.Update(doc, engine);
}

void vnDoc::InvalidateNumericExpressionsVisitor::VisitExpression(vnExpression& item, const vnItemRef&)
{
    if (!item.UsesRealValues())
        return;
    item.SetDirty(true);
    item.Update(doc, doc->GetGeometryEngine());
}
