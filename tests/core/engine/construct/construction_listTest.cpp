/*
 * Checks how a plan of constructions is run: the last one added runs first, so users are added
 * before the objects they depend on. A small test construction logs each attempt and can be made
 * to fail, which shows both the order and how a failure spreads through invalid targets. Validity
 * is compared between successive runs to detect targets that come back. Free objects are covered
 * by the null construction, which restores its target at refresh.
 */
#include "engine/construct/construction_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/construct/construction.h"
#include "engine/construct/null_construction.h"
#include "engine/graph/GraphTestKinds.h"

using namespace graph_test;

namespace {

// Builds its target from one input, or fails while `fail` is set.
class step : public construction
{
public:
    // The log is not owned and must outlive the step; the tests declare it before the plan, so it
    // is destroyed after it.
    step(gobject* target, gobject* input, std::vector<std::wstring>* log)
        : target_(target), input_(input), log_(log)
    {
    }
    // A step without an input is always ready and can start a chain.
    bool inputs_ready() const override { return input_ == nullptr || ready(input_); }
    void invalidate() override { invalidate_with_target(*target_); }
    void construct() override
    {
        // Logged before the failure check, so a failed attempt appears in the log while a step
        // that was skipped does not.
        log_->push_back(target_->name().GetText());
        if (fail) {
            invalidate();
            return;
        }
        // A successful run must set both flags again, since an earlier failure may have cleared
        // them.
        target_->set_state(gobject::kValid);
        target_->set_display(gobject::kHasValue);
        mark_constructed();
    }
    gobject_ptr target() const override { return target_; }
    bool fail = false;

private:
    gobject_ptr target_;
    gobject_ptr input_;
    std::vector<std::wstring>* log_;
};

// The caller takes over the new object; the tests put it straight into a gobject_ptr.
gobject* named(const std::wstring& name)
{
    return new test_point(s_point(), name);
}

} // namespace

TEST(construction_list, EmptyPlanDoesNothing)
{
    construction_list plan;
    plan.run();
    plan.refresh_all();
    EXPECT_FALSE(plan.any_changed());
    EXPECT_FALSE(plan.any_newly_valid());
    EXPECT_EQ(plan.first(), nullptr);
    // Adding null is ignored and leaves the count at 0.
    plan.add(nullptr);
    EXPECT_EQ(plan.count(), 0);
}

TEST(construction_list, RunsInReverseOrderOfAdding)
{
    std::vector<std::wstring> log;
    gobject_ptr a(named(L"A")), b(named(L"B")), c(named(L"C"));
    construction_list plan;
    plan.add(std::make_unique<step>(a.Get(), nullptr, &log));
    plan.add(std::make_unique<step>(b.Get(), nullptr, &log));
    plan.add(std::make_unique<step>(c.Get(), nullptr, &log));
    // A new construction counts as valid in both runs.
    EXPECT_TRUE(plan.first()->is_valid());
    EXPECT_TRUE(plan.first()->was_valid());
    plan.run();
    EXPECT_EQ(log, (std::vector<std::wstring>{L"C", L"B", L"A"}));
}

// A failure invalidates its target, so every later user of it is
// invalidated in the same run without being constructed.
TEST(construction_list, FailurePropagatesDownThePlan)
{
    std::vector<std::wstring> log;
    gobject_ptr a(named(L"A")), b(named(L"B")), c(named(L"C"));
    construction_list plan;
    // C needs B and B needs A, so they are added as C, B, A to run as A, B, C.
    plan.add(std::make_unique<step>(c.Get(), b.Get(), &log));
    plan.add(std::make_unique<step>(b.Get(), a.Get(), &log));
    auto first = std::make_unique<step>(a.Get(), nullptr, &log);
    // The plan takes ownership below, but the step itself does not move, so this pointer stays
    // usable for switching the failure on and off.
    step* failing = first.get();
    plan.add(std::move(first));

    failing->fail = true;
    plan.run();
    // Only A was attempted: B found its input invalid, and C then found B invalid.
    EXPECT_EQ(log, (std::vector<std::wstring>{L"A"}));
    EXPECT_FALSE(b->is_valid());
    EXPECT_FALSE(c->is_valid());
    EXPECT_FALSE(c->has_value());
    EXPECT_FALSE(plan.any_newly_valid());

    // Valid, invalid, valid again: newly valid.
    failing->fail = false;
    plan.run();
    EXPECT_TRUE(plan.any_newly_valid());
    EXPECT_TRUE(c->is_valid());
    // Valid in the previous run and in this one, so nothing counts as newly valid.
    plan.run();
    EXPECT_FALSE(plan.any_newly_valid());
}

// A free object's construction is never invalidated and marks its target
// placed at every refresh.
TEST(construction_list, NullConstructionKeepsItsTargetPlaced)
{
    gobject_ptr p(named(L"P"));
    construction_list plan;
    auto c = std::make_unique<null_construction>(p.Get());
    null_construction* free = c.get();
    plan.add(std::move(c));
    // Both flags are cleared by hand, so finding them set later proves that refresh_all restored
    // them.
    p->set_state(gobject::kValid, false);
    p->set_display(gobject::kHasValue, false);
    EXPECT_TRUE(free->inputs_ready());
    plan.refresh_all();
    EXPECT_TRUE(p->is_valid());
    EXPECT_TRUE(p->has_value());
    plan.run();
    EXPECT_TRUE(free->is_valid());
    EXPECT_EQ(free->free_parameter_count(), 2);
    // This passes the construction's two free parameters on to its target as the weight 2.
    plan.set_all_target_freedom();
    EXPECT_EQ(p->weight(), 2);
    EXPECT_EQ(free->target().Get(), p.Get());
}
