/*
 * Checks the SCGObject handle against graph objects built directly, with no engine and no
 * constraint solving. Value flags are set by hand, so each expectation rests on the handle's own
 * reading of type codes, display flags and defining points. A handle copy refers to the same graph
 * object, which is how a change made through one copy is read through another.
 */
#include "engine/SCGObject.h"

#include "engine/graph/gcircle.h"
#include "engine/graph/gpoint.h"
#include "engine/graph/gsegment.h"
#include "engine/graph/gvector.h"

#include <gtest/gtest.h>

namespace {

// A graph object of any type code, for the kind queries.
class CodedObject : public gobject
{
public:
    explicit CodedObject(int code) : code_(code) {}
    int type_code() const override { return code_; }
    s_line as_line() const override { return s_line(1, 2, 3); }

private:
    int code_;
};

// The flag is written for true and false alike, so the result does not depend on what a new gpoint
// starts with.
SCGObject PointWithValue(bool hasValue)
{
    SCGObject point(new gpoint(s_point(0, 0)));
    point->set_display(gobject::kHasValue, hasValue);
    return point;
}

} // namespace

// The empty handle has no object to forward to: marking it is ignored, queries give null or false,
// and the numeric line comes back as all zeros.
TEST(SCGObject, EmptyHandleAnswersSafely)
{
    const SCGObject empty;
    EXPECT_FALSE(empty.IsMarked());
    empty.SetMarked(true);
    EXPECT_FALSE(empty.IsDefined());
    EXPECT_EQ(empty.AsPoint(), nullptr);
    EXPECT_EQ(empty.AsCongruence(), nullptr);
    const s_line line = empty.GetNumericLine();
    EXPECT_EQ(line.n, s_vector(0, 0));
    EXPECT_EQ(line.c, SCReal(0));
    EXPECT_EQ(empty.GetNameText(), L"");
}

TEST(SCGObject, KindQueriesFollowTheTypeCodes)
{
    struct Case
    {
        gobject* (SCGObject::*query)() const;
        const char* name;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {&SCGObject::AsPoint, "AsPoint", {6}},
        {&SCGObject::AsLine, "AsLine", {7, 11, 12, 14}},
        {&SCGObject::AsSegmentOrVector, "AsSegmentOrVector", {11, 14}},
        {&SCGObject::AsAbstractParametricCurve, "AsAbstractParametricCurve", {18, 19, 22, 23, 24, 25, 26}},
        {&SCGObject::AsParametricCurve, "AsParametricCurve", {19, 22, 23, 24, 25, 26}},
        {&SCGObject::AsAbstractLocus, "AsAbstractLocus", {22, 23, 24}},
        {&SCGObject::AsCongruence, "AsCongruence", {42, 43, 44}},
    };
    for (const Case& c : cases) {
        // The sweep runs well past the listed codes, so a query that accepts one code too many
        // fails as surely as one that misses a code.
        for (int code = 0; code <= 100; ++code) {
            const SCGObject object(new CodedObject(code));
            const bool expected = std::find(c.codes.begin(), c.codes.end(), code) != c.codes.end();
            EXPECT_EQ((object.*c.query)() == object.Get(), expected) << c.name << " " << code;
            // The comparison above would also pass for some other non-null pointer; this line
            // requires null for every code not listed.
            EXPECT_TRUE((object.*c.query)() == nullptr || expected) << c.name << " " << code;
        }
    }
}

TEST(SCGObject, MarkIsTheObjectsSelectionFlag)
{
    const SCGObject point = PointWithValue(true);
    const SCGObject same(point);
    point.SetMarked(true);
    EXPECT_TRUE(same.IsMarked());
    EXPECT_TRUE(point->is_selected());
    same.SetMarked(false);
    EXPECT_FALSE(point.IsMarked());
}

// A circle or vector carries its own value flag, yet it counts as defined only while both of its
// points have values too. Each step changes one flag, so the failing point is known.
TEST(SCGObject, DefinedNeedsTheValuesOfTheDefiningPoints)
{
    const SCGObject centre = PointWithValue(true);
    const SCGObject through = PointWithValue(false);
    const SCGObject circle(new gcircle(centre.Get(), through.Get()));
    circle->set_display(gobject::kHasValue);
    EXPECT_FALSE(circle.IsDefined());
    through->set_display(gobject::kHasValue);
    EXPECT_TRUE(circle.IsDefined());
    // Both points are tried in turn, since a check of the second point alone would have passed so
    // far.
    centre->set_display(gobject::kHasValue, false);
    EXPECT_FALSE(circle.IsDefined());

    const SCGObject a = PointWithValue(false);
    const SCGObject b = PointWithValue(true);
    const SCGObject vector(new gvector(a.Get(), b.Get()));
    vector->set_display(gobject::kHasValue);
    EXPECT_FALSE(vector.IsDefined());
    a->set_display(gobject::kHasValue);
    EXPECT_TRUE(vector.IsDefined());
    EXPECT_EQ(vector.AsSegmentOrVector(), vector.Get());

    EXPECT_FALSE(PointWithValue(false).IsDefined());
    EXPECT_TRUE(PointWithValue(true).IsDefined());
}

TEST(SCGObject, LineAndNameComeFromTheObject)
{
    const SCGObject object(new CodedObject(7));
    EXPECT_EQ(object.GetNumericLine().n, s_vector(1, 2));
    EXPECT_EQ(object.GetNumericLine().c, SCReal(3));
    object->set_name(SCName(L"AB"));
    EXPECT_EQ(object.GetNameText(), L"AB");
}
