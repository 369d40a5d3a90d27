#pragma once
// One result curve of a plot: a document result drawn as y = value(x), with
// x standing for one document variable. The layer keeps a copy of the result
// (its name identifies the curve when the document's results change), the
// variable, the range the curve is fitted to, its vertical extent over that
// range, and the segments of its last drawing, on which picking and tracing
// work. The curve is drawn across the whole visible width; the range only
// bounds fitting.

#include <string>
#include <vector>

#include "algebra/GraphDrawTarget.h"
#include "doc/eval/vnResult.h"
#include "doc/items/vnLineCacheItem.h"
#include "doc/output/vnVisualOutputData.h"
#include "doc/vnVariableContainer.h"
#include "expr/core/SymScalar.h"
#include "plots/mpWindow.h"

// Collects the segments a numeric graph produces over a drawing rectangle;
// a segment with a non-finite end is dropped, which breaks the curve where
// it is undefined.
class vnPlotTarget : public GraphDrawTarget
{
public:
    vnPlotTarget(const wxRect& rect, const wxRealPoint& centre, double scaleX, double scaleY,
                 std::vector<CurveSegment>& segments);

    void AddSegment(const s_point& a, const s_point& b, SCReal ta, SCReal tb) override;
    SCReal Resolution() const override { return SCReal(1 / scaleX); }
    s_region VisibleRegion() const override { return region; }

private:
    double scaleX;
    s_region region;
    std::vector<CurveSegment>& segments; // the caller's list
};

class vnVariablePlot : public mpLayer
{
public:
    vnVariablePlot() = default;
    // The other variables of the result take the values listed.
    vnVariablePlot(const vnVariable& variable, const vnResult& result, double start, double end,
                   const vnVariableValues& values = {});
    vnVariablePlot(const vnVariablePlot& other) = default;
    vnVariablePlot& operator=(const vnVariablePlot& other) = default;

    bool HasBoundingBox() const override { return true; }
    double GetMinX() const override { return start; }
    double GetMaxX() const override { return end; }
    double GetMinY() const override { return minY; }
    double GetMaxY() const override { return maxY; }
    void Plot(wxDC& dc, const wxRect& rect, const wxRealPoint& position, double scaleX, double scaleY,
              unsigned char alpha) override;
    // Draws only into a plot of results; any other window gets nothing.
    void Plot(wxDC& dc, mpWindow& window) override;

    void SetVariable(const vnVariable& newVariable, const vnResult& newResult);
    // Takes the result; a private copy of its value becomes the curve's
    // expression when it is a scalar (else the old expression stays), with
    // every variable of the plotted variable's name bound to one node and the
    // others at the listed values.
    void Rebind(const vnResult& newResult);
    void RebindIfSameName(const vnResult& newResult);
    // The same, with the values the other variables of the result take.
    void RebindIfSameName(const vnResult& newResult, const vnVariableValues& newValues);
    void RenameIfSame(const std::wstring& oldName, const std::wstring& newName);
    // The figure's current values of the result's other variables.
    void ApplyVariableValues(const vnVariableValues& values);
    // The value with the plotted variable at x (NaN where undefined).
    double ValueAt(double x) const;
    // The point of the last drawing nearest to `point`; false when nothing
    // was drawn.
    bool NearestPoint(const s_point& point, s_point& out) const;

    const vnResult& GetResult() const { return result; }
    const SymScalar& GetExpression() const { return expression; }
    const std::vector<CurveSegment>& GetSegments() const { return segments; }

private:
    void Setup(const vnVariable& newVariable, const vnResult& newResult, double newStart, double newEnd,
               const vnVariableValues& newValues);
    // The expression again from the result's scalar and the values.
    void Prepare();
    void DrawLabel(wxDC& dc, const wxRect& rect, const wxRealPoint& position, double scaleX, double scaleY);

    vnResult result;
    vnVariable variable;
    vnVariableValues values;
    SymScalar variableExpression; // the variable node the expression uses
    SymScalar resultExpression;   // the result's own scalar, as it came
    SymScalar expression;         // its copy with the current values
    double start = 0;
    double end = 0;
    double minY = 0;
    double maxY = 0;
    std::vector<CurveSegment> segments;
    std::vector<wxPoint> pixels; // kept between drawings
};
