/*
 * Exercises the document's conversions between measurements and constraints, the relaxing of
 * constraints, and the templates for curve equations. Most tests build a small figure on two
 * points three apart, run one document command, then look at the item list, the history and the
 * engine to see what replaced what. Items are held through weak references while a command runs,
 * so an expired reference shows that the document has let the old item go. A strong pointer kept
 * by a test would hide that, which is why many are reset before the command.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <functional>
#include <set>
#include <string>

#include "DocTestFixture.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDocEquivalentItems.h"
#include "expr/core/RValue.h"
#include "geom/SymLine.h"

// Conversions between measurements and constraints, relaxing, and the
// equation template.

namespace {

// The equation's two sides apart, at (x, y).
double EquationAt(const SymScalar& equation, double x, double y)
{
    // An equation is turned into left side minus right side, and any other expression is taken as
    // it stands. So x² + y² = 9 gives 0 at (3, 0) and -9 at (0, 0): zero means the point lies on
    // the curve, and the sign tells the two sides apart.
    SymScalar e = equation;
    if (e.GetNode()->Kind() == RValue::kEqual)
        e = e.GetNode()->GetFirstOperand() - e.GetNode()->GetSecondOperand();
    e = e.GetNode()->Substitute(EquationVariableX(), SymScalar(SCReal(x)), 0);
    e = e.GetNode()->Substitute(EquationVariableY(), SymScalar(SCReal(y)), 0);
    // The value is read only after both variables have been replaced and the expression evaluated
    // again.
    e.Reevaluate();
    return e.GetValue().x;
}

std::wstring EquationText(const SymScalar& s)
{
    return s.GetText(15);
}

// The distance measures of a document, in priority order.
class DistanceMeasures : public vnItemVisitor
{
public:
    // The references collected are weak, so the visitor keeps no item alive and callers must lock
    // each one before use.
    void VisitDistanceMeasure(vnDistanceMeasure&, const vnItemRef& self) override { found.push_back(self); }
    vnItemRefList found;
};

// Fixture with points a at (0, 0) and b at (3, 0), which most tests measure or constrain. It holds
// strong pointers to both, so a test that wants a point gone has to reset its member as well as
// remove the item.
class ConvertTest : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        codec->writeDistanceMeasures = true;
        a = AddPointStep(0, 0);
        b = AddPointStep(3, 0);
    }

    // A distance constraint of a and b valued by the variable name.
    std::shared_ptr<vnDistanceConstraint> DistanceConstraint(const wchar_t* name)
    {
        // The value carries both a name and the number 3, which is the distance a and b already
        // have, so the constraint agrees with the figure as placed.
        const SymScalar value(std::wstring(name), SCReal(3));
        bool ok = false;
        // The engine edge comes first and the item is built around it. The item then goes straight
        // into the list, not through a document command.
        const SCGObject edge = Engine().AddDistance(a->GetSCGObject(), b->GetSCGObject(), value, &ok);
        EXPECT_TRUE(ok);
        auto item = std::make_shared<vnDistanceConstraint>(edge, a, b, vnValueRef(value, 0));
        Items().Add(item);
        return item;
    }

    // Fails the test unless exactly one distance measure exists. It uses EXPECT because ASSERT
    // cannot return from a function with a result, so it still returns: null when there is none,
    // which callers check, or the first of several.
    std::shared_ptr<vnDistanceMeasure> OnlyDistanceMeasure()
    {
        DistanceMeasures measures;
        doc->Accept(measures, false);
        EXPECT_EQ(measures.found.size(), 1u);
        return measures.found.empty() ? nullptr
                                      : std::static_pointer_cast<vnDistanceMeasure>(measures.found[0].lock());
    }

    // A valueType of 0 makes a symbolic measure and 1 a real one, as the swap test below confirms.
    vnItemRef NamedDistanceMeasure(const wchar_t* name, int valueType)
    {
        vnResultSettings settings;
        settings.name = SCName(std::wstring(name));
        return doc->AddDistanceMeasure(a, b, valueType, nullptr, &settings);
    }

    std::shared_ptr<vnPoint> a;
    std::shared_ptr<vnPoint> b;
};

TEST_F(ConvertTest, ConstraintBecomesAMeasurementNamedByItsValueInOneStep)
{
    auto constraint = DistanceConstraint(L"a");
    // The properties are copied, changed and set back, giving the constraint a colour that the
    // measurement must be seen to inherit.
    vnDisplayProperties colour = *constraint->GetDisplayProperties();
    colour.SetLineColour(wxColour(200, 10, 10));
    constraint->SetDisplayProperties(colour);
    const std::size_t entries = History().GetCount();
    // Only the weak reference outlives the reset, so its expiry after the conversion shows that
    // the constraint was really released.
    const vnItemRef ref = constraint;
    constraint.reset();

    ASSERT_TRUE(doc->ConvertConstraintToMeasurement(ref));
    // Removing the constraint and adding the measurement must together make a single history
    // entry.
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(CurrentStepName(), "Convert Constraint to Measurement");
    EXPECT_TRUE(ref.expired());
    const auto measure = OnlyDistanceMeasure();
    ASSERT_TRUE(measure);
    EXPECT_EQ(measure->GetResultName().GetText(), L"a");
    vnResultSettings settings;
    ASSERT_TRUE(measure->GetResultSettings(settings));
    EXPECT_TRUE(settings.IsShownInDiagram());
    EXPECT_FALSE(settings.IsShownInOutput());
    EXPECT_EQ(measure->GetDisplayProperties()->GetLineColour(measure->GetDisplayKind()),
              wxColour(200, 10, 10));
}

TEST_F(ConvertTest, RelaxingAConstraintKeepsItsValueAsAMeasurementAndAnIncidenceAsNothing)
{
    const vnItemRef constraint = DistanceConstraint(L"k");
    doc->RelaxItem(constraint);
    EXPECT_EQ(CurrentStepName(), "Relax item");
    const auto measure = OnlyDistanceMeasure();
    ASSERT_TRUE(measure);
    EXPECT_EQ(measure->GetResultName().GetText(), L"k");

    auto line = Line(0, 1, 0);
    const vnItemRef incidence = doc->AddIncidence(a, line);
    ASSERT_TRUE(incidence.lock());
    // Counted after the incidence is added, so one item fewer afterwards means that it went and no
    // measurement took its place.
    const std::size_t items = Items().Size();
    doc->RelaxItem(incidence);
    EXPECT_TRUE(incidence.expired());
    EXPECT_EQ(Items().Size(), items - 1);
}

TEST_F(ConvertTest, RelaxingSeveralResolvesOnceAndNamesEachMeasurement)
{
    // This point is 5 from a, matching the value given to the second constraint.
    auto c = AddPointStep(0, 5);
    const vnItemRef first = DistanceConstraint(L"p");
    bool ok = false;
    const SymScalar value(std::wstring(L"q"), SCReal(5));
    const SCGObject edge = Engine().AddDistance(a->GetSCGObject(), c->GetSCGObject(), value, &ok);
    ASSERT_TRUE(ok);
    auto second = std::make_shared<vnDistanceConstraint>(edge, a, c, vnValueRef(value, 0));
    Items().Add(second);
    const vnItemRef secondRef = second;
    second.reset();

    doc->RelaxItem(vnItemRefList{first, secondRef});
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(secondRef.expired());
    DistanceMeasures measures;
    doc->Accept(measures, false);
    // A set, so the order in which the measurements were made does not matter.
    std::set<std::wstring> names;
    for (const vnItemRef& ref : measures.found)
        names.insert(std::static_pointer_cast<vnDistanceMeasure>(ref.lock())->GetResultName().GetText());
    EXPECT_EQ(names, (std::set<std::wstring>{L"p", L"q"}));
    // Zero nesting shows that each undo step opened by the command was closed again.
    EXPECT_EQ(doc->GetUndoNesting(), 0);
}

TEST_F(ConvertTest, MeasurementsWithoutAConstraintAreNotConverted)
{
    // A real measure holds a number rather than a symbolic value and is refused. An expired
    // reference and a measure passed as a constraint are refused too, and none of the three may
    // touch the history or the item list.
    const vnItemRef real = NamedDistanceMeasure(L"r", 1);
    ASSERT_TRUE(real.lock());
    const std::size_t entries = History().GetCount();
    const std::size_t items = Items().Size();
    EXPECT_FALSE(doc->ConvertMeasurementToConstraint(real));
    vnItemRef expired;
    EXPECT_FALSE(doc->ConvertMeasurementToConstraint(expired));
    EXPECT_FALSE(doc->ConvertConstraintToMeasurement(real));
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_EQ(Items().Size(), items);

    // Areas have no constraint, exact or not.
    auto circle = Circle(a, b);
    const vnItemRef area = doc->AddAreaMeasure(circle, 0);
    ASSERT_TRUE(area.lock());
    EXPECT_FALSE(doc->ConvertMeasurementToConstraint(area));
    EXPECT_TRUE(area.lock());
    // The visitor is run directly, without the document's command around it, to show that it
    // yields no constraint for an area.
    vnDoc::AddEquivalentConstraintVisitor constrain(doc);
    area.lock()->Accept(constrain, area);
    EXPECT_TRUE(constrain.GetResult().expired());
}

TEST_F(ConvertTest, MeasurementBecomesAConstraintWithAFreshParameter)
{
    const vnItemRef exact = NamedDistanceMeasure(L"s", 0);
    ASSERT_TRUE(doc->ConvertMeasurementToConstraint(exact));
    EXPECT_EQ(CurrentStepName(), "Convert Measurement to Constraint");
    EXPECT_TRUE(exact.expired());
    class Constraints : public vnItemVisitor
    {
    public:
        void VisitDistanceConstraint(vnDistanceConstraint& item, const vnItemRef&) override
        {
            text = item.GetValue().GetExpression(0).GetText(15);
            value = item.GetValue().GetExpression(0).ToScalar().GetValue().x;
        }
        std::wstring text;
        // Starts at -1 so that the expected 0 can only come from a constraint that was visited.
        double value = -1;
    } found;
    doc->Accept(found, false);
    // The constraint takes a new parameter, a, rather than the measurement's name s, and that
    // parameter has the value 0, not the measured 3.
    EXPECT_EQ(found.text, L"a");
    EXPECT_DOUBLE_EQ(found.value, 0);
}

// A refused constraint puts the measurement back; until the constraint adds
// land every addition is refused.
TEST_F(ConvertTest, RefusedConstraintRollsTheRemovalBack)
{
    // The measurement's second point item is gone (its engine point stays),
    // so no constraint can be made once the measurement is removed.
    const vnItemRef exact = NamedDistanceMeasure(L"s", 0);
    ASSERT_TRUE(exact.lock());
    // Both the list and the fixture own the point, so both must let go before references to it
    // expire.
    Items().Remove(b);
    b.reset();
    // The measurement still reports that it can be converted, so the refusal has to come later,
    // once the conversion is under way.
    ASSERT_TRUE(exact.lock()->CanConvertToConstraint());
    const std::size_t entries = History().GetCount();
    const int reads = codec->reads;

    EXPECT_FALSE(doc->ConvertMeasurementToConstraint(exact));
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_EQ(doc->GetUndoNesting(), 0);
    // The figure was read back from the last snapshot.
    EXPECT_EQ(codec->reads, reads + 1);
    // The rollback has been carried out by now, so no request for one may be left pending.
    EXPECT_FALSE(doc->IsRollbackRequested());
}

TEST_F(ConvertTest, EachQuantityTakesItsParameterPool)
{
    codec->writeDistanceMeasures = false;
    auto circle = Circle(a, b);
    auto l1 = Line(0, 1, -1);
    auto l2 = Line(1, 1, 0);
    struct Case
    {
        const char* what;
        // A callable, so that each measurement is made only when its turn comes, after the
        // previous case has been cleared away.
        std::function<vnItemRef()> measure;
        const wchar_t* parameter;
    };
    const Case cases[] = {
        {"radius", [&] { return doc->AddCircleRadiusMeasure(circle, 0); }, L"r"},
        {"angle", [&] { return doc->AddAngleMeasure(0, l1, l2, 0); }, L"\u03b8"},
        {"direction", [&] { return doc->AddDirectionMeasure(l1, 1, 0); }, L"\u03b8"},
        {"distance", [&] { return NamedDistanceMeasure(L"g", 0); }, L"a"},
    };
    for (const Case& test : cases) {
        const vnItemRef measure = test.measure();
        ASSERT_TRUE(measure.lock()) << test.what;
        ASSERT_TRUE(doc->ConvertMeasurementToConstraint(measure)) << test.what;
        vnItemPtr constraint;
        // Leaves the last value constraint in draw order. Each case deletes its own, so there is
        // just one to find.
        for (const vnItemPtr& item : Items().DrawOrder())
            if (item->IsValueConstraint())
                constraint = item;
        ASSERT_TRUE(constraint) << test.what;
        // The pool restarts: the first name not in use.
        const std::wstring text = constraint->GetSymbolicValue(0).GetText(15);
        // Only the start of the text is compared, so r and r1 would both pass for the radius.
        EXPECT_EQ(text.substr(0, std::wcslen(test.parameter)), test.parameter) << test.what << ' ' << text;
        // Gone again, so that its parameter is free for the next case.
        Select({constraint});
        // The test's own pointer is dropped first so that it does not keep the deleted constraint
        // alive.
        constraint.reset();
        doc->DeleteSelectedItems();
    }
}

TEST_F(ConvertTest, SymbolicAndRealSwapKeepingNameAndLabelPlace)
{
    ASSERT_TRUE(NamedDistanceMeasure(L"d", 0).lock());
    vnItemRef measure = OnlyDistanceMeasure();
    ASSERT_EQ(OnlyDistanceMeasure()->GetResultName().GetText(), L"d");
    // Moves the label to a chosen place. The position is then read back from the item, and that
    // result is what the converted measure must reproduce.
    OnlyDistanceMeasure()->SetAttachedPosition(s_point(1.5, 2), 0);
    const s_point place = OnlyDistanceMeasure()->ComputeAttachedPosition(0);
    Select({measure});

    doc->ConvertMeasurement(measure);
    EXPECT_EQ(CurrentStepName(), "Convert to Real");
    EXPECT_TRUE(measure.expired());
    auto real = OnlyDistanceMeasure();
    ASSERT_TRUE(real);
    EXPECT_EQ(real->GetValueType(), 1);
    EXPECT_EQ(real->GetResultName().GetText(), L"d");
    EXPECT_NEAR(real->ComputeAttachedPosition(0).x.x, place.x.x, 1e-9);
    EXPECT_NEAR(real->ComputeAttachedPosition(0).y.x, place.y.x, 1e-9);

    measure = real;
    real.reset();
    // The same command goes both ways: a symbolic measure becomes real and a real one symbolic.
    doc->ConvertMeasurement(measure);
    EXPECT_EQ(CurrentStepName(), "Convert to Symbolic");
    auto back = OnlyDistanceMeasure();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetValueType(), 0);
    EXPECT_EQ(back->GetResultName().GetText(), L"d");
    back.reset();

    // One undo brings the real measure back.
    ASSERT_TRUE(History().Undo());
    auto undone = OnlyDistanceMeasure();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->GetValueType(), 1);
}

TEST_F(ConvertTest, ConvertedToRealTheNumberIsThereAtOnce)
{
    // The circle about a through b, of radius 3.
    auto circle = Circle(a, b);
    doc->ResolveAndUpdate();
    struct Case
    {
        const char* what;
        std::function<vnItemRef()> add;
        // The expected number: 9π for the area and 6π for the perimeter at radius 3. Zero marks
        // the equation case, whose result is an expression and is checked by its values at points.
        double value;
    };
    const double pi = 3.14159265358979323846;
    for (const Case& test : {Case{"area", [&] { return doc->AddAreaMeasure(circle, 0); }, 9 * pi},
                             Case{"perimeter", [&] { return doc->AddPerimeterMeasure(circle, 0); }, 6 * pi},
                             Case{"equation", [&] { return doc->AddEquationMeasure(circle, 1, 0); }, 0}}) {
        SCOPED_TRACE(test.what);
        const vnItemRef exact = test.add();
        ASSERT_TRUE(exact.lock());
        Select({exact});
        const std::size_t items = Items().Size();
        doc->ConvertMeasurement(exact);
        EXPECT_EQ(CurrentStepName(), "Convert to Real");
        // An unchanged count means that the exact measurement was replaced one for one.
        EXPECT_EQ(Items().Size(), items);
        // The one real measurement; its answer needs no further pass.
        vnItemPtr real;
        for (const vnItemPtr& item : Items().DrawOrder())
            if (dynamic_cast<vnItemSymbolicResult*>(item.get()) && item->GetValueType() == 1)
                real = item;
        ASSERT_TRUE(real);
        // Read straight after the conversion, with no resolve in between, so the result must
        // already be complete.
        const vnResult result = real->GetResult(0);
        EXPECT_EQ(result.kind, kResultComplete);
        const SymExpression value = result.value2.GetExpression(0);
        ASSERT_TRUE(value.IsScalar());
        if (test.value != 0) {
            EXPECT_NEAR(value.ToScalar().GetValue().x, test.value, 1e-9);
        } else {
            // The circle's equation in X and Y: zero at points of the circle
            // the figure's own points give, and at twice the radius from the
            // centre minus a third of its value at the centre (r² against
            // -3r² below, whatever the equation's scale).
            const s_point centre = GetPointLocation(a->GetSCGObject());
            const s_point rim = GetPointLocation(b->GetSCGObject());
            const double r = std::hypot(rim.x.x - centre.x.x, rim.y.x - centre.y.x);
            const SymScalar equation = value.ToScalar();
            for (const double t : {0.0, 1.0, 2.5, 4.0}) {
                EXPECT_NEAR(EquationAt(equation, centre.x.x + r * std::cos(t), centre.y.x + r * std::sin(t)), 0,
                            1e-9)
                    << EquationText(equation) << " at angle " << t;
            }
            // For x² + y² - r² with r = 3, the centre gives -9 and a point 6 away gives 36 - 9 =
            // 27, a ratio of -1/3. Dividing cancels any constant factor in the equation, and the
            // assertion between keeps the divisor away from zero.
            const double atCentre = EquationAt(equation, centre.x.x, centre.y.x);
            const double outside = EquationAt(equation, centre.x.x + 2 * r, centre.y.x);
            ASSERT_GT(std::fabs(outside), 1e-9) << EquationText(equation);
            EXPECT_NEAR(atCentre / outside, -1.0 / 3, 1e-9) << EquationText(equation);
        }
        // Removes the real measurement so that the next case finds only its own.
        doc->DeleteItemsKeepingSelection({real});
    }
}

TEST_F(ConvertTest, EquationTemplatesFollowTheCurveKind)
{
    Engine();
    struct Case
    {
        int kind;
        // Fragments that must each occur somewhere in the text, in any order. A null entry fills
        // the row where a kind has fewer than four.
        const wchar_t* parts[4];
    };
    const Case cases[] = {
        {1, {L"X", L"Y", L"d", L"f"}},
        {2, {L"X", L"Y", L"=", nullptr}},
        {3, {L"X", L"Y", L"a", L"f"}},
    };
    for (const Case& test : cases) {
        const std::wstring text = doc->MakeEquationTemplate(test.kind).GetText(15);
        for (const wchar_t* part : test.parts) {
            if (part) {
                EXPECT_NE(text.find(part), std::wstring::npos) << test.kind << ' ' << text;
            }
        }
    }
    // A kind beyond the three above gives the plain expression 0.
    EXPECT_EQ(doc->MakeEquationTemplate(4).GetText(15), L"0");
    // With the conic's first values the template is the unit circle.
    const SymScalar conic = doc->MakeEquationTemplate(3);
    EXPECT_NE(conic.GetText(15).find(L"="), std::wstring::npos);
}

TEST_F(ConvertTest, ResultSettingsOfAMeasurementForAConstraint)
{
    auto constraint = DistanceConstraint(L"q");
    // Calls the helper on its own, with no conversion. The constraint's value supplies the name,
    // which is shown, while the result stays out of the output.
    const vnResultSettings settings = MakeMeasurementResultSettings(*constraint);
    EXPECT_EQ(settings.name.GetText(), L"q");
    EXPECT_TRUE(settings.showName);
    EXPECT_FALSE(settings.IsShownInOutput());
}

} // namespace
