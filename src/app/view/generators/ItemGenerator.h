#pragma once
// Item generators: small value objects that turn the document's selection
// (or what a mode collected) into one new item through the document's add
// operations. A generator lives on its caller's stack for one command and
// holds items only through weak references; vnDrawView::RunGenerator wraps it
// in one undo step and one resolve batch, places the new item, opens its value
// for editing when asked, updates its symbolic result and clears the
// selection.
//
// Each family of generators offers a factory that builds the generator of a
// command on its own stack and hands it to a callback; the view's command
// handler asks the families in turn.

#include <functional>
#include <memory>

#include <wx/string.h>

#include "doc/items/vnItem.h"
#include "view/vnDrawView.h"

class vnDoc;
class vnDocUndo;

// The generator kinds: each kind is a bit of the document's command
// availability mask, and the command-to-generator map gives every generator
// command its kind.
enum vnGeneratorKind : int {
    kAngleAnnotationGenerator = 0,
    kAngleBisectorGenerator = 1,
    kAngleConstraintGenerator = 3,
    kAngleMeasureGenerator = 4,
    kAreaMeasureGenerator = 5,
    kCircleRadiusAnnotationGenerator = 7,
    kCircleRadiusConstraintGenerator = 8,
    kCircleRadiusMeasureGenerator = 9,
    kCongruenceAnnotationGenerator = 10,
    kCongruenceConstraintGenerator = 11,
    kCoordinateAnnotationGenerator = 12,
    kCoordinateConstraintGenerator = 13,
    kCoordinateMeasureGenerator = 14,
    kDilationGenerator = 15,
    kDirectionAnnotationGenerator = 16,
    kDirectionConstraintGenerator = 17,
    kDirectionMeasureGenerator = 18,
    kDistanceAnnotationGenerator = 19,
    kDistanceConstraintGenerator = 20,
    kDistanceMeasureGenerator = 21,
    kEnvelopeGenerator = 22,
    kEquationConstraintGenerator = 23,
    kEquationMeasureGenerator = 24,
    kExpressionAnnotationGenerator = 26,
    kIncidenceConstraintGenerator = 27,
    kIntersectionGenerator = 28,
    kLocusGenerator = 32,
    kMidpointGenerator = 34,
    kParallelGenerator = 36,
    kParallelAnnotationGenerator = 37,
    kParallelConstraintGenerator = 38,
    kPerimeterMeasureGenerator = 39,
    kPerpendicularConstraintGenerator = 40,
    kPerpendicularBisectorGenerator = 41,
    kPerpendicularGenerator = 43,
    kPointProportionalGenerator = 45,
    kPolygonGenerator = 46,
    kReflectionGenerator = 47,
    kRotationGenerator = 48,
    kTangencyConstraintGenerator = 49,
    kTangencyGenerator = 50,
    kTranslationGenerator = 52,
    kVectorCoefficientAnnotationGenerator = 54,
    kVectorCoefficientConstraintGenerator = 55,
    kVectorCoefficientMeasureGenerator = 56,
    // A command without a kind.
    kNoGenerator = -1,
};

class vnDrawView::ItemGenerator
{
public:
    // Builds the new item; an empty reference when the selection does not
    // fit or the document refused. A reason worth telling goes to m_result.
    virtual vnItemRef Generate(vnDoc& doc) = 0;
    // The translated undo label of the generator's step.
    virtual wxString GetName() const = 0;
    // Whether the runner has the document compute the new item's symbolic
    // result.
    virtual bool UpdatesSymbolicResults() const { return false; }
    // Puts the new item in a readable place. The default places a label with
    // a single parent at that parent's anchor point and refreshes its
    // attachment.
    virtual void PlaceResult(vnDrawView& view, const vnItemRef& item);
    // Whether the runner opens the new item's value for editing at once.
    virtual bool EditsResult() const { return false; }

    // A new, uncommitted undo step on the document labelled with GetName.
    std::shared_ptr<vnDocUndo> BeginUndo(vnDoc* doc) const;

    // The document's outcome code (vnOperationResult); 0 for no error.
    int m_result = 0;

protected:
    ItemGenerator() = default;
    // Generators are values of their caller: never copied, never deleted
    // through this base.
    ItemGenerator(const ItemGenerator&) = delete;
    ItemGenerator& operator=(const ItemGenerator&) = delete;
    ~ItemGenerator() = default;
};

// What a family factory does with the generator it built: the command
// handler runs it.
using GeneratorUse = std::function<void(vnDrawView::ItemGenerator&)>;

// Every family header declares its factory in this form:
//   bool Make<Family>Generator(int kind, int command, const GeneratorUse& use);
// given the command's generator kind (kNoGenerator for a command without
// one) and the command id, it builds the family's generator for the command
// on its own stack, sets the command's flags and passes it to `use`; true
// when the command is the family's, false (nothing built) otherwise.
