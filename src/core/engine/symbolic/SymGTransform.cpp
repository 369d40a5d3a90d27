/*
 * Keeps the exact map of each transformation in step with its defining values and with the numeric
 * map beside it. Changing a centre, parameter, mirror or translation vector only stores it; the
 * exact map follows when UpdateExactMap runs, or rebuild for a translation. The make_construction
 * methods choose a construction from the object's counter and the categories of its unprocessed
 * edges, and answer false when no case fits.
 */
#include "engine/symbolic/SymGTransform.h"

#include "engine/construct/construction_rule.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/gimage.h"
#include "engine/symbolic/SymConstructReflection.h"
#include "engine/symbolic/SymConstructTranslationV.h"
#include "engine/symbolic/SymNullPointConstruction.h"

namespace {

// Below this size an estimated dilatation factor is not accepted as a measurement.
const SCReal kNearlyZero(1e-8);

// The centre rule of the rotation and the dilatation.
template <class Self> bool central_rule(Self& self, std::unique_ptr<construction>& out, bool create)
{
    // A counter of 0 needs nothing placed. With 2, the first unprocessed edge must have category
    // 30, and the object at its second end is handed to the construction.
    switch (self.counter()) {
    case 0:
        return answer_rule<null_construction>(out, create, &self);
    case 2: {
        edge* p = self.first_unprocessed_edge();
        if (edge_category(p) != 30)
            return false;
        return answer_rule<SymConstructCentralTransformP>(out, create, self.GetFormulas(), p->second(),
                                                          &self);
    }
    default:
        return false;
    }
}

} // namespace

SymGTransform* SymbolicTransformOf(const gobject* object)
{
    if (object == nullptr)
        return nullptr;
    // The code range is tested before the cast, so other kinds are turned away early. A
    // transformation in the range but without an exact part still gives null, so callers must
    // check the result.
    const int code = object->type_code();
    if (code < 30 || code > 33)
        return nullptr;
    return dynamic_cast<SymGTransform*>(const_cast<gobject*>(object));
}

// ---- SymGCentralTransform

void SymGCentralTransform::set_number(const SCReal& x)
{
    // Both parameters take the number, but UpdateExactMap is not called here, so the stored exact
    // map is not rebuilt by this call.
    m_parameter.SetValue(x);
    NumericPart().set_parameter(x);
}

SCReal SymGCentralTransform::current_measure_value() const
{
    const SCReal estimate = NumericPart().average_parameter_from_images();
    // A dilatation with factor near 0 squeezes its images into the centre, so an estimate such as
    // 5e-9 gives way to the stored factor. For a rotation the same number is a valid angle and is
    // returned.
    if (IsDilatation() && Fabs(estimate) < kNearlyZero)
        return m_parameter.GetValue();
    return estimate;
}

void SymGCentralTransform::UpdateNumericPart()
{
    // The parameter must be set before the rebuild, or the numeric map would be built from the old
    // one.
    NumericPart().set_parameter(m_parameter.GetValue());
    NumericPart().rebuild();
}

// ---- SymGTranslation

SymGTranslation::SymGTranslation(SymConstructionFormulas* formulas, const SymVector& v)
    : gtranslation(v.ToNumeric()), SymGTransform(formulas), m_vector(v)
{
    rebuild();
}

void SymGTranslation::rebuild()
{
    // A translation's exact map is made here and not in UpdateExactMap, which it leaves as the
    // empty base method. After SetTranslationVector, rebuild must run before the exact map shows
    // the new vector.
    gtranslation::rebuild();
    SetSymTransform(SymTranslation(m_vector));
}

bool SymGTranslation::make_construction(std::unique_ptr<construction>& out, bool create)
{
    switch (counter()) {
    case 0:
        return answer_rule<SymNullTranslationConstruction>(out, create, GetFormulas(), this);
    case 3: {
        // The walk stops at the first missing edge and leaves the remaining entries null.
        edge* edges[3] = {first_unprocessed_edge(), nullptr, nullptr};
        for (int i = 1; i < 3 && edges[i - 1] != nullptr; ++i)
            edges[i] = next_unprocessed_edge(*edges[i - 1]);
        for (const edge* e : edges)
            if (edge_category(e) != 30)
                return false;
        // The vector may sit on any of the three edges, so it is found by type code and not by
        // position.
        for (edge* e : edges) {
            gobject* v = e->second();
            if (v != nullptr && v->type_code() == kCodeVector)
                return answer_rule<SymConstructTranslationV>(out, create, GetFormulas(), v, this);
        }
        return false;
    }
    default:
        return false;
    }
}

// ---- SymGReflection

SymGReflection::SymGReflection(SymConstructionFormulas* formulas, const SymLine& axis)
    : greflection(axis.ToNumericNormalized()), SymGTransform(formulas), m_mirror(axis)
{
    UpdateExactMap();
}

void SymGReflection::UpdateExactMap()
{
    SetSymTransform(SymReflection(m_mirror));
}

bool SymGReflection::make_construction(std::unique_ptr<construction>& out, bool create)
{
    edge* p = first_unprocessed_edge();
    // The next edge is asked for only when p exists, since the call takes a reference.
    edge* q = p != nullptr ? next_unprocessed_edge(*p) : nullptr;
    switch (counter()) {
    case 0:
        return answer_rule<null_construction>(out, create, this);
    case 2:
        // One definition edge: the object at its second end supplies the mirror.
        if (edge_category(p) != 30)
            return false;
        return answer_rule<SymConstructReflectionL>(out, create, GetFormulas(), p->second(), this);
    case 4: {
        // Two edges of category 29, each of which must lead to a point: the mirror is placed from
        // that pair.
        if (edge_category(p) != 29 || edge_category(q) != 29)
            return false;
        gobject* a = p->other_end(this);
        gobject* b = q->other_end(this);
        if (a == nullptr || b == nullptr || a->type_code() != kCodePoint || b->type_code() != kCodePoint)
            return false;
        // The pair is ordered by the first edge alone: when it is an image edge whose
        // source_side() is false, the points are swapped. An edge of another class leaves them in
        // edge order.
        const auto* link = dynamic_cast<const gimage*>(p);
        if (link != nullptr && !link->source_side())
            std::swap(a, b);
        return answer_rule<SymConstructReflectionPP>(out, create, GetFormulas(), a, b, this);
    }
    default:
        return false;
    }
}

// ---- SymGRotation

SymGRotation::SymGRotation(SymConstructionFormulas* formulas, const SymPoint& centre, const SymScalar& angle)
    : grotation(centre.ToNumericPoint(), angle.GetValue()), SymGCentralTransform(formulas)
{
    // Centre and angle must be stored before UpdateExactMap reads them. In this constructor's body
    // the class's own NumericPart is already in force, so the virtual call reaches this rotation.
    SetCentre(centre);
    set_value(angle);
    UpdateExactMap();
}

void SymGRotation::UpdateExactMap()
{
    const SymPoint centre = Centre();
    if (centre.GetX().IsZero() && centre.GetY().IsZero())
        SetSymTransform(SymRotation(Parameter()));
    else
        SetSymTransform(SymRotate(Parameter(), centre));
    // Only the angle is passed on to the numeric part here, not the centre.
    UpdateNumericPart();
}

bool SymGRotation::make_construction(std::unique_ptr<construction>& out, bool create)
{
    return central_rule(*this, out, create);
}

// ---- SymGDilatation

SymGDilatation::SymGDilatation(SymConstructionFormulas* formulas, const SymPoint& centre,
                               const SymScalar& factor)
    : gdilatation(centre.ToNumericPoint(), factor.GetValue()), SymGCentralTransform(formulas)
{
    // The same order as for the rotation: the exact map is built from the stored centre and
    // factor.
    SetCentre(centre);
    set_value(factor);
    UpdateExactMap();
}

void SymGDilatation::UpdateExactMap()
{
    // The exact map is set first, then the numeric map is rebuilt from the factor's current
    // number.
    SetSymTransform(SymDilation(Parameter(), Centre()));
    UpdateNumericPart();
}

bool SymGDilatation::make_construction(std::unique_ptr<construction>& out, bool create)
{
    return central_rule(*this, out, create);
}
