// The bodies of the test-support classes and functions, over the real
// engine. The only file that sees both the support headers (their names kept
// in their namespace) and the engine's own headers.

#define CORVANE_TEST_SUPPORT_IMPLEMENTATION

#include "SupportFunctions.h"
#include "GeometryEngine.h"
#include "simplify.h"
#include "vqAngleQuadrant.h"

#include "algebra/SimplificationLevels.h"
#include "algebra/SimplificationMorphers.h"
#include "engine/GeometryEngine.h"
#include "engine/SCGObject.h"
#include "expr/core/SymExpression.h"
#include "geom/vqAngleQuadrant.h"
#include "parse/AlgebraParser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

namespace cvtest {

// Lets generated test programs drive the real engine through look-alike classes: each wrapper owns
// an Impl holding the global-namespace object, and the two Wrap overloads and the two Real
// overloads convert between the sides. A call unwraps its arguments with Real, runs the engine and
// wraps what comes back. Text crosses as UTF-8 in the program and as wide strings in the engine,
// through Widen and Narrow. Problems don't stop a run: the reporting functions print a line and
// add to one shared counter, which FailureCount reads at the end.
struct SymScalar::Impl
{
    ::SymScalar value;
};

struct Line::Impl
{
    ::s_line line;
};

struct SCGObject::Impl
{
    ::SCGObject object;
};

struct GeometryEngine::Impl
{
    ::GeometryEngine engine;
};

namespace {

// Relative difference below which two printed numbers are the same number.
constexpr double kRelativeTolerance = 1e-5;

// Nothing resets this, so the count accumulates over every test function the program runs.
int failures = 0;

void Fail()
{
    ++failures;
}

SymScalar Wrap(const ::SymScalar& value)
{
    return SymScalar(std::make_unique<SymScalar::Impl>(SymScalar::Impl{value}));
}

// The handle gets its own Impl whatever the pointer holds; whether there is an object behind it is
// asked through operator bool.
SCGObject Wrap(const gobject_ptr& object)
{
    return SCGObject(std::make_shared<SCGObject::Impl>(SCGObject::Impl{::SCGObject(object)}));
}

const gobject_ptr& Real(const SCGObject& object)
{
    return object.Get().object;
}

// The reference points into the argument's Impl, so it may be used only while that wrapper lives.
const ::SymScalar& Real(const SymScalar& value)
{
    return value.Get().value;
}

// Encodes each wide character as one to four UTF-8 bytes, chosen by its size. For example π,
// 0x3C0, lies below 0x800 and becomes 0xCF 0x80.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (const wchar_t wc : text) {
        const auto c = static_cast<unsigned long>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xe0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

std::wstring Widen(const char* text)
{
    std::wstring out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        unsigned long c = *p++;
        // The lead byte tells how many continuation bytes follow, and the mask then strips its
        // length bits. For π the lead 0xCF gives more = 1, and 0x3f >> 1 = 0x1f leaves 0x0F.
        int more = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
        if (more)
            c &= 0x3f >> more;
        // Each continuation byte adds six bits: 0x0F shifted by 6, joined with the zero payload of
        // 0x80, gives 0x3C0. The terminating zero fails the continuation test, so a sequence cut
        // short ends the loop without reading past the text.
        for (; more > 0 && (*p & 0xc0) == 0x80; --more)
            c = (c << 6) | (*p++ & 0x3f);
        out += static_cast<wchar_t>(c);
    }
    return out;
}

// The value of a text; false when it does not read as one scalar.
bool Parse(const char* text, ::SymScalar& value)
{
    AlgebraParser parser(1);
    const SymExpression parsed = parser.Parse(Widen(text), false);
    if (parser.GetLastErrorCode() != 0 || !parsed.IsScalar())
        return false;
    // Written only on success, so a caller's initial value survives a failed parse;
    // CreateSymScalar relies on this for its 0.
    value = parsed.ToScalar();
    return true;
}

double NumberOf(const ::SymScalar& value)
{
    ::SymScalar copy(value);
    // Works on a local copy because the parameter is const; only the x part of the evaluated value
    // is returned.
    copy.Reevaluate();
    return copy.GetValue().x;
}

} // namespace

// ---- Values ----

SymScalar::SymScalar() : m_impl(std::make_unique<Impl>(Impl{::SymScalar(0)})) {}
SymScalar::SymScalar(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Copies the Impl and not the pointer, so each SymScalar has its own. The declared copy operations
// also suppress implicit moves, so moving from a SymScalar copies it and leaves the source usable.
SymScalar::SymScalar(const SymScalar& other) : m_impl(std::make_unique<Impl>(*other.m_impl)) {}
SymScalar& SymScalar::operator=(const SymScalar& other)
{
    *m_impl = *other.m_impl;
    return *this;
}
// Defaulted here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
SymScalar::~SymScalar() = default;

PrintedValue SymScalar::AsString(int digits) const
{
    return PrintedValue(Narrow(m_impl->value.GetText(digits)));
}

// Allocates an Impl even for an empty handle, so Get and operator bool can dereference it. Copies
// of a handle share that Impl.
SCGObject::SCGObject() : m_impl(std::make_shared<Impl>()) {}

SCGObject::operator bool() const
{
    return static_cast<bool>(m_impl->object);
}

void SCGObject::name(const char* text)
{
    if (!m_impl->object) {
        std::printf("  No object to name %s\n", text);
        Fail();
        return;
    }
    // An engine exception is counted as a failure and the test goes on with its remaining steps.
    try {
        m_impl->object->name(text);
    } catch (const std::exception& error) {
        std::printf("  Name %s refused: %s\n", text, error.what());
        Fail();
    }
}

Line SCGObject::as_line() const
{
    // The line is read from the object at this call and stored in the new Line.
    return Line(std::make_shared<const Line::Impl>(Line::Impl{m_impl->object.GetNumericLine()}));
}

void vqAngleQuadrant::GetLineSides(const Line& first, const Line& second, int& firstFactor,
                                   int& secondFactor) const
{
    // Bit 0 of the index gives the first flag and bit 1 the second: index 3 passes true, true and
    // index 0 passes false, false.
    const ::vqAngleQuadrant quadrant((m_index & 1) != 0, (m_index & 2) != 0);
    quadrant.GetLineSides(first.Get().line, second.Get().line, firstFactor, secondFactor);
}

SymScalar FullSubstituteAndSimplifyMorpher::Apply(const SymScalar& value) const
{
    ::FullSubstituteAndSimplifyMorpher morpher;
    return Wrap(morpher.Apply(Real(value)));
}

// ---- The engine ----

GeometryEngine::GeometryEngine() : m_impl(std::make_unique<Impl>()) {}
GeometryEngine::~GeometryEngine() = default;

SCGObject GeometryEngine::AddPoint(const SCReal& x, const SCReal& y)
{
    return Wrap(m_impl->engine.AddPoint(::SCReal(x.Value()), ::SCReal(y.Value())));
}

SCGObject GeometryEngine::AddSegment(const SCGObject& a, const SCGObject& b, bool name)
{
    return Wrap(m_impl->engine.AddSegment(Real(a), Real(b), name));
}

SCGObject GeometryEngine::AddCircle(const SCGObject& centre, const SCGObject& through, bool name)
{
    return Wrap(m_impl->engine.AddCircle(Real(centre), Real(through), name));
}

// The engine gets ok by reference. A refusal isn't counted here; the caller tests ok and calls
// ConstraintErrorMessage, which counts it.
SCGObject GeometryEngine::AddIncidence(const SCGObject& a, const SCGObject& b, bool& ok)
{
    return Wrap(m_impl->engine.AddIncidence(Real(a), Real(b), ok));
}

SCGObject GeometryEngine::AddPerpendicularConstraint(const SCGObject& a, const SCGObject& b, bool& ok)
{
    return Wrap(m_impl->engine.AddPerpendicularConstraint(Real(a), Real(b), ok));
}

SCGObject GeometryEngine::AddTangency(const SCGObject& a, const SCGObject& b, bool& ok)
{
    return Wrap(m_impl->engine.AddTangency(Real(a), Real(b), ok));
}

SCGObject GeometryEngine::AddDistance(const SCGObject& a, const SCGObject& b, const SymScalar& value,
                                      bool& ok)
{
    return Wrap(m_impl->engine.AddDistance(Real(a), Real(b), Real(value), ok));
}

SCGObject GeometryEngine::AddRadius(const SCGObject& circle, const SymScalar& value, bool& ok)
{
    return Wrap(m_impl->engine.AddRadius(Real(circle), Real(value), ok));
}

SCGObject GeometryEngine::AddCoordinates(const SCGObject& point, const SymScalar& x, const SymScalar& y,
                                         bool& ok)
{
    return Wrap(m_impl->engine.AddCoordinates(Real(point), Real(x), Real(y), ok));
}

// The side factors are those GetLineSides produced for the same two lines in the same order.
SCGObject GeometryEngine::AddAngle(const SCGObject& a, const SCGObject& b, const SymScalar& value, bool& ok,
                                   int side1, int side2)
{
    return Wrap(m_impl->engine.AddAngle(Real(a), Real(b), Real(value), ok, side1, side2));
}

SCGObject GeometryEngine::AddLocus(const SCGObject& traced, const SymScalar& parameter)
{
    return Wrap(m_impl->engine.AddLocus(Real(traced), Real(parameter)));
}

graph_result GeometryEngine::ResolveConstraints()
{
    return m_impl->engine.ResolveConstraints();
}

SymScalar GeometryEngine::MeasureDistance(const SCGObject& a, const SCGObject& b)
{
    return Wrap(m_impl->engine.MeasureDistance(Real(a), Real(b)));
}

SymScalar GeometryEngine::MeasureRadius(const SCGObject& circle)
{
    return Wrap(m_impl->engine.MeasureRadius(Real(circle)));
}

SymScalar GeometryEngine::MeasureAngle(const SCGObject& a, const SCGObject& b, int side1, int side2)
{
    return Wrap(m_impl->engine.MeasureAngle(Real(a), Real(b), side1, side2));
}

void GeometryEngine::MeasureCoordinates(const SCGObject& point, SymScalar& x, SymScalar& y)
{
    // The engine writes straight into the Impls of x and y, so no Wrap is needed.
    m_impl->engine.MeasureCoordinates(Real(point), x.Get().value, y.Get().value);
}

bool GeometryEngine::ImplicitCurveEquation(const SCGObject& curve, SymScalar& equation)
{
    return m_impl->engine.ImplicitCurveEquation(Real(curve), equation.Get().value);
}

// ---- Support functions ----

SymScalar CreateSymScalar(const char* text)
{
    ::SymScalar value(0);
    if (!Parse(text, value)) {
        std::printf("  Value \"%s\" does not read\n", text);
        Fail();
    }
    return Wrap(value);
}

void FunctionHeaderMessage(const char* name)
{
    std::printf("%s\n", name);
}

void FunctionFooterMessage()
{
    std::printf("\n");
}

void ResolveConstraintMessage(graph_result result)
{
    if (result == 0)
        return;
    std::printf("  Resolving the constraints failed (result %d)\n", result);
    Fail();
}

void ConstraintErrorMessage(const char* kind)
{
    std::printf("  %s constraint refused\n", kind);
    Fail();
}

// Tries three tests from cheapest to dearest: printed text, numeric difference, symbolic
// comparison. It doesn't count a mismatch itself; MeasurementErrorMessage does, so each is counted
// once.
bool ValidateMeasurement(GeometryEngine&, const SymScalar& measured, const char* expected)
{
    const ::SymScalar& m = Real(measured);
    if (Narrow(m.GetText(TEST_COMPARISON_REAL_DIGITS)) == expected)
        return true;
    ::SymScalar e(0);
    if (!Parse(expected, e))
        return false;
    const double mv = NumberOf(m);
    const double ev = NumberOf(e);
    // The tolerance is relative for large values but never falls below 1e-5, so an expected 0 can
    // still match. For an expected 1.5708, a measured π/2 differs by about 3.7e-6, within the
    // allowed 1.57e-5. Values that are not finite or not close go on to the symbolic test.
    if (std::isfinite(mv) && std::isfinite(ev) &&
        std::fabs(mv - ev) <= kRelativeTolerance * std::max(1.0, std::fabs(ev)))
        return true;
    try {
        SimplifyExpressionComparison comparison;
        return comparison.Equal(e, m);
    } catch (const std::exception&) {
        // A comparison that throws counts as unequal, so the test reports a mismatch and
        // continues.
        return false;
    }
}

// The measured text may belong to a temporary PrintedValue that lives only until the call ends, so
// it is printed at once and not kept.
void MeasurementErrorMessage(const char* variable, const char* measured, const char* expected)
{
    std::printf("  %s is %s, expected %s\n", variable, measured, expected);
    Fail();
}

int FailureCount()
{
    return failures;
}

} // namespace cvtest
