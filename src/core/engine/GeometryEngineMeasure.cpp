#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "algebra/SCRealReevaluateFunctional.h"
#include "engine/GeometryEngine.h"
#include "engine/VariableEngine.h"
#include "engine/graph/angle_constraint_engine.h"
#include "engine/symbolic/SymBasicGeomObj.h"
#include "engine/symbolic/SymGCurveApproximation.h"
#include "engine/symbolic/SymGCurvilinearPolygon.h"
#include "engine/symbolic/SymGSegment.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymExpression.h"
#include "expr/logic/EitherOrRValue.h"
#include "expr/nary/NaryRValue.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymBaseVector.h"

namespace {

constexpr double kPiValue = 3.141592653589793;
constexpr int kCodeCircleAlt = 4;
constexpr int kCodeLineAlt = 12;
// Enough steps of pi to bring any angle the measurements build into range.
constexpr int kMaxTurns = 64;

// Below this cross product of their unit directions, two lines count as
// parallel.
constexpr double kParallelCross = 1e-9;
// A constant within a few units of its last place of a multiple of a right
// angle (relative) is that multiple: the sum of exact turns, rounded.
constexpr double kRightAngleTolerance = 4e-16;

bool IsCircle(const gobject* o)
{
    return o != nullptr && (o->type_code() == gobject::kCodeCircle || o->type_code() == kCodeCircleAlt);
}

bool IsPoint(const gobject* o)
{
    return o != nullptr && o->type_code() == gobject::kCodePoint;
}

bool IsLineLike(const gobject* o)
{
    if (o == nullptr)
        return false;
    const int code = o->type_code();
    return code == gobject::kCodeLine || code == gobject::kCodeSegment || code == kCodeLineAlt ||
           code == gobject::kCodeVector;
}

// The direction of a line-like object as the angle items read it, with its
// sense: a segment's or a vector's own vector; for a line, whose vector is
// the normal (a, b) of a x + b y + c = 0, the direction (b, -a). Taking a
// line's normal for its direction turns it by a right angle against a
// segment's, so that a pair of the two read the complement of their angle
// and, turned the wrong way, its supplement.
s_vector DirectionOf(const gobject* o)
{
    const int code = o->type_code();
    if (code != gobject::kCodeLine && code != kCodeLineAlt)
        return o->as_vector();
    const s_vector n = o->as_line().GetVector();
    return s_vector(n.y, -n.x);
}

// The components (a, b) of a line's exact normal. A polar normal's angle is
// its free part plus constants that turns by pi and by right angles left
// there (theta + 5 pi/2): a constant of right angles is folded into the
// cosine and sine exactly (cos(theta + 5 pi/2) is -sin theta), not read from
// its rounding, which leaves a normal along an axis a part in 1e16 off it.
void NormalComponents(const SymLine& line, SymScalar& a, SymScalar& b)
{
    a = line.GetA();
    b = line.GetB();
    const SymVector n = line.GetNormal();
    const RValue* angle = n.RepresentationKind() == SymBaseVector::kPolar ? n.Angle().GetNode() : nullptr;
    if (angle == nullptr)
        return;
    SymScalarList freeTerms;
    SymScalarList constants;
    SplitAngleTerms(n.Angle(), freeTerms, constants);
    SymScalar free(0);
    SymScalarListIterator freeIt(freeTerms);
    for (const SymScalar* term = freeIt.FirstScalar(); term != nullptr; term = freeIt.NextScalar())
        free = free.IsZero() ? *term : free + *term;
    double constant = 0;
    SymScalarListIterator constantIt(constants);
    for (const SymScalar* term = constantIt.FirstScalar(); term != nullptr; term = constantIt.NextScalar())
        constant += term->GetValue().x;
    const double quarters = std::round(constant / (kPiValue / 2));
    if (constants.GetCount() == 0 || !std::isfinite(constant) ||
        std::abs(constant - quarters * kPiValue / 2) >
            kRightAngleTolerance * std::max(1.0, std::abs(constant)))
        return;
    const SymScalar r = n.Length();
    const SymScalar c = Cos(free);
    const SymScalar s = Sin(free);
    switch ((static_cast<long long>(quarters) % 4 + 4) % 4) {
    case 0:
        a = r * c;
        b = r * s;
        break;
    case 1:
        a = r * -s;
        b = r * c;
        break;
    case 2:
        a = r * -c;
        b = r * -s;
        break;
    default:
        a = r * s;
        b = r * -c;
        break;
    }
}

const SymBasicGeomObj* PartOf(const gobject* object)
{
    return dynamic_cast<const SymBasicGeomObj*>(object);
}

// The angle moved into [0, pi] by steps of exact pi.
SymScalar IntoHalfTurn(SymScalar value)
{
    for (int i = 0; i < kMaxTurns && value.GetValue().IsFinite() && value.GetValue().x < 0; ++i)
        value = value + Pi();
    for (int i = 0; i < kMaxTurns && value.GetValue().IsFinite() && value.GetValue().x > kPiValue; ++i)
        value = value - Pi();
    return value;
}

// The formula's value at the variables' and parameters' current numbers,
// whatever numbers its nodes kept from when they were made; NaN without one.
double ValueNow(const SymScalar& formula, const VariableEngine& variables,
                const std::vector<SymScalar>& parameters)
{
    std::unordered_map<std::wstring, SCReal> current;
    variables.CollectNumbers(parameters, current);
    SymScalarList used;
    formula.GetVariables(used);
    std::vector<SymScalar> named;
    std::vector<SCReal> numbers;
    SymScalarListIterator it(used);
    for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar())
        if (const auto found = current.find(v->GetText(15)); found != current.end()) {
            named.push_back(*v);
            numbers.push_back(found->second);
        }
    const SCReal value = named.empty()
                             ? formula.GetValue()
                             : formula.ValueAt(named.data(), numbers.data(), static_cast<int>(named.size()));
    return value.IsFinite() ? value.x : std::nan("");
}

// Whether a circle's radius is measured as the absolute value of its
// formula, for its radius and for its perimeter alike. A radius is never
// negative: a formula that is so on one side of a branch (the incircle's
// past a straight angle) holds on both as its absolute value. A radius that
// is a variable itself is the value of the circle's own constraint and
// stays as it is.
bool RadiusTakesAbsoluteValue(const SymScalar& radius)
{
    const RValue* node = radius.GetNode();
    return node != nullptr && !node->IsNonNegative() && node->Kind() != RValue::kVariable;
}

// IntoHalfTurn for the angle planner's formulas, which keep the numbers of
// the variables from when they were made: the whole steps of pi are taken
// from the value at the figure's numbers now.
SymScalar IntoHalfTurnAt(SymScalar value, const VariableEngine& variables,
                         const std::vector<SymScalar>& parameters)
{
    double now = ValueNow(value, variables, parameters);
    if (!std::isfinite(now))
        return IntoHalfTurn(value);
    for (int i = 0; i < kMaxTurns && now < 0; ++i, now += kPiValue)
        value = value + Pi();
    for (int i = 0; i < kMaxTurns && now > kPiValue; ++i, now -= kPiValue)
        value = value - Pi();
    return value;
}

// How deep PeeledDifference looks for the subtrahend among the sums of
// the minuend.
constexpr int kMaxPeelDepth = 64;

// later - earlier when `later` is built on the very node of `earlier`: a
// sum that holds it, or holds a sum or a named intermediate value that
// does, and so on. A point further along a chain is the point before it plus
// a step, and that one the point before it plus a step ...: their difference
// is the few steps between them, not two copies of the whole chain back to
// its start that the algebra would have to cancel term by term.
bool PeelDifference(const SymScalar& later, const SymScalar& earlier, SymScalar& out)
{
    const RValue* target = earlier.GetNode();
    const RValue* node = later.GetNode();
    SymScalar added(0);
    for (int depth = 0; target != nullptr && node != nullptr && depth < kMaxPeelDepth; ++depth) {
        if (node == target) {
            out = added;
            return true;
        }
        if (node->Kind() == RValue::kIntermediateVariable) {
            node = static_cast<const RVIntermediateVariable*>(node)->GetDefinition().GetNode();
            continue;
        }
        if (node->Kind() != RValue::kSum)
            return false;
        const SymScalar* inner = nullptr;
        bool found = false;
        SymScalarList rest;
        SymScalarListIterator it(static_cast<const NaryRValue*>(node)->GetOperands());
        for (const SymScalar* term = it.FirstScalar(); term != nullptr; term = it.NextScalar()) {
            const RValue* n = term->GetNode();
            if (!found && n == target)
                found = true;
            else if (!found && inner == nullptr && n != nullptr &&
                     (n->Kind() == RValue::kSum || n->Kind() == RValue::kIntermediateVariable))
                inner = term;
            else
                rest.Append(*term);
        }
        if (found && inner != nullptr)
            rest.Append(*inner);
        SymScalarListIterator terms(rest);
        for (const SymScalar* term = terms.FirstScalar(); term != nullptr; term = terms.NextScalar())
            added = added + *term;
        if (found) {
            out = added;
            return true;
        }
        if (inner == nullptr)
            return false;
        node = inner->GetNode();
    }
    return false;
}

SymScalar ChainDifference(const SymScalar& later, const SymScalar& earlier)
{
    SymScalar peeled;
    if (PeelDifference(later, earlier, peeled))
        return peeled;
    if (PeelDifference(earlier, later, peeled))
        return -peeled;
    return later - earlier;
}

// q - p, each coordinate peeled when one point is built on the other.
SymVector ChainDifference(const SymVector& q, const SymVector& p)
{
    return SymVector(ChainDifference(q.GetX(), p.GetX()), ChainDifference(q.GetY(), p.GetY()));
}

// The measured vector of a vector object: its end's exact point minus its
// start's.
SymVector ExactVectorOf(const gobject* object)
{
    if (const auto* vector = dynamic_cast<const SymGVector*>(object))
        return vector->ExactVector();
    return SymVector(SymScalar(0), SymScalar(0));
}

// How near a kept angle answer must come to the lines' angle, modulo pi,
// and how far that angle must stay from 0 and pi/2 modulo pi for the
// comparison to tell an answer from its negative: nearer, the answer is
// worked out anew.
constexpr double kAngleAgreement = 1e-7;
constexpr double kAngleAmbiguity = 1e-4;

double ModPi(double x)
{
    double r = std::fmod(x, kPiValue);
    if (r < 0)
        r += kPiValue;
    return r;
}

bool AgreeModPi(double x, double y)
{
    const double r = ModPi(x - y);
    return std::min(r, kPiValue - r) < kAngleAgreement;
}

bool AmbiguousModPi(double angle)
{
    const double r = ModPi(angle);
    return r < kAngleAmbiguity || std::abs(r - kPiValue / 2) < kAngleAmbiguity ||
           kPiValue - r < kAngleAmbiguity;
}

// The angle in [0, pi] the figure reads between the arms the sides choose,
// from the lines' turn as GeometryEngine::LinesAngle gives it (any whole
// number of turns off): the turn folded at a straight angle.
double FoldedTurn(double linesAngle)
{
    return std::abs(std::remainder(linesAngle, 2 * kPiValue));
}

// An answer brought into [0, pi] by steps of pi, at one end of that range
// where the figure reads the other: two arms on one line. There the step is
// chosen by the rounding of the formula's number (a turn of -1e-16 is taken
// on by pi, one of 1e-16 is not) and by the rounding of the sign that
// oriented it, where the figure's arms lie on one line either way round or
// opposite: the answer is taken by one step of pi to the figure's end.
SymScalar AtTheFiguresEnd(const SymScalar& value, double now, double linesAngle)
{
    if (!std::isfinite(now) || !std::isfinite(linesAngle))
        return value;
    const double figure = FoldedTurn(linesAngle);
    const bool nearNone = std::abs(now) < kAngleAgreement;
    const bool nearHalfTurn = std::abs(now - kPiValue) < kAngleAgreement;
    if (nearNone && std::abs(figure - kPiValue) < kAngleAgreement)
        return value + Pi();
    if (nearHalfTurn && figure < kAngleAgreement)
        return value - Pi();
    return value;
}

// The answer's value in radians.
double AngleRadians(const SymScalar& answer, bool inDegrees)
{
    const double x = answer.GetValue().x;
    return inDegrees ? x * kPiValue / 180 : x;
}

// The sign, +1 or -1, that relates an exact vector of a line-like object
// to the object's own direction: the vector itself for a vector object,
// its normal (across the direction) for the others; 0 when the numbers
// cannot tell.
int SenseAgainstDirection(const SymVector& exact, const gobject* object, bool isNormal)
{
    const s_vector d = DirectionOf(object);
    const s_vector across = isNormal ? s_vector(-d.y, d.x) : d;
    const double dot = exact.GetX().GetValue().x * across.x.x + exact.GetY().GetValue().x * across.y.x;
    if (!std::isfinite(dot) || dot == 0)
        return 0;
    return dot > 0 ? 1 : -1;
}

// The angle between the two rays that the sides choose on two line-like
// objects, in [0, pi], as one formula that holds for every value of the
// variables: atan2(|p x q|, +-p . q) with p and q the exact normals (or the
// exact vectors) of the two objects. Whether the rays make the angle of p
// and q or its supplement depends only on the sides and on how each exact
// vector lies against its object's direction, neither of which a change of
// the variables turns over; a formula that took the quadrant or a multiple
// of pi from the numbers of the moment would be wrong on the other side of
// a right angle. False when the numbers cannot tell how a vector lies.
bool RayAngleFormula(const SymVector& p, const SymVector& q, const gobject* first, const gobject* second,
                     bool normals, int side1, int side2, SymScalar& out)
{
    const int senses = SenseAgainstDirection(p, first, normals) * SenseAgainstDirection(q, second, normals);
    if (senses == 0)
        return false;
    // The sides agree when the rays are those of one direction and the
    // other's opposite, as GeometryEngine::OrientAngle reads them.
    const auto product =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(side1) * static_cast<std::uint32_t>(side2));
    const bool supplement = (product > 0) != (senses < 0);
    const SymScalar dot = DotProduct(p, q);
    out = ATan2(Fabs(CrossProduct(p, q)), supplement ? -dot : dot);
    return true;
}

// The answer of a measurement of an object without an exact value: no
// node, and no number either.
SymScalar NoAnswer()
{
    SymScalar none(static_cast<RValue*>(nullptr));
    none.SetCachedValue(SCReal(SCReal::kIndeterminate));
    return none;
}

} // namespace

bool GeometryEngine::BeginMeasurement(std::initializer_list<const gobject*> objects)
{
    context_.Reset();
    return std::all_of(objects.begin(), objects.end(), [&](const gobject* object) {
        return object == nullptr || context_.HasExactValue(object);
    });
}

bool GeometryEngine::LinesAngle(const gobject* first, const gobject* second, int side1, int side2,
                                double& angle)
{
    if (!IsLineLike(first) || !IsLineLike(second))
        return false;
    const s_vector u = DirectionOf(first);
    const s_vector v = DirectionOf(second);
    const double turn = std::atan2(Cross(u, v).x, s_vector::Dot(u, v).x);
    if (!std::isfinite(turn))
        return false;
    angle = OrientAngle(SymScalar(SCReal(turn)), first, second, side1, side2).GetValue().x;
    return std::isfinite(angle);
}

int GeometryEngine::AngleSign(const SymScalar& answer, bool inDegrees, double linesAngle)
{
    if (AmbiguousModPi(linesAngle))
        return 0;
    const double x = AngleRadians(answer, inDegrees);
    if (!std::isfinite(x))
        return 0;
    if (AgreeModPi(x, linesAngle))
        return 1;
    if (AgreeModPi(x, -linesAngle))
        return -1;
    return 0;
}

bool GeometryEngine::KeptAngleFits(const SymScalar& answer, bool inDegrees, double linesAngle,
                                   KeptAngleMeasures::Checks& checks, const gobject* first,
                                   const gobject* second)
{
    const double x = AngleRadians(answer, inDegrees);
    // The fresh answer is brought into [0, pi] by whole steps of pi; one
    // that left that range would take other steps now.
    if (!std::isfinite(x) || x < 0 || x > kPiValue || TurnsPositive(first, second) != checks.turnsPositive)
        return false;
    // Nor does one at the other end of it than the figure's arms, which lie
    // on one line there: the fresh answer is taken to the figure's end.
    if (std::abs(x - FoldedTurn(linesAngle)) > kPiValue / 2)
        return false;
    if (!checks.byChoices && (checks.sign == 0 || AngleSign(answer, inDegrees, linesAngle) != checks.sign))
        return false;
    // The values the choices were made from take the figure's numbers as
    // they are now: the formulas they come from are the figure's own.
    SCRealReevaluateFunctional reevaluate;
    return checks.choices.Hold(reevaluate);
}

bool GeometryEngine::TurnsPositive(const gobject* first, const gobject* second)
{
    return first != nullptr && second != nullptr &&
           Cross(DirectionOf(first), DirectionOf(second)) > SCReal(0);
}

SymScalar GeometryEngine::OrientAngle(const SymScalar& value, const gobject* first, const gobject* second,
                                      int side1, int side2)
{
    // The product as the signed 32-bit word it is stored in.
    const auto product =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(side1) * static_cast<std::uint32_t>(side2));
    const bool same = product > 0;
    bool positive = TurnsPositive(first, second);
    if (same)
        positive = !positive;
    SymScalar out = positive ? value : -value;
    if (same)
        out = out + Pi();
    return out;
}

SymScalar GeometryEngine::MeasureDistance(const gobject_ptr& first, const gobject_ptr& second)
{
    const gobject* a = first.Get();
    const gobject* b = second.Get();
    if (!BeginMeasurement({a, b}))
        return NoAnswer();
    if (a == nullptr || b == nullptr)
        return InlineIntermediateVariables(SymScalar(0));
    if (b->type_code() < a->type_code())
        std::swap(a, b);
    SymScalar value(0);
    SymPoint p, q;
    SymLine line;
    if (context_.KnownDistance(a, b, value)) {
        // Without an edge of its own, a circle's known distance is its
        // centre's: the circle itself lies a radius nearer.
        if (IsCircle(a) && IsPoint(b) && context_.FindKnownDistance(a, b) == nullptr)
            value = value - context_.ExactRadius(a);
        context_.PrepareMeasurement(value);
        if (IsPoint(a) && IsLineLike(b)) {
            value.Reevaluate();
            if (value.GetValue() < SCReal(0))
                value = -value;
        }
    } else if (IsCircle(a) && IsPoint(b) && context_.ExactPoint(a, p) && context_.ExactPoint(b, q)) {
        value = Distance(p, q) - context_.ExactRadius(a);
        context_.PrepareMeasurement(value);
    } else if (IsPoint(a) && IsPoint(b) && context_.ExactPoint(a, p) && context_.ExactPoint(b, q)) {
        SymScalar theta;
        if (context_.AngleBetween(a, b, theta)) {
            const SymVector u(new SymPolarVector(SymScalar(1), theta));
            const SymVector difference = ChainDifference(q, p);
            SymScalar dot = DotProduct(difference, u);
            dot.Rebuild();
            const SymScalar along = Fabs(dot);
            const SymScalar length = difference.Length();
            value = SymScalar(new EitherOrRValue(along, length), along.GetValue());
        } else {
            value = ChainDifference(q, p).Length();
        }
        context_.PrepareMeasurement(value);
    } else if (IsPoint(a) && IsLineLike(b) && context_.ExactPoint(a, p) && context_.ExactLine(b, line)) {
        value = SignedDistance(p, line);
        context_.PrepareMeasurement(value);
        value.Reevaluate();
        value = Fabs(value);
    }
    return InlineIntermediateVariables(value);
}

std::uint32_t GeometryEngine::FigureMembership() const
{
    return membership_count() == rolledBackAt_ ? restoredMembership_ : membership_count();
}

GeometryEngine::MeasurementBatch::MeasurementBatch(GeometryEngine* engine) : m_engine(engine)
{
    if (m_engine == nullptr)
        return;
    m_engine->context_.BeginMeasurementBatch();
    // A run of the angle planner made before the batch is not shared into it.
    if (m_engine->measurementBatches_++ == 0 && m_engine->anglePlanner_)
        m_engine->anglePlanner_->share_runs_while(0);
}

GeometryEngine::MeasurementBatch::~MeasurementBatch()
{
    if (m_engine == nullptr)
        return;
    m_engine->context_.EndMeasurementBatch();
    --m_engine->measurementBatches_;
}

std::uint64_t GeometryEngine::AnglePlannerRuns() const
{
    return anglePlanner_ ? anglePlanner_->runs() : 0;
}

angle_constraint_engine& GeometryEngine::AnglePlanner()
{
    if (!anglePlanner_ || anglePlannerMembership_ != FigureMembership()) {
        anglePlanner_.reset();
        anglePlanner_ = std::make_unique<angle_constraint_engine>(&context_);
        anglePlanner_->build_from_incidences(*this);
        anglePlannerMembership_ = FigureMembership();
    }
    return *anglePlanner_;
}

SymScalar GeometryEngine::MeasureAngle(const gobject_ptr& first, const gobject_ptr& second, int side1,
                                       int side2, bool inDegrees)
{
    const gobject* a = first.Get();
    const gobject* b = second.Get();
    if (!BeginMeasurement({a, b}))
        return NoAnswer();
    SymScalar value(0);
    if (a == nullptr || b == nullptr)
        return InlineIntermediateVariables(value);
    // While the figure's formulas stand, the answer kept from an earlier
    // call takes the current numbers, as long as it still agrees with the
    // angle the lines make; otherwise it is worked out anew.
    const KeptAngleMeasures::Question question{a, b, side1, side2, inDegrees};
    double linesAngle = 0;
    const bool checkable = LinesAngle(a, b, side1, side2, linesAngle);
    if (checkable) {
        keptAngles_.Follow(formulaStamp_, FigureMembership(), valueStamp_);
        SymScalar kept;
        KeptAngleMeasures::Checks* checks = nullptr;
        if (keptAngles_.Find(question, variables_, context_.Parameters(), kept, checks) &&
            KeptAngleFits(kept, inDegrees, linesAngle, *checks, a, b)) {
            keptAngles_.CountReuse();
            return kept;
        }
    }
    KeptAngleMeasures::Checks checks;
    checks.turnsPositive = TurnsPositive(a, b);
    {
        // Everything the answer is built from notes its numeric choices into
        // the record kept with it.
        const NoteChoicesScope noting(&context_, checks.choices);
        SymScalar derived;
        // The measurements of a batch share the planner's run, while no
        // resolve comes between them, where its answers do not depend on
        // the lines asked about.
        angle_constraint_engine& planner = AnglePlanner();
        planner.share_runs_while(measurementBatches_ > 0 ? valueStamp_ : 0);
        if (planner.measure_angle(a, b, derived, checks.choices, checks.byChoices)) {
            // The planner's turn from the first line to the second is
            // oriented by the sign of the lines' cross product. On parallel
            // lines the turn is none or a half turn, the cross product's
            // sign is its rounding's, and a half turn taken the wrong way
            // round comes out as none: the turn's own sign orients it.
            const s_vector u = DirectionOf(a);
            const s_vector w = DirectionOf(b);
            const double now = ValueNow(derived, variables_, context_.Parameters());
            if (std::abs(Cross(u, w).x) <= kParallelCross * u.Length().x * w.Length().x && std::isfinite(now) &&
                now != 0 && (now < 0) == TurnsPositive(a, b))
                derived = -derived;
            value =
                IntoHalfTurnAt(OrientAngle(derived, a, b, side1, side2), variables_, context_.Parameters());
        } else {
            bool computed = false;
            bool whole = false;
            const bool vectors =
                a->type_code() == gobject::kCodeVector && b->type_code() == gobject::kCodeVector;
            SymVector p, q;
            SymLine l1, l2;
            if (vectors) {
                p = ExactVectorOf(a);
                q = ExactVectorOf(b);
                computed = true;
            } else if (context_.ExactLine(a, l1) && context_.ExactLine(b, l2)) {
                p = l1.GetNormal();
                q = l2.GetNormal();
                computed = true;
            }
            if (computed) {
                // Polar vectors give the difference of their angles, which
                // follows the figure as the angle planner's answers do;
                // others give one formula for every quadrant.
                whole = p.RepresentationKind() != SymBaseVector::kPolar ||
                        q.RepresentationKind() != SymBaseVector::kPolar;
                if (!whole || !RayAngleFormula(p, q, a, b, !vectors, side1, side2, value)) {
                    whole = false;
                    value = ::AngleBetween(p, q);
                }
            }
            if (computed) {
                auto finishAngle = [&](SymScalar v) {
                    context_.PrepareMeasurement(v);
                    v.Reevaluate();
                    return IntoHalfTurn(OrientAngle(v, a, b, side1, side2));
                };
                if (whole) {
                    context_.PrepareMeasurement(value);
                    value.Reevaluate();
                } else {
                    value = finishAngle(value);
                }
                if (value.PolyContainsType(RValue::kATan) || value.PolyContainsType(RValue::kATan2)) {
                    SymScalar bySides;
                    // The law of cosines holds on both sides of a right
                    // angle; an angle from its sine takes its side of it
                    // from the numbers of the moment, and so is taken only
                    // where no formula for every quadrant was made.
                    if (context_.SegmentAngleByCosines(a, b, bySides) ||
                        (!whole && context_.SegmentAngleBySineEitherWay(a, b, bySides)))
                        value = finishAngle(bySides);
                }
            }
        }
    }
    if (checkable && value.GetNode() != nullptr)
        value = AtTheFiguresEnd(value, ValueNow(value, variables_, context_.Parameters()), linesAngle);
    if (inDegrees)
        value = RadiansToDegrees(value);
    SymScalar answer = InlineIntermediateVariables(value);
    if (checkable) {
        checks.sign = AngleSign(answer, inDegrees, linesAngle);
        if ((checks.sign != 0 || checks.byChoices) && !checks.choices.IsFull())
            keptAngles_.Keep(question, answer, std::move(checks));
    }
    return answer;
}

void GeometryEngine::MeasureCoordinates(const gobject_ptr& object, SymScalar& x, SymScalar& y)
{
    const gobject* o = object.Get();
    if (!BeginMeasurement({o})) {
        x = NoAnswer();
        y = NoAnswer();
        return;
    }
    SymPoint p;
    if (IsPoint(o) && context_.ExactPoint(o, p)) {
        x = p.GetX();
        y = p.GetY();
    } else if (o != nullptr && o->type_code() == gobject::kCodeVector) {
        const SymVector v = ExactVectorOf(o);
        x = v.GetX();
        y = v.GetY();
    }
    x = InlineIntermediateVariables(x);
    y = InlineIntermediateVariables(y);
}

SymScalar GeometryEngine::MeasureRadius(const gobject_ptr& circle)
{
    if (!BeginMeasurement({circle.Get()}))
        return NoAnswer();
    SymScalar value = context_.ExactRadius(circle.Get());
    context_.PrepareMeasurement(value);
    value.Reevaluate();
    if (RadiusTakesAbsoluteValue(value))
        value = Fabs(value);
    return InlineIntermediateVariables(value);
}

SymScalar GeometryEngine::MeasureSlope(const gobject_ptr& line)
{
    if (!BeginMeasurement({line.Get()}))
        return NoAnswer();
    SymScalar value(0);
    SymLine exact;
    if (!context_.KnownSlopeDirection(line.Get(), value) && context_.ExactLine(line.Get(), exact))
        value = -exact.GetA() / exact.GetB();
    return InlineIntermediateVariables(value);
}

SymScalar GeometryEngine::MeasureDirection(const gobject_ptr& line, bool inDegrees)
{
    if (!BeginMeasurement({line.Get()}))
        return NoAnswer();
    SymScalar value(0);
    SymLine exact;
    // The direction (b, -a) of the line a x + b y + c = 0 as pi less the arc
    // tangent of its mirror image (-b, -a) in the vertical: in [0, 2 pi) for
    // every value of the variables, 0 along the positive horizontal as the
    // figure reads it, where a turn by 2 pi chosen by the numbers of the
    // moment would be wrong once the direction crossed the horizontal.
    if (!context_.KnownDirection(line.Get(), value) && context_.ExactLine(line.Get(), exact)) {
        SymScalar a;
        SymScalar b;
        NormalComponents(exact, a, b);
        value = Pi() - ATan2(-a, -b);
    }
    if (inDegrees)
        value = RadiansToDegrees(value);
    return InlineIntermediateVariables(value);
}

SymScalar GeometryEngine::MeasureArea(const gobject_ptr& object)
{
    if (!BeginMeasurement({object.Get()}))
        return NoAnswer();
    SymScalar value(0);
    const SymBasicGeomObj* part = PartOf(object.Get());
    if (IsCircle(object.Get()) && part != nullptr) {
        value = part->SymbolicArea();
        context_.PrepareMeasurement(value);
    } else if (const auto* polygon = dynamic_cast<const SymGCurvilinearPolygon*>(object.Get())) {
        value = polygon->SymbolicArea();
        context_.PrepareMeasurement(value);
    }
    // The inlined copy shares no node with the polygon's own formula, so it
    // takes the numbers of the measurement's normalisation without a copy
    // of its own (a tile far along a chain of translations holds the whole
    // chain, which one copy walks once).
    SymScalar measured = InlineIntermediateVariables(Fabs(value));
    measured.Reevaluate();
    return measured;
}

SymScalar GeometryEngine::MeasurePerimeter(const gobject_ptr& object)
{
    if (!BeginMeasurement({object.Get()}))
        return NoAnswer();
    SymScalar value(0);
    const SymBasicGeomObj* part = PartOf(object.Get());
    if (IsCircle(object.Get()) && part != nullptr) {
        value = part->SymbolicCircumference();
        context_.PrepareMeasurement(value);
        // Two pi times the radius as MeasureRadius reads it.
        if (RadiusTakesAbsoluteValue(part->SymbolicScalar())) {
            value.Reevaluate();
            value = Fabs(value);
        }
    } else if (const auto* polygon = dynamic_cast<const SymGCurvilinearPolygon*>(object.Get())) {
        value = polygon->SymbolicPerimeter();
        context_.PrepareMeasurement(value);
    }
    return InlineIntermediateVariables(value);
}

SymScalar GeometryEngine::MeasureCurveLength(const gobject_ptr& object)
{
    if (!BeginMeasurement({object.Get()}))
        return NoAnswer();
    SymScalar value(0);
    const auto* approximation = dynamic_cast<const SymGCurveApproximation*>(object.Get());
    if (approximation != nullptr && approximation->joins_any_nodes())
        value = approximation->PerimeterBetween(0, 1);
    return InlineIntermediateVariables(value);
}

bool GeometryEngine::MeasureArcLength(const gobject_ptr& arc, SymScalar& length)
{
    const auto* approximation = dynamic_cast<const SymGCurveApproximation*>(arc.Get());
    // Only arcs along an exact circle have an arc length here.
    if (approximation == nullptr || !approximation->joins_any_nodes() || approximation->curve() == nullptr ||
        approximation->curve()->type_code() != gobject::kCodeCircle ||
        PartOf(approximation->curve()) == nullptr)
        return false;
    if (!BeginMeasurement({approximation, approximation->curve()})) {
        length = NoAnswer();
        return true;
    }
    SymScalar value = approximation->PerimeterBetween(0, 1);
    context_.PrepareMeasurement(value);
    const SymExpression simplified = InlineIntermediateVariables(value).Simplified();
    length = simplified.IsScalar() ? simplified.ToScalar() : InlineIntermediateVariables(value);
    return true;
}

bool GeometryEngine::MeasureArcLengthValue(const gobject_ptr& arc, SCReal& length)
{
    SymScalar exact;
    if (!MeasureArcLength(arc, exact) || !HasMeasuredValue(exact))
        return false;
    length = exact.GetValue();
    return true;
}

SCReal GeometryEngine::NumericArea(const gobject_ptr& object)
{
    return MeasureArea(object).GetValue();
}

SCReal GeometryEngine::NumericPerimeter(const gobject_ptr& object)
{
    return MeasurePerimeter(object).GetValue();
}

SCReal GeometryEngine::NumericCurveLength(const gobject_ptr& object)
{
    return MeasureCurveLength(object).GetValue();
}
