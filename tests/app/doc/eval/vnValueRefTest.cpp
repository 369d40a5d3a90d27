/*
 * Checks the value handle, which keeps an expression in a radians form (index 0) and a degrees
 * form (index 1) and derives a missing form when it is read. The tests follow these forms through
 * changes of the angle flag, through conversion to a record and back, and through the size
 * computed from them. They also cover handles without an expression and the notice that listeners
 * get when the shared object ends.
 */
#include "draw/vnValueRef.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/SymScalar.h"
#include "expr/names/SCName.h"
#include "geom/SymVector.h"
#include "parse/AlgebraParser.h"

namespace {

SymExpression Parse(const std::wstring& text)
{
    AlgebraParser parser;
    return parser.Parse(text);
}

std::wstring Text(const SymExpression& e)
{
    return e.GetText(6);
}

class SerialLog : public vnValueHandler
{
public:
    void OnValueDestroyed(int serial) override { serials.push_back(serial); }
    std::vector<int> serials;
};

} // namespace

TEST(ValueObject, DegreesFormMultipliesOnlyAnglesAndRewritesTrigsOfEvery)
{
    const SymExpression x = Parse(L"x");
    EXPECT_EQ(Text(vnValueRef(x, 0).GetExpression(1)), L"x");

    vnValueRef angle(x, 0);
    angle.SetIsAngle(true);
    // The expected text goes through the same expansion, so the test does not depend on how an
    // expanded product is printed.
    EXPECT_EQ(Text(angle.GetExpression(1)), Text(Parse(L"180*x/pi").ToScalar().Expand()));

    // A derived form goes with an is-angle change; the next read derives anew.
    vnValueRef value(x, 0);
    // This read derives and stores the degrees form, which gives the flag change below something
    // to discard.
    EXPECT_EQ(Text(value.GetExpression(1)), L"x");
    value.SetIsAngle(true);
    SymExpression degrees;
    // GetStoredForms reports only what is already there and derives nothing, so it can show that
    // the form is gone. A null pointer skips a form.
    value.GetStoredForms(nullptr, &degrees);
    EXPECT_TRUE(degrees.IsEmpty());
    EXPECT_EQ(Text(value.GetExpression(1)), Text(angle.GetExpression(1)));
    // And back: the radians form was given, so it stays.
    value.SetIsAngle(false);
    EXPECT_EQ(Text(value.GetExpression(0)), L"x");

    // Trigonometric calls take degrees in the degrees form, angle or not.
    const vnValueRef trig(Parse(L"sin(x)"), 0);
    EXPECT_NE(Text(trig.GetExpression(1)), Text(trig.GetExpression(0)));
    EXPECT_EQ(Text(trig.GetExpression(0)), Text(Parse(L"sin(x)")));

    // Only indexes 0 and 1 name a form; index 2 gives an empty expression.
    EXPECT_TRUE(value.GetExpression(2).IsEmpty());
}

TEST(ValueObject, BothGivenFormsSurviveIsAngleChanges)
{
    vnValueRef both;
    // The two forms are deliberately unrelated: if a flag change dropped one and derived it from
    // the other, the text would differ.
    both.SetForms(Parse(L"a"), Parse(L"b"));
    both.SetIsAngle(true);
    both.SetIsAngle(false);
    EXPECT_EQ(Text(both.GetExpression(0)), L"a");
    EXPECT_EQ(Text(both.GetExpression(1)), L"b");
}

TEST(ValueObject, EmptyHandleAndUnreadableTextHoldNothing)
{
    const vnValueRef empty;
    EXPECT_EQ(empty.GetSerial(), -1);
    EXPECT_EQ(empty.GetSize(), 0);
    EXPECT_FALSE(empty.HasExpression());
    // With no object behind the handle the flag has nowhere to go, so the call has no effect.
    empty.SetIsAngle(true);
    EXPECT_FALSE(empty.IsAngle());
    EXPECT_EQ(empty.GetIsAngleFlags(0x1FF), 0x100);

    // Text that does not parse still gives a non-empty handle, so callers must ask HasExpression
    // rather than IsEmpty. Serial and size are the same as for an empty handle.
    const vnValueRef bad(L"1+*", 0);
    EXPECT_FALSE(bad.IsEmpty());
    EXPECT_FALSE(bad.HasExpression());
    EXPECT_EQ(bad.GetSerial(), -1);
    EXPECT_EQ(bad.GetSize(), 0);

    const vnValueRef good(L"x+x", 0);
    EXPECT_TRUE(good.HasExpression());
    EXPECT_GE(good.GetSerial(), 0);
}

TEST(ValueObject, RecordCarriesTheStoredFormsAndReadsBackIntoANewObject)
{
    vnValueRef value(Parse(L"x^2+sin(y)"), 0);
    value.SetIsAngle(true);
    const vnResultValue radiansOnly(value);
    EXPECT_TRUE(radiansOnly.isAngle);
    EXPECT_TRUE(radiansOnly.radians);
    EXPECT_FALSE(radiansOnly.degrees);

    // Called for its side effect: reading the degrees form stores it, so the next record carries
    // both forms.
    value.GetExpression(1);
    vnResultValue both(value);
    ASSERT_TRUE(both.degrees);
    vnResultValue copy(both);
    // After this the copy holds expression objects that nobody else refers to, hence the use count
    // of 1.
    copy.MakePrivate();
    EXPECT_NE(copy.radians.Get(), both.radians.Get());
    EXPECT_EQ(copy.radians->UseCount(), 1);

    // A value built from a record is a new object with its own serial, but it keeps the angle
    // flag, both forms and the size.
    const vnValueRef back(copy);
    EXPECT_NE(back.GetSerial(), value.GetSerial());
    EXPECT_TRUE(back.IsAngle());
    SymExpression radians;
    SymExpression degrees;
    back.GetStoredForms(&radians, &degrees);
    EXPECT_EQ(Text(radians), Text(value.GetExpression(0)));
    EXPECT_EQ(Text(degrees), Text(value.GetExpression(1)));
    EXPECT_EQ(back.GetSize(), value.GetSize());

    copy.Clear();
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_TRUE(vnResultValue(vnValueRef()).IsEmpty());
}

TEST(ValueObject, DestructionTellsLiveListenersItsSerialOnce)
{
    auto live = std::make_shared<SerialLog>();
    auto gone = std::make_shared<SerialLog>();
    int serial = -1;
    {
        vnValueRef value(Parse(L"x"), 0);
        serial = value.GetSerial();
        value.AddListener(gone);
        value.AddListener(live);
        // The test gives up its own reference to this listener while the value still exists,
        // before the notice is due.
        gone.reset();
        // A second handle on the same object. Both handles end with the block, yet the serial is
        // reported once, since the object goes only with its last handle.
        const vnValueRef sharer = value;
    }
    EXPECT_EQ(live->serials, std::vector<int>{serial});
}

TEST(ExpressionSizeTest, NodeCostsAndSharedIntermediateDefinitions)
{
    const struct
    {
        const wchar_t* text;
        int size;
    } cases[] = {
        {L"x", 1}, {L"x+y", 2}, {L"sin(x)", 4}, {L"-x", 2}, {L"2.5", 5}, {L"abs(x)", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpressionSize(Parse(c.text)), c.size) << c.text;

    // An intermediate variable costs 1 where it occurs, plus 5 and its
    // definition once.
    const SymScalar a(L"a", SCReal(1.0));
    const SymScalar b(L"b", SCReal(1.0));
    const SymScalar z(L"z", SCReal(1.0));
    const SymScalar t(new RVIntermediateVariable(SCName(L"t"), Parse(L"sin(x)").ToScalar()));
    // Replacing t by the plain variable z cancels the cost of the three occurrences. What remains
    // is the definition, counted once: 5 plus 4 for sin(x), so 9 and not 27.
    EXPECT_EQ(ExpressionSize(t * a + t * b + t) - ExpressionSize(z * a + z * b + z), 5 + 4);

    // A vector measures both coordinates.
    const SymExpression vector(SymVector(SymScalar(L"a", SCReal(1.0)), Parse(L"sin(b)").ToScalar()));
    // The coordinate a counts 1 and sin(b) counts 4.
    EXPECT_EQ(ExpressionSize(vector), 5);
    EXPECT_EQ(ExpressionSize(SymExpression()), 0);

    // The value's size is the smaller non-zero one of its two forms.
    vnValueRef both;
    both.SetForms(Parse(L"sin(x)+y"), Parse(L"x"));
    // The forms measure 5 (4 for the sine, 1 for y) and 1, so the value reports 1. An empty form
    // measures 0 and is passed over.
    EXPECT_EQ(vnValueRef(vnResultValue(both)).GetSize(), 1);
}
