/*
 * Gives each test a fresh document in which evaluations finish inside the call that starts them,
 * so a test can read final values without waiting. The helpers build items that share one manager,
 * handler and evaluator, and by default place them in the document. SetUp installs the evaluator
 * before the document exists, and TearDown removes it only after the document is gone.
 */
#pragma once
// Expressions in a document of their own: expressions and distance measures
// named as the test asks, an evaluator that completes every evaluation at
// once with the quick-simplified value, and document variables.

#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnExpression.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnVariableContainer.h"
#include "engine/GeometryEngine.h"
#include "expr/core/SymScalar.h"
#include "layout/MUIString.h"

// Grants any name asked for and numbers the others r1, r2 and so on. The limit of a million keeps
// results of ordinary size from being marked too big.
class NamingManager : public vnResultGenerator::Manager
{
public:
    SCName MakeResultName(const SCName& requested, bool) override
    {
        if (!requested.GetText().empty())
            return requested;
        return SCName(L"r" + std::to_wstring(++made));
    }
    bool ReserveName(const SCName&) override { return true; }
    void NoteUsedName(const SCName&) override {}
    int MaxResultWeight() override { return 1000000; }

    int made = 0;
};

class IgnoringHandler : public vnBackgroundEvaluate::Handler
{
public:
    void OnResult(int, int, vnResultValue) override {}
};

// Start returns a complete result instead of a pending one. It works from the radians form alone
// and ignores the substitution options; the counter lets a test see whether an evaluation was
// started at all.
class CompletingEvaluator : public vnBackgroundEvaluate::Evaluator
{
public:
    vnResult Start(const vnValueRef& value, const vnSubstituteOptions&) override
    {
        ++started;
        const SymExpression e = value.GetExpression(0);
        // An empty expression has no object on which to call Simplified, so it is passed on as it
        // is.
        return vnResult(vnValueRef(e.IsEmpty() ? e : e.Get()->Simplified(), 0), kResultComplete);
    }
    int started = 0;
};

class ExpressionFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vnBackgroundEvaluate::SetEvaluator(evaluator);
        doc = std::make_unique<vnDoc>();
    }
    void TearDown() override
    {
        // The document goes first, so its items are destroyed while the evaluator they were used
        // with is still installed.
        doc.reset();
        vnBackgroundEvaluate::SetEvaluator(nullptr);
    }

    GeometryEngine* Engine() { return doc->GetGeometryEngine(); }

    // An expression of the formula under the name (a generated one when
    // empty), added to the document unless `add` is false.
    std::shared_ptr<vnExpression> Expression(const std::wstring& formula, const std::wstring& name = L"",
                                             int valueType = 0, const SymExpression* stored = nullptr,
                                             bool add = true)
    {
        vnResultSettings settings;
        settings.name = SCName(name);
        auto item = std::make_shared<vnExpression>(0, 0, MUIString::CreateFromText(formula), manager, handler,
                                                   settings, valueType, stored, false);
        // An item that is not added is still returned, and the caller then holds the only
        // reference made here.
        if (add)
            doc->GetItemSet()->Add(item);
        return item;
    }

    // A real distance measure named `name` between (0, 0) and (3, 4).
    std::shared_ptr<vnDistanceMeasure> RealDistance(const std::wstring& name)
    {
        // The coordinate differences 3 and 4 give a distance of exactly 5. The points enter the
        // document before the measure that is built on them.
        auto p = std::make_shared<vnPoint>(Engine()->AddPoint(SymScalar(SCReal(0)), SymScalar(SCReal(0))));
        auto q = std::make_shared<vnPoint>(Engine()->AddPoint(SymScalar(SCReal(3)), SymScalar(SCReal(4))));
        doc->GetItemSet()->Add(p);
        doc->GetItemSet()->Add(q);
        vnResultSettings settings;
        settings.name = SCName(name);
        auto measure = std::make_shared<vnDistanceMeasure>(manager, handler, settings, p, q, 1, nullptr);
        doc->GetItemSet()->Add(measure);
        return measure;
    }

    void Variable(const std::wstring& name, double value)
    {
        // The scalar carries the name as well as the number, so the variable keeps its symbol and
        // can still be computed with.
        doc->GetVariableContainer()->Set(vnVariable(SCName(name), SymScalar(name, SCReal(value)), false));
    }

    bool Update(vnExpression& e) { return e.Update(doc.get(), Engine()); }

    // The numeric value of a scalar value; NaN without one.
    static double Number(const vnValueRef& value)
    {
        const SymExpression e = value.GetExpression(0);
        // Empty and vector values also give NaN. As NaN equals nothing, comparing it with an
        // expected number fails instead of passing by chance.
        return e.IsScalar() ? e.ToScalar().GetValue().x : std::nan("");
    }
    static std::wstring Text(const vnValueRef& value) { return value.GetExpression(0).GetText(15); }

    std::shared_ptr<CompletingEvaluator> evaluator = std::make_shared<CompletingEvaluator>();
    std::shared_ptr<NamingManager> manager = std::make_shared<NamingManager>();
    std::shared_ptr<IgnoringHandler> handler = std::make_shared<IgnoringHandler>();
    // Declared last, so it would be destroyed before the manager, the handler and the evaluator
    // even without the reset in TearDown.
    std::unique_ptr<vnDoc> doc;
};
