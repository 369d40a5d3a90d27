#pragma once
// The constraint generators: each turns the selection into a constraint that
// the geometry engine keeps true. Those that carry a value make it from a
// fresh parameter (the first free name of one of the engine's name pools, of
// value 0) and ask the runner to open that value for editing at once, so the
// user types the wanted value straight after the command. The fresh-value
// helpers here serve the annotation generators too.

#include <wx/string.h>

#include "doc/items/vnItem.h"
#include "draw/vnValueRef.h"
#include "layout/MUIObjectRef.h"
#include "view/generators/ItemGenerator.h"
#include "view/generators/Placement.h"

class vnDoc;

// The engine's parameter-name pools that new values take their names from.
enum vnParameterPool : unsigned {
    kDistanceParameterPool = 0,    // "abcdefgh"
    kAngleParameterPool = 1,       // Greek letters: angles and directions
    kRadiusParameterPool = 2,      // "rstuv"
    kSlopeParameterPool = 3,       // "m" with subscripts
    kCoordinateParameterPool = 4,  // pairs of "xy"
    kCoefficientParameterPool = 5, // pairs of "uv"
    kProportionParameterPool = 9,  // "ts"
};

// A fresh scalar value: the first free name of the pool (searched from the
// pool's start) as a variable of value 0, in the current angle mode. Empty
// when the document has no engine.
vnValueRef NewParameterValue(vnDoc& doc, unsigned pool);
// A fresh pair value of pool 4 (as a point) or 5 (as a vector).
vnValueRef NewParameterPairValue(vnDoc& doc, unsigned pool);
// What an annotation shows of a value: the layout of its expression read in
// radians; empty when the value holds none.
MUIObjectRef MakeAnnotationDisplay(const vnValueRef& value);
// The quadrant (0..3) of the two lines for a new angle item: the free one
// nearest to the model origin, 3 when all are taken.
int ChooseNewAngleQuadrant(vnDoc& doc, const vnItemRef& first, const vnItemRef& second);

class vnDrawView::AngleConstraintGenerator : public vnDrawView::AngleGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool EditsResult() const override { return true; }
};

class vnDrawView::CircleRadiusConstraintGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool EditsResult() const override { return true; }
};

// Two segments (or three) made congruent.
class vnDrawView::CongruenceConstraintGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

class vnDrawView::CoordinateConstraintGenerator : public vnDrawView::CoordinateGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool EditsResult() const override { return true; }
};

// A direction (m_isDirection set) or a slope of one line.
class vnDrawView::DirectionConstraintGenerator : public vnDrawView::DirectionGenerator
{
public:
    DirectionConstraintGenerator();

    vnItemRef Generate(vnDoc& doc) override;
    bool EditsResult() const override { return true; }
};

class vnDrawView::DistanceConstraintGenerator : public vnDrawView::DistanceGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool EditsResult() const override { return true; }
};

// The implicit (m_isImplicit set) or parametric equation of a conic, line or
// circle.
class vnDrawView::EquationConstraintGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool EditsResult() const override { return true; }

    int m_isImplicit = 0;
};

// The equation that defines a function item just made, built by the function
// command rather than from the selection.
class vnDrawView::FunctionEquationConstraintGenerator : public vnDrawView::ItemGenerator
{
public:
    explicit FunctionEquationConstraintGenerator(const vnItemRef& function) : m_function(function) {}

    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool UpdatesSymbolicResults() const override { return true; }

    vnItemRef m_function;
};

class vnDrawView::IncidenceConstraintGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// Two lines (or three) made parallel.
class vnDrawView::ParallelConstraintGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

class vnDrawView::PerpendicularConstraintGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

// A point tied to a line or curve by a proportion parameter.
class vnDrawView::PointProportionalGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    void PlaceResult(vnDrawView& view, const vnItemRef& item) override;
    bool EditsResult() const override { return true; }
};

class vnDrawView::TangencyConstraintGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

class vnDrawView::VectorCoefficientConstraintGenerator : public vnDrawView::ItemGenerator
{
public:
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool EditsResult() const override { return true; }
};

// Builds the constraint generator of a CONSTRAIN_ command with its flags and
// hands it to `use`; false (nothing built) for any other command.
bool MakeConstraintGenerator(int kind, int command, const GeneratorUse& use);
