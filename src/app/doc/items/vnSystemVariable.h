#pragma once
// System variables: transient marks showing which quantity of the figure a
// free parameter of the symbolic construction stands for (a distance, a
// direction, a radius, a point's coordinates or a point's place on a curve).
// The selection mode's handler builds them from the engine's report of the
// parameters that occur in the selected results, skips those the document
// already measures, and draws them while results show their system
// variables. They never enter the document.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPointProportional.h"
#include "engine/symbolic/AddedVariableNotifier.h"

class vnSystemVariableDistance : public vnDistance
{
public:
    vnSystemVariableDistance(const vnItemRef& a, const vnItemRef& b, const SymScalar& parameter);

    void Accept(vnItemVisitor&, const vnItemRef&) override {}
    int GetDisplayKind() const override { return 24; }
    // The parameter as a complete result; nothing is ever evaluated.
    vnResult GetCurrentResult() const override;

private:
    SymScalar parameterValue;
};

class vnSystemVariableCircleRadius : public vnCircleRadius
{
public:
    vnSystemVariableCircleRadius(const vnItemRef& circle, const SymScalar& parameter);

    void Accept(vnItemVisitor&, const vnItemRef&) override {}
    int GetDisplayKind() const override { return 24; }
    vnResult GetCurrentResult() const override;

private:
    SymScalar parameterValue;
};

// The line of a direction parameter: a segment between the two points that
// is in no constraint graph.
class vnSystemVariableLine : public vnLineSegment
{
public:
    explicit vnSystemVariableLine(const SCGObject& segment) : vnLineSegment(segment) {}

    int GetDisplayKind() const override { return 24; }
};

class vnSystemVariableDirection : public vnDirection
{
public:
    vnSystemVariableDirection(const vnItemRef& line, const SymScalar& parameter);

    void Accept(vnItemVisitor&, const vnItemRef&) override {}
    int GetDisplayKind() const override { return 24; }
    vnResult GetCurrentResult() const override;
    void SetOwnSelected(bool) override {}
    bool GetOwnSelected() const override { return false; }

private:
    SymScalar parameterValue;
};

class vnSystemVariableCoordinate : public vnCoordinate
{
public:
    vnSystemVariableCoordinate(const vnItemRef& point, const SymVector& coordinates);

    void Accept(vnItemVisitor&, const vnItemRef&) override {}
    int GetDisplayKind() const override { return 24; }
    vnResult GetCurrentResult() const override;

private:
    SymVector coordinates;
};

// A point's place on a curve; its value handle holds the parameter.
class vnSystemVariablePointProportional : public vnPointProportional
{
public:
    using vnPointProportional::vnPointProportional;

    int GetDisplayKind() const override { return 24; }
};

// Whether the document already measures a quantity. Each sets `found` and
// never clears it; expired references skip the comparison.
class FindEquivalentDistanceMeasureVisitor : public vnItemVisitor
{
public:
    FindEquivalentDistanceMeasureVisitor(const vnItemRef& a, const vnItemRef& b) : a(a), b(b) {}
    // The same two points, in either order.
    void VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef& self) override;
    // A circle whose centre and defining point are the two points.
    void VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item, const vnItemRef& self) override;

    bool found = false;
    vnItemRef a;
    vnItemRef b;
};

class FindEquivalentRadiusMeasureVisitor : public vnItemVisitor
{
public:
    explicit FindEquivalentRadiusMeasureVisitor(const vnItemRef& circle) : circle(circle) {}
    void VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item, const vnItemRef& self) override;

    bool found = false;
    vnItemRef circle;
};

class FindEquivalentCoordinateMeasureVisitor : public vnItemVisitor
{
public:
    explicit FindEquivalentCoordinateMeasureVisitor(const vnItemRef& point) : point(point) {}
    void VisitCoordinateMeasure(vnCoordinateMeasure& item, const vnItemRef& self) override;

    bool found = false;
    vnItemRef point;
};

class FindEquivalentDirectionMeasureVisitor : public vnItemVisitor
{
public:
    explicit FindEquivalentDirectionMeasureVisitor(const vnItemRef& line) : line(line) {}
    // Lines with the same x and y coefficients.
    void VisitDirectionMeasure(vnDirectionMeasure& item, const vnItemRef& self) override;

    bool found = false;
    vnItemRef line;
};

class vnSystemVariableHandler : public AddedVariableInExpressionNotifier
{
public:
    // The items of the document the selection mode's view shows.
    class Figure
    {
    public:
        virtual ~Figure() = default;
        // Visits every item in priority order.
        virtual void Accept(vnItemVisitor& visitor) = 0;
    };

    // Draws the marks of the system variables (the item images).
    class Painter
    {
    public:
        virtual ~Painter() = default;
        virtual void DrawCoordinate(const vnCoordinate& item) = 0;
        virtual void DrawDistance(const vnDistance& item) = 0;
        virtual void DrawCircleRadius(const vnCircleRadius& item) = 0;
        virtual void DrawPointProportional(const vnPointProportional& item) = 0;
        virtual void DrawDirection(const vnDirection& item) = 0;
        virtual void DrawLineSegment(const vnLineSegment& item) = 0;
    };

    // Without a figure the reports record nothing.
    void SetFigure(Figure* newFigure) { figure = newFigure; }

    // Releases every system variable, parent item and variable of interest.
    void Clear() override;
    void OnDistance(gobject_ptr a, gobject_ptr b, SymScalar value) override;
    // Points only.
    void OnDirectionBetweenPoints(gobject_ptr a, gobject_ptr b, SymScalar value) override;
    void OnRadius(gobject_ptr circle, SymScalar value) override;
    void OnCoordinates(gobject_ptr point, SymVector value) override;
    // The point is whichever of the two objects is one.
    void OnAnimation(gobject_ptr object, gobject_ptr curve, SymScalar value) override;

    // Nothing while results do not show their system variables; true when
    // anything was drawn.
    bool Draw(Painter& painter) const;

    // The items under a key ("distance", "angle", "radius", "coordinate",
    // "point_proportional", "parents"); empty for a key not held.
    const std::vector<vnItemPtr>& GetItems(const std::wstring& key) const;
    bool IsEmpty() const { return items.empty(); }

private:
    void Record(const std::wstring& key, vnItemPtr item) { items[key].push_back(std::move(item)); }

    std::map<std::wstring, std::vector<vnItemPtr>> items;
    Figure* figure = nullptr;
};
