#pragma once
// The harness of the document tests whose exact results take the program's
// own background evaluation: the program's cancel hook, through which the
// evaluation's limits act, is in place for each test; a result is waited for
// the way the program's loop would; an implicit equation is read at a point.
// Fixture is the document fixture the tests build their figures with.

#include <cmath>

#include <wx/app.h>
#include <wx/utils.h>

#include "algebra/GetNamedVariableFunctional.h"
#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/items/vnEquation.h"
#include "expr/base/AlgebraCancel.h"
#include "expr/core/RValue.h"
#include "expr/names/SymScalarLookupMap.h"
#include "expr/names/VariableConsolidationFunctional.h"

template <class Fixture> class BackgroundResultsFixture : public Fixture
{
protected:
    // The hook and the limits go again after each test, once its workers are
    // gone.
    void SetUp() override
    {
        Fixture::SetUp();
        AlgebraCancel::SetCurrent(RefCountPtr<AlgebraCancel>(new vnBackgroundEvaluateCancel));
    }
    void TearDown() override
    {
        Fixture::TearDown();
        AlgebraCancel::ClearCurrent();
        vnBackgroundEvaluate::SetLimits(vnBackgroundEvaluate::Limits());
    }

    // The result once the evaluation has ended, the document's events
    // handled as the program's loop would (bounded far above any figure of
    // these tests).
    static vnResult Finished(const vnEquationMeasure& item)
    {
        vnResult result = item.GetCurrentResult();
        for (int i = 0; i < 3000 && result.kind == kResultPending; ++i) {
            wxMilliSleep(10);
            if (wxTheApp)
                wxTheApp->ProcessPendingEvents();
            result = item.GetCurrentResult();
        }
        return result;
    }

    // The implicit equation's left side minus its right side (or the formula
    // itself) at (x, y), its other variables at the values they were
    // computed with.
    static double At(const SymExpression& equation, double x, double y)
    {
        if (!equation.IsScalar())
            return NAN;
        SymScalar f = equation.ToScalar();
        if (const RValue* node = f.GetNode(); node != nullptr && node->Kind() == RValue::kEqual)
            f = node->GetFirstOperand() - node->GetSecondOperand();
        f.DeepCopy();
        SymScalarLookupMap nodes;
        VariableConsolidationFunctional consolidate(nodes);
        consolidate.Apply(f);
        SymScalar variable;
        if (FindVariableNamed(f, L"X", variable))
            variable.SetValue(SCReal(x));
        if (FindVariableNamed(f, L"Y", variable))
            variable.SetValue(SCReal(y));
        f.Reevaluate();
        return f.GetValue().x;
    }
};
