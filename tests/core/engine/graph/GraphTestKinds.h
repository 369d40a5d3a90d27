#pragma once
// Small vertex kinds for the planner's tests and benchmarks, standing in for
// the real point, line, circle, segment and congruence kinds. A test point is
// free when no unprocessed constraint bears on it and is built from two other
// objects when marked derived and one or two constraint weights remain; it is
// placed at the mean of the objects at their other ends.

#include <memory>
#include <string>
#include <vector>

#include "engine/construct/construction.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/gobject.h"
#include "geom/transform.h"

namespace graph_test {

// Log of constructions that ran, by target name.
using run_log = std::vector<std::wstring>;

class test_point;

// Places its target at the mean of its inputs' points.
class from_inputs_construction : public construction
{
public:
    from_inputs_construction(gobject* target, std::vector<gobject_ptr> inputs, bool solvable, bool priority,
                             run_log* log)
        : target_(target), inputs_(std::move(inputs)), solvable_(solvable), priority_(priority), log_(log)
    {
    }

    bool queue_priority() const override { return priority_; }
    bool inputs_ready() const override
    {
        for (const gobject_ptr& input : inputs_)
            if (!ready(input))
                return false;
        return true;
    }
    void invalidate() override { invalidate_with_target(*target_); }
    void construct() override;
    bool solution_exists() override { return solvable_; }
    void set_target_freedom() override { set_freedom(*target_, free_parameter_count()); }
    int free_parameter_count() const override { return inputs_.size() >= 2 ? 0 : 1; }
    gobject_ptr target() const override { return target_; }

private:
    gobject_ptr target_;
    std::vector<gobject_ptr> inputs_;
    bool solvable_;
    bool priority_;
    run_log* log_;
};

// A free null_construction that logs its runs.
class logged_null_construction : public null_construction
{
public:
    logged_null_construction(gobject* target, run_log* log) : null_construction(target), log_(log) {}
    void construct() override
    {
        if (log_ != nullptr)
            log_->push_back(target()->name().GetText());
    }

private:
    run_log* log_;
};

class test_point : public vertex
{
public:
    explicit test_point(const s_point& p = s_point(), const std::wstring& name = L"") : position(p)
    {
        if (!name.empty())
            set_name(SCName(name));
    }

    int type_code() const override { return kCodePoint; }
    int solver_category() const override { return category; }
    int derived_category() const override { return 12; }
    s_point as_point() const override { return position; }
    s_vector as_vector() const override { return position; }
    void translate_by(const s_vector& v) override { position = position + v; }
    void transform_numeric(const transform& T) override { position = transform::ApplyToPoint(T, position); }
    gobject* create_image(gobject&) override { return new test_point(position); }

    bool make_construction(std::unique_ptr<construction>& out, bool create) override
    {
        if (never_buildable)
            return false;
        int weight = 0;
        std::vector<gobject_ptr> inputs;
        for (edge* e = first_unprocessed_edge(); e != nullptr; e = next_unprocessed_edge(*e)) {
            weight += e->weight();
            inputs.emplace_back(e->other_end(this));
        }
        // Free points take no constraint; derived ones one or two.
        if (derived ? (weight < 1 || weight > 2) : weight != 0)
            return false;
        if (!create)
            return true;
        if (inputs.empty())
            out = std::make_unique<logged_null_construction>(this, log);
        else
            out =
                std::make_unique<from_inputs_construction>(this, std::move(inputs), solvable, priority, log);
        return true;
    }

    s_point position;
    int category = 14;
    bool solvable = true;
    bool priority = false;
    bool never_buildable = false;
    bool derived = false;
    bool fails = false; // its construction from inputs invalidates
    run_log* log = nullptr;
};

inline void from_inputs_construction::construct()
{
    if (log_ != nullptr)
        log_->push_back(target_->name().GetText());
    auto* point = static_cast<test_point*>(target_.Get());
    if (point->fails) {
        invalidate();
        return;
    }
    s_vector sum;
    for (const gobject_ptr& input : inputs_)
        sum = sum + input->as_point();
    point->position = sum * (SCReal(1) / SCReal(static_cast<int>(inputs_.size())));
    point->set_state(gobject::kValid);
    point->set_display(gobject::kHasValue);
    mark_constructed();
}

class test_line : public vertex
{
public:
    explicit test_line(const s_line& l) : line(l) {}
    int type_code() const override { return kCodeLine; }
    int solver_category() const override { return 11; }
    int derived_category() const override { return 11; }
    s_line as_line() const override { return line; }
    s_vector as_vector() const override { return s_vector(line.n.y, -line.n.x); }
    void transform_numeric(const transform& T) override { line = transform::ApplyToLine(T, line); }

    s_line line;
};

// A circle with a centre and a circumference point as parts.
class test_circle : public vertex
{
public:
    test_circle(test_point* centre, test_point* rim) : centre_(centre), rim_(rim) {}
    int type_code() const override { return kCodeCircle; }
    int solver_category() const override { return 12; }
    gobject* part(int i) const override { return i == 0 ? centre_.Get() : i == 1 ? rim_.Get() : nullptr; }
    s_circle as_circle() const override { return s_circle(centre_->as_point(), radius_value()); }
    SCReal radius_value() const override { return radius; }

    SCReal radius = SCReal(1);

private:
    gobject_ptr centre_;
    gobject_ptr rim_;
};

class test_segment : public vertex
{
public:
    test_segment(test_point* a, test_point* b) : a_(a), b_(b) {}
    int type_code() const override { return kCodeSegment; }
    int solver_category() const override { return 11; }
    gobject* part(int i) const override { return i == 0 ? a_.Get() : i == 1 ? b_.Get() : nullptr; }
    // The line through the endpoints, or a stored one when given.
    s_line as_line() const override
    {
        if (stored_line)
            return *stored_line;
        const s_vector d = b_->as_point() - a_->as_point();
        return s_line(s_vector::UnitNormal(d), a_->as_point());
    }
    void reverse() override { std::swap(a_, b_); }

    std::unique_ptr<s_line> stored_line;

private:
    gobject_ptr a_;
    gobject_ptr b_;
};

class test_congruence : public vertex
{
public:
    test_congruence(gobject* a, gobject* b) : a_(a), b_(b) {}
    int type_code() const override { return kCodeCongruence4; }
    int solver_category() const override { return 3; }
    gobject* part(int i) const override { return i == 0 ? a_.Get() : i == 1 ? b_.Get() : nullptr; }

private:
    gobject_ptr a_;
    gobject_ptr b_;
};

} // namespace graph_test
