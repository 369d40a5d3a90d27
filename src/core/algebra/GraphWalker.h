#pragma once
// The walker of the curve tracer: samples both coordinates of a Graph at its
// window points, sizes its step by the chord deviation in pixels, and draws
// each accepted window, broken at domain boundaries and poles.

#include "algebra/SCGraphX.h"
#include "algebra/VariableStepWalker.h"
#include "geom/s_region.h"

class Graph;
class GraphDrawTarget;

class GraphWalker : public VariableStepWalker
{
public:
    // d is the detail length (half a pixel for Graph::Draw): pieces stop d
    // short of a break, and breaks are located to 0.3 d.
    GraphWalker(Graph* graph, SCReal start, SCReal end, SCReal step, SCReal d, const GraphDrawTarget& target);

    int Test() override;
    void CopyPoint(int from, int to) override;
    void SetPoint(int index, SCReal t) override;
    void SaveState() override;
    void RestoreState() override;

    // Draws the current window: the piece from point 0 to point 1, or the
    // pieces on either side of a break.
    void DrawStep(GraphDrawTarget& target);

private:
    struct CurvePoint
    {
        SCReal t, x, y;
    };

    // True with the parameter of a break (domain boundary or pole) inside
    // the window.
    bool FindBreak(SCReal& s);
    bool AnalyseWindow(SCFunction& g, SCReal w0, SCReal w1, SCReal w2, SCReal& s);
    void DrawAroundBreak(GraphDrawTarget& target, SCReal s);
    void DrawPiece(GraphDrawTarget& target, CurvePoint a, CurvePoint b);
    CurvePoint PointAt(SCReal t);
    static bool IsFinitePoint(const CurvePoint& p);

    Graph* m_graph;
    SCGraphX m_x;
    SCGraphY m_y;
    bool m_checkX;
    SCReal m_detail;
    SCReal m_analysisTolerance;
    SCReal m_growThreshold;
    SCReal m_refineThreshold;
    s_region m_visibleRegion;
    CurvePoint m_points[3];
    CurvePoint m_savedPoints[3];
};
