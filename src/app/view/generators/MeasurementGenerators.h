#pragma once
// The generators of the calculation commands: each measures the selected
// geometry (an angle, an area or perimeter, a radius, coordinates, a
// direction or slope, a distance or arc length, an equation, vector
// coefficients), symbolically or as a real number.

#include "view/generators/Placement.h"

class vnDrawView::AngleMeasureGenerator : public vnDrawView::AngleGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool UpdatesSymbolicResults() const override { return true; }

    int m_isReal = 0;
};

class vnDrawView::AreaMeasureGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool UpdatesSymbolicResults() const override { return true; }

    int m_isReal = 0;
};

class vnDrawView::PerimeterMeasureGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool UpdatesSymbolicResults() const override { return true; }

    int m_isReal = 0;
};

class vnDrawView::CircleRadiusMeasureGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool UpdatesSymbolicResults() const override { return !m_isReal; }

    int m_isReal = 0;
};

class vnDrawView::CoordinateMeasureGenerator : public vnDrawView::CoordinateGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool UpdatesSymbolicResults() const override { return !m_isReal; }

    int m_isReal = 0;
};

class vnDrawView::DirectionMeasureGenerator : public vnDrawView::DirectionGenerator
{
public:
    DirectionMeasureGenerator();
    vnItemRef Generate(vnDoc& doc) override;
    bool UpdatesSymbolicResults() const override { return !m_isReal; }

    int m_isReal = 0;
};

class vnDrawView::DistanceMeasureGenerator : public vnDrawView::DistanceGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    // An arc length always has its symbolic result brought up to date.
    bool UpdatesSymbolicResults() const override { return !m_isReal || m_isArc; }

    int m_isReal = 0;
    // Set by Generate when the measured item is an arc.
    bool m_isArc = false;
};

class vnDrawView::EquationMeasureGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool UpdatesSymbolicResults() const override { return true; }
    void PlaceResult(vnDrawView& view, const vnItemRef& item) override;

    // 1 implicit equation, 0 parametric.
    int m_isImplicit = 0;
    int m_isReal = 0;
};

class vnDrawView::VectorCoefficientMeasureGenerator : public vnDrawView::CoordinateGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool UpdatesSymbolicResults() const override { return !m_isReal; }

    int m_isReal = 0;
};

// The calculation commands' factory (see ItemGenerator.h).
bool MakeMeasurementGenerator(int kind, int command, const GeneratorUse& use);
