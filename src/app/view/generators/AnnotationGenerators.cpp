#include "view/generators/AnnotationGenerators.h"

#include <wx/intl.h>
#include <wx/xrc/xmlres.h>

#include "doc/vnDoc.h"
#include "doc/vnSelectionType.h"
#include "view/generators/GeneratorSelection.h"

using namespace GeneratorSelection;

namespace {

// One segment or vector: a straight line whose last code is that of two
// points. A single infinite line carries only the first.
vnItemRef SingleSegmentOrVector(vnDoc& doc)
{
    const vnDoc::SelectionInfo info = doc.GetSelectionInfo();
    vnItemRef item;
    if (!HasSelectionCode(info, kOneLine) || !HasSelectionCode(info, kTwoPoints) ||
        !doc.GetSelectedItem(item))
        return {};
    return item;
}

} // namespace

// ---- Angle ----

vnItemRef vnDrawView::AngleAnnotationGenerator::Generate(vnDoc& doc)
{
    vnItemRef first, second;
    if (!SelectedPair(doc, {kTwoLines}, first, second))
        return {};
    const int quadrant = ChooseNewAngleQuadrant(doc, first, second);
    const MUIObjectRef display = MakeAnnotationDisplay(NewParameterValue(doc, kAngleParameterPool));
    return display ? doc.AddAngleAnnotation(quadrant, first, second, display) : vnItemRef();
}

wxString vnDrawView::AngleAnnotationGenerator::GetName() const
{
    return _("Add Angle Annotation");
}

// ---- Circle radius ----

vnItemRef vnDrawView::CircleRadiusAnnotationGenerator::Generate(vnDoc& doc)
{
    const vnItemRef circle = SingleSelected(doc, {kOneCircle});
    if (circle.expired())
        return {};
    const MUIObjectRef display = MakeAnnotationDisplay(NewParameterValue(doc, kRadiusParameterPool));
    return display ? doc.AddCircleRadiusAnnotation(circle, display) : vnItemRef();
}

wxString vnDrawView::CircleRadiusAnnotationGenerator::GetName() const
{
    return _("Add Circle Radius Annotation");
}

// ---- Congruence and parallel marks ----

vnItemRef vnDrawView::CongruenceAnnotationGenerator::Generate(vnDoc& doc)
{
    const vnItemRef segment = SingleSegmentOrVector(doc);
    return segment.expired() ? vnItemRef() : doc.AddCongruenceAnnotation(segment);
}

wxString vnDrawView::CongruenceAnnotationGenerator::GetName() const
{
    return _("Add Congruence Annotation");
}

vnItemRef vnDrawView::ParallelAnnotationGenerator::Generate(vnDoc& doc)
{
    const vnItemRef segment = SingleSegmentOrVector(doc);
    return segment.expired() ? vnItemRef() : doc.AddParallelAnnotation(segment);
}

wxString vnDrawView::ParallelAnnotationGenerator::GetName() const
{
    return _("Add Parallel Annotation");
}

// ---- Coordinates ----

vnItemRef vnDrawView::CoordinateAnnotationGenerator::Generate(vnDoc& doc)
{
    const vnItemRef point = SingleSelected(doc, {kOnePoint});
    if (point.expired())
        return {};
    const MUIObjectRef display = MakeAnnotationDisplay(NewParameterPairValue(doc, kCoordinateParameterPool));
    return display ? doc.AddCoordinateAnnotation(point, display) : vnItemRef();
}

wxString vnDrawView::CoordinateAnnotationGenerator::GetName() const
{
    return _("Add Coordinate Annotation");
}

// ---- Direction and slope ----

vnDrawView::DirectionAnnotationGenerator::DirectionAnnotationGenerator()
    : DirectionGenerator(wxTRANSLATE("Add Direction Annotation"), wxTRANSLATE("Add Slope Annotation"))
{
}

vnItemRef vnDrawView::DirectionAnnotationGenerator::Generate(vnDoc& doc)
{
    const vnItemRef line = SingleSelected(doc, {kOneLine});
    if (line.expired())
        return {};
    const MUIObjectRef display = MakeAnnotationDisplay(
        NewParameterValue(doc, m_isDirection ? kAngleParameterPool : kSlopeParameterPool));
    return display ? doc.AddDirectionAnnotation(line, m_isDirection, display) : vnItemRef();
}

// ---- Distance ----

vnItemRef vnDrawView::DistanceAnnotationGenerator::Generate(vnDoc& doc)
{
    if (!Accepts(doc, {kTwoLines, kPointAndLine, kTwoPoints, kOneArc}))
        return {};
    const MUIObjectRef display = MakeAnnotationDisplay(NewParameterValue(doc, kDistanceParameterPool));
    if (!display)
        return {};
    vnItemRef first, second;
    if (doc.GetTwoSelectedItems(first, second))
        return doc.AddDistanceAnnotation(first, second, display);
    vnItemRef arc;
    if (doc.GetSelectedItem(arc))
        return doc.AddArcDistanceAnnotation(arc, display);
    return {};
}

wxString vnDrawView::DistanceAnnotationGenerator::GetName() const
{
    return _("Add Distance Annotation");
}

// ---- Perpendicular mark ----

vnItemRef vnDrawView::PerpendicularAnnotationGenerator::Generate(vnDoc& doc)
{
    vnItemRef first, second;
    if (!SelectedPair(doc, {kTwoLines}, first, second))
        return {};
    return doc.AddPerpendicularAnnotation(first, second);
}

wxString vnDrawView::PerpendicularAnnotationGenerator::GetName() const
{
    return _("Add Perpendicular Annotation");
}

// ---- Vector coefficients ----

vnItemRef vnDrawView::VectorCoefficientAnnotationGenerator::Generate(vnDoc& doc)
{
    const vnItemRef vector = SingleSelected(doc, {kTwoPoints, kOneLine});
    if (vector.expired())
        return {};
    const MUIObjectRef display = MakeAnnotationDisplay(NewParameterPairValue(doc, kCoefficientParameterPool));
    return display ? doc.AddCoefficientAnnotation(vector, display) : vnItemRef();
}

wxString vnDrawView::VectorCoefficientAnnotationGenerator::GetName() const
{
    return _("Add Coefficient Annotation");
}

// ---- The commands ----

bool MakeAnnotationGenerator(int kind, int command, const GeneratorUse& use)
{
    static const int perpendicular = XRCID("CREATE_PERPENDICULAR_ANNOTATION");
    if (command == perpendicular) {
        UseNew<vnDrawView::PerpendicularAnnotationGenerator>(use);
        return true;
    }
    switch (kind) {
    case kAngleAnnotationGenerator:
        UseNew<vnDrawView::AngleAnnotationGenerator>(use);
        return true;
    case kCircleRadiusAnnotationGenerator:
        UseNew<vnDrawView::CircleRadiusAnnotationGenerator>(use);
        return true;
    case kCongruenceAnnotationGenerator:
        UseNew<vnDrawView::CongruenceAnnotationGenerator>(use);
        return true;
    case kCoordinateAnnotationGenerator:
        UseNew<vnDrawView::CoordinateAnnotationGenerator>(use);
        return true;
    case kDirectionAnnotationGenerator: {
        static const int direction = XRCID("CREATE_DIRECTION_ANNOTATION");
        vnDrawView::DirectionAnnotationGenerator generator;
        generator.m_isDirection = command == direction ? 1 : 0;
        use(generator);
        return true;
    }
    case kDistanceAnnotationGenerator:
        UseNew<vnDrawView::DistanceAnnotationGenerator>(use);
        return true;
    case kParallelAnnotationGenerator:
        UseNew<vnDrawView::ParallelAnnotationGenerator>(use);
        return true;
    case kVectorCoefficientAnnotationGenerator:
        UseNew<vnDrawView::VectorCoefficientAnnotationGenerator>(use);
        return true;
    default:
        return false;
    }
}
