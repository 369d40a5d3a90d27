#include <wx/intl.h>

#include "doc/items/vnCurveApproximation.h"
#include "doc/items/vnNgon.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "engine/GeometryEngine.h"

// The count of a regular polygon or curve approximation is not changed inside
// the engine: the chain is replaced by one with the new count, the item bound
// to it and rebuilt. Everything the replacement needs is checked before the
// old chain is removed, so a refused count or a lost defining point changes
// nothing.

namespace {

constexpr int kNgonCode = 75;
constexpr int kApproximationCode = 28;
constexpr double kSmallestNgon = 3;
constexpr double kSmallestApproximation = 1;

// Told nothing: the item stays in the document while its chain is replaced.
class QuietCollector : public RemovedObjectCollector
{
public:
    void Collect(const gobject_ptr&) override {}
};

// The new count when it differs from the old by text or number and the
// chain can take it (a finite value from `smallest` up to the cap).
bool NewCount(const vnValueRef& value, const SymScalar& old, double smallest, SymScalar& count)
{
    const SymExpression expression = value.GetExpression(0);
    if (!expression.IsScalar())
        return false;
    count = expression.ToScalar();
    const bool differs = count.GetText(15) != old.GetText(15) || count.GetValue().x != old.GetValue().x;
    return differs && vnPolyLineCollection::IsCountAcceptable(count) && count.GetValue().x >= smallest;
}

} // namespace

bool vnDoc::SetNgonValue(const vnItemRef& item, const vnValueRef& value, bool updateViews)
{
    vnDocUndo undo(this, _("Set N-gon Value"));
    bool changed = false;
    const auto ngon = std::dynamic_pointer_cast<vnNgon>(item.lock());
    GeometryEngine* engine =
        ngon && m_items && m_items->FindShared(ngon.get()) ? GetGeometryEngine() : nullptr;
    const SCGObject old = ngon ? ngon->GetSCGObject() : SCGObject();
    SymScalar count;
    if (engine && old && old->type_code() == kNgonCode &&
        NewCount(value, ngon->GetCount(), kSmallestNgon, count)) {
        const SCGObject centre = ngon->GetCentreObject();
        const SCGObject vertex = ngon->GetFirstVertexObject();
        if (centre && vertex) {
            vnDocResolveConstraints batch(this);
            QuietCollector quiet;
            engine->RemoveObject(old, &quiet, false);
            bool ok = false;
            const SCGObject made = engine->AddNgon(centre, vertex, count, &ok);
            if (ok && made && m_items->ReplaceEngineObject(ngon, made)) {
                MarkSymbolicUpdatePending();
                changed = true;
                ngon->Rebuild(this, ngon);
            } else {
                undo.Rollback();
            }
        }
    }
    if (updateViews)
        UpdateAllViews();
    if (changed) {
        Modify(true);
        undo.Commit();
    }
    return changed;
}

bool vnDoc::SetCurveApproximationValue(const vnItemRef& item, const vnValueRef& value, bool updateViews)
{
    vnDocUndo undo(this, _("Set Curve Approximation Value"));
    bool changed = false;
    const auto chain = std::dynamic_pointer_cast<vnCurveApproximation>(item.lock());
    GeometryEngine* engine =
        chain && m_items && m_items->FindShared(chain.get()) ? GetGeometryEngine() : nullptr;
    const SCGObject old = chain ? chain->GetSCGObject() : SCGObject();
    SymScalar count;
    if (engine && old && old->type_code() == kApproximationCode &&
        NewCount(value, chain->GetCount(), kSmallestApproximation, count)) {
        const vnItemPtr curve = chain->GetCurve().lock();
        const SCGObject curveObject = curve ? curve->GetSCGObject() : SCGObject();
        if (curveObject) {
            chain->UpdateParameterRange();
            const int mode =
                chain->IsClosed() ? GeometryEngine::kApproximationClosed : GeometryEngine::kApproximationOpen;
            vnDocResolveConstraints batch(this);
            QuietCollector quiet;
            engine->RemoveObject(old, &quiet, false);
            bool ok = false;
            const SCGObject made = engine->AddCurveApproximation(curveObject, count, mode, &ok);
            if (ok && made && m_items->ReplaceEngineObject(chain, made)) {
                MarkSymbolicUpdatePending();
                changed = true;
                chain->Rebuild(this, chain);
            } else {
                undo.Rollback();
            }
        }
    }
    if (updateViews)
        UpdateAllViews();
    if (changed) {
        Modify(true);
        undo.Commit();
    }
    return changed;
}
