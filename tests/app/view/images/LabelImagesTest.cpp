/*
 * Puts label-bearing items into a document and checks what their image classes do with them: a
 * coordinate constraint, a line equation, area and perimeter measures and a proportional point.
 * The tests add the item, call UpdateAll and then Paint, because the shapes they query are those
 * recorded while painting. Three of them go on from a hit part to a target, from the target to an
 * edit request, and then try typed values against ValidateValue. Refusals arrive through a
 * scripted prompt that writes into the fixture's string, where the test reads them.
 */
#include <memory>

#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnPointProportional.h"
#include "draw/AngleMode.h"
#include "draw/vnValueRef.h"
#include "view/ViewTestFixture.h"
#include "view/images/vnAreaPerimeterImage.h"
#include "view/images/vnCoordinateImage.h"
#include "view/modes/EditSymbolicMode.h"
#include "wxext/vnPrompts.h"

namespace {

// Answers every message box with OK and keeps the last text.
class ScriptedPrompts : public vnPrompts
{
public:
    explicit ScriptedPrompts(wxString* last) : m_last(last) {}
    // Each message overwrites the last one, so a test must check a refusal before it provokes the
    // next.
    int Message(const wxString& message, const wxString&, long, wxWindow*) override
    {
        *m_last = message;
        return wxOK;
    }

private:
    // Not owned: it points at the fixture's string, which has to outlive these prompts.
    wxString* m_last;
};

class LabelImagesTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        Paint(); // sets the zoom up
        // Set hands back the prompts it replaces; they are kept so that TearDown can put them
        // back.
        previous = vnPrompts::Set(std::make_unique<ScriptedPrompts>(&shown));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order, so no prompts pointing at this fixture's string stay
        // installed after the test.
        vnPrompts::Set(std::move(previous));
        ViewTestFixture::TearDown();
    }

    // Parses text in the current angle mode, giving ValidateValue an expression built from text,
    // as an edit would.
    static SymExpression Typed(const wchar_t* text)
    {
        return vnValueRef(text, GetAngleMode()).GetExpression(0);
    }
    // An item without recorded shapes counts as not recorded, just like a part whose bounds are
    // empty.
    bool Recorded(const vnItemRef& item, int part)
    {
        const ShapeRecorder* shapes = Shapes(item);
        return shapes && !shapes->GetBounds(part).IsEmpty();
    }

    wxString shown;
    std::unique_ptr<vnPrompts> previous;
};

TEST_F(LabelImagesTest, CoordinateConstraintTakesAPairAndEditsAsTheWholeItem)
{
    auto point = Point(1, 2);
    auto constraint = std::make_shared<vnCoordinateConstraint>(
        Engine().AddCoordinates(point->GetSCGObject(), SymScalar(1), SymScalar(2)), point, vnValueRef());
    Items().Add(constraint);
    doc->UpdateAll(true);
    Paint();
    ASSERT_TRUE(Recorded(constraint, 1));

    vnCoordinateConstraintImage image;
    const auto target = image.CreateTarget(constraint, wxRect(3, 4, 5, 6), 1);
    ASSERT_TRUE(target);
    // The hit was on part 1, yet the target carries -1: the label stands for the whole item.
    EXPECT_EQ(target->part, -1);
    const auto request = target->CreateEditRequest(doc);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->GetKind(), vnEditRequest::kSymbolic);
    EXPECT_TRUE(request->pairValue);
    EXPECT_EQ(request->text, constraint->GetValueText());

    // Two numbers separated by a comma are a pair; a single number is not.
    const SymExpression pair = Typed(L"(1, 2)");
    EXPECT_TRUE(pair.IsVector());
    EXPECT_EQ(image.ValidateValue(doc, constraint, pair, 1), 0);
    // Nothing clears the string, so this check works only ahead of the first refused value.
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(image.ValidateValue(doc, constraint, Typed(L"3"), 1), 1);
    EXPECT_EQ(shown, "Input must be a coordinate pair.");
    EXPECT_EQ(image.ValidateValue(doc, constraint, Typed(L"(1, 20000000)"), 1), 1);
    // Only the start of the text is compared, which leaves the limits themselves out of the test.
    EXPECT_TRUE(shown.StartsWith("Input must be between"));

    // Typed into the value editor without brackets, the pair is taken.
    auto mode = std::make_shared<vnDrawView::EditSymbolicMode>(view, request, false);
    view->PushMode(mode);
    const auto key = [&](int code) {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        event.m_uniChar = code;
        mode->OnChar(event);
    };
    // One Back has to remove all the text the editor opened with, since the final value holds
    // nothing but 3 and 4.
    key(WXK_BACK);
    for (const wchar_t c : std::wstring(L"3, 4"))
        key(c);
    key(WXK_RETURN);
    EXPECT_EQ(constraint->GetValueText(), L"(3,4)");
}

TEST_F(LabelImagesTest, LineEquationOpensInItsStyleAndTakesOnlyLineEquations)
{
    // The coefficients 1, -1, 0 stand for x - y = 0, the same line as the equation y = x added to
    // it below.
    const SCGObject line = Engine().AddLine(SymScalar(1), SymScalar(-1), SymScalar(0), false);
    auto lineItem = std::make_shared<vnLineInfinite>(line);
    Items().Add(lineItem);
    bool ok = false;
    const SCGObject edge = Engine().AddLineEquation(line, Typed(L"y = x").ToScalar(), &ok, false);
    ASSERT_TRUE(ok);
    auto equation = std::make_shared<vnEquationConstraint>(edge, lineItem, vnEquation::kImplicit);
    Items().Add(equation);
    doc->UpdateAll(true);
    Paint();
    EXPECT_TRUE(Recorded(equation, 1));

    vnEquationConstraintImage image;
    const auto target = image.CreateTarget(equation, wxRect(), 1);
    EXPECT_EQ(target->part, -1);
    const auto request = target->CreateEditRequest(doc);
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->text.empty());
    EXPECT_EQ(request->text, equation->GetEditText());
    EXPECT_FALSE(request->pairValue);

    // The line itself is y = x, so a different line is accepted too: what counts is the form of
    // the equation, and the circle's fails that.
    EXPECT_EQ(image.ValidateValue(doc, equation, Typed(L"y = 2*x + 1"), 1), 0);
    EXPECT_EQ(image.ValidateValue(doc, equation, Typed(L"x^2 + y^2 = 1"), 1), 1);
    EXPECT_EQ(shown, "Invalid equation for a line.");
}

TEST_F(LabelImagesTest, AreaPentagonIsFilledAndPerimeterPentagonHollow)
{
    auto circle = Circle(Point(0, 0), Point(1, 0));
    auto area = std::make_shared<vnAreaMeasure>(names, resultHandler, vnResultSettings(), circle, 1, nullptr);
    auto perimeter =
        std::make_shared<vnPerimeterMeasure>(names, resultHandler, vnResultSettings(), circle, 1, nullptr);
    Items().Add(area);
    Items().Add(perimeter);
    // Both labels sit well outside the unit circle and apart from each other, so the pixels probed
    // below belong to one pentagon alone.
    area->SetAttachedPosition(s_point(SCReal(-2), SCReal(2)), 0);
    perimeter->SetAttachedPosition(s_point(SCReal(-2), SCReal(-2)), 0);
    doc->UpdateAll(true);
    const wxImage image = Paint();
    // The pentagon's side is two character widths: 20 pixels, its width
    // 32 and its height 31, centred on the label's line at its left.
    for (const auto& measure : {std::static_pointer_cast<vnAreaPerimeterMeasure>(area),
                                std::static_pointer_cast<vnAreaPerimeterMeasure>(perimeter)}) {
        ASSERT_TRUE(Recorded(measure, 1));
        const wxRect box = Shapes(measure)->GetBounds(1);
        const int y = Zoom().ToPixel(measure->ComputeAttachedPosition(0)).y;
        // Half the width of 32 is 16, so the first probe is near the middle. The bottom side is 20
        // long and starts about (32 - 20) / 2 = 6 pixels in, so x + 10 lies on it; y + 15 is half
        // the height of 31.
        const wxPoint inside(box.x + 16, y + 2), bottom(box.x + 10, y + 15);
        EXPECT_EQ(IsWhite(At(image, inside)), measure == perimeter);
        // Rounding can put the bottom side one row lower, so the next row is taken when this one
        // is not dark.
        const wxColour edge =
            At(image, bottom).Red() < 60 ? At(image, bottom) : At(image, bottom + wxPoint(0, 1));
        EXPECT_LT(edge.Red() + edge.Green() + edge.Blue(), 3 * 60);
    }
}

TEST_F(LabelImagesTest, ProportionalPointEditsItsRatioFromTheLabelOnly)
{
    // The point starts halfway between the other two, in agreement with the ratio 1/2 given to the
    // engine.
    auto a = Point(-2, 0), b = Point(2, 0), p = Point(0, 0);
    bool ok = false;
    const SCGObject ratio = Engine().AddProportionalPoint(p->GetSCGObject(), a->GetSCGObject(),
                                                          b->GetSCGObject(), Typed(L"1/2").ToScalar(), &ok);
    ASSERT_TRUE(ok);
    auto point =
        std::make_shared<vnPointProportional>(ratio, a, p->GetSCGObject(), SCGObject(), vnValueRef());
    Items().Add(point);
    doc->UpdateAll(true);
    Paint();
    EXPECT_TRUE(Recorded(point, 1));

    vnPointProportionalImage image;
    // Part 0 is the point's symbol. It still gets a target, but that target offers no edit
    // request.
    EXPECT_FALSE(image.CreateTarget(point, wxRect(), 0)->CreateEditRequest(doc));
    const auto request = image.CreateTarget(point, wxRect(), 1)->CreateEditRequest(doc);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->text, point->GetValueText());

    EXPECT_EQ(image.ValidateValue(doc, point, Typed(L"x = 1"), 1), 1);
    EXPECT_EQ(shown, "Input cannot be an equation.");

    // Hiding the symbol must drop part 0 alone and leave the label as part 1, so the part numbers
    // do not shift.
    point->displayProperties.SetHideSymbol(true);
    Paint();
    EXPECT_TRUE(Recorded(point, 1));
    EXPECT_FALSE(Recorded(point, 0));
}

} // namespace
