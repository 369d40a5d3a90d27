// Test file generated 2026-12-15 09:30:05
// Corvane version 2.2.5
// Geometry engine version 2.2.5

#include "GeometryEngine.h"
#include "SupportFunctions.h"
#include "simplify.h"
#include "vqAngleQuadrant.h"

void Right_triangle_golden()
{
	GeometryEngine engine;
	FullSubstituteAndSimplifyMorpher mm;
	bool success;

	FunctionHeaderMessage("Right_triangle_golden");

	// Add point
	SCGObject obj1=engine.AddPoint(SCReal(0), SCReal(0));
	obj1->name("A");

	// Add point
	SCGObject obj2=engine.AddPoint(SCReal(4), SCReal(0.5));
	obj2->name("B");

	// Add point
	SCGObject obj3=engine.AddPoint(SCReal(0.3), SCReal(3));
	obj3->name("C \"top\"");

	// Add line segment
	SCGObject obj4=engine.AddSegment(obj1, obj2, true);

	// Add line segment
	SCGObject obj5=engine.AddSegment(obj1, obj3, true);

	// Add circle
	SCGObject obj6=engine.AddCircle(obj3, obj2, true);

	// Resolve constraints
	graph_result result=engine.ResolveConstraints();
	ResolveConstraintMessage(result);

	// Measure distance
	SymScalar vq10=engine.MeasureDistance(obj2, obj3);
	vq10=mm.Apply(vq10);

	// Add distance constraint
	SymScalar vq7=CreateSymScalar("4");
	SCGObject obj7=engine.AddDistance(obj1, obj2, vq7, success);
	if(!success)
		ConstraintErrorMessage("Distance");

	// Add perpendicular constraint
	SCGObject obj8=engine.AddPerpendicularConstraint(obj4, obj5, success);
	if(!success)
		ConstraintErrorMessage("Perpendicular");

	// Add incidence constraint
	SCGObject obj11=engine.AddIncidence(obj1, obj6, success);
	if(!success)
		ConstraintErrorMessage("Incidence");

	// Add tangency constraint
	SCGObject obj12=engine.AddTangency(obj5, obj6, success);
	if(!success)
		ConstraintErrorMessage("Tangency");

	// Add radius constraint
	SymScalar vq13=CreateSymScalar("0");
	SCGObject obj13=engine.AddRadius(obj6, vq13, success);
	if(!success)
		ConstraintErrorMessage("Radius");

	// Add coordinate constraint
	SymScalar vq14_x=CreateSymScalar("0.333333");
	SymScalar vq14_y=CreateSymScalar("0");
	SCGObject obj14=engine.AddCoordinates(obj1, vq14_x, vq14_y, success);
	if(!success)
		ConstraintErrorMessage("Coordinate");

	// Add angle constraint
	SymScalar vq15=CreateSymScalar("(π*1/2)");
	vqAngleQuadrant q15;
	q15.SetIndex(3);
	int q15_1=1, q15_2=1;
	q15.GetLineSides(obj4->as_line(), obj5->as_line(), q15_1, q15_2);
	SCGObject obj15=engine.AddAngle(obj4, obj5, vq15, success, q15_1, q15_2);
	if(!success)
		ConstraintErrorMessage("Angle");

	// Measure angle
	vqAngleQuadrant q9;
	q9.SetIndex(0);
	int q9_1=1, q9_2=1;
	q9.GetLineSides(obj4->as_line(), obj5->as_line(), q9_1, q9_2);
	SymScalar vq9=engine.MeasureAngle(obj4, obj5, q9_1, q9_2);
	vq9=mm.Apply(vq9);

	// Measure radius
	SymScalar vq16=engine.MeasureRadius(obj6);
	vq16=mm.Apply(vq16);

	// Measure radius
	SymScalar vq16=engine.MeasureRadius(obj6);
	vq16=mm.Apply(vq16);

	// Measure coordinates
	SymScalar vq17_x, vq17_y;
	engine.MeasureCoordinates(obj3, vq17_x, vq17_y);

	// Get equation
	SymScalar vq18;
	success=engine.ImplicitCurveEquation(obj6, vq18);

	// Add locus
	SymScalar vq19=CreateSymScalar("t");
	SCGObject obj19=engine.AddLocus(obj3, vq19);

	// Validate measurements
	success=ValidateMeasurement(engine, vq10, "5.25357");
	if(!success)
		MeasurementErrorMessage("vq10", vq10.AsString(TEST_COMPARISON_REAL_DIGITS).Text(), "5.25357");
	success=ValidateMeasurement(engine, vq16, "5");
	if(!success)
		MeasurementErrorMessage("vq16", vq16.AsString(TEST_COMPARISON_REAL_DIGITS).Text(), "5");
	success=ValidateMeasurement(engine, vq9, "1.5708");
	if(!success)
		MeasurementErrorMessage("vq9", vq9.AsString(TEST_COMPARISON_REAL_DIGITS).Text(), "1.5708");

	FunctionFooterMessage();
}

void main(int argc, char **argv)
{
	Right_triangle_golden();
}
