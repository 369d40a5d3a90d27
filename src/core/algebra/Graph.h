#pragma once
// A curve to be traced: a function graph y = f(x) (SimpleGraph) or a
// parametric curve (x(t), y(t)) (ParametricGraph). Draw walks the parameter
// with a GraphWalker whose step follows the curve's deviation from its chords
// in pixels, and emits pieces broken wherever the curve leaves its domain or
// jumps to infinity. Curve items, polygon approximations and plots own graphs
// and supply the GraphDrawTarget.

#include <cstdint>
#include <memory>

#include "expr/numbers/SCReal.h"
#include "expr/numbers/SCRealRange.h"

class GraphDrawTarget;
class SCFunction;

class Graph
{
public:
    Graph();
    virtual ~Graph() = default;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    virtual SCReal X(SCReal t);
    virtual SCReal Y(SCReal t);
    virtual SCRealRange YRange() const;
    virtual SCRealRange XRange() const;
    // The x range unless overridden.
    virtual SCRealRange ParameterRange() const;
    virtual bool IsFunctionGraph() const;
    virtual void GetExtents(SCRealRange& xExtent, SCRealRange& yExtent);
    virtual void PadExtent(SCRealRange& range);
    // Scales the range by 1.3 about its centre.
    virtual void WidenRange(SCRealRange& range);
    virtual void SetParameterRange(const SCRealRange& range);
    virtual void Draw(GraphDrawTarget& target);
    virtual void FitAndDraw(GraphDrawTarget& target);
    virtual std::unique_ptr<Graph> Clone() const = 0;

    // x range := the x extent of the target's visible region, y range := its
    // y extent.
    void FitToView(const GraphDrawTarget& target);

    void SetXRange(const SCRealRange& range) { m_xRange = range; }
    void SetYRange(const SCRealRange& range) { m_yRange = range; }
    std::uint16_t Options() const { return m_options; }
    // The initial step and the resolution of the last draw.
    SCReal DrawStep() const { return m_step; }
    SCReal DrawResolution() const { return m_resolution; }

    // Option bits; nothing in the tracer reads them.
    static constexpr std::uint16_t kOptionDefault = 0x0001;
    static constexpr std::uint16_t kOptionParametric = 0x0010;

protected:
    // Copies ranges, options, step and resolution (for clones).
    void CopySettings(const Graph& other);

    SCRealRange m_xRange;
    SCRealRange m_yRange;
    std::uint16_t m_options;
    SCReal m_step;
    SCReal m_resolution;
};

class SimpleGraph : public Graph
{
public:
    explicit SimpleGraph(std::unique_ptr<SCFunction> function);
    ~SimpleGraph() override;

    SCReal X(SCReal t) override;
    SCReal Y(SCReal t) override;
    // x extent: the x range; y extent: the sampled range of the function
    // over it, cut to [-100000, 100000].
    void GetExtents(SCRealRange& xExtent, SCRealRange& yExtent) override;
    void PadExtent(SCRealRange& range) override;
    std::unique_ptr<Graph> Clone() const override;

    SCFunction& Function() const { return *m_function; }

private:
    std::unique_ptr<SCFunction> m_function;
};

class ParametricGraph : public Graph
{
public:
    ParametricGraph(std::unique_ptr<SCFunction> xFunction, std::unique_ptr<SCFunction> yFunction,
                    SCReal tStart, SCReal tEnd);
    ~ParametricGraph() override;

    SCReal X(SCReal t) override;
    SCReal Y(SCReal t) override;
    SCRealRange ParameterRange() const override;
    bool IsFunctionGraph() const override;
    // Both extents sampled over the parameter range, cut to
    // [-100000, 100000].
    void GetExtents(SCRealRange& xExtent, SCRealRange& yExtent) override;
    void SetParameterRange(const SCRealRange& range) override;
    // Same functions (cloned) and parameter range; other settings default.
    std::unique_ptr<Graph> Clone() const override;

private:
    std::unique_ptr<SCFunction> m_xFunction;
    std::unique_ptr<SCFunction> m_yFunction;
    SCRealRange m_parameterRange;
};
