/*
 * Reads a point-on-curve relation from an engine edge and derives the tangent there. The end
 * objects are looked up in the edge on each call and not cached, so a dead edge yields empty
 * handles and the methods built on them answer false. GetTangentLine takes point and parameter
 * from one lookup and the curve from another, then picks a method by the curve's type code. The
 * visitor at the end turns several kinds of item into the same point and curve pairs.
 */
#include "doc/items/vnIncidence.h"

#include "doc/items/vnPointProportional.h"
#include "engine/graph/gbasic_geomobj.h"
#include "engine/graph/gellipse.h"
#include "engine/symbolic/SymGCurve.h"
#include "engine/symbolic/SymGParametricCurve.h"
#include "geom/SymLine.h"

namespace {

// The edge when the object is a live incidence or point-on-curve edge.
const edge* IncidenceEdge(const SCGObject& object)
{
    // The order matters: the pointer is tested, then liveness, then the type code, and only these
    // two codes make the static_cast to edge valid.
    const gobject* g = object.Get();
    if (g == nullptr || !g->is_live())
        return nullptr;
    const int code = g->type_code();
    if (code != gobject::kCodeIncidence && code != gobject::kCodeOnCurve)
        return nullptr;
    return static_cast<const edge*>(g);
}

bool IsPointObject(const gobject* object)
{
    return object != nullptr && object->type_code() == gobject::kCodePoint;
}

bool IsLineKind(int code)
{
    return code == 7 || code == 11 || code == 12 || code == 14;
}

bool IsFunctionOrParametricKind(int code)
{
    return code == 18 || code == 19 || (code >= 22 && code <= 26);
}

// These codes lie inside the range of IsFunctionOrParametricKind, so code 23 satisfies both tests
// while 25 satisfies only the other one. Where the two need different treatment, this test has to
// come first.
bool IsLocusOrEnvelopeKind(int code)
{
    return code >= 22 && code <= 24;
}

} // namespace

// The default visit lives here, beside the class it receives, so that the
// visitor's header need not include this one (which derives a visitor).
void vnItemVisitor::VisitIncidence(vnIncidence& item, const vnItemRef& self)
{
    VisitItem(item, self);
}

// ---- vnIncidence ----

vnIncidence::vnIncidence(const SCGObject& incidence_) : incidence(incidence_) {}

void vnIncidence::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitIncidence(*this, self);
}

// Point first, curve second. vnItem::IsShown requires each parent to be shown for an item like
// this, so an empty reference in either place keeps the incidence hidden.
vnItemRefList vnIncidence::GetParentItems(const ItemLookup& lookup) const
{
    return {lookup.FindItem(GetPointObject()), lookup.FindItem(GetCurve())};
}

wxString vnIncidence::GetTypeName() const
{
    return TranslatedTypeName("incidence");
}

// The first end is tried before the second. If both ends are points, the first counts as the point
// and GetCurve returns the second, so the two methods do not name the same end.
SCGObject vnIncidence::GetPointObject() const
{
    const edge* e = IncidenceEdge(incidence);
    if (e == nullptr)
        return SCGObject();
    if (IsPointObject(e->first()))
        return SCGObject(e->first());
    if (IsPointObject(e->second()))
        return SCGObject(e->second());
    return SCGObject();
}

SCGObject vnIncidence::GetCurve() const
{
    const edge* e = IncidenceEdge(incidence);
    if (e == nullptr)
        return SCGObject();
    // When neither end is a point this still returns the first end, although GetPointObject is
    // empty then; a caller needing a real pair must check the point too.
    return SCGObject(IsPointObject(e->first()) ? e->second() : e->first());
}

bool vnIncidence::Connects(const SCGObject& a, const SCGObject& b) const
{
    const edge* e = IncidenceEdge(incidence);
    // Narrower than the other methods: a point-on-curve edge passes IncidenceEdge but is turned
    // down here by its type code.
    return e != nullptr && e->type_code() == gobject::kCodeIncidence && e->joins(a.Get(), b.Get());
}

bool vnIncidence::GetPointAndParameter(s_point& point, SCReal& parameter) const
{
    const SCGObject object = GetPointObject();
    if (object.Get() == nullptr)
        return false;
    point = object->as_point();
    const auto* stored = dynamic_cast<const gbasic_geomobj*>(object.Get());
    // The parameter is read from the fourth value of the point's current numbers. A point object
    // of another class has none, and 0 is given with the answer still true.
    parameter = stored != nullptr ? stored->current().value4 : SCReal(0);
    return true;
}

// Chooses the tangent by curve type and leaves the line unset for codes it does not handle. The
// branches for circles, conics and exact curves normalize their line; those for straight and
// traced curves hand it on as they get it.
bool vnIncidence::GetTangentLine(s_line& line) const
{
    s_point p;
    SCReal t;
    if (!GetPointAndParameter(p, t))
        return false;
    const SCGObject curve = GetCurve();
    if (curve.Get() == nullptr)
        return false;
    const int code = curve->type_code();
    if (IsLineKind(code)) {
        line = curve->as_line();
        return true;
    }
    if (code == gobject::kCodeCircle) {
        const gobject* centre = curve->part(0);
        if (centre == nullptr)
            return false;
        const s_vector v = p - centre->as_point();
        // A point practically on the centre gives no direction, and normalizing such a line would
        // divide by a length near zero.
        if (v.Length() < SCReal(1e-8))
            return false;
        line = s_line(v, p);
        line.Normalize();
        return true;
    }
    if (code == gobject::kCodeCentralConic) {
        const auto* conic = dynamic_cast<const gellipse*>(curve.Get());
        if (conic == nullptr)
            return false;
        line = conic->tangent_at(p, t);
        line.Normalize();
        return true;
    }
    // Must stand before the test for functions and parametric curves, which accepts these codes as
    // well and would ask for an exact tangent.
    if (IsLocusOrEnvelopeKind(code)) {
        // Traced curves have no exact derivative: the engine's numeric tangent.
        const auto* traced = dynamic_cast<const SymGAbstractParametricCurve*>(curve.Get());
        if (traced == nullptr)
            return false;
        line = traced->tangent_at(p, t);
        return true;
    }
    if (IsFunctionOrParametricKind(code)) {
        const auto* exact = dynamic_cast<const SymGCurve*>(curve.Get());
        if (exact == nullptr)
            return false;
        // Only the parameter enters here, not the point: the tangent is formed symbolically at t
        // and then turned into numbers.
        line = exact->tangent_at_parameter(SymScalar(t)).ToNumeric();
        line.Normalize();
        return true;
    }
    return false;
}

// ---- vnTempIncidence ----

vnTempIncidence::vnTempIncidence(const SCGObject& incidence_, const s_line& tangent_)
    : vnIncidence(incidence_), tangent(tangent_)
{
}

bool vnTempIncidence::GetTangentLine(s_line& line) const
{
    const SCGObject curve = GetCurve();
    // The wider test is used on purpose of coverage: it includes the traced kinds, so they take
    // the stored line too. A dead edge gives an empty curve and falls through to the base method,
    // which answers false.
    if (curve.Get() != nullptr && IsFunctionOrParametricKind(curve->type_code())) {
        line = tangent;
        return true;
    }
    return vnIncidence::GetTangentLine(line);
}

// ---- vnItemAllIncidenceVisitor ----

void vnItemAllIncidenceVisitor::VisitCircle(vnCircle& item, const vnItemRef&)
{
    OnIncidence(SCGObject(item.GetSecondDefiningObject()), item.GetSCGObject());
}

// The pair is passed on unchecked: both handles are empty for a dead edge, and the point alone
// when neither end is a point. An OnIncidence implementation has to expect that.
void vnItemAllIncidenceVisitor::VisitIncidence(vnIncidence& item, const vnItemRef&)
{
    OnIncidence(item.GetPointObject(), item.GetCurve());
}

// One segment gives two calls with the same curve handle, so a receiver that counts or collects
// pairs sees the segment twice.
void vnItemAllIncidenceVisitor::VisitLineSegment(vnLineSegment& item, const vnItemRef&)
{
    const SCGObject segment = item.GetSCGObject();
    OnIncidence(SCGObject(item.GetFirstPointObject()), segment);
    OnIncidence(SCGObject(item.GetSecondPointObject()), segment);
}

void vnItemAllIncidenceVisitor::VisitPointProportional(vnPointProportional& item, const vnItemRef&)
{
    OnIncidence(item.GetPointObject(), item.GetCurveObject());
}

void vnItemAllIncidenceVisitor::VisitVector(vnVector& item, const vnItemRef&)
{
    const SCGObject vector = item.GetSCGObject();
    OnIncidence(SCGObject(item.GetFirstPointObject()), vector);
    OnIncidence(SCGObject(item.GetSecondPointObject()), vector);
}
