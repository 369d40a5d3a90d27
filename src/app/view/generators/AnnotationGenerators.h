#pragma once
// The annotation generators: each attaches a label to the selection that
// names one of its values (an angle, a distance, a radius, coordinates, a
// direction or slope, vector coefficients) or marks a relation (congruence
// ticks, parallel marks, a right-angle mark), without constraining anything.
// A value label shows a fresh parameter's name and opens for editing at once.

#include <wx/string.h>

#include "doc/items/vnItem.h"
#include "view/generators/ConstraintGenerators.h"
#include "view/generators/ItemGenerator.h"
#include "view/generators/Placement.h"

class vnDoc;

class vnDrawView::AngleAnnotationGenerator : public vnDrawView::AngleGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool EditsResult() const override { return true; }
};

class vnDrawView::CircleRadiusAnnotationGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool EditsResult() const override { return true; }
};

// Congruence ticks on one segment or vector.
class vnDrawView::CongruenceAnnotationGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

class vnDrawView::CoordinateAnnotationGenerator : public vnDrawView::CoordinateConstraintGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// A direction (m_isDirection set) or a slope label of one line.
class vnDrawView::DirectionAnnotationGenerator : public vnDrawView::DirectionGenerator
{
public:
    DirectionAnnotationGenerator();

    vnItemRef Generate(vnDoc& doc) override;
    bool EditsResult() const override { return true; }
};

// A distance between two items, or the length of one arc.
class vnDrawView::DistanceAnnotationGenerator : public vnDrawView::DistanceGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool EditsResult() const override { return true; }
};

// Parallel marks on one segment or vector.
class vnDrawView::ParallelAnnotationGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// A right-angle mark between two lines.
class vnDrawView::PerpendicularAnnotationGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

class vnDrawView::VectorCoefficientAnnotationGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool EditsResult() const override { return true; }
};

// Builds the annotation generator of a CREATE_..._ANNOTATION command with its
// flags and hands it to `use`; false (nothing built) for any other command.
// The perpendicular annotation has no kind of its own and is told by its
// command.
bool MakeAnnotationGenerator(int kind, int command, const GeneratorUse& use);
