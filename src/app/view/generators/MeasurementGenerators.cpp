/*
 * Turns a calculation command into one new measurement item built from the current selection.
 * MakeMeasurementGenerator picks a generator by kind, sets its flags from the command id and
 * passes it to the callback, which in the view's command handler is RunGenerator. Each Generate
 * then checks the selection's type codes, fetches the selected items and calls the matching add
 * operation of the document. When the selection does not fit, Generate returns an empty reference
 * and leaves m_result at 0, so the runner commits no undo step and shows no error.
 */
#include "view/generators/MeasurementGenerators.h"

#include <wx/intl.h>
#include <wx/xrc/xmlres.h>

#include "doc/vnDoc.h"
#include "doc/vnDocPipeline.h"
#include "doc/vnSelectionType.h"
#include "view/generators/GeneratorSelection.h"

using namespace GeneratorSelection;

// ---- Angle ----

vnItemRef vnDrawView::AngleMeasureGenerator::Generate(vnDoc& doc)
{
    vnItemRef first, second;
    if (!SelectedPair(doc, {kTwoLines}, first, second))
        return {};
    // Starts from quadrant 3, flags (1, 1), which is the value that stays when every angle between
    // the two lines is already taken. ChooseAngleQuadrant may replace it, so it has to run before
    // the measure is added.
    int quadrant = kLastQuadrant;
    doc.ChooseAngleQuadrant(first, second, s_point(0, 0), quadrant);
    return doc.AddAngleMeasure(quadrant, first, second, m_isReal);
}

wxString vnDrawView::AngleMeasureGenerator::GetName() const
{
    return _("Add Angle Measure");
}

// ---- Area and perimeter ----

vnItemRef vnDrawView::AreaMeasureGenerator::Generate(vnDoc& doc)
{
    // SingleSelected gives an empty reference both for a wrong selection type and for a failed
    // look-up, so the one expired test below covers both and the document is not called.
    const vnItemRef figure = SingleSelected(doc, {kOnePolygon, kOneCircle});
    return figure.expired() ? vnItemRef() : doc.AddAreaMeasure(figure, m_isReal);
}

wxString vnDrawView::AreaMeasureGenerator::GetName() const
{
    return _("Add Area Measure");
}

vnItemRef vnDrawView::PerimeterMeasureGenerator::Generate(vnDoc& doc)
{
    const vnItemRef figure = SingleSelected(doc, {kOnePolygon, kOneCircle});
    return figure.expired() ? vnItemRef() : doc.AddPerimeterMeasure(figure, m_isReal);
}

wxString vnDrawView::PerimeterMeasureGenerator::GetName() const
{
    return _("Add Perimeter Measure");
}

// ---- Radius, coordinates, direction ----

vnItemRef vnDrawView::CircleRadiusMeasureGenerator::Generate(vnDoc& doc)
{
    const vnItemRef circle = SingleSelected(doc, {kOneCircle});
    return circle.expired() ? vnItemRef() : doc.AddCircleRadiusMeasure(circle, m_isReal);
}

wxString vnDrawView::CircleRadiusMeasureGenerator::GetName() const
{
    return _("Add Circle Radius Measure");
}

vnItemRef vnDrawView::CoordinateMeasureGenerator::Generate(vnDoc& doc)
{
    const vnItemRef point = SingleSelected(doc, {kOnePoint});
    return point.expired() ? vnItemRef() : doc.AddCoordinateMeasure(point, m_isReal);
}

wxString vnDrawView::CoordinateMeasureGenerator::GetName() const
{
    return _("Add Coordinate Measure");
}

// wxTRANSLATE only marks the two labels for the message catalogue and leaves them in the source
// language; the translation has to be looked up when a label is used.
vnDrawView::DirectionMeasureGenerator::DirectionMeasureGenerator()
    : DirectionGenerator(wxTRANSLATE("Add Direction Measure"), wxTRANSLATE("Add Slope Measure"))
{
}

vnItemRef vnDrawView::DirectionMeasureGenerator::Generate(vnDoc& doc)
{
    const vnItemRef line = SingleSelected(doc, {kOneLine});
    return line.expired() ? vnItemRef() : doc.AddDirectionMeasure(line, m_isDirection, m_isReal);
}

// ---- Distance and arc length ----

vnItemRef vnDrawView::DistanceMeasureGenerator::Generate(vnDoc& doc)
{
    const vnDoc::SelectionInfo type = doc.GetSelectionInfo();
    if (HasAnyCode(type, {kTwoLines, kPointAndLine, kTwoPoints})) {
        // A single segment stands for its end points, in its own order.
        vnItemRef first, second;
        // When the pair cannot be fetched, control falls through to the arc test instead of giving
        // up at once.
        if (doc.GetTwoSelectedItems(first, second))
            return doc.AddDistanceMeasure(first, second, m_isReal);
    }
    vnItemRef arc;
    if (HasSelectionCode(type, kOneArc) && doc.GetSelectedItem(arc)) {
        // Set only on the arc path. RunGenerator reads GetName for the undo step before it calls
        // Generate, so this flag comes too late to influence that label.
        m_isArc = true;
        return doc.AddArcDistanceMeasure(arc, m_isReal);
    }
    return {};
}

wxString vnDrawView::DistanceMeasureGenerator::GetName() const
{
    return _("Add Distance Measure");
}

// ---- Equation ----

vnItemRef vnDrawView::EquationMeasureGenerator::Generate(vnDoc& doc)
{
    const vnItemRef curve = SingleSelected(doc, {kOneConic, kOneCurve, kOneLine, kOneCircle, kOneLocus});
    if (curve.expired())
        return {};
    const vnItemRef item = doc.AddEquationMeasure(curve, m_isImplicit, m_isReal);
    if (m_isReal && !item.expired()) {
        // A real equation has its numbers before the view repaints.
        doc.ResolveAndUpdate();
        // The pass over the real equations follows ResolveAndUpdate, so it works on the figure
        // with the new item already resolved. A symbolic equation skips both steps.
        vnDoc::UpdateRealEquationsVisitor visitor(&doc);
        doc.Accept(visitor, false);
    }
    return item;
}

wxString vnDrawView::EquationMeasureGenerator::GetName() const
{
    return _("Add Equation Measure");
}

void vnDrawView::EquationMeasureGenerator::PlaceResult(vnDrawView& view, const vnItemRef& item)
{
    // The default placement, at the anchor of a single parent, is used only when
    // PlaceFunctionEquationMeasure reports that it did not place the item.
    if (!PlaceFunctionEquationMeasure(view, item))
        ItemGenerator::PlaceResult(view, item);
}

// ---- Vector coefficients ----

vnItemRef vnDrawView::VectorCoefficientMeasureGenerator::Generate(vnDoc& doc)
{
    // Code 11, kTwoPoints, is accepted because a single segment or vector carries it too; the
    // single-item look-up must still succeed.
    const vnItemRef vector = SingleSelected(doc, {kTwoPoints, kOneLine});
    return vector.expired() ? vnItemRef() : doc.AddCoefficientMeasure(vector, m_isReal);
}

wxString vnDrawView::VectorCoefficientMeasureGenerator::GetName() const
{
    return _("Add Coefficient Measure");
}

// ---- The calculation commands ----

namespace {

// Whether the command is the real variant of its measurement.
bool IsRealCommand(int command)
{
    // XRCID values are assigned at run time, so they cannot be case labels; the static table looks
    // them up once, on the first call. A command missing from it counts as symbolic, so a new real
    // command must be added here.
    static const int real[] = {
        XRCID("CALC_ANGLE_REAL"),
        XRCID("CALC_AREA_REAL"),
        XRCID("CALC_CIRCLE_RADIUS_REAL"),
        XRCID("CALC_COORDINATE_REAL"),
        XRCID("CALC_DIRECTION_REAL"),
        XRCID("CALC_SLOPE_REAL"),
        XRCID("CALC_DISTANCE_REAL"),
        XRCID("CALC_EQUATION_IMPLICIT_REAL"),
        XRCID("CALC_EQUATION_PARAMETRIC_REAL"),
        XRCID("CALC_PERIMETER_REAL"),
        XRCID("CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL"),
    };
    for (const int id : real)
        if (id == command)
            return true;
    return false;
}

// Works for generators whose only command-dependent flag is m_isReal. The flag is set before the
// callback, because the callback may run Generate straight away, and the generator is gone once
// this function returns.
template <class Generator> void RunMeasurement(int command, const GeneratorUse& use)
{
    Generator generator;
    generator.m_isReal = IsRealCommand(command) ? 1 : 0;
    use(generator);
}

} // namespace

// True means the command belongs to this family, even if no item came of it; the command handler
// then stops asking the other families.
bool MakeMeasurementGenerator(int kind, int command, const GeneratorUse& use)
{
    switch (kind) {
    case kAngleMeasureGenerator:
        RunMeasurement<vnDrawView::AngleMeasureGenerator>(command, use);
        return true;
    case kAreaMeasureGenerator:
        RunMeasurement<vnDrawView::AreaMeasureGenerator>(command, use);
        return true;
    case kPerimeterMeasureGenerator:
        RunMeasurement<vnDrawView::PerimeterMeasureGenerator>(command, use);
        return true;
    case kCircleRadiusMeasureGenerator:
        RunMeasurement<vnDrawView::CircleRadiusMeasureGenerator>(command, use);
        return true;
    case kCoordinateMeasureGenerator:
        RunMeasurement<vnDrawView::CoordinateMeasureGenerator>(command, use);
        return true;
    case kDistanceMeasureGenerator:
        RunMeasurement<vnDrawView::DistanceMeasureGenerator>(command, use);
        return true;
    case kVectorCoefficientMeasureGenerator:
        RunMeasurement<vnDrawView::VectorCoefficientMeasureGenerator>(command, use);
        return true;
    case kDirectionMeasureGenerator: {
        static const int direction[] = {XRCID("CALC_DIRECTION_SYMBOLIC"), XRCID("CALC_DIRECTION_REAL")};
        vnDrawView::DirectionMeasureGenerator generator;
        // Slope commands share this kind and get 0 here. CALC_SLOPE_REAL, for example, gives
        // m_isDirection 0 and m_isReal 1, while CALC_DIRECTION_SYMBOLIC gives 1 and 0.
        generator.m_isDirection = (command == direction[0] || command == direction[1]) ? 1 : 0;
        generator.m_isReal = IsRealCommand(command) ? 1 : 0;
        use(generator);
        return true;
    }
    case kEquationMeasureGenerator: {
        static const int implicit[] = {XRCID("CALC_EQUATION_IMPLICIT_SYMBOLIC"),
                                       XRCID("CALC_EQUATION_IMPLICIT_REAL")};
        vnDrawView::EquationMeasureGenerator generator;
        // Any command of this kind outside the two implicit ids gets 0:
        // CALC_EQUATION_PARAMETRIC_REAL ends with m_isImplicit 0 and m_isReal 1.
        generator.m_isImplicit = (command == implicit[0] || command == implicit[1]) ? 1 : 0;
        generator.m_isReal = IsRealCommand(command) ? 1 : 0;
        use(generator);
        return true;
    }
    // Also reached by kNoGenerator (-1), so a command without a kind passes on to the next family.
    default:
        return false;
    }
}
