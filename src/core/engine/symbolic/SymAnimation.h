#pragma once
// The exact twin of an animation: a point moved along a curve by a
// parameter that runs from a start to an end, each kept exactly.

#include "engine/graph/gon_curve.h"
#include "engine/symbolic/QuantitativeSymEdge.h"

class SymAnimation : public QuantitativeSymTwin<ganimation>
{
public:
    void accept(gobjectVisitor& visitor) override;
    // The numeric animation runs from 0 to 1 and takes its current
    // parameter from the point's place; the twin keeps `parameter`, 0 and 1.
    SymAnimation(gobject* point, gobject* curve, const SymScalar& parameter);

    const SymScalar& value_ref() const override { return parameter_; }
    SymScalar& value_ref() override { return parameter_; }
    void set_value(const SymScalar& s) override { parameter_ = s; }
    void set_number(const SCReal& x) override;
    SCReal current_measure_value() const override { return parameter(); }

    const SymScalar& exact_start() const { return start_; }
    const SymScalar& exact_end() const { return end_; }
    std::wstring start_text(int precision) const { return start_.GetText(precision); }
    std::wstring end_text(int precision) const { return end_.GetText(precision); }

private:
    SymScalar parameter_;
    SymScalar start_;
    SymScalar end_;
};
