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

// The new count when it differs from the one the chain was last built with,
// by text or by number (a variable whose value changed counts as changed),
// and the chain can take it (a finite value from `smallest` up to the cap).
bool NewCount(const vnValueRef& value, const SymScalar& old, double smallest, SymScalar& count)
{
    const SymExpression expression = value.GetExpression(0);
    if (!expression.IsScalar())
        return false;
    count = expression.ToScalar();
    const bool differs = count.GetText(15) != old.GetText(15) || count.GetValue().x != old.GetValue().x;
    return differs && vnPolyLineCollection::IsCountAcceptable(count) && count.GetValue().x >= smallest;
}

// Replaces the chain's engine object by one with the new count and lays the
// chain out again, in one undo step named `label`. `prepare` answers whether
// the chain's inputs are live; it runs before the old object is removed.
// `build` adds the new object to the engine.
template <class Chain, class Prepare, class Build>
bool ReplaceChainCount(vnDoc& doc, const vnItemRef& item, const vnValueRef& value, bool updateViews,
                       const wxString& label, int typeCode, double smallest, Prepare prepare, Build build)
{
    vnDocUndo undo(&doc, label);
    bool changed = false;
    const auto chain = std::dynamic_pointer_cast<Chain>(item.lock());
    auto* items = doc.GetItemSet();
    GeometryEngine* engine = chain && items && items->FindShared(chain.get()) ? doc.GetGeometryEngine() : nullptr;
    const SCGObject old = chain ? chain->GetSCGObject() : SCGObject();
    SymScalar count;
    if (engine && old && old->type_code() == typeCode && NewCount(value, chain->GetBuiltCount(), smallest, count) &&
        prepare(*chain)) {
        vnDocResolveConstraints batch(&doc);
        QuietCollector quiet;
        engine->RemoveObject(old, &quiet, false);
        bool ok = false;
        const SCGObject made = build(*engine, *chain, count, &ok);
        if (ok && made && items->ReplaceEngineObject(chain, made)) {
            doc.MarkSymbolicUpdatePending();
            changed = true;
            chain->Rebuild(&doc, chain);
        } else {
            undo.Rollback();
        }
    }
    if (updateViews)
        doc.UpdateAllViews();
    if (changed) {
        doc.Modify(true);
        undo.Commit();
    }
    return changed;
}

} // namespace

bool vnDoc::SetNgonValue(const vnItemRef& item, const vnValueRef& value, bool updateViews)
{
    SCGObject centre;
    SCGObject vertex;
    return ReplaceChainCount<vnNgon>(
        *this, item, value, updateViews, _("Set N-gon Value"), kNgonCode, kSmallestNgon,
        [&](vnNgon& ngon) {
            centre = ngon.GetCentreObject();
            vertex = ngon.GetFirstVertexObject();
            return centre && vertex;
        },
        [&](GeometryEngine& engine, vnNgon&, const SymScalar& count, bool* ok) {
            return engine.AddNgon(centre, vertex, count, ok);
        });
}

bool vnDoc::SetCurveApproximationValue(const vnItemRef& item, const vnValueRef& value, bool updateViews)
{
    SCGObject curveObject;
    return ReplaceChainCount<vnCurveApproximation>(
        *this, item, value, updateViews, _("Set Curve Approximation Value"), kApproximationCode,
        kSmallestApproximation,
        [&](vnCurveApproximation& chain) {
            const vnItemPtr curve = chain.GetCurve().lock();
            curveObject = curve ? curve->GetSCGObject() : SCGObject();
            if (!curveObject)
                return false;
            chain.UpdateParameterRange();
            return true;
        },
        [&](GeometryEngine& engine, vnCurveApproximation& chain, const SymScalar& count, bool* ok) {
            const int mode =
                chain.IsClosed() ? GeometryEngine::kApproximationClosed : GeometryEngine::kApproximationOpen;
            return engine.AddCurveApproximation(curveObject, count, mode, ok);
        });
}
