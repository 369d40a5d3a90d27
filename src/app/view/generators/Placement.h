#pragma once
// Where a new measurement, annotation or value constraint first sits: the
// family bases of the generators that share a placement (angles, distances,
// directions and slopes, coordinates), and the placements of equation
// measures and proportional points. A placement that finds nothing does
// nothing; it never undoes the generation.

#include <wx/string.h>

#include "view/generators/ItemGenerator.h"

// Angles: a wide angle gets its label further from the vertex than a narrow
// one.
class vnDrawView::AngleGenerator : public vnDrawView::ItemGenerator
{
public:
    void PlaceResult(vnDrawView& view, const vnItemRef& item) override;
};

// Distances: between two points the label goes to the side where fewer
// segments leave the points; an arc length goes just outside the arc's
// middle.
class vnDrawView::DistanceGenerator : public vnDrawView::ItemGenerator
{
public:
    class ChooseSideVisitor;

    void PlaceResult(vnDrawView& view, const vnItemRef& item) override;

    // The side for a label between two points: -1 left of the direction
    // from the first to the second, +1 right, 0 undecided (no positions, or
    // as many segments on both sides and no window to break the tie).
    static int ChooseSide(vnDrawView& view, const vnItemRef& first, const vnItemRef& second);
};

// Directions and slopes: the label moves to the line's anchor point; the
// undo label follows m_isDirection.
class vnDrawView::DirectionGenerator : public vnDrawView::ItemGenerator
{
public:
    void PlaceResult(vnDrawView& view, const vnItemRef& item) override;
    wxString GetName() const override;

    // 1 direction, 0 slope.
    int m_isDirection = 0;

protected:
    // The untranslated undo labels of the direction and the slope variant.
    DirectionGenerator(const char* directionLabel, const char* slopeLabel)
        : m_directionLabel(directionLabel), m_slopeLabel(slopeLabel)
    {
    }

private:
    const char* m_directionLabel;
    const char* m_slopeLabel;
};

// Coordinates and vector coefficients: the labels attached to the first
// parent are spread around it (points only).
class vnDrawView::CoordinateGenerator : public vnDrawView::ItemGenerator
{
public:
    void PlaceResult(vnDrawView& view, const vnItemRef& item) override;
};

// Puts a function's equation at the function's anchor point, when one is
// known; false for any other equation measure, which takes the default
// placement.
bool PlaceFunctionEquationMeasure(vnDrawView& view, const vnItemRef& item);
// Turns a new proportional point's label 30 degrees around the point.
void PlaceProportionalPoint(vnDrawView& view, const vnItemRef& item);
