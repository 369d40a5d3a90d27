/*
 * Checks where formulas and transforms are drawn and how their values are edited. The tests add
 * items through the document, paint, and read the pixel bounds recorded for an item's numbered
 * parts; a changed property is followed by another paint before the bounds are read again. Edit
 * requests come from targets that an image makes for an item and a part number. The last test
 * needs no bounds: it calls the value check directly and swaps the message prompts to see its text
 * and result.
 */
#include <memory>
#include <utility>
#include <vector>

#include "doc/eval/vnResultSettings.h"
#include "doc/items/vnExpression.h"
#include "doc/items/vnTransform.h"
#include "geom/SymVector.h"
#include "layout/MUIString.h"
#include "support/WxTestEnvironment.h"
#include "view/ViewTestFixture.h"
#include "view/images/vnExpressionImage.h"
#include "view/images/vnTransformImage.h"
#include "view/images/vnVectorCoefficientImage.h"
#include "wxext/vnPrompts.h"

// GoogleTest owns the registered environment and deletes it, so nothing here may. Registration
// happens during static initialisation, before the tests run.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// Keeps each message box's text and gives one answer.
class AnsweringPrompts : public vnPrompts
{
public:
    // The list is borrowed and must outlive this object. Since it belongs to the caller, its texts
    // remain when the prompts are replaced.
    AnsweringPrompts(std::vector<wxString>* shown, int answer) : m_shown(shown), m_answer(answer) {}
    int Message(const wxString& message, const wxString&, long, wxWindow*) override
    {
        m_shown->push_back(message);
        return m_answer;
    }

private:
    std::vector<wxString>* m_shown;
    int m_answer;
};

class FormulaImagesTest : public ViewTestFixture
{
protected:
    // The base fixture must be ready before the paint, and the paint comes before Expression()
    // uses the zoom to convert a pixel.
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        Paint();
    }
    // The result is null if the document gave no item or one of another type, so callers assert it
    // before use.
    std::shared_ptr<vnExpression> Expression(const wchar_t* formula)
    {
        return std::dynamic_pointer_cast<vnExpression>(
            doc->AddExpression(Zoom().FromPixelBase(wxPoint(200, 150)), MUIString::CreateFromText(formula), 0,
                               nullptr, nullptr, false)
                .lock());
    }
    wxPoint Anchor(vnExpression& expression)
    {
        return Zoom().ToPixelBase(expression.GetFramePosition(&Zoom()));
    }
    // Gives -1 when there is no target or no request, so a test compares a number instead of
    // following a null pointer. The rectangle is arbitrary.
    int RequestKind(vnDrawView::ImageKind kind, const vnItemRef& item, int part)
    {
        const auto target = view->GetImage(kind)->CreateTarget(item, wxRect(1, 2, 3, 4), part);
        const auto request = target ? target->CreateEditRequest(doc) : nullptr;
        return request ? request->GetKind() : -1;
    }
    static vnValueRef Value(const SymScalar& scalar) { return vnValueRef(SymExpression(scalar), 0); }
};

TEST_F(FormulaImagesTest, TheNameAndColonEndAtTheAnchorAndAHiddenNameLeavesOnlyTheValue)
{
    const auto expression = Expression(L"1+2");
    ASSERT_TRUE(expression);
    Paint();
    const wxPoint at = Anchor(*expression);
    // Part 2 is the name box and part 1 the whole line, which therefore reaches to both sides of
    // the anchor. wxRect::GetRight() is the last column inside the rectangle, not the one after
    // it.
    const wxRect name = Shapes(expression)->GetBounds(2);
    const wxRect line = Shapes(expression)->GetBounds(1);
    // The name box joins the anchor's pixel: the name ends just before it.
    EXPECT_EQ(name.GetRight(), at.x);
    EXPECT_LT(name.x, at.x - 5);
    EXPECT_GT(name.width, 1);
    EXPECT_LT(line.x, at.x);
    EXPECT_GT(line.GetRight(), at.x);

    // Definition shown: the line grows to the right of the anchor.
    vnDisplayProperties props = expression->displayProperties;
    props.SetHideSymbol(false);
    expression->SetDisplayProperties(props);
    Paint();
    // Kept as a number because the next paint records new bounds for the same part.
    const int withDefinition = Shapes(expression)->GetBounds(1).GetRight();
    props.SetHideSymbol(true);
    expression->SetDisplayProperties(props);
    Paint();
    EXPECT_GT(withDefinition, Shapes(expression)->GetBounds(1).GetRight());

    vnResultSettings settings;
    // Filled from the expression first, so that only showName differs when the settings are handed
    // back.
    ASSERT_TRUE(expression->GetResultSettings(settings));
    settings.showName = false;
    expression->SetResultSettings(settings);
    Paint();
    // A hidden name still records part 2, shrunk to the anchor's single pixel, and the line now
    // starts at the anchor instead of left of it.
    EXPECT_EQ(Shapes(expression)->GetBounds(2), wxRect(at.x, at.y, 1, 1));
    EXPECT_EQ(Shapes(expression)->GetBounds(1).x, at.x);
}

TEST_F(FormulaImagesTest, ExpressionPartsCarryTheirRequestsAndThePinIsNeverHighlighted)
{
    const auto expression = Expression(L"x+1");
    ASSERT_TRUE(expression);
    EXPECT_EQ(RequestKind(vnDrawView::kExpressionImage, expression, 2), vnEditRequest::kOutputName);
    EXPECT_EQ(RequestKind(vnDrawView::kExpressionImage, expression, 1), vnEditRequest::kExpression);
    const auto part1 = view->GetImage(vnDrawView::kExpressionImage)->CreateTarget(expression, wxRect(), 1);
    const auto part2 = view->GetImage(vnDrawView::kExpressionImage)->CreateTarget(expression, wxRect(), 2);
    // Both parts edit the same text although their request kinds differ.
    EXPECT_EQ(part1->CreateEditRequest(doc)->text, part2->CreateEditRequest(doc)->text);
    EXPECT_TRUE(std::dynamic_pointer_cast<vnResizeableBoxPinTarget>(
        view->GetImage(vnDrawView::kExpressionImage)->CreateTarget(expression, wxRect(), 4)));

    expression->SetSelected(true);
    const vnItemImage& image = *view->GetImage(vnDrawView::kExpressionImage);
    // Only the returned answer matters here, so the width and colour outputs are null. The
    // expression is selected, yet part 4 gets no highlight colour.
    EXPECT_TRUE(image.GetColour(expression, 1, nullptr, nullptr));
    EXPECT_FALSE(image.GetColour(expression, 4, nullptr, nullptr));
    Paint();
    // The pin is still drawn for the selected expression; it only lacks the highlight.
    EXPECT_TRUE(Shapes(expression)->GetTargetIds().count(4));
}

TEST_F(FormulaImagesTest, ARotationIsEditedAsAnAngleADilationNot)
{
    auto centre = Point(0, 0);
    auto p = Point(1, 1);
    const auto rotation = doc->AddRotation({p}, centre, Value(SymScalar(1)));
    const auto dilation = doc->AddDilation({p}, centre, Value(SymScalar(2)));
    ASSERT_FALSE(rotation.expired());
    ASSERT_FALSE(dilation.expired());
    const auto rotated = view->GetImage(vnDrawView::kRotationImage)->CreateTarget(rotation, wxRect(), 0);
    const auto scaled = view->GetImage(vnDrawView::kDilationImage)->CreateTarget(dilation, wxRect(), 0);
    ASSERT_TRUE(rotated && scaled);
    EXPECT_TRUE(rotated->CreateEditRequest(doc)->angleValue);
    EXPECT_FALSE(scaled->CreateEditRequest(doc)->angleValue);
    EXPECT_EQ(rotated->CreateEditRequest(doc)->GetKind(), vnEditRequest::kSymbolic);
    // Another kind's item gets no target.
    EXPECT_FALSE(view->GetImage(vnDrawView::kRotationImage)->CreateTarget(dilation, wxRect(), 0));

    Paint();
    // The symbols are drawn about the centre: the dilation's arms reach 25
    // pixels (2.5 character widths) from it.
    const wxPoint c = Pixel(0, 0);
    const wxRect arms = Shapes(dilation)->GetBounds(0);
    EXPECT_NEAR(arms.GetRight() - c.x, 25, 2);
    EXPECT_NEAR(c.x - arms.x, 25, 2);
}

TEST_F(FormulaImagesTest, AShortTranslationStillShowsAWholeHead)
{
    auto a = Point(-2, -1);
    auto b = Point(-2 + 0.05, -1);
    auto c = Point(0, 2);
    auto d = Point(4, 2);
    auto p = Point(3, 3);
    // The vectors are made in the engine and then added to the items before a translation refers
    // to them.
    auto shortVector =
        std::make_shared<vnVector>(Engine().AddVector(a->GetSCGObject(), b->GetSCGObject(), false));
    auto longVector =
        std::make_shared<vnVector>(Engine().AddVector(c->GetSCGObject(), d->GetSCGObject(), false));
    Items().Add(shortVector);
    Items().Add(longVector);
    const auto shortShift = doc->AddTranslation({p}, shortVector);
    const auto longShift = doc->AddTranslation({p}, longVector);
    ASSERT_FALSE(shortShift.expired());
    ASSERT_FALSE(longShift.expired());
    Paint();
    const double scale = Scale();
    // Makes sure the short case is really short: 0.4 of its 0.05 units must be under the 32-pixel
    // head, which holds while the scale is below 1600 pixels per unit.
    ASSERT_LT(0.4 * 0.05 * scale, 32);
    // The head is 3.2 character widths (32 pixels) long whatever the vector.
    EXPECT_GE(Shapes(shortShift)->GetBounds().width, 30);
    // The long vector is horizontal and 4 units long, so the width is the symbol's length: 0.4 * 4
    // = 1.6 units.
    EXPECT_NEAR(Shapes(longShift)->GetBounds().width, 0.4 * 4 * scale, 3);
}

TEST_F(FormulaImagesTest, CoefficientLabelsAndTheConstraintsComponentChecks)
{
    EXPECT_EQ(vnVectorCoefficientMeasureImage().LabelKind(), 1);
    EXPECT_EQ(vnVectorCoefficientConstraintImage().LabelKind(), 0);
    EXPECT_EQ(vnVectorCoefficientAnnotationImage().LabelKind(), 0);

    vnVectorCoefficientConstraintImage image;
    const auto vector = [](double x, double y) {
        return SymExpression(SymVector(SymScalar(SCReal(x)), SymScalar(SCReal(y))));
    };
    EXPECT_EQ(image.ValidateValue(doc, vnItemRef(), vector(2, 3), 0), 0);
    // Too large a component fails, in x or in y.
    EXPECT_NE(image.ValidateValue(doc, vnItemRef(), vector(1e9, 3), 0), 0);
    // The large value is tried in y alone as well, so a check that looked only at x would fail
    // here.
    EXPECT_NE(image.ValidateValue(doc, vnItemRef(), vector(2, 1e9), 0), 0);
    // Not a vector: refused with the vector check's message, whose answer
    // (OK or Cancel) is returned; the components are never looked at.
    const SymExpression scalar(SymScalar(SCReal(2)));
    // With 0 as the last argument the result is 1 before any answering prompts are installed. With
    // 1, below, the answer decides: wxOK gives 1 and wxCANCEL gives 2.
    EXPECT_EQ(image.ValidateValue(doc, vnItemRef(), scalar, 0), 1);
    std::vector<wxString> shown;
    for (const auto& [answer, result] : {std::pair{wxOK, 1}, std::pair{wxCANCEL, 2}}) {
        // Set() hands back the prompts it replaces, and they must be restored before the next
        // round. The check between is an EXPECT, which does not leave the test on failure, so the
        // restoring line is still reached.
        auto previous = vnPrompts::Set(std::make_unique<AnsweringPrompts>(&shown, answer));
        EXPECT_EQ(image.ValidateValue(doc, vnItemRef(), scalar, 1), result);
        vnPrompts::Set(std::move(previous));
    }
    // One message for each of the two answers. This must be an ASSERT, since the next line indexes
    // the list.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Input must be a vector.");
}

} // namespace
