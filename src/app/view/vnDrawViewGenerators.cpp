// Which annotation, constraint, construction and calculation commands the
// selection admits: each command reads its generator kind's bit of the
// document's command-availability mask.

#include <wx/xrc/xmlres.h>

#include "doc/vnDoc.h"
#include "view/vnDrawView.h"

namespace {

// Decides whether a generator command is enabled by turning its resource id into a bit number and
// testing that bit. A table pairs command names with kinds, BuildCommandGeneratorMap turns the
// names into ids, and the update handler passes the event's id to IsGeneratorCommandEnabled. The
// map has to be built before the table's commands can be enabled, since an id it lacks gives -1.
// Commands that share a kind, such as the direction and slope annotations with 16, follow the same
// bit.
struct CommandGenerator
{
    const char* command;
    int kind;
};

// The perpendicular annotation has no kind of its own here.
constexpr CommandGenerator kCommandGenerators[] = {
    {"CREATE_ANGLE_ANNOTATION", 0},
    {"CREATE_CIRCLE_RADIUS_ANNOTATION", 7},
    {"CREATE_COORDINATE_ANNOTATION", 12},
    {"CREATE_DIRECTION_ANNOTATION", 16},
    {"CREATE_DISTANCE_ANNOTATION", 19},
    {"CREATE_SLOPE_ANNOTATION", 16},
    {"CREATE_VECTOR_COEFFICIENT_ANNOTATION", 54},
    {"CREATE_CONGRUENCE_ANNOTATION", 10},
    {"CREATE_PARALLEL_ANNOTATION", 37},
    {"DRAW_EXPRESSION_ANNOTATION_MODE", 26},
    {"CONSTRAIN_TANGENCY", 49},
    {"CONSTRAIN_SLOPE", 17},
    {"CONSTRAIN_PERPENDICULAR", 40},
    {"CONSTRAIN_INCIDENCE", 27},
    {"CONSTRAIN_DIRECTION", 17},
    {"CONSTRAIN_DISTANCE", 20},
    {"CONSTRAIN_ANGLE", 3},
    {"CONSTRAIN_CONGRUENCE", 11},
    {"CONSTRAIN_COORDINATE", 13},
    {"CONSTRAIN_CIRCLE_RADIUS", 8},
    {"CONSTRAIN_EQUATION_IMPLICIT", 23},
    {"CONSTRAIN_PARALLEL", 38},
    {"CONSTRAIN_POINT_PROPORTIONAL", 45},
    {"CONSTRAIN_VECTOR_COEFFICIENT", 55},
    {"CONSTRUCT_ANGLE_BISECTOR", 1},
    {"CONSTRUCT_DILATION", 15},
    {"CONSTRUCT_INTERSECTION", 28},
    {"CONSTRUCT_MIDPOINT", 34},
    {"CONSTRUCT_PARALLEL", 36},
    {"CONSTRUCT_PERP_BISECTOR", 41},
    {"CONSTRUCT_POLYGON", 46},
    {"CONSTRUCT_PERPENDICULAR", 43},
    {"CONSTRUCT_REFLECTION", 47},
    {"CONSTRUCT_ROTATION", 48},
    {"CONSTRUCT_TANGENT_TO_CURVE", 50},
    {"CONSTRUCT_TRANSLATION", 52},
    {"CALC_ANGLE_SYMBOLIC", 4},
    {"CALC_ANGLE_REAL", 4},
    {"CALC_AREA_SYMBOLIC", 5},
    {"CALC_AREA_REAL", 5},
    {"CALC_CIRCLE_RADIUS_SYMBOLIC", 9},
    {"CALC_CIRCLE_RADIUS_REAL", 9},
    {"CALC_COORDINATE_SYMBOLIC", 14},
    {"CALC_COORDINATE_REAL", 14},
    {"CALC_DIRECTION_SYMBOLIC", 18},
    {"CALC_DIRECTION_REAL", 18},
    {"CALC_SLOPE_SYMBOLIC", 18},
    {"CALC_SLOPE_REAL", 18},
    {"CALC_DISTANCE_SYMBOLIC", 21},
    {"CALC_DISTANCE_REAL", 21},
    {"CALC_EQUATION_IMPLICIT_SYMBOLIC", 24},
    {"CALC_EQUATION_IMPLICIT_REAL", 24},
    {"CALC_EQUATION_PARAMETRIC_SYMBOLIC", 24},
    {"CALC_EQUATION_PARAMETRIC_REAL", 24},
    {"CALC_PERIMETER_SYMBOLIC", 39},
    {"CALC_PERIMETER_REAL", 39},
    {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_SYMBOLIC", 56},
    {"CALC_VECTOR_COEFFICIENT_MEASUREMENT_REAL", 56},
    {"DRAW_LOCUS", 32},
    {"DRAW_ENVELOPE", 22},
};

// The perpendicular annotation is offered exactly when a perpendicularity
// constraint could be made.
constexpr int kPerpendicularConstraintKind = 40;

} // namespace

void vnDrawView::BuildCommandGeneratorMap()
{
    // Clearing first lets the map be built again without keeping earlier entries.
    m_commandGenerators.clear();
    for (const CommandGenerator& entry : kCommandGenerators)
        m_commandGenerators.emplace(wxXmlResource::GetXRCID(entry.command), entry.kind);
}

int vnDrawView::GeneratorKindForCommand(int id) const
{
    const auto found = m_commandGenerators.find(id);
    return found == m_commandGenerators.end() ? -1 : found->second;
}

bool vnDrawView::IsGeneratorCommandEnabled(int id)
{
    vnDoc* doc = GetDoc();
    // The conflict lock and a mode of a kind other than 0 disable the command before the mask is
    // read, whatever the selection admits.
    if (!doc || m_conflictLock || GetModeKind() != 0)
        return false;
    int kind = GeneratorKindForCommand(id);
    static const int perpendicularAnnotation = XRCID("CREATE_PERPENDICULAR_ANNOTATION");
    // The table has no row for this command, so the lookup gives -1 and the kind becomes 40, the
    // bit that CONSTRAIN_PERPENDICULAR reads.
    if (kind < 0 && id == perpendicularAnnotation)
        kind = kPerpendicularConstraintKind;
    // An id found by neither route stops here with -1, because a shift by a negative count is
    // undefined in C++.
    if (kind < 0 || kind > 63)
        return false;
    // For CONSTRAIN_DISTANCE, kind 20, the mask moves right by 20 places and its lowest bit is the
    // answer.
    return (doc->GetCommandMasks().mask >> kind) & 1u;
}

void vnDrawView::OnUpdateGeneratorCommand(wxUpdateUIEvent& event)
{
    // Without a document the command is disabled too.
    event.Enable(IsGeneratorCommandEnabled(event.GetId()));
}
