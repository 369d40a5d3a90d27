// The columns of a table and the curves of a plot are computed at the
// figure's current values of every variable other than their own, from the
// first fill on and after their formula changes.
#include <cmath>
#include <string>

#include <wx/app.h>
#include <wx/utils.h>

#include "doc/DocTestFixture.h"
#include "doc/items/vnAngle.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "plots/vnPlot.h"
#include "plots/vnTable.h"
#include "plots/vnVariablePlot.h"

namespace {

class PlotTableValuesTest : public DocTestFixture
{
protected:
    static vnValueRef Named(const wchar_t* name, double value)
    {
        return vnValueRef(SymExpression(SymScalar(name, SCReal(value))), 0);
    }
    // The item's result once its evaluation has ended, the document's
    // events handled as the program's loop would.
    static vnResult Finished(const vnItemPtr& item)
    {
        vnResult result = item->GetResult(0);
        for (int i = 0; i < 3000 && result.kind == kResultPending; ++i) {
            wxMilliSleep(10);
            if (wxTheApp)
                wxTheApp->ProcessPendingEvents();
            result = item->GetResult(0);
        }
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
        return result;
    }
    // The angle between the directions from p to q and from q to r, as the
    // figure's points give it.
    static double AngleBetween(const vnItemPtr& p, const vnItemPtr& q, const vnItemPtr& r)
    {
        s_point pp, qp, rp;
        EXPECT_TRUE(p->GetPosition(pp) && q->GetPosition(qp) && r->GetPosition(rp));
        const double ux = qp.x.x - pp.x.x, uy = qp.y.x - pp.y.x;
        const double vx = rp.x.x - qp.x.x, vy = rp.y.x - qp.y.x;
        return std::atan2(std::abs(ux * vy - uy * vx), ux * vx + uy * vy);
    }
};

} // namespace

TEST_F(PlotTableValuesTest, AnAngleColumnAndCurveUseTheFiguresCurrentValues)
{
    // The triangle A(0,0) B(4,0) C(1,3) with AB = a, AC = b and the angle θ
    // at A; the exact angle between AB and BC (π less the angle at B).
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(4, 0);
    auto c = AddPointStep(1, 3);
    const vnItemRef ab = doc->AddLineSegment(a, b);
    const vnItemRef ac = doc->AddLineSegment(a, c);
    const vnItemRef bc = doc->AddLineSegment(b, c);
    ASSERT_FALSE(doc->AddDistanceConstraint(a, b, Named(L"a", 4)).expired());
    ASSERT_FALSE(doc->AddDistanceConstraint(a, c, Named(L"b", std::sqrt(10.0))).expired());
    ASSERT_FALSE(doc->AddAngleConstraint(3, ab, ac, Named(L"\u03b8", std::atan2(3.0, 1.0))).expired());
    const vnItemPtr exact = doc->AddAngleMeasure(3, ab, bc, 0).lock();
    ASSERT_TRUE(exact);
    doc->UpdateItemSymbolicResult(exact, false);
    ASSERT_EQ(Finished(exact).kind, kResultComplete);

    // Other b and θ after the result was computed; B stays acute in every
    // row (a > b cos θ).
    ASSERT_TRUE(doc->SetVariableValue(L"b", 2.5, "Set Variable Value"));
    ASSERT_TRUE(doc->SetVariableValue(L"\u03b8", 1.1, "Set Variable Value"));
    Finished(exact);

    vnVariable variable;
    ASSERT_TRUE(Variables().Find(L"a", variable));
    const vnResult result = exact->GetResult(0);
    auto tableData = std::make_shared<vnTableData>();
    tableData->SetVariable(variable);
    tableData->rowCount = 3;
    tableData->start = 2;
    tableData->end = 4;
    tableData->AddResult(result);
    const auto table =
        std::dynamic_pointer_cast<vnTableBox>(doc->AddTableBox(RealRect(0, 0, 100, 100), tableData).lock());
    auto plotData = std::make_shared<vnPlotData>();
    plotData->SetVariable(variable);
    plotData->start = 2;
    plotData->end = 4;
    plotData->AddResult(result);
    const auto plot = std::dynamic_pointer_cast<vnPlotBox>(
        doc->AddPlotBox(RealRect(0, 0, 100, 100), plotData, 100, 100).lock());
    ASSERT_TRUE(table && plot);

    // Each row against the figure drawn with a at the row's value.
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        std::vector<std::string> cells;
        for (int row = 0; row < 3; ++row)
            cells.push_back(table->GetTable()->GetCellValue(row, 1).ToStdString());
        const auto* curve = dynamic_cast<const vnVariablePlot*>(plot->GetPlot()->GetLayer(2));
        ASSERT_TRUE(curve);
        std::vector<double> curveValues;
        for (int row = 0; row < 3; ++row)
            curveValues.push_back(curve->ValueAt(2 + row));
        const double current = Variables().Get(L"a").value.GetValue().x;
        for (int row = 0; row < 3; ++row) {
            ASSERT_TRUE(doc->SetVariableValue(L"a", 2 + row, "Set Variable Value"));
            const double drawn = AngleBetween(a, b, c);
            EXPECT_NEAR(std::stod(cells[row]), drawn, 1e-5) << "a = " << 2 + row;
            EXPECT_NEAR(curveValues[row], drawn, 1e-9) << "a = " << 2 + row;
        }
        ASSERT_TRUE(doc->SetVariableValue(L"a", current, "Set Variable Value"));
    };
    check("first fill");

    // The result computed again after another b: its new formula reaches
    // the columns and curves at the current values.
    ASSERT_TRUE(doc->SetVariableValue(L"b", 2.2, "Set Variable Value"));
    doc->UpdateSymbolicResults(true);
    Finished(exact);
    check("after the result is computed again");
}
