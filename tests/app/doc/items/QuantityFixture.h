#pragma once
// Quantity items over a small resolved figure: items of points, lines,
// segments, vectors and circles on engine objects, a result-name manager, and
// an evaluator that keeps every evaluation pending until the test posts its
// later results.

#include <memory>
#include <string>
#include <vector>

#include "AttachedFixture.h"
#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/eval/vnResultGenerator.h"
#include "expr/core/SymScalar.h"
#include "geom/SymVector.h"
#include "layout/MUIString.h"

class CountingNameManager : public vnResultGenerator::Manager
{
public:
    SCName MakeResultName(const SCName& requested, bool) override
    {
        if (!requested.GetText().empty())
            return requested;
        return SCName(L"m" + std::to_wstring(++made));
    }
    bool ReserveName(const SCName&) override { return true; }
    void NoteUsedName(const SCName& name) override { released.push_back(name.GetText()); }
    int MaxResultWeight() override { return 1000000; }

    int made = 0;
    std::vector<std::wstring> released;
};

class CountingHandler : public vnBackgroundEvaluate::Handler
{
public:
    void OnResult(int, int, vnResultValue) override { ++results; }
    int results = 0;
};

class QuantityFixture : public AttachedFixture
{
protected:
    void SetUp() override { vnBackgroundEvaluate::SetEvaluator(pending); }
    void TearDown() override { vnBackgroundEvaluate::SetEvaluator(nullptr); }

    std::shared_ptr<vnLineSegment> SegmentItem(const SCGObject& a, const SCGObject& b)
    {
        return std::make_shared<vnLineSegment>(Segment(a, b));
    }
    std::shared_ptr<vnVector> VectorItem(const SCGObject& a, const SCGObject& b)
    {
        return std::make_shared<vnVector>(Vector(a, b));
    }
    // The line a x + b y + c = 0; its direction is (b, -a).
    std::shared_ptr<vnLineInfinite> LineItem(double a, double b, double c)
    {
        return std::make_shared<vnLineInfinite>(Line(a, b, c));
    }
    std::shared_ptr<vnCircle> CircleItem(const SCGObject& centre, const SCGObject& through)
    {
        return std::make_shared<vnCircle>(Circle(centre, through));
    }

    // A measure of class M on the fixture's manager and handler, default
    // settings; the arguments follow the settings.
    template <class M, class... Args> std::shared_ptr<M> Measure(Args&&... args)
    {
        return std::make_shared<M>(manager, handler, vnResultSettings(), std::forward<Args>(args)...);
    }

    // Posts a later result of the measure's running evaluation.
    static void Post(vnItemSymbolicResult& measure, int kind)
    {
        vnBackgroundEvaluate& evaluate = measure.GetGenerator().GetEvaluate();
        evaluate.Deliver(vnResult(evaluate.GetValue(), kind));
    }

    static vnValueRef Value(double x) { return vnValueRef(SymExpression(SymScalar(SCReal(x))), 0); }
    // A typed value: a variable of the name whose value is x.
    static vnValueRef Typed(const std::wstring& name, double x)
    {
        return vnValueRef(SymExpression(SymScalar(name, SCReal(x))), 0);
    }
    // The numeric value of a scalar value; NaN without one.
    static double Number(const vnValueRef& value)
    {
        const SymExpression e = value.GetExpression(0);
        if (!e.IsScalar())
            return std::nan("");
        const SCReal x = e.ToScalar().GetValue();
        return x.IsFinite() ? x.x : std::nan("");
    }
    // The components of a vector or point value.
    static void ExpectPair(const vnValueRef& value, double x, double y)
    {
        const SymExpression e = value.GetExpression(0);
        ASSERT_TRUE(e.IsVector());
        const SymVector v = e.Get()->ToVector();
        EXPECT_NEAR(v.Component(0).GetValue().x, x, 1e-9);
        EXPECT_NEAR(v.Component(1).GetValue().x, y, 1e-9);
    }

    std::shared_ptr<vnPendingEvaluator> pending = std::make_shared<vnPendingEvaluator>();
    std::shared_ptr<CountingNameManager> manager = std::make_shared<CountingNameManager>();
    std::shared_ptr<CountingHandler> handler = std::make_shared<CountingHandler>();
};
