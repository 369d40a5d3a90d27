#pragma once
// The one object through which the document, the command handlers and test
// programs build a figure, change it and resolve it. It is the figure's
// planner itself and composes the variable engine, the name spaces and name
// generators of variables and objects, the symbolic construction context and
// the pools of parameter names.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/KeptAngleMeasures.h"
#include "engine/NameGenerator.h"
#include "engine/NameSpace.h"
#include "engine/SCVariableChangeHandler.h"
#include "engine/VariableEngine.h"
#include "engine/graph/constraint_engine.h"
#include "engine/numeric_point_state.h"
#include "engine/symbolic/SymConstructionFormulas.h"
#include "engine/symbolic/SymEngineGraphAccess.h"
#include "engine/symbolic/SymbolicConstructionContext.h"
#include "engine/symbolic/gobjectLookupMap.h"
#include "expr/names/AbstractName.h"
#include "expr/names/SCName.h"
#include "geom/SymVector.h"
#include "geom/s_ellipse.h"
#include "geom/s_line.h"

class AddedVariableNotifier;
class AppletModel;
class AppletWriterFactory;
class CEStringList;
class GeometryAppletModel;
class RemovedObjectCollector;
class SymDraggableCurve;
class SymFunctionArray;
class SymScalarFunctional;
class SymScalarList;
class VariableValueArray;
class angle_constraint_engine;
class gobjectVisitor;

// The planning result of a resolve: 0 when every object received a
// construction, 1 when some did not (a conflict), 2 when a drag would have
// left the figure degenerate and was undone (GeometryEngine::kDragRefused).
using graph_result = int;

class GeometryEngine : public constraint_engine
{
public:
    GeometryEngine();
    ~GeometryEngine() override;

    // ---- Composition and lifecycle ----
    static std::wstring GetAboutText();
    // The engine's version: major, minor and build (the About box shows 2.2.5).
    static constexpr int kVersionMajor = 2;
    static constexpr int kVersionMinor = 2;
    static constexpr int kVersionBuild = 5;
    // Deletes the handler registered before and takes the new one (null allowed).
    void SetVariableChangeHandler(std::unique_ptr<SCVariableChangeHandler> handler);
    SCVariableChangeHandler* GetVariableChangeHandler() const { return changeHandler_.get(); }
    // Names the object; reserves the name for points, lines, segments and
    // vectors; enters it into the lookup map. Always true.
    bool SetObjectName(const gobject_ptr& object, const SCName& name);
    // The object entered under the text, or null.
    gobject_ptr FindObjectByName(const std::wstring& text) const;
    // An image takes its source's name primed as often as it takes to find
    // a name no other object holds, entered as SetObjectName enters it.
    void name_image(gobject& image, const gobject& source) override;
    // Every entry of the object list, removed ones included, in list order.
    void VisitObjects(gobjectVisitor& visitor) const;
    // Kinds 0, 1, 2, 3 and 9: the next free name of the pool into name;
    // other kinds leave name alone.
    SCName* NextParameterName(SCName* name, unsigned kind, bool restart);
    // Kinds 4 to 8 and 10: the first free set of names, one per letter of the
    // pool's pattern; other kinds do nothing.
    void NextParameterNames(unsigned kind, SCName* names);

    // ---- Adding objects ----
    // Each returns the new object's handle, also when the planner refused it;
    // a null argument handle or a non-finite coordinate gives a null handle
    // and leaves the figure unchanged.
    gobject_ptr AddPoint(const SymVector& position, bool name = false);
    gobject_ptr AddPoint(const SymScalar& x, const SymScalar& y, bool name = false);
    gobject_ptr AddPoint(const SCReal& x, const SCReal& y);
    gobject_ptr AddSegment(gobject_ptr a, gobject_ptr b, bool name);
    gobject_ptr AddVector(gobject_ptr from, gobject_ptr to, bool name);
    // The circle about `centre` through `through`.
    gobject_ptr AddCircle(gobject_ptr centre, gobject_ptr through, bool name);
    // The line a x + b y + c = 0.
    gobject_ptr AddLine(const SymScalar& a, const SymScalar& b, const SymScalar& c, bool name);
    // The parabola with the given focus and vertex.
    gobject_ptr AddParabola(gobject_ptr focus, gobject_ptr vertex, bool name);
    // The ellipse (kind 0) or hyperbola (kind 1) with the foci a and b
    // through c; the parabola AddParabola(a, b) when c is a or b. Any other
    // kind gives a null handle.
    gobject_ptr AddCentralConic(gobject_ptr a, gobject_ptr b, gobject_ptr c, int kind, bool name);

    // ---- Adding constraints ----
    // *ok (may be null) receives whether the planner accepted the constraint;
    // the handle comes back either way. The forms without ok return a null
    // handle for a refused constraint.
    gobject_ptr AddDistance(gobject_ptr a, gobject_ptr b, SymScalar value, bool* ok);
    gobject_ptr AddDistance(gobject_ptr a, gobject_ptr b, SymScalar value);
    gobject_ptr AddAngle(gobject_ptr l1, gobject_ptr l2, SymScalar value, bool* ok, int side1, int side2,
                         bool inDegrees = false);
    gobject_ptr AddAngle(gobject_ptr l1, gobject_ptr l2, SymScalar value, int side1, int side2,
                         bool inDegrees = false);
    gobject_ptr AddRadius(gobject_ptr circle, SymScalar value, bool* ok);
    gobject_ptr AddRadius(gobject_ptr circle, SymScalar value);
    // Null when a already lies on b or both are points.
    gobject_ptr AddIncidence(gobject_ptr a, gobject_ptr b, bool* ok);
    gobject_ptr AddIncidence(gobject_ptr a, gobject_ptr b);
    gobject_ptr AddTangency(gobject_ptr a, gobject_ptr b, bool* ok);
    gobject_ptr AddTangency(gobject_ptr a, gobject_ptr b);
    gobject_ptr AddPerpendicularConstraint(gobject_ptr l1, gobject_ptr l2, bool* ok);
    gobject_ptr AddParallelConstraint(gobject_ptr l1, gobject_ptr l2, bool* ok);
    gobject_ptr AddCoordinates(gobject_ptr point, SymScalar x, SymScalar y, bool* ok);
    gobject_ptr AddCoordinates(gobject_ptr point, SymScalar x, SymScalar y);
    // The forms of test programs: the status goes into ok.
    gobject_ptr AddDistance(gobject_ptr a, gobject_ptr b, SymScalar value, bool& ok);
    gobject_ptr AddAngle(gobject_ptr l1, gobject_ptr l2, SymScalar value, bool& ok, int side1, int side2,
                         bool inDegrees = false);
    gobject_ptr AddRadius(gobject_ptr circle, SymScalar value, bool& ok);
    gobject_ptr AddIncidence(gobject_ptr a, gobject_ptr b, bool& ok);
    gobject_ptr AddTangency(gobject_ptr a, gobject_ptr b, bool& ok);
    gobject_ptr AddPerpendicularConstraint(gobject_ptr l1, gobject_ptr l2, bool& ok);
    gobject_ptr AddCoordinates(gobject_ptr point, SymScalar x, SymScalar y, bool& ok);
    // The vector (x, y) from a to b.
    gobject_ptr AddVectorDifference(gobject_ptr a, gobject_ptr b, SymScalar x, SymScalar y, bool* ok);
    gobject_ptr AddVectorDifference(gobject_ptr a, gobject_ptr b, SymScalar x, SymScalar y);
    // The point moves on the object by the parameter value; on a segment it
    // divides the endpoints in that ratio, the value kept within 0 to 1. Null
    // when the object takes no moving point.
    gobject_ptr AddPointProportionality(gobject_ptr point, gobject_ptr object, SymScalar value, bool* ok);
    gobject_ptr AddPointProportionality(gobject_ptr point, gobject_ptr object, SymScalar value);
    gobject_ptr AddDirection(gobject_ptr line, SymScalar angle, bool* ok, bool inDegrees);
    gobject_ptr AddDirection(gobject_ptr line, SymScalar angle, bool inDegrees);
    // Null for a slope that is not a number; an infinite slope is upright.
    gobject_ptr AddDirectionSlope(gobject_ptr line, SCReal slope, bool* ok);
    gobject_ptr AddDirectionSlope(gobject_ptr line, SCReal slope);
    // Equations typed in x and y (and L = R read as L - R). Null with *ok
    // false when the equation is not of the form. isAxis marks the equations
    // of the coordinate axes.
    gobject_ptr AddLineEquation(gobject_ptr line, SymScalar equation, bool* ok, bool isAxis);
    gobject_ptr AddCircleEquation(gobject_ptr circle, SymScalar equation, bool* ok);
    gobject_ptr AddConicEquation(gobject_ptr conic, SymScalar equation, bool* ok);
    bool IsLineEquation(const SymScalar& equation) const;
    bool IsCircleEquation(const SymScalar& equation) const;
    bool IsConicEquation(const SymScalar& equation) const;
    // Whether no constraint of the kind joins a and b (or is on the object
    // alone); nothing changes.
    bool CanAddDistance(gobject_ptr a, gobject_ptr b) const;
    bool CanAddAngle(gobject_ptr a, gobject_ptr b) const;
    bool CanAddRadius(gobject_ptr circle) const;
    bool CanAddVectorDifference(gobject_ptr a, gobject_ptr b) const;
    bool CanAddCoordinates(gobject_ptr point) const;
    bool CanAddDirection(gobject_ptr line) const;
    // Line, circle and conic equations alike.
    bool CanAddEquation(gobject_ptr object) const;
    // Whether a distance between a and b would pass the planner's check.
    bool CanAddDistanceEdge(gobject_ptr a, gobject_ptr b) const;
    // Whether the object takes the point moving on it and the planner would
    // take that constraint.
    bool CanAddPointOnObject(gobject_ptr point, gobject_ptr object) const;

    // ---- Derived objects and transformations ----
    // Each returns the new object's handle (also when the planner refused
    // it); null objects or objects of the wrong kind give a null handle and
    // leave the figure unchanged. A null result line of a bisector is made
    // by the engine from the current figure.
    gobject_ptr AddMidpointConstraint(gobject_ptr a, gobject_ptr b, gobject_ptr midpoint);
    gobject_ptr AddPerpendicularBisectorConstraint(gobject_ptr a, gobject_ptr b, gobject_ptr line);
    gobject_ptr AddAngleBisectorConstraint(gobject_ptr first, gobject_ptr second, gobject_ptr line,
                                           int firstFlag, int secondFlag);
    // Null, *ok false, when point is a or b.
    gobject_ptr AddProportionalPoint(gobject_ptr point, gobject_ptr a, gobject_ptr b, SymScalar ratio,
                                     bool* ok);
    gobject_ptr AddReflection(gobject_ptr mirror);
    // A parameter that is a new variable gets the default: factor 2, angle
    // pi/2.
    gobject_ptr AddDilatation(gobject_ptr centre, const SymScalar& factor);
    gobject_ptr AddRotation(gobject_ptr centre, const SymScalar& angle);
    // The same, with the number a variable parameter starts at given by the
    // caller (a new tool-made rotation starts at 0, a dilatation at 1).
    gobject_ptr AddDilatation(gobject_ptr centre, const SymScalar& factor, const SCReal& start);
    gobject_ptr AddRotation(gobject_ptr centre, const SymScalar& angle, const SCReal& start);
    gobject_ptr AddTranslation(gobject_ptr vector);
    // The image links of object and image under the transformation; false
    // when one is null or the transformation is none.
    bool LinkImages(gobject_ptr object, gobject_ptr image, gobject_ptr transformation);
    // Images of the selected objects, each handed to the collector.
    void ApplyTransformToSelection(gobject_ptr transformation, image_collector* collector);
    // A rotation's angle or a dilatation's factor becomes value; a new
    // variable in it takes the number the parameter had. Other objects are
    // left alone.
    void SetTransformValue(gobject_ptr transformation, const SymScalar& value);

    // ---- Curves ----
    // Typed curves; a variable of the formulas that the variable engine does
    // not know starts at 1 when it is 0 (for polar curves whatever it is). A
    // range that is not finite with from < to gives a null handle and adds
    // nothing.
    gobject_ptr AddFunction(const SymScalar& f, const SymScalar& x);
    gobject_ptr AddParametricCurve(const SymScalar& x, const SymScalar& y, const SymScalar& t,
                                   const SCReal& from, const SCReal& to);
    gobject_ptr AddPolarFunction(const SymScalar& r, const SymScalar& theta, const SCReal& from,
                                 const SCReal& to);
    // The path of a point, the envelope of a line, and one branch of the
    // envelope of circles (side 0 or 1; -1 and objects that are not circles
    // give a null handle) as the parameter runs over [from, to]; each
    // depends on the traced object.
    gobject_ptr AddLocus(gobject_ptr traced, const SymScalar& parameter, const SCReal& from = SCReal(-10),
                         const SCReal& to = SCReal(10));
    gobject_ptr AddEnvelope(gobject_ptr line, const SymScalar& parameter, const SCReal& from = SCReal(-10),
                            const SCReal& to = SCReal(10));
    gobject_ptr AddCircleEnvelope(gobject_ptr circle, const SymScalar& parameter, int side,
                                  const SCReal& from = SCReal(-10), const SCReal& to = SCReal(10));
    // The arc of a circle: AddCurveApproximation of two steps in the arc
    // mode, whose side may join any two of its nodes.
    gobject_ptr AddArc(gobject_ptr circle, bool* ok);
    int GetDraggableParameterCount(gobject_ptr curve) const;
    // The equation y = e1(e2) of a function graph (r = e1(e2) of a polar
    // curve), which is redefined from it first in the engine's X (or T).
    gobject_ptr AddFunctionEquation(gobject_ptr curve, SymScalar e1, SymScalar e2, bool* ok);
    // (x(t), y(t)) of a parametric curve, redefined from them in T first.
    gobject_ptr AddParametricEquations(gobject_ptr curve, SymScalar x, SymScalar y, SymScalar t, bool* ok);
    // The locus, envelope or circle envelope takes a new driving parameter
    // variable and the range [start, end]; its formulas follow at once when
    // the traced object has its exact value, else at the next resolve. False,
    // nothing changed, for any other object or a range that is not finite
    // with start < end.
    bool SetLocusParameter(const gobject_ptr& locus, const SymScalar& parameter, const SCReal& start,
                           const SCReal& end);
    // Carries the curve's parameter range to the polar and parametric curves
    // joined to it by image links, and on from them, never back to `from`.
    void PropagateCurveRange(gobject* curve, image_collector* collector, gobject* from);

    // ---- Polygons, congruences and curve tangents ----
    // A polygon over the live entries of points in order (entries after the
    // first that are not points are skipped), closed back to the first; it
    // enters the graph only with at least three sides. *ok (may be null)
    // receives whether the planner took it; the handle comes back either way.
    gobject_ptr AddPolygon(gob_list& points, bool* ok);
    // A polygon of the selected sides, else of the selected points; *ok is
    // false, and nothing is added, when the selection makes none.
    gobject_ptr AddPolygonFromSelection(bool* ok);
    // Whether the selection makes a polygon; nothing changes.
    bool CanMakePolygonFromSelection();
    // A polygon without sides, for a reader to fill.
    gobject_ptr AddEmptyPolygon();
    // An empty curvilinear polygon in the graph. Its sides are made through
    // the polygon object (make_side, make_curved_side, make_ngon_side) and
    // appended by the caller with add_side.
    gobject_ptr AddCurvilinearPolygon();
    // Two segments made equally long: on three points when they share an
    // endpoint, else on four. Null when refused or when the two are not two
    // different segments.
    gobject_ptr AddCongruence(gobject_ptr s1, gobject_ptr s2);
    // The tangent relation of a curve, a point on it and the line; null
    // unless the third object is a line.
    gobject_ptr AddCurveTangent(gobject_ptr curve, gobject_ptr point, gobject_ptr line);

    // ---- Regular polygons and curve approximations ----
    // Modes of AddCurveApproximation: an open chain, an arc (an open chain
    // whose side may join any two of its nodes) and a closed chain.
    static constexpr int kApproximationOpen = 0;
    static constexpr int kApproximationArc = 1;
    static constexpr int kApproximationClosed = 2;
    // The approximation of the curve by count equal parameter steps; it
    // depends on the curve. A null curve, a count whose number is below 1 or
    // not finite gives a null handle with *ok false and adds nothing.
    gobject_ptr AddCurveApproximation(gobject_ptr curve, SymScalar count, int mode, bool* ok);
    // The regular polygon of `sides` sides about the centre through the
    // vertex, tied to its centre. Null with *ok false, nothing added, for a
    // null point or a count whose number is below 3 or not finite.
    gobject_ptr AddNgon(gobject_ptr centre, gobject_ptr vertex, SymScalar sides, bool* ok);
    // Ties the point to node `index` of the approximation (a negative index
    // counts from the end) and puts it on the approximated curve unless it
    // lies there already. Answers the tie's handle; null for null objects or
    // an object that is no approximation.
    gobject_ptr AddCurveApproximationPoint(gobject_ptr point, gobject_ptr approximation, int index);
    // Ties the point to vertex `index` of the regular polygon; the same
    // answers.
    gobject_ptr AddNgonPoint(gobject_ptr point, gobject_ptr ngon, int index);
    // Renumber the existing tie between the two; nothing without one.
    void SetCurveApproximationPointIndex(gobject_ptr point, gobject_ptr approximation, int index);
    void SetNgonPointIndex(gobject_ptr point, gobject_ptr ngon, int index);
    // RemoveEdgesBetween for `a` and each of `others`, in one removal pass.
    void RemoveEdgesBetween(const gobject_ptr& a, const std::vector<gobject_ptr>& others,
                            RemovedObjectCollector* collector);

    // ---- Removal, selection and tentative changes ----
    void Select(const gobject_ptr& object);
    void ClearSelection();
    int RemoveSelected(RemovedObjectCollector* collector, bool resolve);
    void RemoveObject(const gobject_ptr& object, RemovedObjectCollector* collector, bool resolve);
    void RemoveEdgesBetween(const gobject_ptr& a, const gobject_ptr& b, RemovedObjectCollector* collector);
    bool RemoveAxisIncidences(const gobject_ptr& point, RemovedObjectCollector* collector);
    void PurgeRemoved(RemovedObjectCollector* collector);
    static void CollectRemoved(const gob_list& list, RemovedObjectCollector* collector);
    // Rolls back an open tentative change.
    void CloseTentative();

    // ---- Dragging ----
    // Moves every selected or grouped object by (dx, dy), opens a tentative
    // change and enters the grabbed objects again as fixed; the next resolve
    // solves the rest around them. False, with nothing changed, for a
    // non-finite shift; otherwise whether anything moved.
    bool DragSelection(const SCReal& dx, const SCReal& dy);
    // Moves an infinite line onto the target, keeping the line's orientation.
    // False, with nothing changed, for other objects and for a target that is
    // not finite or has a zero normal.
    bool DragLine(gobject_ptr line, const s_line& target);
    // The same, turning the line about the pivot: the pivot becomes the
    // line's reference point, so constructions that keep a point of the line
    // keep the pivot's foot. The caller restores the anchor after resolving.
    bool DragLine(gobject_ptr line, const s_line& target, const s_point& pivot);
    // Carries the object's new numbers into the variables bound to it, to
    // those of its images and dependants, and to its edges.
    void RefreshObjectValues(gobject* object);
    // Moves the curve's draggable parameter `parameter` so that the curve
    // follows the grabbed point from (x0, y0) to (x1, y1).
    void SetCurveParameterByDrag(gobject_ptr curve, const SymScalar& parameter, const SCReal& x0,
                                 const SCReal& y0, const SCReal& x1, const SCReal& y1);
    // The same for the parameter the curve chooses at its parameter t among
    // those not yet in `used`; answers that parameter, or 0 for an image, a
    // curve without draggable parameters or a full list.
    SymScalar DragCurveParameter(gobject_ptr curve, const SCReal& t, const SCReal& x0, const SCReal& y0,
                                 const SCReal& x1, const SCReal& y1, const SymScalarList& used);

    // ---- Resolution and variable updates ----
    // What ResolveConstraints answers after a drag that would have made two
    // points of a segment meet, shrunk a circle to a point or left a number
    // that is not finite, in a figure that had none of these before it, or
    // left unmet a constraint that held before it: the figure is back where
    // it stood before the drag, numbers and formulas.
    static constexpr int kDragRefused = 2;
    int ResolveConstraints(bool keepPlan = false);
    // The variables keep their values through the placements applied so
    // far: a value typed for one constraint leaves the others' as they are,
    // and the figure is solved at them.
    void KeepVariablesThroughPlacement() { placementsSolved_ = placement_count(); }
    void UpdateVariables(bool force);
    void RebindValues();
    void RefreshValues();
    void ReorderVariables();
    void SetVariableValues(const VariableValueArray& values);
    // Resolves the figure on its plan once more with every constraint value
    // read from the variables as they stand: a resolve can leave the value of
    // a constraint bound to a variable at the number it measured (a figure
    // free to move is scaled to a new value instead), not the one the
    // variable gives.
    int ResolveWithVariableValues();
    void SetFunctions(const SymFunctionArray& functions);
    void SetFunctionsAndValues(const VariableValueArray& values, const SymFunctionArray& functions);
    bool TestPlan();
    // Which of the candidate constraints must be switched off for the figure
    // to be planned: a set of them none of which can be switched on again
    // without the plan failing, found by switching them all off and then
    // on again one by one in the order given (so the first ones are kept
    // where they can be). Empty when the figure plans as it stands. False,
    // naming nothing, when it does not plan even with all of them off. The
    // candidates' switches are as they were on return.
    bool FindConstraintsToRelax(const std::vector<gobject*>& candidates, std::vector<gobject*>& named);
    // Switches a constraint off (gobject::kRemoved) or on again for a trial:
    // its list state and, for a relation, that of the dependency edges that
    // tie its members, which bind nothing once the relation is off.
    static void SetTrialState(gobject* constraint, uint16_t state);
    int IndexOfObject(const gobject_ptr& object) const;
    void SwapObjectPosition(const gobject_ptr& object, int position);
    // Puts the object at that position of the object list (the entry there
    // takes the object's old place); nothing for a position outside the list.
    void SetObjectIndex(const gobject_ptr& object, int position);
    void ReportAddedVariables(AddedVariableNotifier& target);
    // The free parameters of the figure's exact values in one call, in the
    // order the last run drew them: each entry is the parameter's variable,
    // the very node the formulas hold, so NumericValueAt reads its number.
    void GetParameterValues(VariableValueArray& values) const;
    // One variable of the figure's formulas and its current number. The name
    // is the variable node's own, valid while the figure holds the variable:
    // until the next resolve, removal or change of variables.
    struct VariableReading
    {
        const SCName* name = nullptr;
        SCReal value;
    };
    // Every variable the figure's formulas use, each once, with its current
    // number, as the last resolve left them: the variables of the stated
    // values in the variable engine's order, then the free parameters in the
    // order the last run drew them. One pass over each store; out is cleared
    // and refilled, so a caller that keeps it allocates nothing once it has
    // grown to the figure's size.
    void CurrentVariableValues(std::vector<VariableReading>& out) const;
    static SymScalar InlineIntermediateVariables(const SymScalar& value);
    // How many angle measurements answered from a kept formula with the
    // current numbers instead of measuring anew.
    std::uint64_t ReusedAngleAnswers() const { return keptAngles_.Reused(); }
    // How many times the angle planner of the figure as it is planned and
    // ran its graph.
    std::uint64_t AnglePlannerRuns() const;
    // The functional over the formulas of every live object (all) or of the
    // selected ones.
    void VisitObjectExpressions(SymScalarFunctional& functional, bool all);
    // The variables, and the names of the user functions, that the selected
    // objects' formulas use.
    void CollectVariables(SymScalarList& list);
    void CollectFunctionNames(CEStringList& list);
    // The document format's names for the two collections (variables in
    // canonical order) and for a forced or stale variable update.
    void GetSelectionVariables(SymScalarList& list) { CollectVariables(list); }
    void GetSelectionFunctionNames(CEStringList& list) { CollectFunctionNames(list); }
    void RefreshVariables(bool force) { UpdateVariables(force); }

    // ---- Measurements ----
    // Exact answers in the figure's variables. Each resets the context's
    // measurement marks first and returns a tree of its own with its
    // intermediate variables inlined; objects of kinds that are not covered
    // give 0. An object the last run left without an exact value
    // (SymbolicConstructionContext::HasExactValue) gives no answer at all:
    // a scalar without a node, which HasMeasuredValue tells, whose number
    // is indeterminate. Its quantity is undefined on the figure, not 0.
    static bool HasMeasuredValue(const SymScalar& answer) { return answer.GetNode() != nullptr; }
    SymScalar MeasureDistance(const gobject_ptr& first, const gobject_ptr& second);
    // The angle from the first line-like object to the second in [0, pi],
    // oriented by the side factors.
    SymScalar MeasureAngle(const gobject_ptr& first, const gobject_ptr& second, int side1, int side2,
                           bool inDegrees = false);
    // A point's coordinates, a vector's components; x and y are left for
    // other kinds (apart from the finishing step).
    void MeasureCoordinates(const gobject_ptr& object, SymScalar& x, SymScalar& y);
    SymScalar MeasureRadius(const gobject_ptr& circle);
    SymScalar MeasureSlope(const gobject_ptr& line);
    // In [0, 2 pi) (or degrees).
    SymScalar MeasureDirection(const gobject_ptr& line, bool inDegrees = false);
    SymScalar MeasureArea(const gobject_ptr& object);
    SymScalar MeasurePerimeter(const gobject_ptr& object);
    SymScalar MeasureCurveLength(const gobject_ptr& object);
    SCReal NumericArea(const gobject_ptr& object);
    SCReal NumericPerimeter(const gobject_ptr& object);
    SCReal NumericCurveLength(const gobject_ptr& object);
    // The exact length of an arc (a curve approximation along a circle
    // between two of its points), simplified; false, length untouched, for
    // any other object. An arc along a circle without an exact value has no
    // answer (true, HasMeasuredValue false). The value form gives the number
    // of the same length, false where there is none.
    bool MeasureArcLength(const gobject_ptr& arc, SymScalar& length);
    bool MeasureArcLengthValue(const gobject_ptr& arc, SCReal& length);
    // Whether the second line-like object turns counter-clockwise from the
    // first, by their numbers.
    static bool TurnsPositive(const gobject* first, const gobject* second);
    // The angle negated by the turning sense of the two objects' directions
    // and the side factors, with pi added when the factors agree.
    static SymScalar OrientAngle(const SymScalar& value, const gobject* first, const gobject* second,
                                 int side1, int side2);

    // ---- Equations ----
    // Equations in the variables X, Y (implicit forms) and t (parametric
    // forms); with exact false every defining value is a number. Unlike a
    // length or an angle, an equation keeps the figure's place: each first
    // clears the zero marks the last measurement left.
    bool ImplicitCurveEquation(const gobject_ptr& object, SymScalar& equation, int form = 0,
                               bool exact = true);
    bool ParametricEquations(const gobject_ptr& object, SymScalar& x, SymScalar& y, bool exact);
    // X X + Y Y + D X + E Y + F.
    SymScalar CircleEquation(const gobject_ptr& circle, bool exact);
    // Form 0: a X + b Y + c = 0; any other form: solved for Y (or X).
    SymScalar LineEquation(const gobject_ptr& line, int form, bool exact);
    void CircleParametricEquations(const gobject_ptr& circle, SymScalar& x, SymScalar& y, bool exact);
    void LineParametricEquations(const gobject_ptr& line, SymScalar& x, SymScalar& y, bool exact);
    // Starts at the first defining point for t = 0.
    void SegmentParametricEquations(const gobject_ptr& segment, SymScalar& x, SymScalar& y, bool exact);
    // The implicit equation and the parametric form of a conic object.
    SymScalar ConicImplicitEquation(const gobject_ptr& conic);
    void ConicParametricEquations(const gobject_ptr& conic, SymScalar& x, SymScalar& y, bool exact);

    // ---- Applet and module text ----
    // The writer factory of the export side (null allowed: no text then).
    void SetAppletWriterFactory(std::unique_ptr<AppletWriterFactory> factory);
    // A new model that reaches this engine's construction context; the
    // caller owns it.
    GeometryAppletModel* CreateAppletModel();
    // The writer's Java source of the applet named appletName (passed on
    // unchanged), or its module text under an empty name; empty when the
    // writer cannot prepare the model.
    std::wstring GetAppletText(AppletModel& model, const std::wstring& appletName);
    std::wstring GetModuleText(AppletModel& model);

    // ---- State ----
    VariableEngine& GetVariableEngine() { return variables_; }
    SymbolicConstructionContext& GetContext() { return context_; }
    // Held while a caller measures many results of a figure that does not
    // change meanwhile (the document's pass over its results). Its angle
    // measures share the angle planner's run where they can.
    class MeasurementBatch
    {
    public:
        explicit MeasurementBatch(GeometryEngine* engine);
        ~MeasurementBatch();
        MeasurementBatch(const MeasurementBatch&) = delete;
        MeasurementBatch& operator=(const MeasurementBatch&) = delete;

    private:
        GeometryEngine* m_engine;
    };
    SymConstructionFormulas* GetFormulas() const { return formulas_.get(); }
    GeometryNameGenerator& GetObjectNameGenerator() { return objectNameGenerator_; }
    // The generator of result names (z with a subscript).
    SubscriptNameGenerator& GetResultNameGenerator() { return resultNames_; }
    NameSpaceArray& GetVariableNameSpaces() { return variableNames_; }
    bool VariablesChanged() const { return variablesChanged_ != 0; }
    bool ValuesDirty() const { return valuesDirty_ != 0; }
    void SetValuesDirty() { valuesDirty_ = 1; }
    bool SymbolicResultsChanged() const { return symbolicResultsChanged_ != 0; }
    bool ResolveSuspended() const { return resolveSuspended_ != 0; }
    void SetResolveSuspended(bool on) { resolveSuspended_ = on ? 1 : 0; }
    std::uint32_t VariableOrderStamp() const { return variableOrderStamp_; }
    // Moves with every resolve and every change of a variable's value or of
    // the numbers of the dragged objects, to a number no engine of the
    // process had before: equal stamps mean the same figure at the same
    // values. Readers keep what they derived from the figure against it.
    std::uint64_t ValueStamp() const { return valueStamp_; }
    std::size_t LookupMapSize() const { return lookup_.Size(); }

private:
    void NotifyVariablesChanged(int code);
    // A new value stamp (see ValueStamp).
    void TouchValues();
    // The next resolve, after new values of the variables, replays the last
    // exact run where it can (constraint_engine::replay_next_run).
    void ReplayNextResolve();
    // Clears the zero marks the last measurement left on the origin's
    // coordinates and the normalising angle. An equation says where its curve
    // lies: built under those marks it would stand at the origin instead.
    void ClearMeasurementMarks() { context_.Reset(); }
    // Where every measurement starts: clears the marks the last one left
    // and tells whether each of the objects it reads (null ones aside) has
    // an exact value; where one has none, the measurement has no answer.
    bool BeginMeasurement(std::initializer_list<const gobject*> objects);
    // Names the new object with the next name of the kind when asked, closes
    // an open tentative change and offers it to the planner.
    bool AddNamed(const gobject_ptr& object, int kind, bool name);
    // The shared steps of a constraint with a value: binding, variable
    // update, the guarded add. With refreshFirst the constraint reads its
    // numbers from the variable engine just before the add.
    bool AddValued(const gobject_ptr& constraint, bool* ok, bool refreshFirst = false);
    // An angle value: degrees made radians, a single variable given [0, 2 pi].
    static SymScalar PrepareAngle(const SymScalar& value, bool inDegrees);
    gobject_ptr AddAngleValue(gobject_ptr l1, gobject_ptr l2, const SymScalar& value, bool* ok, int side1,
                              int side2, bool bindValue);
    // The steps shared by the rotation and the dilatation; a variable
    // parameter starts at `start`.
    gobject_ptr AddCentralTransform(gobject_ptr centre, gobject_ptr transformation, const SCReal& start);
    // A definition edge of the given weight from the transformation.
    void AddDefinition(gobject* transformation, gobject* defining, int weight);
    // A new curve's free variables start at 1 (see AddFunction).
    void DefaultCurveVariables(const std::vector<SymScalar>& formulas, const SymScalar& variable,
                               bool onlyZero);
    // Binds a locus or envelope, adds it and its dependency on the traced
    // object.
    gobject_ptr AddTracedCurve(const gobject_ptr& curve, const gobject_ptr& traced);
    // The drag rule of one draggable parameter, then the value refresh.
    void MoveCurveParameter(gobject& curve, SymDraggableCurve& draggable, int i, const SCReal& x0,
                            const SCReal& y0, const SCReal& x1, const SCReal& y1);
    // Drops the lookup entries of objects that are no longer live.
    void ForgetRemovedNames();
    // The angle planner over the figure's current objects: built at the
    // first angle measurement and kept until an object is added or removed.
    angle_constraint_engine& AnglePlanner();
    // The object list's membership count, except that a drag's rolled-back
    // list counts as the list the drag started from: what the angle planner
    // and the kept angle answers follow.
    std::uint32_t FigureMembership() const;
    // The angle the two line-like objects make for these sides from their
    // numbers alone, oriented as a measured angle: false for other objects.
    static bool LinesAngle(const gobject* first, const gobject* second, int side1, int side2, double& angle);
    // Whether an angle answer agrees with the lines' angle modulo pi (1),
    // with its negative (-1), or neither or both can be told (0).
    static int AngleSign(const SymScalar& answer, bool inDegrees, double linesAngle);
    // Whether a kept answer with the current numbers is what a fresh
    // measurement would answer: in [0, pi], the lines turning the same way,
    // every numeric choice it was built with made the same now, and, unless
    // the angle planner recorded every choice it depends on, agreeing with
    // the lines' angle as it did when kept.
    static bool KeptAngleFits(const SymScalar& answer, bool inDegrees, double linesAngle,
                              KeptAngleMeasures::Checks& checks, const gobject* first, const gobject* second);
    // The numeric places of the figure's basic objects and the conics before
    // a drag moves them (kept once per tentative change), and whether the
    // figure was degenerate then.
    void NoteDragStart();
    // Whether some live object is degenerate: see kDragRefused.
    bool FigureDegenerate() const;
    // Whether the resolve of a drag left unmet a constraint that was not
    // unmet when the drag started (LeavesConstraintUnmet).
    bool DragBrokeConstraint() const;
    // After the resolve of a drag: puts a figure that the drag made
    // degenerate, or whose constraints it broke, back where it stood, and
    // answers whether it did.
    bool UndoDegenerateDrag();
    // Puts the places noted at the drag's start back on every object that
    // is still live, and answers whether one had moved, or gained or lost
    // its place, since.
    bool PutDragStartPlacesBack();

    VariableEngine variables_;
    std::uint8_t variablesChanged_ = 1;
    // The placement count the variables were last solved after.
    std::uint32_t placementsSolved_ = 0;
    std::uint8_t valuesDirty_ = 0;
    std::uint32_t variableOrderStamp_ = 0;
    std::uint8_t symbolicResultsChanged_ = 0;
    std::uint8_t resolveSuspended_ = 0;
    NameSpaceArray variableNames_;
    NameSpaceArray objectNames_;
    SubscriptNameGenerator resultNames_;
    GeometryNameGenerator objectNameGenerator_;
    gobjectLookupMap lookup_;
    SymEngineGraphAccess graphAccess_;
    SymbolicConstructionContext context_;
    std::unique_ptr<SymConstructionFormulas> formulas_;
    std::unique_ptr<SCVariableChangeHandler> changeHandler_;
    // The scalar pools (kinds 0, 2, 1, 3, 9) and the name-set pools (kinds
    // 4, 6, 8, 7, 5, 10), indexed by kind.
    std::array<std::unique_ptr<NameGenerator>, 11> scalarPools_;
    std::array<std::unique_ptr<SubscriptNameArrayGenerator>, 11> setPools_;
    std::unique_ptr<AppletWriterFactory> appletWriters_;
    std::unique_ptr<angle_constraint_engine> anglePlanner_;
    // Measurement batches held (nested ones counted).
    int measurementBatches_ = 0;
    std::uint32_t anglePlannerMembership_ = 0;
    // Angle answers kept while the formulas stand. The formula stamp moves
    // with every resolve that may have changed the figure's formulas (all
    // but a drag's that left the plan's results as they were, and one that
    // replayed the whole plan with new values of the variables), the value
    // stamp with every resolve.
    KeptAngleMeasures keptAngles_;
    std::uint64_t formulaStamp_ = 0;
    std::uint64_t valueStamp_ = 0;
    // The membership count when the last drag started, the count its
    // rollback left and the figure membership that count stands for.
    std::uint32_t dragStartMembership_ = 0;
    std::uint32_t rolledBackAt_ = UINT32_MAX;
    std::uint32_t restoredMembership_ = 0;
    // Where an object stood when the drag started: a basic object's record
    // or a conic, and whether it had a place.
    struct DragStartPlace
    {
        gobject_ptr object;
        numeric_point_state record;
        s_ellipse conic;
        bool valid = false;
        bool hasValue = false;
    };
    std::vector<DragStartPlace> dragStart_;
    bool dragStartDegenerate_ = false;
    // The constraints unmet when the drag started, ordered by address.
    std::vector<const gobject*> dragStartUnmet_;
};
