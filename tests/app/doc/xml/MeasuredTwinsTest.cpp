// Areas, perimeters, arc lengths and implicit equations against the figure's
// own coordinates. Each exact result is checked by a number the figure gives
// without its formula (the shoelace sum of a polygon's corners, the sum of
// its sides, the drawn circle's radius and the angle its arc sweeps, points
// of the drawn curve for an equation): a correct formula agrees, before and
// after a save and reopen; a wrong one put in its place is told apart from
// the figure and derived anew wherever the result is read.

#include "doc/xml/DocXmlElementsFixture.h"

#include "doc/AtOnceResultsFixture.h"
#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnItem.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/logic/EqualRValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<s_point>;

double Length(const s_point& p, const s_point& q)
{
    return std::hypot((p.x - q.x).x, (p.y - q.y).x);
}

// A formula at the variables' values, each found by its name.
double Value(const SymScalar& formula, const std::map<std::wstring, double>& values)
{
    return vnItemSymbolicResult::ValueAt(formula, values).value_or(NAN);
}

// Left minus right side of an equation, or the formula itself.
SymScalar LeftMinusRight(const SymScalar& f)
{
    const RValue* node = f.GetNode();
    return node != nullptr && node->Kind() == RValue::kEqual ? node->GetFirstOperand() - node->GetSecondOperand()
                                                             : f;
}

// How far the point lies from the equation's curve, to first order: the
// value of left minus right side over the length of its gradient.
double OffCurve(const SymScalar& equation, std::map<std::wstring, double> values, const s_point& p)
{
    const SymScalar f = LeftMinusRight(equation);
    const auto at = [&](double x, double y) {
        values[L"X"] = x;
        values[L"Y"] = y;
        return Value(f, values);
    };
    const double x = p.x.x;
    const double y = p.y.x;
    const double h = 1e-4;
    const double dx = (at(x + h, y) - at(x - h, y)) / (2 * h);
    const double dy = (at(x, y + h) - at(x, y - h)) / (2 * h);
    return std::fabs(at(x, y)) / std::hypot(dx, dy);
}

// One exact result of a row and what the row knows of it from the places it
// put the figure at: a number, or points on the curve.
struct Expected
{
    std::string what;
    vnItemRef measure;
    double value = 0;
    Points onCurve;
};

// The distance of a formula from what the row knows: 0 for a right one.
double Miss(const Expected& expected, const SymExpression& formula, const std::map<std::wstring, double>& values)
{
    if (!formula.IsScalar())
        return NAN;
    if (expected.onCurve.empty())
        return std::fabs(Value(formula.ToScalar(), values) - expected.value) /
               std::max(1.0, std::fabs(expected.value));
    double worst = 0;
    for (const s_point& p : expected.onCurve)
        worst = std::max(worst, OffCurve(formula.ToScalar(), values, p));
    return worst;
}

// A wrong formula of the same kind: the area or length a quarter more, the
// curve of an equation a quarter to the left (whatever factor its sides
// carry).
SymExpression Planted(const SymExpression& formula)
{
    const SymScalar f = formula.ToScalar();
    const RValue* node = f.GetNode();
    if (node != nullptr && node->Kind() == RValue::kEqual) {
        const SymScalar x(std::wstring(L"X"), SCReal(0));
        const SymScalar moved = x + SymScalar(SCReal(0.25));
        return SymExpression(SymScalar(new EqualRValue(node->GetFirstOperand().Substitute(x, moved, 0).ToScalar(),
                                                       node->GetSecondOperand().Substitute(x, moved, 0).ToScalar())));
    }
    return SymExpression(f + SymScalar(SCReal(0.25)));
}

bool Agree(const std::vector<double>& exact, const std::vector<double>& figure)
{
    if (exact.size() != figure.size())
        return false;
    for (std::size_t i = 0; i < exact.size(); ++i)
        if (!(std::fabs(exact[i] - figure[i]) <= 1e-7 * std::max(1.0, std::fabs(figure[i]))))
            return false;
    return true;
}

// A polygon through the corners, in their order, with its area and
// perimeter.
std::vector<Expected> Polygon(vnDoc& d, const Points& corners)
{
    vnItemRefList items;
    std::vector<SCGObject> objects;
    for (const s_point& p : corners) {
        items.push_back(d.AddPoint(p, SCReal(0)));
        objects.push_back(items.back().lock()->GetSCGObject());
    }
    const vnItemRef polygon = d.AddPolygon(objects, items);
    EXPECT_FALSE(polygon.expired());
    double twice = 0;
    double perimeter = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const s_point& p = corners[i];
        const s_point& q = corners[(i + 1) % corners.size()];
        twice += (p.x * q.y - q.x * p.y).x;
        perimeter += Length(p, q);
    }
    return {{"area", d.AddAreaMeasure(polygon), std::fabs(twice) / 2, {}},
            {"perimeter", d.AddPerimeterMeasure(polygon), perimeter, {}}};
}

// The circle about (1, 2) through (4, 6), radius 5, with its area,
// circumference and equation.
std::vector<Expected> Circle(vnDoc& d)
{
    const vnItemRef circle = d.AddCircle(d.AddPoint(s_point(1, 2), SCReal(0)), d.AddPoint(s_point(4, 6), SCReal(0)));
    EXPECT_FALSE(circle.expired());
    Points on;
    for (const double t : {0.4, 2.0, 4.1})
        on.emplace_back(1 + 5 * std::cos(t), 2 + 5 * std::sin(t));
    return {{"area", d.AddAreaMeasure(circle), 25 * std::numbers::pi, {}},
            {"circumference", d.AddPerimeterMeasure(circle), 10 * std::numbers::pi, {}},
            {"equation", d.AddEquationMeasure(circle, vnEquation::kImplicit), 0, on}};
}

// The arc of the circle about the origin through (2, 0) from the angle
// `from` counterclockwise to `to`.
std::vector<Expected> Arc(vnDoc& d, double from, double to)
{
    const vnItemRef circle = d.AddCircle(d.AddPoint(s_point(0, 0), SCReal(0)), d.AddPoint(s_point(2, 0), SCReal(0)));
    vnItemRef start, end;
    const vnItemRef arc = d.AddArc(circle, SCReal(from), SCReal(to), false, start, end);
    EXPECT_FALSE(arc.expired());
    const double turn = to > from ? to - from : to - from + 2 * std::numbers::pi;
    return {{"arc length", d.AddArcDistanceMeasure(arc), 2 * turn, {}}};
}

// Draw > Ellipse or Hyperbola with foci f1, f2 through p, all free, and its
// equation; points of the curve on both branches of a hyperbola.
std::vector<Expected> Central(vnDoc& d, int kind, const s_point& f1, const s_point& f2, const s_point& p)
{
    const vnItemRef a = d.AddPoint(f1, SCReal(0));
    const vnItemRef b = d.AddPoint(f2, SCReal(0));
    const vnItemRef c = d.AddPoint(p, SCReal(0));
    const vnItemRef conic = kind == 0 ? d.AddEllipse(a, b, c) : d.AddHyperbola(a, b, c);
    EXPECT_FALSE(conic.expired());
    const double focal = Length(f1, f2) / 2;
    const double semi = std::fabs(Length(p, f1) + (kind == 0 ? 1 : -1) * Length(p, f2)) / 2;
    const double minor = std::sqrt(std::fabs(semi * semi - focal * focal));
    const double ux = (f2.x - f1.x).x / (2 * focal);
    const double uy = (f2.y - f1.y).x / (2 * focal);
    const double mx = (f1.x + f2.x).x / 2;
    const double my = (f1.y + f2.y).x / 2;
    Points on;
    for (const double t : {0.3, 1.7, 2.9, 4.6}) {
        const double along = kind == 0 ? semi * std::cos(t) : (t < 2.5 ? 1 : -1) * semi * std::cosh(t - 2.5);
        const double across = kind == 0 ? minor * std::sin(t) : minor * std::sinh(t - 2.5);
        on.emplace_back(mx + along * ux - across * uy, my + along * uy + across * ux);
    }
    return {{"equation", d.AddEquationMeasure(conic, vnEquation::kImplicit), 0, on}};
}

// Draw > Parabola with focus f and vertex v, both free, and its equation.
std::vector<Expected> Parabola(vnDoc& d, const s_point& f, const s_point& v)
{
    const vnItemRef parabola = d.AddParabola(d.AddPoint(f, SCReal(0)), d.AddPoint(v, SCReal(0)));
    EXPECT_FALSE(parabola.expired());
    const double p = Length(f, v);
    const double wx = (f.x - v.x).x / p;
    const double wy = (f.y - v.y).x / p;
    Points on;
    for (const double x : {-3.0, 0.5, 2.5}) {
        const double up = x * x / (4 * p);
        on.emplace_back(v.x.x + x * -wy + up * wx, v.y.x + x * wx + up * wy);
    }
    return {{"equation", d.AddEquationMeasure(parabola, vnEquation::kImplicit), 0, on}};
}

struct Figure
{
    const char* name;
    std::function<std::vector<Expected>(vnDoc&)> build;
};

const Figure kFigures[] = {
    {"acute triangle, counterclockwise", [](vnDoc& d) { return Polygon(d, {{0, 0}, {4, 0}, {1.5, 3}}); }},
    {"acute triangle, clockwise", [](vnDoc& d) { return Polygon(d, {{0, 0}, {1.5, 3}, {4, 0}}); }},
    {"obtuse triangle, clockwise", [](vnDoc& d) { return Polygon(d, {{0, 0}, {-1, 3}, {5, 0}}); }},
    {"obtuse triangle, counterclockwise", [](vnDoc& d) { return Polygon(d, {{0, 0}, {5, 0}, {-1, 3}}); }},
    {"quadrilateral with an obtuse corner, counterclockwise",
     [](vnDoc& d) { return Polygon(d, {{0, 0}, {5, 0}, {6, 2}, {1, 3}}); }},
    {"quadrilateral with a reflex corner, clockwise",
     [](vnDoc& d) { return Polygon(d, {{0, 0}, {0, 3}, {2, 1}, {4, 0}}); }},
    {"circle", [](vnDoc& d) { return Circle(d); }},
    {"arc, the short way round", [](vnDoc& d) { return Arc(d, 0.3, 2.0); }},
    {"arc, the long way round", [](vnDoc& d) { return Arc(d, 2.0, 0.3); }},
    {"free ellipse", [](vnDoc& d) { return Central(d, 0, {-3, 0.2}, {3.1, -0.1}, {0.3, 2.2}); }},
    {"free hyperbola", [](vnDoc& d) { return Central(d, 1, {-3, 0.2}, {3.1, -0.1}, {2.05, 0.15}); }},
    {"free parabola", [](vnDoc& d) { return Parabola(d, {1, 2}, {0.5, 0.8}); }},
};

class MeasuredTwinsTest : public AtOnceResultsFixture<DocXmlElementsFixture>
{
protected:
    // The measure of the document with the result name.
    static vnItemSymbolicResult* Named(vnDoc& d, const std::wstring& name)
    {
        for (const vnItemPtr& item : d.GetItemSet()->DrawOrder())
            if (auto* result = dynamic_cast<vnItemSymbolicResult*>(item.get());
                result != nullptr && result->GetNameText() == name)
                return result;
        return nullptr;
    }

    // The result as every reader gets it: right, and the figure's check of
    // it agrees.
    static void ExpectRightAndAgreed(vnDoc& d, vnItemSymbolicResult& measure, const Expected& expected,
                                     const std::string& when)
    {
        const std::map<std::wstring, double> values = d.GetResultManager()->VariableValues();
        const vnResult result = measure.GetCurrentResult();
        ASSERT_EQ(result.kind, kResultComplete) << when;
        const SymExpression formula = result.value2.GetExpression(0);
        EXPECT_LT(Miss(expected, formula, values), 1e-7) << when;
        std::vector<double> exact, figure;
        const bool measured = measure.TwinNumbers(formula, values, exact, figure);
        EXPECT_TRUE(measured) << when << ": the figure gives no measure";
        EXPECT_TRUE(!measured || Agree(exact, figure)) << when << ": the figure's check rejects a right formula";
    }
};

} // namespace

TEST_F(MeasuredTwinsTest, TheFigureConfirmsRightFormulasAndMendsWrongOnesBeforeAndAfterReopening)
{
    for (const Figure& figure : kFigures) {
        delete std::exchange(doc, NewDocument());
        doc->SetCodec(io);
        loaded->SetCodec(io);
        const std::vector<Expected> expected = figure.build(*doc);
        doc->UpdateAll(false);
        for (const Expected& e : expected) {
            const std::string when = std::string(figure.name) + ", " + e.what;
            auto* measure = dynamic_cast<vnItemSymbolicResult*>(e.measure.lock().get());
            ASSERT_NE(measure, nullptr) << when;
            ExpectRightAndAgreed(*doc, *measure, e, when);
            // A wrong formula in place of the result: the check tells it
            // from the figure, and the next read derives the right one.
            const std::map<std::wstring, double> values = doc->GetResultManager()->VariableValues();
            const SymExpression wrong = Planted(measure->GetCurrentResult().value2.GetExpression(0));
            ASSERT_GT(Miss(e, wrong, values), 1e-3) << when;
            std::vector<double> exact, drawn;
            EXPECT_FALSE(measure->TwinNumbers(wrong, values, exact, drawn) && Agree(exact, drawn))
                << when << ": a wrong formula passes the figure's check";
            measure->GetGenerator().SetResult(vnValueRef(wrong, 0));
            ExpectRightAndAgreed(*doc, *measure, e, when + ", read after a wrong formula was put in");
        }

        std::string bytes;
        ASSERT_TRUE(doc->WriteBytes(bytes, false)) << figure.name;
        ASSERT_TRUE(loaded->ReadBytes(bytes)) << figure.name;
        loaded->UpdateAll(false);
        for (const Expected& e : expected) {
            const std::string when = std::string(figure.name) + ", " + e.what + ", reopened";
            const auto* saved = dynamic_cast<const vnItemSymbolicResult*>(e.measure.lock().get());
            ASSERT_NE(saved, nullptr) << when;
            vnItemSymbolicResult* back = Named(*loaded, saved->GetNameText());
            ASSERT_NE(back, nullptr) << when;
            ExpectRightAndAgreed(*loaded, *back, e, when);
        }
        delete std::exchange(loaded, NewDocument());
    }
}
