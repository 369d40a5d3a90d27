/*
 * Adds expressions to a document and keeps their results current. A full update first marks
 * circular references, then follows the dependency graph so that values are computed before those
 * that use them, while the visitors refresh single expressions.
 */
#include <list>
#include <memory>

#include <wx/intl.h>

#include "doc/items/vnExpression.h"
#include "doc/items/vnExpressionDependencies.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocPipeline.h"
#include "doc/vnDocResults.h"
#include "doc/vnDocUndo.h"

bool vnDoc::UpdateExpressionsInOrder(bool force)
{
    MarkCircularReferences(this);
    vnExpression::DependencyGraph graph;
    graph.Build(this);
    std::list<vnItemRef> order;
    graph.GetEvaluationOrder(order);
    bool stale = false;
    for (const vnItemRef& item : order) {
        // References can expire while earlier items are updated, so each is tested just before
        // use. One item that reports a change makes the whole result true.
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
    if (mode == 1)
        item.SetDirty(true);
    if (!item.NeedsUpdate())
        return;
    changed = true;
    // Mode 2 only reports through changed that work is due; mode 1 marks the item dirty first to
    // force the update.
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

vnItemRef vnDoc::AddExpression(const s_point& position, const MUIObjectRef& formula, int valueType,
                               const SymExpression* initialValue, const vnResultSettings* settings,
                               bool degrees)
{
    if (!m_items)
        return {};
    vnDocUndo undo(this, _("Add Expression"));
    // Declared after undo, so it is destroyed first, once the step has been committed.
    vnDocResolveConstraints batch(this);
    const vnResultSettings chosen = settings ? *settings : vnResultSettings();
    const auto item = std::make_shared<vnExpression>(position.x.x, position.y.x, formula, m_resultManager,
                                                     m_handler, chosen, valueType, initialValue, degrees);
    m_items->Add(item);
    Modify(true);
    undo.Commit();
    return item;
}
