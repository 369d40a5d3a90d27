#pragma once
// The exact twins of given coordinates and of a given vector between two
// points: the numeric edge the planner uses, and the formulas the user gave
// for x and y, each tied to the variable engine when it holds variables.

#include "engine/graph/gcoordinates.h"
#include "engine/symbolic/VectorSymEdge.h"
#include "geom/SymVector.h"

class SymCoordinates : public VectorSymTwin<gcoordinates>
{
public:
    SymCoordinates(gobject* point, const SymVector& coordinates);

    SymScalar component(int index) const override { return coordinates_sym_.Component(index); }
    void set_component(int index, const SymScalar& value) override;
    void set_numbers(const SCReal* numbers) override { coordinates_ = s_vector(numbers[0], numbers[1]); }
    SCReal current_component_measure(int index) const override;

    void report_values(SymValueCollector& collector) const override { report_components(collector); }
    void refresh_numeric_value() override { coordinates_ = coordinates_sym_.ToNumeric(); }

    // x or y (both) is a plain number.
    bool is_given() const override;
    bool both_given() const override;
    // Sets the kept formulas and the numbers.
    void set_coordinates(const SymScalar& x, const SymScalar& y);
    const SymVector& exact_coordinates() const { return coordinates_sym_; }

private:
    SymVector coordinates_sym_;
};

class SymVectorDifference : public VectorSymTwin<gvector_difference>
{
public:
    void accept(gobjectVisitor& visitor) override;
    SymVectorDifference(gobject* first, gobject* second, const SymVector& difference);

    SymScalar component(int index) const override { return difference_sym_.Component(index); }
    void set_component(int index, const SymScalar& value) override;
    void set_numbers(const SCReal* numbers) override { difference_ = s_vector(numbers[0], numbers[1]); }
    // second - first on the current figure.
    SCReal current_component_measure(int index) const override;

    void report_values(SymValueCollector& collector) const override { report_components(collector); }
    void refresh_numeric_value() override { difference_ = difference_sym_.ToNumeric(); }

    // x or y is a plain number.
    bool is_given() const;
    const SymVector& exact_difference() const { return difference_sym_; }

private:
    SymVector difference_sym_;
};
