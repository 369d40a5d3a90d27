/*
 * Holds the view ranges of a curve and drives its tracing. Draw takes the resolution from the
 * target, derives a starting step from the parameter range, and lets a GraphWalker sample the
 * curve through the virtual X and Y while it emits pieces to the target. SimpleGraph uses x itself
 * as the parameter, so its x range decides what is traced; ParametricGraph evaluates two functions
 * over a parameter range of its own.
 */
#include "algebra/Graph.h"

#include "algebra/GraphDrawTarget.h"
#include "algebra/GraphWalker.h"
#include "algebra/SCFunction.h"

namespace {
constexpr double kDefaultHalfRange = 10.0;
constexpr double kDefaultStep = 0.001;
// Windows across the parameter range at the start of a draw.
constexpr int kInitialWindowCount = 200;
constexpr double kWidenFactor = 1.3;
// Sampled extents are cut to this magnitude so that poles do not blow up a
// view fitted to them.
constexpr double kExtentLimit = 100000.0;

// A sampled range of -3 to 10000000 becomes -3 to 100000; a range already inside the limit is
// unchanged.
SCRealRange LimitExtent(const SCRealRange& range)
{
    return range.Intersect(SCRealRange(-kExtentLimit, kExtentLimit));
}

bool IsUsableRange(const SCRealRange& range)
{
    return range.min.IsFinite() && range.max.IsFinite();
}
} // namespace

Graph::Graph()
    : m_xRange(-kDefaultHalfRange, kDefaultHalfRange), m_yRange(-kDefaultHalfRange, kDefaultHalfRange),
      m_options(kOptionDefault), m_step(kDefaultStep), m_resolution(0)
{
}

void Graph::CopySettings(const Graph& other)
{
    m_xRange = other.m_xRange;
    m_yRange = other.m_yRange;
    m_options = other.m_options;
    m_step = other.m_step;
    m_resolution = other.m_resolution;
}

SCReal Graph::X(SCReal t)
{
    return t;
}

SCReal Graph::Y(SCReal t)
{
    return t;
}

SCRealRange Graph::YRange() const
{
    return m_yRange;
}

SCRealRange Graph::XRange() const
{
    return m_xRange;
}

SCRealRange Graph::ParameterRange() const
{
    return XRange();
}

bool Graph::IsFunctionGraph() const
{
    return true;
}

void Graph::GetExtents(SCRealRange& xExtent, SCRealRange& yExtent)
{
    xExtent = m_xRange;
    yExtent = m_yRange;
}

void Graph::PadExtent(SCRealRange& range)
{
    WidenRange(range);
}

void Graph::WidenRange(SCRealRange& range)
{
    // The half width is 0.65 of the full width: -10 to 10 has centre 0 and half width 13, which
    // gives -13 to 13.
    const SCReal centre = (range.min + range.max) * SCReal(0.5);
    const SCReal halfWidth = (range.max - range.min) * SCReal(0.5 * kWidenFactor);
    range = SCRealRange(centre - halfWidth, centre + halfWidth);
}

void Graph::SetParameterRange(const SCRealRange& range)
{
    m_xRange = range;
}

void Graph::FitToView(const GraphDrawTarget& target)
{
    // For a function graph the new x range is also the parameter range, so the next draw spans the
    // view. A parametric curve keeps its parameter range and is only clipped to the view.
    const s_region region = target.VisibleRegion();
    m_xRange = region.GetXRange();
    m_yRange = region.GetYRange();
}

void Graph::Draw(GraphDrawTarget& target)
{
    m_resolution = target.Resolution();
    const SCRealRange range = ParameterRange();
    // A range of -10 to 10 starts with a step of 0.1. Step and resolution are stored before the
    // check below, so they change even when nothing is drawn.
    m_step = (range.max - range.min) * SCReal(kInitialWindowCount).Reciprocal();
    // The walk could never finish with a step that does not move forward or
    // a minimum step of zero.
    if (!m_resolution.IsFinite() || !(m_resolution.x > 0) || !IsUsableRange(range))
        return;
    // Half a pixel is the detail length, the gap the walker leaves on either side of a break.
    GraphWalker walker(this, range.min, range.max, m_step, m_resolution * SCReal(0.5), target);
    // A function graph is refined down to one pixel of x.
    if (IsFunctionGraph())
        walker.SetMinimumStep(m_resolution);
    // DrawStep must follow each successful Walk, because it draws the current window and may set
    // how the walker advances to the next one.
    while (walker.Walk() == 1)
        walker.DrawStep(target);
}

void Graph::FitAndDraw(GraphDrawTarget& target)
{
    FitToView(target);
    Draw(target);
}

SimpleGraph::SimpleGraph(std::unique_ptr<SCFunction> function) : m_function(std::move(function)) {}

SimpleGraph::~SimpleGraph() = default;

SCReal SimpleGraph::X(SCReal t)
{
    return t;
}

SCReal SimpleGraph::Y(SCReal t)
{
    return m_function->Evaluate(t);
}

void SimpleGraph::GetExtents(SCRealRange& xExtent, SCRealRange& yExtent)
{
    xExtent = m_xRange;
    yExtent = LimitExtent(m_function->SampledRange(m_xRange, SCReal(0)));
}

// Overrides the widening of the base class, so the extents of a function graph stay as they were
// passed in.
void SimpleGraph::PadExtent(SCRealRange&) {}

std::unique_ptr<Graph> SimpleGraph::Clone() const
{
    // The function is cloned too, since each graph owns its function alone.
    auto copy = std::make_unique<SimpleGraph>(m_function->Clone());
    copy->CopySettings(*this);
    return copy;
}

ParametricGraph::ParametricGraph(std::unique_ptr<SCFunction> xFunction, std::unique_ptr<SCFunction> yFunction,
                                 SCReal tStart, SCReal tEnd)
    : m_xFunction(std::move(xFunction)), m_yFunction(std::move(yFunction)), m_parameterRange(tStart, tEnd)
{
    // Set in the body because m_options is a base class member, which this initializer list cannot
    // name.
    m_options |= kOptionParametric;
}

ParametricGraph::~ParametricGraph() = default;

SCReal ParametricGraph::X(SCReal t)
{
    return m_xFunction->Evaluate(t);
}

SCReal ParametricGraph::Y(SCReal t)
{
    return m_yFunction->Evaluate(t);
}

SCRealRange ParametricGraph::ParameterRange() const
{
    return m_parameterRange;
}

bool ParametricGraph::IsFunctionGraph() const
{
    return false;
}

void ParametricGraph::GetExtents(SCRealRange& xExtent, SCRealRange& yExtent)
{
    xExtent = LimitExtent(m_xFunction->SampledRange(m_parameterRange, SCReal(0)));
    yExtent = LimitExtent(m_yFunction->SampledRange(m_parameterRange, SCReal(0)));
}

void ParametricGraph::SetParameterRange(const SCRealRange& range)
{
    // Leaves m_xRange alone, unlike the base version: here the x range describes the view and not
    // what is traced.
    m_parameterRange = range;
}

std::unique_ptr<Graph> ParametricGraph::Clone() const
{
    return std::make_unique<ParametricGraph>(m_xFunction->Clone(), m_yFunction->Clone(), m_parameterRange.min,
                                             m_parameterRange.max);
}
