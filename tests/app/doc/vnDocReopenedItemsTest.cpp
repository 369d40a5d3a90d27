// Figures built through the document's operations, saved through the XML
// writer and read back through the reader (or brought back by Undo, which
// restores a snapshot through the same reader), come back as they were: a
// parabola with a point on it stays that parabola, a line keeps its
// orientation, a rotated line keeps its source where it was drawn with the
// image turned the right way, and every transformed line keeps its
// coefficients. Exact results equal what the drawing's coordinates give, on
// both arms of the parabola and at angles either side, and a saved formula
// holds its variables at the numbers they have when it is saved.
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <wx/dataobj.h>
#include <wx/strconv.h>
#include <wx/string.h>

#include "doc/AtOnceResultsFixture.h"
#include "doc/ConicLesson.h"
#include "doc/DocTestFixture.h"
#include "doc/OlympiadTriangle.h"
#include "doc/items/vnAngle.h"
#include "doc/items/vnConic.h"
#include "doc/items/vnItem.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnTangency.h"
#include "doc/xml/vnDocIO.h"
#include "engine/graph/gellipse.h"
#include "engine/symbolic/SymGBasicEllipse.h"
#include "expr/core/SymScalar.h"
#include "geom/SymEllipse.h"
#include "geom/quadratic_form.h"
#include "geom/s_ellipse.h"
#include "geom/s_line.h"
#include "geom/s_vector.h"
#include "support/SymValueTestSupport.h"
#include "xml/XercesTestEnvironment.h"

namespace {

constexpr double kTolerance = 1e-7;
constexpr double kPi = 3.14159265358979323846;

class ReopenedItemsTest : public AtOnceResultsFixture<DocTestFixture>
{
protected:
    // The figure saved to an XML file and opened from it, as the File menu
    // does.
    vnDoc& OpenedFromFile(vnDoc& d)
    {
        const std::string path = folder / "figure.xml";
        EXPECT_TRUE(d.OnSaveDocument(path));
        delete std::exchange(reopened, NewDocument());
        reopened->SetCodec(io);
        EXPECT_TRUE(reopened->OnOpenDocument(path));
        return *reopened;
    }

    // The live items of the class T in the document, in drawing order.
    template <class T> static std::vector<std::shared_ptr<T>> ItemsIn(vnDoc& d)
    {
        std::vector<std::shared_ptr<T>> found;
        for (const vnItemPtr& item : d.GetItemSet()->DrawOrder())
            if (auto typed = std::dynamic_pointer_cast<T>(item); typed && !item->HasLostParent())
                found.push_back(typed);
        return found;
    }

    static std::wstring NameOf(const vnItemRef& measure)
    {
        const auto* result = dynamic_cast<const vnItemSymbolicResult*>(measure.lock().get());
        return result != nullptr ? result->GetNameText() : std::wstring();
    }
    // The value of the measure's exact formula at the figure's variables.
    static double ExactValue(vnDoc& d, const std::wstring& name)
    {
        vnResult result;
        if (!d.FindMeasurementResult(name, result))
            return std::nan("");
        const SymExpression e = result.value.GetExpression(0);
        return e.IsScalar() ? ValueWith(e.ToScalar(), d.GetVariableValueMap()) : std::nan("");
    }

    // Undo of a step taken after the figure was built: the figure comes back
    // from the snapshot before that step.
    void UndoALaterStep(vnDoc& d)
    {
        ASSERT_FALSE(d.AddPoint(s_point(7, -3), SCReal(0)).expired());
        ASSERT_TRUE(d.GetCommandProcessor()->Undo());
    }
};

} // namespace

// Draw > Parabola (focus, then the vertex below it), Draw > Point on the
// parabola, a tangent at the point and |PV|: the figure read back from its
// file, or brought back by Undo, is the same parabola with the point on it,
// the tangent touches it there, and |PV| is what the coordinates give.
TEST_F(ReopenedItemsTest, AParabolaWithAPointOnItComesBackAsThatParabola)
{
    // Focus (h, k + f) above the vertex (h, k): (x - h)^2 = 4 f (y - k).
    constexpr double h = 0.5, k = 1, f = 1.5;
    const double sides[] = {3.5, -2.5}; // x of the point: right and left arm
    for (const double x : sides) {
        SCOPED_TRACE("point at x = " + std::to_string(x));
        delete std::exchange(doc, NewDocument());
        doc->SetCodec(io);
        const vnItemRef focus = doc->AddPoint(s_point(h, k + f), SCReal(0));
        const vnItemRef vertex = doc->AddPoint(s_point(h, k), SCReal(0));
        const vnItemRef parabola = doc->AddParabola(focus, vertex);
        ASSERT_FALSE(parabola.expired());
        const double y = k + (x - h) * (x - h) / (4 * f);
        vnItemRef point = doc->AddPointOnObjects(s_point(x, y), parabola, {}, SCReal(0));
        ASSERT_FALSE(point.expired());
        ASSERT_FALSE(doc->AddTangentToCurve(parabola, point).expired());
        const std::wstring pv = NameOf(doc->AddDistanceMeasure(point, vertex, 0));
        ASSERT_FALSE(pv.empty());

        const auto expectSameParabola = [&](vnDoc& d, const char* when) {
            SCOPED_TRACE(when);
            const auto conics = ItemsIn<vnConic>(d);
            const auto points = ItemsIn<vnPoint>(d);
            const auto lines = ItemsIn<vnLineInfinite>(d);
            ASSERT_EQ(conics.size(), 1u);
            ASSERT_EQ(points.size(), 3u);
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_FALSE(d.HasUnconstructedObjects());
            const SCGObject conic = conics[0]->GetSCGObject();
            s_ellipse numeric;
            ASSERT_TRUE(GetEngineConicEllipse(*conic, numeric));
            EXPECT_EQ(numeric.kind, s_ellipse::kParabola) << "the curve is drawn as another conic";
            const SymGBasicEllipse* exact = gobject_as_SymGBasicEllipse(conic.Get());
            ASSERT_NE(exact, nullptr);
            EXPECT_EQ(exact->exact_kind(), SymEllipse::kParabola) << "the exact conic is another kind";
            // Focus, vertex and point where they were; the point on the
            // parabola: as far from the focus as from the directrix.
            const s_point p = points[2]->GetPosition();
            EXPECT_NEAR(points[0]->GetPosition().y.x, k + f, kTolerance);
            EXPECT_NEAR(points[1]->GetPosition().y.x, k, kTolerance);
            EXPECT_NEAR(p.x.x, x, kTolerance);
            EXPECT_NEAR(p.y.x, y, kTolerance);
            EXPECT_NEAR(numeric.GetQuadraticForm().Evaluate(p).x, 0, kTolerance)
                << "the point is off the curve";
            // The tangent runs along (2 f, x - h) through the point.
            const s_line tangent = lines[0]->GetNumericLine();
            const double slope = (x - h) / (2 * f);
            EXPECT_NEAR(std::abs(tangent.n.x.x + slope * tangent.n.y.x) / std::hypot(1.0, slope), 0,
                        kTolerance)
                << "the tangent is not tangent";
            EXPECT_NEAR(tangent.n.x.x * p.x.x + tangent.n.y.x * p.y.x + tangent.c.x, 0, kTolerance);
            EXPECT_NEAR(ExactValue(d, pv), std::hypot(x - h, y - k), kTolerance) << "|PV| exact";
        };
        expectSameParabola(*doc, "drawn");
        expectSameParabola(OpenedFromFile(*doc), "reopened");
        UndoALaterStep(*doc);
        expectSameParabola(*doc, "after Undo of a later step");
    }
}

// Construct > Rotation of a line about a point at the origin, the angle θ
// given its value in the Variables pane: the line drawn stays, the image is
// the line turned by +θ (as the point is), also after a reopen and a new θ.
// The exact slope of the image equals the slope its coordinates give.
TEST_F(ReopenedItemsTest, ARotatedLineTurnsByTheAngleAndItsSourceStays)
{
    struct Row
    {
        const char* name;
        double angle; // of the line drawn, in radians
        double theta;
    };
    const Row rows[] = {
        {"y = -1 at 1", 0, 1},
        {"30 degree line at 1", kPi / 6, 1},
        {"30 degree line at 4", kPi / 6, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete std::exchange(doc, NewDocument());
        doc->SetCodec(io);
        // Along (cos, sin) through (0, -1).
        const s_line drawn(SCReal(-std::sin(row.angle)), SCReal(std::cos(row.angle)),
                           SCReal(std::cos(row.angle)));
        const vnItemRef line = doc->AddLineInfinite(drawn, {});
        const vnItemRef centre = doc->AddPoint(s_point(0, 0), SCReal(0));
        const vnItemRef point = doc->AddPoint(s_point(2, 0), SCReal(0));
        ASSERT_FALSE(line.expired() || centre.expired() || point.expired());
        // The rotation's angle starts at 0, as the tool makes it.
        ASSERT_FALSE(doc->AddRotation({line, point}, centre, olympiad::Named(olympiad::kTheta, 0)).expired());
        const auto lines = ItemsIn<vnLineInfinite>(*doc);
        ASSERT_EQ(lines.size(), 2u);
        const std::wstring slope = NameOf(doc->AddDirectionMeasure(lines[1], 0, 0));
        ASSERT_FALSE(slope.empty());

        const auto expectTurned = [&](vnDoc& d, double theta, const char* when) {
            SCOPED_TRACE(when);
            const auto now = ItemsIn<vnLineInfinite>(d);
            const auto points = ItemsIn<vnPoint>(d);
            ASSERT_EQ(now.size(), 2u);
            ASSERT_EQ(points.size(), 3u);
            const s_line source = now[0]->GetNumericLine();
            const s_line image = now[1]->GetNumericLine();
            EXPECT_NEAR(source.n.x.x, drawn.n.x.x, kTolerance) << "the line drawn moved";
            EXPECT_NEAR(source.n.y.x, drawn.n.y.x, kTolerance) << "the line drawn moved";
            EXPECT_NEAR(source.c.x, drawn.c.x, kTolerance) << "the line drawn moved";
            // The normal turned by +θ, the distance to the centre kept.
            const double nx = drawn.n.x.x * std::cos(theta) - drawn.n.y.x * std::sin(theta);
            const double ny = drawn.n.x.x * std::sin(theta) + drawn.n.y.x * std::cos(theta);
            const double sign = image.n.x.x * nx + image.n.y.x * ny < 0 ? -1 : 1;
            EXPECT_NEAR(sign * image.n.x.x, nx, kTolerance) << "the image is not turned by +theta";
            EXPECT_NEAR(sign * image.n.y.x, ny, kTolerance) << "the image is not turned by +theta";
            EXPECT_NEAR(sign * image.c.x, drawn.c.x, kTolerance);
            EXPECT_NEAR(points[2]->GetPosition().x.x, 2 * std::cos(theta), kTolerance);
            EXPECT_NEAR(points[2]->GetPosition().y.x, 2 * std::sin(theta), kTolerance);
            EXPECT_NEAR(ExactValue(d, slope), -image.n.x.x / image.n.y.x, 1e-6) << "exact slope";
        };
        ASSERT_TRUE(doc->SetVariableValue(olympiad::kTheta, row.theta));
        expectTurned(*doc, row.theta, "drawn");
        vnDoc& back = OpenedFromFile(*doc);
        expectTurned(back, row.theta, "reopened");
        ASSERT_TRUE(back.SetVariableValue(olympiad::kTheta, row.theta + 0.5));
        expectTurned(back, row.theta + 0.5, "reopened, then a new angle");
    }
}

// The line y = -1 turned about the origin, stretched from it, mirrored in
// the line x = 2 and moved along a vector, and then given a new angle and a
// new factor: read back from its file, every line holds the coefficients it
// held, sign included, at angles and factors where the image's direction is
// near the opposite of the one the tool made it with.
TEST_F(ReopenedItemsTest, TransformedLinesComeBackWithTheirCoefficientsAsSaved)
{
    struct Row
    {
        const char* name;
        double theta;
        double factor;
    };
    const Row rows[] = {
        {"theta = 4, factor = -1.5", 4, -1.5},
        {"theta = -2.5, factor = 0.5", -2.5, 0.5},
        {"theta = 1, factor = 3", 1, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete std::exchange(doc, NewDocument());
        doc->SetCodec(io);
        const vnItemRef line = doc->AddLineInfinite(s_line(SCReal(0), SCReal(1), SCReal(1)), {});
        const vnItemRef mirror = doc->AddLineInfinite(s_line(SCReal(1), SCReal(0), SCReal(-2)), {});
        const vnItemRef centre = doc->AddPoint(s_point(0, 0), SCReal(0));
        const vnItemRef end = doc->AddPoint(s_point(1, 2), SCReal(0));
        const vnItemRef vector = doc->AddVector(centre, end);
        ASSERT_FALSE(line.expired() || mirror.expired() || centre.expired() || vector.expired());
        ASSERT_FALSE(doc->AddRotation({line}, centre, olympiad::Named(olympiad::kTheta, 1)).expired());
        ASSERT_FALSE(doc->AddDilation({line}, centre, olympiad::Named(L"k", 2)).expired());
        ASSERT_FALSE(doc->AddReflection({line}, mirror).expired());
        ASSERT_FALSE(doc->AddTranslation({line}, vector).expired());
        ASSERT_EQ(ItemsIn<vnLineInfinite>(*doc).size(), 6u);
        ASSERT_TRUE(doc->SetVariableValue(olympiad::kTheta, row.theta));
        ASSERT_TRUE(doc->SetVariableValue(L"k", row.factor));

        std::vector<s_line> saved;
        for (const auto& item : ItemsIn<vnLineInfinite>(*doc))
            saved.push_back(item->GetNumericLine());
        const auto back = ItemsIn<vnLineInfinite>(OpenedFromFile(*doc));
        ASSERT_EQ(back.size(), saved.size());
        for (std::size_t i = 0; i < saved.size(); ++i) {
            const s_line read = back[i]->GetNumericLine();
            EXPECT_NEAR(read.n.x.x, saved[i].n.x.x, kTolerance) << "line " << i << " came back turned round";
            EXPECT_NEAR(read.n.y.x, saved[i].n.y.x, kTolerance) << "line " << i << " came back turned round";
            EXPECT_NEAR(read.c.x, saved[i].c.x, kTolerance) << "line " << i << " came back turned round";
        }
    }
}

// A triangle with |AB| = a, |AC| = b and the angle θ at A, drawn elsewhere
// and then given θ = 1.2 and b = 4.5 in the Variables pane; the altitudes
// from B and C (Construct > Perpendicular Line) meet at the orthocentre, and
// Calculate > Angle of the two altitudes. Read back from its file, each
// altitude keeps its direction (its coefficients, not their negation) and
// the angle reads what it read, which is the angle the drawing shows.
TEST_F(ReopenedItemsTest, AltitudesKeepTheirDirectionsAndTheirAngleThroughSaveAndReopen)
{
    struct Row
    {
        const char* name;
        s_point a, b, c;
    };
    // Drawings whose right angles took the other orientation when the lines
    // were read back.
    const Row rows[] = {
        {"altitude from C turned, reading pi - theta", s_point(-4.494, -2.337), s_point(-4.192, 3.681),
         s_point(2.961, 3.04)},
        {"altitude from C turned, another drawing", s_point(0.575, -0.562), s_point(0.638, -4.412),
         s_point(2.618, -3.052)},
        {"both altitudes turned", s_point(0.623, -3.552), s_point(-0.36, 0.692), s_point(1.788, 3.622)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete std::exchange(doc, NewDocument());
        doc->SetCodec(io);
        const vnItemRef a = doc->AddPoint(row.a, SCReal(0));
        const vnItemRef b = doc->AddPoint(row.b, SCReal(0));
        const vnItemRef c = doc->AddPoint(row.c, SCReal(0));
        const vnItemRef ab = doc->AddLineSegment(a, b);
        doc->AddLineSegment(b, c);
        const vnItemRef ca = doc->AddLineSegment(c, a);
        ASSERT_FALSE(doc->AddDistanceConstraint(a, b, olympiad::Named(L"a", olympiad::Length(row.a, row.b)))
                         .expired());
        ASSERT_FALSE(doc->AddDistanceConstraint(a, c, olympiad::Named(L"b", olympiad::Length(row.a, row.c)))
                         .expired());
        ASSERT_FALSE(
            doc->AddAngleConstraint(olympiad::Quadrant(ab, row.b - row.a, ca, row.c - row.a), ab, ca,
                                    olympiad::Named(olympiad::kTheta, olympiad::Corner(row.b, row.a, row.c)))
                .expired());
        const vnItemRef fromB = olympiad::LineMadeBy(*doc, [&] { doc->AddPerpendicularLine(ca, b); });
        const vnItemRef fromC = olympiad::LineMadeBy(*doc, [&] { doc->AddPerpendicularLine(ab, c); });
        ASSERT_FALSE(fromB.expired() || fromC.expired());
        ASSERT_FALSE(doc->AddIntersection(fromB, fromC).expired());
        const std::wstring angle = NameOf(doc->AddAngleMeasure(0, fromB, fromC, 0));
        ASSERT_FALSE(angle.empty());
        ASSERT_TRUE(doc->SetVariableValue(olympiad::kTheta, 1.2));
        ASSERT_TRUE(doc->SetVariableValue(L"b", 4.5));

        const auto drawn = ItemsIn<vnLineInfinite>(*doc);
        ASSERT_EQ(drawn.size(), 2u);
        const s_line lines[2] = {drawn[0]->GetNumericLine(), drawn[1]->GetNumericLine()};
        const double reads = ExactValue(*doc, angle);
        const auto expectAsDrawn = [&](vnDoc& d, const char* when) {
            SCOPED_TRACE(when);
            const auto now = ItemsIn<vnLineInfinite>(d);
            ASSERT_EQ(now.size(), 2u);
            for (int i = 0; i < 2; ++i) {
                const s_line line = now[i]->GetNumericLine();
                EXPECT_NEAR(line.n.x.x, lines[i].n.x.x, kTolerance) << "altitude " << i << " turned round";
                EXPECT_NEAR(line.n.y.x, lines[i].n.y.x, kTolerance) << "altitude " << i << " turned round";
                EXPECT_NEAR(line.c.x, lines[i].c.x, kTolerance) << "altitude " << i << " turned round";
            }
            SCReal shown;
            bool found = false;
            for (const auto& item : ItemsIn<vnAngle>(d))
                if (NameOf(item) == angle)
                    found = item->NumericAngle(shown);
            ASSERT_TRUE(found);
            EXPECT_NEAR(ExactValue(d, angle), reads, kTolerance) << "the angle reads otherwise";
            EXPECT_NEAR(ExactValue(d, angle), shown.x, kTolerance) << "the exact angle is not the one drawn";
        };
        expectAsDrawn(*doc, "drawn");
        expectAsDrawn(OpenedFromFile(*doc), "reopened");
    }
}

// The numbers a saved file gives the variables inside its stored results
// (the "variable-value" of each "ci"), by the variable's name: "a", or
// "φ[0]" for a subscripted one; every number a name is given, in order.
static std::map<std::wstring, std::vector<double>> StoredVariableValues(vnDoc& d)
{
    std::string bytes;
    EXPECT_TRUE(d.WriteBytes(bytes, false));
    const std::string text = wxString(bytes.data(), wxMBConvUTF16(), bytes.size()).utf8_string();
    const std::map<std::string, std::wstring> greek = {{"theta", L"\u03b8"}, {"phi", L"\u03c6"}};
    std::map<std::wstring, std::vector<double>> values;
    const std::regex ci(
        R"re(<ci variable-value = "([^"]*)">(?:([a-zA-Z]+)|<msub><mi>&?([a-zA-Z]+);?</mi><mi>([0-9]+)</mi></msub>)</ci>)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), ci); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        std::wstring name;
        if (m[2].matched) {
            name = wxString::FromUTF8(m[2].str()).ToStdWstring();
        } else {
            const auto letter = greek.find(m[3].str());
            name = (letter != greek.end() ? letter->second : wxString::FromUTF8(m[3].str()).ToStdWstring()) +
                   L"[" + wxString::FromUTF8(m[4].str()).ToStdWstring() + L"]";
        }
        values[name].push_back(std::stod(m[1].str()));
    }
    return values;
}

// An ellipse by its foci and a point, |F1F2| = 2c and the point a from
// each focus, with a point P on it and its tangent measured; then a and c
// are given new values in the Variables pane, a first. The file saved then
// gives the variables of its stored results the numbers they have now, P's
// place on the ellipse included, which moved with the new values: each
// formula at the file's numbers gives what the figure measures.
TEST_F(ReopenedItemsTest, ASavedFormulaHoldsThePlaceAPointOnAnEllipseTookAfterNewValues)
{
    const std::vector<conic::Measure> measures = conic::BuildEllipse(*doc, 6, 2, 3.3);
    ASSERT_EQ(measures.size(), 4u);
    ASSERT_TRUE(doc->SetVariableValue(L"a", 5.208));
    ASSERT_TRUE(doc->SetVariableValue(L"c", 3.125));
    doc->UpdateAll(false);

    const std::map<std::wstring, std::vector<double>> stored = StoredVariableValues(*doc);
    const std::map<std::wstring, double> now = doc->GetResultManager()->VariableValues();
    const auto place = stored.find(L"\u03c6[0]");
    ASSERT_NE(place, stored.end()) << "no formula holds the point's place";
    ASSERT_EQ(now.count(place->first), 1u);
    for (const double number : place->second)
        EXPECT_NEAR(number, now.at(place->first), kTolerance) << "the point's place is saved stale";
    std::map<std::wstring, double> saved;
    for (const auto& [name, numbers] : stored)
        saved[name] = numbers.front();
    for (const conic::Measure& m : measures) {
        SCOPED_TRACE(m.what);
        vnResult result;
        ASSERT_TRUE(doc->FindMeasurementResult(m.name, result));
        const SymExpression formula = result.value2.GetExpression(0);
        ASSERT_TRUE(formula.IsScalar());
        EXPECT_NEAR(ValueWith(formula.ToScalar(), saved), ValueWith(formula.ToScalar(), now), kTolerance);
    }
}

// A circle about O through R, the line y = 1 and the point T = (0, 1), with
// a tangency of the circle and the line at T, written by hand in the file
// format: read through the link's Load XML or as a file, the tangency keeps
// T as its point, and the figure saved from it and read back again does too.
TEST_F(ReopenedItemsTest, ATangencyReadWithItsPointKeepsItThroughSaveAndReopen)
{
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><vn><document>"
        "<point id=\"1\" name=\"O\" x=\"0\" y=\"0\"/><point id=\"2\" name=\"R\" x=\"1\" y=\"0\"/>"
        "<circle id=\"3\" center=\"1\" radius=\"2\"/><point id=\"4\" name=\"T\" x=\"0\" y=\"1\"/>"
        "<line_infinite id=\"5\" a=\"0\" b=\"1\" c=\"-1\"/>"
        "<tangency id=\"6\" object1=\"3\" object2=\"5\" point=\"4\"/></document></vn>";
    const auto pointOf = [](vnDoc& d) {
        const auto tangencies = ItemsIn<vnTangency>(d);
        const SCGObject point = tangencies.size() == 1 ? tangencies[0]->GetPointObject() : SCGObject();
        return point.Get() != nullptr ? point->name().GetText() : std::wstring(L"(none)");
    };
    const std::pair<const char*, std::function<bool(vnDoc&)>> routes[] = {
        {"Load XML",
         [&](vnDoc& d) {
             wxCustomDataObject data(wxDataFormat(wxT("XML")));
             data.SetData(text.size(), text.data());
             return vnDocIO().LoadXmlText(d, data);
         }},
        {"a file", [&](vnDoc& d) { return d.ReadBytes(text); }},
    };
    for (const auto& [name, load] : routes) {
        SCOPED_TRACE(name);
        delete std::exchange(doc, NewDocument());
        doc->SetCodec(io);
        ASSERT_TRUE(load(*doc));
        EXPECT_EQ(pointOf(*doc), L"T") << "read without its point";
        vnDoc& back = OpenedFromFile(*doc);
        EXPECT_EQ(pointOf(back), L"T") << "saved without its point";
        EXPECT_EQ(pointOf(OpenedFromFile(back)), L"T") << "saved again without its point";
    }
}

// Draw > Tangent to Curve twice from a point outside an ellipse or a
// parabola: the two tangents, two different lines through the point; saved
// and read back, each is the line it was, orientation included. From these
// points both tangents lean the same way from the diameter through the
// point, by less and by more than half a right angle.
TEST_F(ReopenedItemsTest, BothTangentsFromAPointOutsideAConicComeBackAsDrawn)
{
    struct Row
    {
        const char* name;
        s_point first, second, third; // foci and a point on the ellipse; focus and vertex
        s_point outside;
    };
    const Row rows[] = {
        {"ellipse", s_point(-4, 0), s_point(4, 0), s_point(0, 1), s_point(3, 1)},
        {"parabola", s_point(7.933, 3.746), s_point(6.002, -5.697), s_point(), s_point(-1.019, -4.202)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        delete std::exchange(doc, NewDocument());
        doc->SetCodec(io);
        const bool ellipse = std::string(row.name) == "ellipse";
        const vnItemRef a = doc->AddPoint(row.first, SCReal(0));
        const vnItemRef b = doc->AddPoint(row.second, SCReal(0));
        const vnItemRef conic =
            ellipse ? doc->AddEllipse(a, b, doc->AddPoint(row.third, SCReal(0))) : doc->AddParabola(a, b);
        ASSERT_FALSE(conic.expired());
        const vnItemRef p = doc->AddPoint(row.outside, SCReal(0));
        for (int i = 0; i < 2; ++i) {
            vnItemRef point = p;
            ASSERT_FALSE(doc->AddTangentToCurve(conic, point).expired());
        }
        const auto drawn = ItemsIn<vnLineInfinite>(*doc);
        ASSERT_EQ(drawn.size(), 2u);
        s_line lines[2] = {drawn[0]->GetNumericLine(), drawn[1]->GetNumericLine()};
        for (s_line& line : lines) {
            line.Normalize();
            EXPECT_NEAR(s_line::Evaluate(row.outside, line).x, 0, kTolerance);
        }
        EXPECT_GT(std::abs(Cross(lines[0].n, lines[1].n).x), 0.1) << "one tangent twice";

        const auto back = ItemsIn<vnLineInfinite>(Reopened(*doc));
        ASSERT_EQ(back.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "first tangent" : "second tangent");
            s_line line = back[i]->GetNumericLine();
            line.Normalize();
            EXPECT_NEAR(line.n.x.x, lines[i].n.x.x, kTolerance) << "read back as another line";
            EXPECT_NEAR(line.n.y.x, lines[i].n.y.x, kTolerance) << "read back as another line";
            EXPECT_NEAR(line.c.x, lines[i].c.x, kTolerance) << "read back as another line";
        }
    }
}
