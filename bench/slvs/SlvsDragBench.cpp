// The drag cases of corvane_bench (bench/core/engine/GeometryEngineDragBench.cpp)
// solved by libslvs, SolveSpace's constraint solver, so that both can be
// timed side by side on one machine. The figures are the same: the same
// points, the same stated lengths and angles, the same dragged point and
// steps. A drag pins the dragged point where it was moved (as SolveSpace's
// own drag does) and solves the whole sketch again. Each case checks in its
// set-up that a drag each way lands the point and leaves every constraint
// holding on the branch drawn, and checks the last state of the timed loop.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <slvs.h>

namespace {

constexpr Slvs_hGroup kFixed = 1;
constexpr Slvs_hGroup kFigure = 2;
// libslvs stops when every equation is met to 1e-8 (its lengths' scale).
constexpr double kTolerance = 1e-7;

// A sketch in the xy plane: points, segments and circles of the figure's
// group, over a fixed workplane.
class SlvsSketch
{
public:
    SlvsSketch()
    {
        const Slvs_hParam ox = AddParam(kFixed, 0), oy = AddParam(kFixed, 0), oz = AddParam(kFixed, 0);
        const Slvs_hEntity origin = AddEntity(Slvs_MakePoint3d(NextEntity(), kFixed, ox, oy, oz));
        double qw = 0, qx = 0, qy = 0, qz = 0;
        Slvs_MakeQuaternion(1, 0, 0, 0, 1, 0, &qw, &qx, &qy, &qz);
        const Slvs_hParam w = AddParam(kFixed, qw), x = AddParam(kFixed, qx), y = AddParam(kFixed, qy),
                          z = AddParam(kFixed, qz);
        normal_ = AddEntity(Slvs_MakeNormal3d(NextEntity(), kFixed, w, x, y, z));
        workplane_ = AddEntity(Slvs_MakeWorkplane(NextEntity(), kFixed, origin, normal_));
    }

    Slvs_hEntity Point(double x, double y)
    {
        const Slvs_hParam u = AddParam(kFigure, x), v = AddParam(kFigure, y);
        return AddEntity(Slvs_MakePoint2d(NextEntity(), kFigure, workplane_, u, v));
    }
    Slvs_hEntity Segment(Slvs_hEntity a, Slvs_hEntity b)
    {
        return AddEntity(Slvs_MakeLineSegment(NextEntity(), kFigure, workplane_, a, b));
    }
    Slvs_hEntity Circle(Slvs_hEntity centre, double radius)
    {
        radius_ = AddParam(kFigure, radius);
        const Slvs_hEntity r = AddEntity(Slvs_MakeDistance(NextEntity(), kFigure, workplane_, radius_));
        return AddEntity(Slvs_MakeCircle(NextEntity(), kFigure, workplane_, centre, normal_, r));
    }
    void Constrain(int type, double value, Slvs_hEntity ptA, Slvs_hEntity ptB, Slvs_hEntity a = 0,
                   Slvs_hEntity b = 0)
    {
        const auto h = static_cast<Slvs_hConstraint>(constraints_.size() + 1);
        constraints_.push_back(Slvs_MakeConstraint(h, kFigure, type, workplane_, value, ptA, ptB, a, b));
    }
    // The point stays where it is moved, and the solver favours its numbers.
    void Drag(Slvs_hEntity point)
    {
        Constrain(SLVS_C_WHERE_DRAGGED, 0, point, 0);
        dragged_[0] = entities_[point - 1].param[0];
        dragged_[1] = entities_[point - 1].param[1];
    }

    void MoveTo(Slvs_hEntity point, double x, double y)
    {
        Param(entities_[point - 1].param[0]) = x;
        Param(entities_[point - 1].param[1]) = y;
    }
    double X(Slvs_hEntity point) const { return Value(entities_[point - 1].param[0]); }
    double Y(Slvs_hEntity point) const { return Value(entities_[point - 1].param[1]); }
    double Radius() const { return Value(radius_); }

    bool Solve()
    {
        failed_.resize(constraints_.size());
        Slvs_System sys;
        std::memset(&sys, 0, sizeof sys);
        sys.param = params_.data();
        sys.params = static_cast<int>(params_.size());
        sys.entity = entities_.data();
        sys.entities = static_cast<int>(entities_.size());
        sys.constraint = constraints_.data();
        sys.constraints = static_cast<int>(constraints_.size());
        std::memcpy(sys.dragged, dragged_, sizeof dragged_);
        sys.calculateFaileds = 0;
        sys.failed = failed_.data();
        sys.faileds = static_cast<int>(failed_.size());
        Slvs_Solve(&sys, kFigure);
        return sys.result == SLVS_RESULT_OKAY;
    }

private:
    Slvs_hParam AddParam(Slvs_hGroup group, double value)
    {
        const auto h = static_cast<Slvs_hParam>(params_.size() + 1);
        params_.push_back(Slvs_MakeParam(h, group, value));
        return h;
    }
    Slvs_hEntity NextEntity() const { return static_cast<Slvs_hEntity>(entities_.size() + 1); }
    Slvs_hEntity AddEntity(const Slvs_Entity& e)
    {
        entities_.push_back(e);
        return e.h;
    }
    double& Param(Slvs_hParam h) { return params_[h - 1].val; }
    double Value(Slvs_hParam h) const { return params_[h - 1].val; }

    std::vector<Slvs_Param> params_;
    std::vector<Slvs_Entity> entities_;
    std::vector<Slvs_Constraint> constraints_;
    std::vector<Slvs_hConstraint> failed_;
    Slvs_hEntity normal_ = 0;
    Slvs_hEntity workplane_ = 0;
    Slvs_hParam radius_ = 0;
    Slvs_hParam dragged_[4] = {};
};

// A figure with its dragged point and a check of what a solve left.
class DraggedFigure
{
public:
    virtual ~DraggedFigure() = default;
    SlvsSketch sketch;
    Slvs_hEntity dragged = 0;

    // Moves the dragged point by (dx, dy) and solves; false when libslvs
    // fails.
    bool DragBy(double dx, double dy)
    {
        target_x = sketch.X(dragged) + dx;
        target_y = sketch.Y(dragged) + dy;
        sketch.MoveTo(dragged, target_x, target_y);
        return sketch.Solve();
    }
    // Empty when the dragged point stands at its target and every
    // constraint holds on the drawn branch; else what is wrong.
    std::string Check() const
    {
        if (std::abs(sketch.X(dragged) - target_x) > 1e-12 || std::abs(sketch.Y(dragged) - target_y) > 1e-12)
            return "the dragged point did not land";
        return CheckConstraints();
    }

protected:
    virtual std::string CheckConstraints() const = 0;
    double target_x = 0;
    double target_y = 0;
};

double Distance(const SlvsSketch& s, Slvs_hEntity a, Slvs_hEntity b)
{
    return std::hypot(s.X(b) - s.X(a), s.Y(b) - s.Y(a));
}

// The chain of bench/core/engine: n points, each link of length 1, the links
// zigzagging from a first link at `tilt` degrees. Without angles every
// other link turns by 20 degrees; with angles each two neighbouring links
// meet at their common point at 20 degrees, as Corvane resolves that chain:
// the links turn by 160 degrees one way and back. The middle point is
// dragged.
class Chain : public DraggedFigure
{
public:
    Chain(int n, bool angles, double tilt) : angles_(angles)
    {
        const double turn = (angles ? 160.0 : 20.0) * M_PI / 180.0;
        const double base = tilt * M_PI / 180.0;
        double x = 0;
        double y = 0;
        for (int i = 0; i < n; ++i) {
            points_.push_back(sketch.Point(x, y));
            const double direction = base + (i % 2) * turn;
            x += std::cos(direction);
            y += std::sin(direction);
        }
        for (int i = 1; i < n; ++i) {
            links_.push_back(sketch.Segment(points_[i - 1], points_[i]));
            sketch.Constrain(SLVS_C_PT_PT_DISTANCE, 1.0, points_[i - 1], points_[i]);
        }
        // The angle between the links' directions is the supplement of the
        // angle at the joint.
        if (angles)
            for (std::size_t i = 1; i < links_.size(); ++i)
                sketch.Constrain(SLVS_C_ANGLE, 160.0, 0, 0, links_[i - 1], links_[i]);
        dragged = points_[static_cast<std::size_t>(n / 2)];
        sketch.Drag(dragged);
        for (std::size_t i = 1; i < points_.size(); ++i)
            drawn_.push_back(Direction(i));
    }

protected:
    std::string CheckConstraints() const override
    {
        const double cos20 = std::cos(20.0 * M_PI / 180.0);
        for (std::size_t i = 1; i < points_.size(); ++i) {
            if (std::abs(Distance(sketch, points_[i - 1], points_[i]) - 1) > kTolerance)
                return "link " + std::to_string(i) + " is not of length 1";
            // The branch: no link turns over from where it was drawn.
            if (std::cos(Direction(i) - drawn_[i - 1]) < cos20)
                return "link " + std::to_string(i) + " turned away from its branch";
        }
        if (angles_)
            for (std::size_t i = 2; i < points_.size(); ++i) {
                const double turn = std::remainder(Direction(i) - Direction(i - 1), 2 * M_PI);
                const double drawnTurn = std::remainder(drawn_[i - 1] - drawn_[i - 2], 2 * M_PI);
                if (std::abs(std::abs(std::cos(turn)) - cos20) > kTolerance ||
                    std::abs(turn - drawnTurn) > 1e-5)
                    return "links " + std::to_string(i - 1) + " and " + std::to_string(i) +
                           " do not meet at 20 degrees as drawn";
            }
        return {};
    }

private:
    double Direction(std::size_t i) const
    {
        return std::atan2(sketch.Y(points_[i]) - sketch.Y(points_[i - 1]),
                          sketch.X(points_[i]) - sketch.X(points_[i - 1]));
    }

    bool angles_;
    std::vector<Slvs_hEntity> points_;
    std::vector<Slvs_hEntity> links_;
    std::vector<double> drawn_;
};

// The triangle of bench/core/engine with the circle inscribed: its centre, a
// point on it, and the radius from the centre to that point as long as the
// centre's distance to each side. The first vertex is dragged.
class TriangleWithIncircle : public DraggedFigure
{
public:
    TriangleWithIncircle(double ax, double ay, double bx, double by, double cx, double cy)
    {
        const double a = std::hypot(cx - bx, cy - by), b = std::hypot(cx - ax, cy - ay),
                     c = std::hypot(bx - ax, by - ay);
        const double s = (a + b + c) / 2;
        const double r = std::sqrt((s - a) * (s - b) * (s - c) / s);
        const double ix = (a * ax + b * bx + c * cx) / (2 * s), iy = (a * ay + b * by + c * cy) / (2 * s);
        for (const auto& [x, y] : {std::pair{ax, ay}, std::pair{bx, by}, std::pair{cx, cy}})
            vertices_.push_back(sketch.Point(x, y));
        // Sides in turn, so that the inside lies on one side of each.
        for (int i = 0; i < 3; ++i)
            sides_.push_back(sketch.Segment(vertices_[static_cast<std::size_t>(i)],
                                            vertices_[static_cast<std::size_t>((i + 1) % 3)]));
        centre_ = sketch.Point(ix, iy);
        through_ = sketch.Point(ix + r, iy);
        const Slvs_hEntity circle = sketch.Circle(centre_, r);
        sketch.Constrain(SLVS_C_PT_ON_CIRCLE, 0, through_, 0, circle);
        radius_ = sketch.Segment(centre_, through_);
        for (const Slvs_hEntity side : sides_)
            sketch.Constrain(SLVS_C_EQ_LEN_PT_LINE_D, 0, centre_, 0, radius_, side);
        dragged = vertices_[0];
        sketch.Drag(dragged);
    }

protected:
    std::string CheckConstraints() const override
    {
        const double r = Distance(sketch, centre_, through_);
        if (std::abs(sketch.Radius() - r) > kTolerance)
            return "the point is not on the circle";
        for (std::size_t i = 0; i < 3; ++i) {
            const Slvs_hEntity p = vertices_[i], q = vertices_[(i + 1) % 3], o = vertices_[(i + 2) % 3];
            const double ux = sketch.X(q) - sketch.X(p), uy = sketch.Y(q) - sketch.Y(p);
            const double length = std::hypot(ux, uy);
            const auto side = [&](Slvs_hEntity point) {
                return (ux * (sketch.Y(point) - sketch.Y(p)) - uy * (sketch.X(point) - sketch.X(p))) / length;
            };
            if (std::abs(std::abs(side(centre_)) - r) > kTolerance)
                return "the circle does not touch side " + std::to_string(i);
            // The branch: the incircle, not a circle outside the triangle.
            if ((side(centre_) > 0) != (side(o) > 0))
                return "the centre left the triangle";
        }
        return {};
    }

private:
    std::vector<Slvs_hEntity> vertices_;
    std::vector<Slvs_hEntity> sides_;
    Slvs_hEntity centre_ = 0;
    Slvs_hEntity through_ = 0;
    Slvs_hEntity radius_ = 0;
};

// Solves the figure where it was drawn, drags it each way once with every
// result checked, then times drags of `step` back and forth.
void TimeDrags(benchmark::State& state, DraggedFigure& figure, double step = 0.01)
{
    if (!figure.sketch.Solve() || !figure.DragBy(step, -step) || !figure.Check().empty() ||
        !figure.DragBy(-step, step)) {
        state.SkipWithError(("libslvs did not solve the figure: " + figure.Check()).c_str());
        return;
    }
    if (const std::string wrong = figure.Check(); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    bool solved = true;
    for (auto _ : state) {
        solved = figure.DragBy(step, -step) && solved;
        step = -step;
    }
    if (const std::string wrong = figure.Check(); !solved || !wrong.empty())
        state.SkipWithError(("a timed drag failed: " + wrong).c_str());
}

} // namespace

static void BM_SlvsDragDistanceChain(benchmark::State& state)
{
    Chain chain(static_cast<int>(state.range(0)), false, 30);
    TimeDrags(state, chain);
}
BENCHMARK(BM_SlvsDragDistanceChain)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_SlvsDragAngleChain(benchmark::State& state)
{
    Chain chain(static_cast<int>(state.range(0)), true, 30);
    TimeDrags(state, chain);
}
BENCHMARK(BM_SlvsDragAngleChain)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

static void BM_SlvsDragTriangleWithIncircle(benchmark::State& state)
{
    TriangleWithIncircle figure(0, 0, 4, 0.5, 1.5, 3);
    TimeDrags(state, figure);
}
BENCHMARK(BM_SlvsDragTriangleWithIncircle)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
