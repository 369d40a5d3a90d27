#pragma once
// The two faces of one quantity: the measurement that matches a value
// constraint and the constraint that matches a measurement, each added over
// the same parents by the document's ordinary add operation. Built on the
// stack and run on one item through its Accept; the conversions and the
// relaxing of constraints use them.

#include "doc/items/vnItemVisitor.h"
#include "doc/vnDoc.h"

class vnDoc::AddEquivalentMeasurementVisitor : public vnItemVisitor
{
public:
    AddEquivalentMeasurementVisitor(vnDoc* doc, int flags) : doc(doc), flags(flags) {}

    void VisitAngleConstraint(vnAngleConstraint& item, const vnItemRef& self) override;
    void VisitCircleRadiusConstraint(vnCircleRadiusConstraint& item, const vnItemRef& self) override;
    void VisitCoordinateConstraint(vnCoordinateConstraint& item, const vnItemRef& self) override;
    void VisitDirectionConstraint(vnDirectionConstraint& item, const vnItemRef& self) override;
    void VisitDistanceConstraint(vnDistanceConstraint& item, const vnItemRef& self) override;
    void VisitEquationConstraint(vnEquationConstraint& item, const vnItemRef& self) override;
    void VisitVectorCoefficientConstraint(vnVectorCoefficientConstraint& item,
                                          const vnItemRef& self) override;

    bool IsDone() const { return done; }
    // The measurement added or found; empty when none.
    vnItemRef GetMeasurement() const { return measurement; }
    // Gives the measurement the name its settings asked for, which the
    // constraint's value may have held while the measurement was made; run
    // once the constraint item is let go. True when it has that name.
    bool TakeRequestedName() const;

private:
    vnResultSettings Settings(const vnItem& constraint);
    // Takes over the constraint's display properties and computes the new
    // measurement's result at once.
    void Finish(const vnItemRef& constraint, const vnItemRef& added);

    vnDoc* doc;
    bool done = false;
    int flags;
    vnItemRef measurement;
    SCName requestedName;
};

class vnDoc::AddEquivalentConstraintVisitor : public vnItemVisitor
{
public:
    explicit AddEquivalentConstraintVisitor(vnDoc* doc) : doc(doc) {}

    void VisitAngleMeasure(vnAngleMeasure& item, const vnItemRef& self) override;
    void VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item, const vnItemRef& self) override;
    void VisitCoordinateMeasure(vnCoordinateMeasure& item, const vnItemRef& self) override;
    void VisitDirectionMeasure(vnDirectionMeasure& item, const vnItemRef& self) override;
    void VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef& self) override;
    void VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef& self) override;
    void VisitVectorCoefficientMeasure(vnVectorCoefficientMeasure& item, const vnItemRef& self) override;

    vnItemRef GetResult() const { return result; }

    // Whether the item is a measurement this visitor turns into a
    // constraint (a check that adds nothing).
    static bool HasCounterpart(const vnItem& item);

private:
    void Finish(const vnItemRef& measure, const vnItemRef& added);
    // A fresh name of the pool as a variable of value 0.
    SymScalar NewParameter(unsigned pool);

    vnDoc* doc;
    vnItemRef result;
};

// The result settings of the measurement that replaces a constraint: named
// after the constraint's value, shown in the diagram with its name and not in
// the output window.
vnResultSettings MakeMeasurementResultSettings(const vnItem& constraint);
