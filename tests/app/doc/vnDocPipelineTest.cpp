#include "doc/DocTestFixture.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnLocus.h"
#include "expr/core/RVVariable.h"
#include "geom/numeric_primitives.h"

#include <cmath>
#include <functional>

namespace {

class PipelineTest : public DocTestFixture
{
protected:
    // A pipeline run walks the items in priority order; this item counts it.
    std::shared_ptr<TestDocItem> Counter()
    {
        auto item = std::make_shared<TestDocItem>(50);
        Items().Add(item);
        return item;
    }

    // Two points held by their coordinates and a distance between them that
    // the planner takes but the figure cannot meet: resolving reports the
    // figure over-constrained.
    std::shared_ptr<TestDocItem> AddImpossibleDistance()
    {
        auto a = Point(0, 0);
        auto b = Point(3, 0);
        Engine().AddCoordinates(a->GetSCGObject(), SymScalar(0), SymScalar(0));
        Engine().AddCoordinates(b->GetSCGObject(), SymScalar(3), SymScalar(0));
        doc->ResolveAndUpdate();
        doc->ClearUndoHistory();
        AddPointStep(9, 9); // base snapshot and one entry
        ConstraintAddTransaction transaction(doc, "Add Distance Constraint");
        bool ok = false;
        const SCGObject constraint =
            Engine().AddDistance(a->GetSCGObject(), b->GetSCGObject(), SymScalar(5), &ok);
        EXPECT_TRUE(constraint);
        auto item = std::make_shared<TestDocItem>(7, constraint);
        Items().Add(item);
        doc->Modify(true);
        transaction.SetResult(item);
        return item;
    }
};

TEST_F(PipelineTest, NestedBatchesRunThePipelineOnceAtTheOuterClose)
{
    auto counter = Counter();
    {
        vnDocResolveConstraints outer(doc);
        {
            vnDocResolveConstraints inner(doc);
        }
        EXPECT_EQ(counter->visits, 0);
    }
    EXPECT_GT(counter->visits, 0);
    const int once = counter->visits;
    doc->ResolveAndUpdate();
    EXPECT_EQ(counter->visits, 2 * once);
    doc->EndResolveBatch(); // unbalanced: nothing
    EXPECT_EQ(counter->visits, 2 * once);
}

TEST_F(PipelineTest, ConflictKeepsTheStepOpenUntilTheReportIsReleased)
{
    std::weak_ptr<TestDocItem> added = AddImpossibleDistance();
    EXPECT_EQ(History().GetCount(), 2u);
    EXPECT_EQ(doc->GetUndoNesting(), 1);
    auto report = doc->TakeConflictReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->item.lock(), added.lock());
    EXPECT_FALSE(doc->TakeConflictReport());

    // Letting the constraint stand: the step closes and stores its entry.
    report.reset();
    EXPECT_EQ(doc->GetUndoNesting(), 0);
    ASSERT_EQ(History().GetCount(), 3u);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add Distance Constraint");
}

TEST_F(PipelineTest, RollbackRestoresTheFigureWithoutTheConstraintAndStoresNothing)
{
    AddImpossibleDistance();
    const std::string before = SnapshotTexts().back();
    auto report = doc->TakeConflictReport();
    ASSERT_TRUE(report);
    report->undo->Rollback();
    report.reset();
    EXPECT_EQ(doc->GetUndoNesting(), 0);
    EXPECT_FALSE(doc->IsRollbackRequested());
    EXPECT_EQ(History().GetCount(), 2u);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(Items().Size(), 3u); // the two points and the extra one
}

TEST_F(PipelineTest, LockedUpdatesRunNothingAndTheNextRunReleasesTheReport)
{
    auto counter = Counter();
    AddPointStep(0, 0);
    const std::size_t entries = History().GetCount();
    counter->visits = 0;
    doc->LockUpdates();
    {
        ConstraintAddTransaction transaction(doc, "Add Incidence");
        transaction.SetResult(counter);
    }
    EXPECT_EQ(counter->visits, 0);
    EXPECT_FALSE(doc->IsSymbolicUpdatePending()); // not marked while locked
    EXPECT_EQ(doc->GetUndoNesting(), 1);          // the report holds the step
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_FALSE(doc->UpdateAll(false));
    EXPECT_FALSE(doc->HasUnconstructedObjects());
    EXPECT_FALSE(doc->NeedsSymbolicUpdate());
    EXPECT_EQ(doc->UnlockUpdates(), 0);
    EXPECT_EQ(doc->UnlockUpdates(), 0);

    doc->ResolveAndUpdate();
    EXPECT_GT(counter->visits, 0);
    EXPECT_EQ(doc->GetUndoNesting(), 0);
    EXPECT_EQ(History().GetCount(), entries + 1);
}

TEST_F(PipelineTest, SuspendedUpdatesRefuseUpdateAllAndPendingMarks)
{
    doc->SetUpdatesSuspended(true);
    doc->MarkSymbolicUpdatePending();
    EXPECT_FALSE(doc->IsSymbolicUpdatePending());
    EXPECT_FALSE(doc->UpdateAll(false));
    EXPECT_FALSE(doc->UpdateSymbolicResults(true));
    doc->SetUpdatesSuspended(false);
    doc->MarkSymbolicUpdatePending();
    EXPECT_TRUE(doc->IsSymbolicUpdatePending());
    doc->ResolveAndUpdate();
    EXPECT_FALSE(doc->IsSymbolicUpdatePending());
}

} // namespace

// ---- Equations of curves ----

class EquationResultsTest : public DocTestFixture
{
protected:
    // The measure's result once its evaluation has ended (bounded far above
    // any evaluation of these small figures).
    static vnResult Finished(const vnEquationMeasure& item)
    {
        vnResult result = item.GetCurrentResult();
        for (int i = 0; i < 3000 && result.kind != kResultComplete; ++i) {
            wxMilliSleep(10);
            result = item.GetCurrentResult();
        }
        return result;
    }
    static std::wstring Text(const vnResult& result)
    {
        const SymExpression value = result.value2.GetExpression(0);
        return value.IsEmpty() ? std::wstring() : value.GetText(15);
    }
};

TEST_F(EquationResultsTest, CurvesGetTheirEquationExactAndReal)
{
    auto centre = AddPointStep(0, 0);
    auto through = Point(3, 0);
    auto circle = Circle(centre, through);
    auto line = Segment(centre, through);
    doc->ResolveAndUpdate();
    struct Case
    {
        vnItemPtr curve;
        int form;
        int valueType;
        // The shown text of a numeric answer; the exact ones are in the
        // engine's own parameters.
        std::wstring shown;
    };
    const int implicit = vnEquation::kImplicit, parametric = vnEquation::kParametric;
    for (const Case& test :
         {Case{circle, implicit, 0, L""}, Case{circle, parametric, 0, L""}, Case{line, implicit, 0, L""},
          Case{circle, implicit, 1, L"((-9)+(X)^(2)+(Y)^(2))=0"},
          Case{circle, parametric, 1, L"(X=(3*cos(t)),Y=(3*sin(t)))"}, Case{line, implicit, 1, L"Y=0"}}) {
        SCOPED_TRACE(testing::Message() << "form " << test.form << ", value type " << test.valueType);
        const auto item = std::dynamic_pointer_cast<vnEquationMeasure>(
            doc->AddEquationMeasure(test.curve, test.form, test.valueType).lock());
        ASSERT_TRUE(item);
        if (test.valueType == 0) {
            // Its evaluation starts with the add.
            EXPECT_NE(item->GetCurrentResult().kind, kResultNone);
            doc->UpdateSymbolicResults(false);
        } else {
            doc->ResolveAndUpdate();
        }
        const vnResult result = Finished(*item);
        EXPECT_EQ(result.kind, kResultComplete);
        // Shown as equations in X and Y: one, or one per coordinate.
        item->UpdateFormula();
        const std::wstring shown = Text(item->GetShownResult());
        EXPECT_NE(shown.find(test.form == implicit ? L"=" : L"X="), std::wstring::npos) << shown;
        if (!test.shown.empty()) {
            EXPECT_EQ(shown, test.shown);
        }
        EXPECT_EQ(shown.find(L"?"), std::wstring::npos) << shown;
        doc->DeleteItemsKeepingSelection({item});
    }
}

TEST_F(EquationResultsTest, LociGetTheirEquations)
{
    // The point runs along y = 1 with t.
    auto p = AddPointStep(1, 1);
    const SymScalar t(std::wstring(L"t"), SCReal(0.5));
    Engine().AddCoordinates(p->GetSCGObject(), t, SymScalar(1));
    const vnItemPtr locus = doc->AddLocus(p, t, SCReal(0), SCReal(2), true).lock();
    ASSERT_TRUE(locus);
    doc->ResolveAndUpdate();
    const int implicit = vnEquation::kImplicit, parametric = vnEquation::kParametric;
    // Exact and numeric, implicit and parametric: the line y = 1 traced by t.
    for (const auto& [form, valueType] : {std::pair{implicit, 0}, std::pair{parametric, 0},
                                          std::pair{implicit, 1}, std::pair{parametric, 1}}) {
        SCOPED_TRACE(testing::Message() << "form " << form << ", value type " << valueType);
        const auto item = std::dynamic_pointer_cast<vnEquationMeasure>(
            doc->AddEquationMeasure(locus, form, valueType).lock());
        ASSERT_TRUE(item);
        doc->ResolveAndUpdate();
        doc->UpdateSymbolicResults(false);
        const vnResult result = Finished(*item);
        item->UpdateFormula();
        EXPECT_EQ(result.kind, kResultComplete);
        EXPECT_EQ(Text(item->GetShownResult()),
                  form == implicit ? L"(1+(Y*(-1)))=0" : L"(X=t,Y=1)");
        doc->DeleteItemsKeepingSelection({item});
    }
}

TEST_F(EquationResultsTest, ExactEquationsAreInTheSameVariablesAsTheOtherMeasures)
{
    // Each figure's curve, with the exact texts of its implicit and
    // parametric equations and of a measure of the same figure: a free
    // circle is in the free parameters its own centre is measured in (the
    // engine's parameters, which the Variables pane does not list); a circle
    // whose radius is r and whose centre is held at the origin is in r
    // alone; a line through (a, 0) and (0, b) in a and b.
    const auto variable = [](const wchar_t* name, double value) {
        return SymExpression(SymScalar(std::wstring(name), SCReal(value)));
    };
    const auto pair = [](const SymExpression& x, const SymExpression& y) {
        return vnValueRef(SymExpression(SymVector(x.ToScalar(), y.ToScalar())), 0);
    };
    struct Case
    {
        const char* figure;
        std::function<std::pair<vnItemRef, vnItemRef>()> draw; // the curve and a measure
        std::wstring implicit, parametric, measure;
    };
    const std::vector<Case> cases = {
        {"free circle",
         [&] {
             auto centre = AddPointStep(0, 0);
             auto through = AddPointStep(3, 0);
             const vnItemRef circle = doc->AddCircle(centre, through);
             return std::pair{circle, doc->AddCoordinateMeasure(centre)};
         },
         L"((X)^(2)+(Y)^(2)+((d[0])^(2)*(-1))+(u[0]*X*(-2))+(u[0])^(2)+(v[0]*Y*(-2))+(v[0])^(2))=0",
         L"(X=(u[0]+(cos(t)*d[0])),Y=(v[0]+(sin(t)*d[0])))", L"(u[0],v[0])"},
        {"circle of radius r about the origin",
         [&] {
             auto centre = AddPointStep(0, 0);
             auto through = AddPointStep(3, 0);
             const vnItemRef circle = doc->AddCircle(centre, through);
             doc->AddCoordinateConstraint(centre, pair(SymExpression(SymScalar(0)), SymExpression(SymScalar(0))));
             doc->AddCircleRadiusConstraint(circle, vnValueRef(variable(L"r", 3), 0));
             return std::pair{circle, doc->AddDistanceMeasure(centre, through)};
         },
         L"((X)^(2)+(Y)^(2)+((r)^(2)*(-1)))=0", L"(X=(cos(t)*r),Y=(sin(t)*r))", L"abs(r)"},
        {"line through (a, 0) and (0, b)",
         [&] {
             auto a = AddPointStep(2, 0);
             auto b = AddPointStep(0, 1);
             doc->AddCoordinateConstraint(a, pair(variable(L"a", 2), SymExpression(SymScalar(0))));
             doc->AddCoordinateConstraint(b, pair(SymExpression(SymScalar(0)), variable(L"b", 1)));
             const vnItemRef line = Segment(a, b);
             return std::pair{line, doc->AddDistanceMeasure(a, b)};
         },
         L"Y=(b+(b*(a)^((-1))*X*(-1)))", L"(X=(a+(t*a*(-1))),Y=(t*b))", L"(((a)^(2)+(b)^(2)))^(1/2)"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.figure);
        doc->ClearContents();
        const auto [curve, measure] = test.draw();
        const auto implicit = std::dynamic_pointer_cast<vnEquationMeasure>(
            doc->AddEquationMeasure(curve, vnEquation::kImplicit, 0).lock());
        const auto parametric = std::dynamic_pointer_cast<vnEquationMeasure>(
            doc->AddEquationMeasure(curve, vnEquation::kParametric, 0).lock());
        ASSERT_TRUE(implicit && parametric && !measure.expired());
        doc->ResolveAndUpdate();
        doc->UpdateSymbolicResults(false);
        for (const auto& [item, expected] : {std::pair{implicit, test.implicit}, std::pair{parametric, test.parametric}}) {
            EXPECT_EQ(Finished(*item).kind, kResultComplete);
            item->UpdateFormula();
            EXPECT_EQ(Text(item->GetShownResult()), expected);
        }
        vnResult measured = measure.lock()->GetResult(0);
        for (int i = 0; i < 3000 && measured.kind != kResultComplete; ++i) {
            wxMilliSleep(10);
            measured = measure.lock()->GetResult(0);
        }
        EXPECT_EQ(Text(measured), test.measure);
    }
}

TEST_F(EquationResultsTest, ALocusWithoutAnImplicitEquationSaysSo)
{
    // A spiral-like track has no implicit equation; its parametric one is
    // shown as ever, and a locus on a line keeps its implicit equation.
    const SymScalar t(std::wstring(L"t"), SCReal(0.5));
    auto spiralPoint = AddPointStep(1, 1);
    Engine().AddCoordinates(spiralPoint->GetSCGObject(), t * Cos(t), t * Sin(t) + Sin(t * t));
    const vnItemPtr spiral = doc->AddLocus(spiralPoint, t, SCReal(0), SCReal(2), true).lock();
    auto linePoint = AddPointStep(1, 1);
    Engine().AddCoordinates(linePoint->GetSCGObject(), t, SymScalar(1));
    const vnItemPtr line = doc->AddLocus(linePoint, t, SCReal(0), SCReal(2), true).lock();
    ASSERT_TRUE(spiral && line);
    doc->ResolveAndUpdate();
    const std::wstring none = L"(No implicit equation found)";
    struct Case
    {
        vnItemPtr locus;
        int form, valueType;
        std::wstring text;
    };
    const int implicit = vnEquation::kImplicit, parametric = vnEquation::kParametric;
    for (const Case& test : {Case{spiral, implicit, 0, none}, Case{spiral, implicit, 1, none},
                             Case{spiral, parametric, 0, L""}, Case{line, implicit, 0, L""},
                             Case{line, implicit, 1, L""}}) {
        SCOPED_TRACE(testing::Message() << (test.locus == spiral ? "spiral" : "line") << ", form "
                                        << test.form << ", value type " << test.valueType);
        const auto item = std::dynamic_pointer_cast<vnEquationMeasure>(
            doc->AddEquationMeasure(test.locus, test.form, test.valueType).lock());
        ASSERT_TRUE(item);
        doc->ResolveAndUpdate();
        doc->UpdateSymbolicResults(false);
        EXPECT_EQ(Finished(*item).kind, kResultComplete);
        item->UpdateFormula();
        const vnResult shown = item->GetShownResult();
        EXPECT_EQ(shown.text, test.text);
        // The result itself is kept as it came.
        EXPECT_FALSE(shown.value2.IsEmpty());
        doc->DeleteItemsKeepingSelection({item});
    }
}

namespace {

// The zero form of an equation at (x, y), every other variable at its
// current value: the document's variables as the Variables pane holds them,
// the engine's free parameters as the engine holds them. A variable found in
// neither fails the test by name.
double ResidualAt(const SymScalar& equation, double x, double y, const vnVariableContainer& variables,
                  GeometryEngine& engine)
{
    SymScalar e = equation;
    if (e.GetNode()->Kind() == RValue::kEqual)
        e = e.GetNode()->GetFirstOperand() - e.GetNode()->GetSecondOperand();
    SymScalarList found;
    e.GetVariables(found);
    SymScalarListIterator it(found);
    for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar()) {
        const auto* node = static_cast<const RVVariable*>(v->GetNode());
        const std::wstring name = node->GetName().GetText();
        double value = 0;
        if (name == L"X") {
            value = x;
        } else if (name == L"Y") {
            value = y;
        } else if (const auto entry = variables.GetEntries().find(name);
                   entry != variables.GetEntries().end()) {
            value = entry->second.value.GetValue().x;
        } else {
            bool known = false;
            for (const SymScalar& parameter : engine.GetContext().Parameters())
                if (const auto* p = dynamic_cast<const RVVariable*>(parameter.GetNode());
                    p != nullptr && p->GetName().GetText() == name) {
                    value = p->GetVariableValue().x;
                    known = true;
                }
            if (!known) {
                ADD_FAILURE() << "no current value for " << std::string(name.begin(), name.end());
                return NAN;
            }
        }
        e = e.GetNode()->Substitute(*v, SymScalar(SCReal(value)), 0);
    }
    e.Reevaluate();
    return e.GetValue().x;
}

s_point Where(const vnItemRef& point)
{
    return GetPointLocation(point.lock()->GetSCGObject());
}

vnValueRef Named(const wchar_t* name, double value)
{
    return vnValueRef(SymExpression(SymScalar(std::wstring(name), SCReal(value))), 0);
}

} // namespace

TEST_F(EquationResultsTest, ExactEquationsKeepTheFigurePlaceAfterAConstraintEdit)
{
    // The lesson's figure: a triangle away from the origin with sides a, b
    // and the angle θ at A fixed and BC measured; D, E the midpoints of BC
    // and CA; H where the perpendicular bisectors of AB and AC meet; the
    // circle about H through A; the line through E and D; an ellipse; the
    // locus of the midpoint of a free point and a point turning on a circle.
    auto A = AddPointStep(1.5, 0.8);
    auto B = AddPointStep(5.5, 0.8);
    auto C = AddPointStep(2.5, 3.8);
    const vnItemRef ab = doc->AddLineSegment(A, B);
    const vnItemRef bc = doc->AddLineSegment(B, C);
    const vnItemRef ca = doc->AddLineSegment(C, A);
    ASSERT_FALSE(doc->AddDistanceConstraint(A, B, Named(L"a", 4)).expired());
    ASSERT_FALSE(doc->AddDistanceConstraint(A, C, Named(L"b", std::sqrt(10.0))).expired());
    int quadrant = 0;
    ASSERT_TRUE(doc->ChooseAngleQuadrant(ab, ca, s_point(2.0, 1.2), quadrant));
    const vnItemRef theta = doc->AddAngleConstraint(quadrant, ab, ca, Named(L"\u03b8", std::atan2(3.0, 1.0)));
    ASSERT_FALSE(theta.expired());
    const vnItemRef side = doc->AddDistanceMeasure(B, C, 0);
    const vnItemRef D = doc->AddPoint(s_point(0, 0), SCReal(0));
    ASSERT_FALSE(doc->AddMidpointConstraint(B, C, D).expired());
    const vnItemRef E = doc->AddPoint(s_point(0, 0), SCReal(0));
    ASSERT_FALSE(doc->AddMidpointConstraint(C, A, E).expired());
    const vnItemRef bisectAB = doc->AddLineInfinite(s_line(SCReal(1), SCReal(0), SCReal(0)), {});
    ASSERT_FALSE(doc->AddPerpendicularBisectorConstraint(A, B, bisectAB).expired());
    const vnItemRef bisectAC = doc->AddLineInfinite(s_line(SCReal(1), SCReal(0), SCReal(0)), {});
    ASSERT_FALSE(doc->AddPerpendicularBisectorConstraint(A, C, bisectAC).expired());
    const vnItemRef H = doc->AddIntersection(bisectAB, bisectAC);
    ASSERT_FALSE(H.expired());
    const vnItemRef circle = doc->AddCircle(H, A);
    const vnItemRef line = doc->AddLineInfinite(line_through_points(Where(E), Where(D), s_line()), {});
    ASSERT_FALSE(doc->AddIncidence(E, line).expired());
    ASSERT_FALSE(doc->AddIncidence(D, line).expired());
    auto F1 = AddPointStep(8, 6);
    auto F2 = AddPointStep(11, 6);
    auto F3 = AddPointStep(9.5, 7.5);
    ASSERT_FALSE(doc->AddEllipse(F1, F2, F3).expired());
    auto L = AddPointStep(-6, 2);
    auto M = AddPointStep(-4, 2);
    const vnItemRef around = doc->AddCircle(L, M);
    auto N = AddPointStep(-6, 4);
    ASSERT_FALSE(doc->AddIncidence(N, around).expired());
    const vnItemRef ln = doc->AddLineSegment(L, N);
    const SymScalar phi(std::wstring(L"\u03c6"), SCReal(M_PI / 2));
    ASSERT_FALSE(doc->AddDirectionConstraint(ln, 1, vnValueRef(SymExpression(phi), 0)).expired());
    auto O = AddPointStep(-3, -1);
    const vnItemRef P = doc->AddPoint(s_point(0, 0), SCReal(0));
    ASSERT_FALSE(doc->AddMidpointConstraint(N, O, P).expired());
    const vnItemRef locus = doc->AddLocus(P, phi, SCReal(0), SCReal(2 * M_PI), true);
    ASSERT_FALSE(locus.expired());
    ASSERT_FALSE(circle.expired() || line.expired());

    struct Curve
    {
        const char* name;
        vnItemRef item;
        std::shared_ptr<vnEquationMeasure> equation;
    };
    std::vector<Curve> curves = {{"circle about H", circle, nullptr},
                                 {"line through E and D", line, nullptr},
                                 {"locus of the midpoint", locus, nullptr}};
    for (Curve& curve : curves) {
        curve.equation = std::dynamic_pointer_cast<vnEquationMeasure>(
            doc->AddEquationMeasure(curve.item, vnEquation::kImplicit, 0).lock());
        ASSERT_TRUE(curve.equation) << curve.name;
    }

    // The points each curve passes through, from the figure's coordinates.
    const auto pointsOn = [&](const Curve& curve) {
        if (curve.item.lock() == circle.lock())
            return std::vector<s_point>{Where(A), Where(B), Where(C)};
        if (curve.item.lock() == line.lock())
            return std::vector<s_point>{Where(D), Where(E)};
        // The midpoints of O and points of the circle about L: P itself and
        // three more round the circle.
        const s_point l = Where(L), o = Where(O), m = Where(M);
        const double r = std::hypot((m.x - l.x).x, (m.y - l.y).x);
        std::vector<s_point> on{Where(P)};
        for (const double t : {0.3, 2.0, 4.1})
            on.emplace_back(((l.x + o.x).x + r * std::cos(t)) / 2, ((l.y + o.y).x + r * std::sin(t)) / 2);
        return on;
    };
    const auto check = [&](const char* stage) {
        doc->ResolveAndUpdate();
        doc->UpdateSymbolicResults(false);
        for (const Curve& curve : curves) {
            const vnResult result = Finished(*curve.equation);
            ASSERT_EQ(result.kind, kResultComplete) << stage << ", " << curve.name;
            const SymExpression value = result.value2.GetExpression(0);
            ASSERT_TRUE(value.IsScalar()) << stage << ", " << curve.name;
            const std::wstring text = Text(result);
            for (const s_point& p : pointsOn(curve))
                EXPECT_NEAR(ResidualAt(value.ToScalar(), p.x.x, p.y.x, Variables(), Engine()), 0, 1e-7)
                    << stage << ", " << curve.name << " at (" << p.x.x << ", " << p.y.x
                    << "): " << std::string(text.begin(), text.end());
        }
    };
    check("as drawn");

    // Right-click BC's distance > Convert to Constraint; the figure cannot
    // keep θ as well: the new constraint stays and θ is relaxed. Then 5 is
    // typed in the new constraint's box.
    ASSERT_TRUE(doc->ConvertMeasurementToConstraint(side));
    if (auto report = doc->TakeConflictReport()) {
        doc->RelaxItem(theta);
        report.reset();
    }
    EXPECT_TRUE(theta.expired());
    vnItemRef converted;
    for (const vnItemPtr& item : Items().DrawOrder())
        if (auto distance = std::dynamic_pointer_cast<vnDistanceConstraint>(item);
            distance && distance->GetAttachedObject(0).Get() != A->GetSCGObject().Get() &&
            distance->GetAttachedObject(1).Get() != A->GetSCGObject().Get())
            converted = item;
    ASSERT_FALSE(converted.expired());
    ASSERT_TRUE(doc->SetItemValue(converted, vnValueRef(SymExpression(SymScalar(5)), 0), true));
    const s_point b = Where(B), c = Where(C);
    ASSERT_NEAR(std::hypot((b.x - c.x).x, (b.y - c.y).x), 5, 1e-9);
    check("after BC became the constraint 5");
}
