#include <algorithm>
#include <cmath>

#include "doc/DocTestFixture.h"
#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnPolygon.h"
#include "doc/items/vnTransform.h"
#include "doc/vnDocEquivalence.h"
#include "geom/SymVector.h"

namespace {

class AddTransformsTest : public DocTestFixture
{
protected:
    // A point with a label, as the point tool makes them.
    std::shared_ptr<vnPoint> LabelledPoint(double x, double y, const wxColour& colour = *wxBLACK)
    {
        auto point = Point(x, y);
        auto label = std::make_shared<vnLabel>();
        label->SetParentItem(point, 0);
        label->SetBehavior(std::make_shared<vnPointAttachment>());
        label->GetDisplayProperties()->SetTextColour(colour);
        Items().Add(label);
        return point;
    }
    int DrawIndex(const vnItemRef& item)
    {
        const auto& order = Items().DrawOrder();
        const auto at = std::find(order.begin(), order.end(), item.lock());
        return at == order.end() ? -1 : static_cast<int>(std::distance(order.begin(), at));
    }
    static std::vector<vnItemPtr> Entries(const vnTransform::EntryList& list)
    {
        std::vector<vnItemPtr> items;
        for (const vnTransform::Entry& entry : list)
            items.push_back(entry.item.lock());
        return items;
    }
    static std::vector<bool> Flags(const vnTransform::EntryList& list)
    {
        std::vector<bool> flags;
        for (const vnTransform::Entry& entry : list)
            flags.push_back(entry.explicitTransform);
        return flags;
    }
    static vnValueRef Value(const SymScalar& value) { return vnValueRef(SymExpression(value), 0); }
};

TEST_F(AddTransformsTest, RotatingACircleMakesItsPointsFirstAndDrawsItBehindThem)
{
    auto centre = Point(0, 0);
    auto a = LabelledPoint(1, 0, *wxRED);
    auto b = LabelledPoint(3, 0);
    auto circle = Circle(a, b);
    circle->GetDisplayProperties()->SetLineWidth(7);

    const auto rotation = std::dynamic_pointer_cast<vnRotation>(
        doc->AddRotation({circle}, centre, Value(Pi() / SymScalar(2))).lock());
    ASSERT_TRUE(rotation);
    EXPECT_EQ(DrawIndex(rotation), static_cast<int>(Items().DrawOrderSize()) - 1);

    const std::vector<vnItemPtr> sources = Entries(rotation->GetSourceItems());
    const std::vector<vnItemPtr> images = Entries(rotation->GetTransformedItems());
    ASSERT_EQ(images.size(), 3u);
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[0], a);
    EXPECT_EQ(sources[1], b);
    EXPECT_EQ(sources[2], circle);
    EXPECT_EQ(Flags(rotation->GetTransformedItems()), (std::vector<bool>{true, true, false}));
    auto* image = dynamic_cast<vnCircle*>(images[2].get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetDisplayProperties()->GetLineWidth(5), 7);
    const s_point moved = GetPointLocation(images[0]->GetSCGObject());
    EXPECT_NEAR(moved.x.x, 0, 1e-9);
    EXPECT_NEAR(moved.y.x, 1, 1e-9);

    // Each image point has a label styled like its source's; the circle is
    // drawn behind both points and both labels.
    const auto redLabel = std::dynamic_pointer_cast<vnLabel>(doc->FindLabelForPoint(images[0]).lock());
    ASSERT_TRUE(redLabel);
    EXPECT_EQ(redLabel->GetDisplayProperties()->GetTextColour(8), *wxRED);
    ASSERT_FALSE(doc->FindLabelForPoint(images[1]).expired());
    const int circleAt = DrawIndex(images[2]);
    for (const vnItemRef& item : {vnItemRef(images[0]), vnItemRef(images[1]),
                                  doc->FindLabelForPoint(images[0]), doc->FindLabelForPoint(images[1])})
        EXPECT_LT(circleAt, DrawIndex(item));
}

TEST_F(AddTransformsTest, AnImageWithoutAnItemClassKeepsTheListsPaired)
{
    auto centre = Point(0, 0);
    auto p = Point(1, 0);
    const SCGObject q = Engine().AddPoint(SymScalar(2), SymScalar(0));
    const SCGObject r = Engine().AddPoint(SymScalar(0), SymScalar(3));
    const SCGObject conic = Engine().AddCentralConic(centre->GetSCGObject(), q, r, 0, false);
    ASSERT_TRUE(conic);
    conic.SetMarked(true);

    const auto rotation =
        std::dynamic_pointer_cast<vnRotation>(doc->AddRotation({p}, centre, Value(Pi())).lock());
    ASSERT_TRUE(rotation);
    const std::vector<vnItemPtr> sources = Entries(rotation->GetSourceItems());
    const std::vector<vnItemPtr> images = Entries(rotation->GetTransformedItems());
    ASSERT_EQ(images.size(), sources.size());
    const auto conicEntry = std::find(sources.begin(), sources.end(), nullptr);
    ASSERT_NE(conicEntry, sources.end());
    EXPECT_EQ(images[conicEntry - sources.begin()], nullptr);
    const auto pointEntry = std::find(sources.begin(), sources.end(), p);
    ASSERT_NE(pointEntry, sources.end());
    EXPECT_TRUE(dynamic_cast<vnPoint*>(images[pointEntry - sources.begin()].get()));
}

TEST_F(AddTransformsTest, ReflectionsAndTranslationsAreReusedRotationsNever)
{
    auto a = Point(0, 0);
    auto b = Point(0, 4);
    auto mirror = Segment(a, b);
    auto p = Point(1, 1);
    auto q = Point(2, 1);

    const vnItemRef reflection = doc->AddReflection({p}, mirror);
    ASSERT_FALSE(reflection.expired());
    EXPECT_TRUE(p->GetSCGObject().IsMarked());
    doc->ShowItem(reflection, true);
    const std::size_t before = Items().Size();
    EXPECT_EQ(doc->AddReflection({q}, mirror).lock(), reflection.lock());
    EXPECT_TRUE(IsItemVisible(*reflection.lock()));
    EXPECT_TRUE(q->GetSCGObject().IsMarked());
    EXPECT_EQ(Items().Size(), before + 2); // q's image and its label
    const auto lists = std::dynamic_pointer_cast<vnTransform>(reflection.lock());
    EXPECT_EQ(lists->GetTransformedItems().size(), 2u);

    auto vector = std::make_shared<vnVector>(Engine().AddVector(a->GetSCGObject(), q->GetSCGObject(), false));
    Items().Add(vector);
    const vnItemRef translation = doc->AddTranslation({p}, vector);
    ASSERT_TRUE(std::dynamic_pointer_cast<vnTranslation>(translation.lock()));
    Hide(translation.lock());
    EXPECT_EQ(doc->AddTranslation({b}, vector).lock(), translation.lock());
    EXPECT_TRUE(IsItemVisible(*translation.lock()));
    EXPECT_TRUE(b->GetSCGObject().IsMarked());
    const auto moved = std::dynamic_pointer_cast<vnTransform>(translation.lock())->GetTransformedItems();
    ASSERT_EQ(moved.size(), 2u);
    const s_point image = GetPointLocation(moved.back().item.lock()->GetSCGObject());
    EXPECT_NEAR(image.x.x, 2, 1e-9); // b (0, 4) moved by (2, 1)
    EXPECT_NEAR(image.y.x, 5, 1e-9);

    const vnItemRef first = doc->AddRotation({p}, a, Value(Pi() / SymScalar(3)));
    const vnItemRef second = doc->AddRotation({p}, a, Value(Pi() / SymScalar(3)));
    ASSERT_FALSE(first.expired());
    ASSERT_FALSE(second.expired());
    EXPECT_NE(first.lock(), second.lock());
}

TEST_F(AddTransformsTest, RefusedRequestsAddNothing)
{
    auto a = Point(0, 0);
    auto b = Point(3, 0);
    auto segment = Segment(a, b);
    auto p = Point(1, 1);
    const std::size_t items = Items().Size();
    const vnValueRef point(SymExpression(SymVector(SymScalar(1), SymScalar(2))), 0);
    EXPECT_TRUE(doc->AddDilation({p}, a, point).expired());
    EXPECT_TRUE(doc->AddRotation({p}, segment, Value(SymScalar(1))).expired());
    EXPECT_TRUE(doc->AddTranslation({p}, segment).expired());
    EXPECT_TRUE(doc->AddReflection({p}, a).expired());
    EXPECT_TRUE(doc->AddDilation({p}, vnItemRef(), Value(SymScalar(2))).expired());
    EXPECT_EQ(Items().Size(), items);
    EXPECT_EQ(History().GetCount(), 0u);

    // A transformation whose defining item is gone transforms nothing.
    auto q = Point(2, 2);
    const vnItemRef dilation = doc->AddDilation({q}, a, Value(SymScalar(2)));
    ASSERT_FALSE(dilation.expired());
    Items().Remove(a);
    a.reset();
    const std::size_t now = Items().Size();
    doc->ApplyExistingTransform(dilation, {p});
    EXPECT_EQ(Items().Size(), now);
}

// A transformation that would make no image (nothing to transform, a centre
// dilated or turned about itself, a vector's end moved by it) would be an item
// that no file or undo step keeps: it is refused whole.
TEST_F(AddTransformsTest, ATransformationThatMakesNoImageIsRefusedWhole)
{
    auto a = Point(0, 0);
    auto b = Point(3, 0);
    const vnItemRef vector = doc->AddVector(b, a);
    ASSERT_FALSE(vector.expired());
    const std::size_t items = Items().Size();
    const std::size_t steps = History().GetCount();
    EXPECT_TRUE(doc->AddDilation({}, a, Value(SymScalar(2))).expired());
    EXPECT_TRUE(doc->AddDilation({a}, a, Value(SymScalar(2))).expired());
    EXPECT_TRUE(doc->AddRotation({a}, a, Value(SymScalar(1))).expired());
    EXPECT_TRUE(doc->AddTranslation({a}, vector).expired());
    EXPECT_EQ(Items().Size(), items);
    EXPECT_EQ(History().GetCount(), steps);
    // The translation by that vector still moves another point.
    auto p = Point(1, 1);
    EXPECT_FALSE(doc->AddTranslation({p}, vector).expired());
}

TEST_F(AddTransformsTest, ATypedAngleIsShownAndDilationsScale)
{
    auto centre = Point(1, 1);
    auto p = Point(2, 1);
    const auto rotation =
        std::dynamic_pointer_cast<vnRotation>(doc->AddRotation({p}, centre, vnValueRef(L"theta", 0)).lock());
    ASSERT_TRUE(rotation);
    EXPECT_EQ(rotation->GetAngleText(), L"theta");
    EXPECT_TRUE(rotation->GetAngle().value2.IsAngle());

    const auto dilation =
        std::dynamic_pointer_cast<vnDilation>(doc->AddDilation({p}, centre, Value(SymScalar(3))).lock());
    ASSERT_TRUE(dilation);
    ASSERT_EQ(dilation->GetTransformedItems().size(), 1u);
    const s_point image =
        GetPointLocation(dilation->GetTransformedItems().front().item.lock()->GetSCGObject());
    EXPECT_NEAR(image.x.x, 4, 1e-9);
    EXPECT_NEAR(image.y.x, 1, 1e-9);
}

} // namespace

namespace {

TEST_F(AddTransformsTest, ReflectingATriangleDrawsItsImageBehindTheNewCorners)
{
    auto a = Point(0, 4);
    auto b = Point(0, 8);
    auto mirror = Segment(a, b);
    std::vector<std::shared_ptr<vnPoint>> corners{LabelledPoint(1, 0), LabelledPoint(3, 0),
                                                  LabelledPoint(1, 2)};
    gob_list list;
    for (const auto& corner : corners)
        list.append(corner->GetSCGObject().Get());
    bool ok = false;
    auto triangle = std::make_shared<vnPolygon>(Engine().AddPolygon(list, &ok));
    ASSERT_TRUE(ok);
    Items().Add(triangle);

    const auto reflection =
        std::dynamic_pointer_cast<vnReflection>(doc->AddReflection({triangle}, mirror).lock());
    ASSERT_TRUE(reflection);
    const std::vector<vnItemPtr> images = Entries(reflection->GetTransformedItems());
    const auto polygon = std::find_if(images.begin(), images.end(), [](const vnItemPtr& item) {
        return dynamic_cast<vnPolygon*>(item.get());
    });
    ASSERT_NE(polygon, images.end());
    int newCorners = 0;
    for (const vnItemPtr& item : images) {
        if (!dynamic_cast<vnPoint*>(item.get()))
            continue;
        ++newCorners;
        EXPECT_LT(DrawIndex(*polygon), DrawIndex(item));
        EXPECT_LT(DrawIndex(*polygon), DrawIndex(doc->FindLabelForPoint(item)));
        EXPECT_LT(GetPointLocation(item->GetSCGObject()).x.x, 0);
    }
    EXPECT_EQ(newCorners, 3);
}

} // namespace

namespace {

TEST_F(AddTransformsTest, ATranslatedGraphIsMarkedTransformed)
{
    auto a = Point(0, 0);
    auto b = Point(1, 2);
    auto vector = std::make_shared<vnVector>(Engine().AddVector(a->GetSCGObject(), b->GetSCGObject(), false));
    Items().Add(vector);
    const SymScalar x(std::wstring(L"x"), SCReal(0));
    auto graph = std::make_shared<vnCartesianFunction>(Engine().AddFunction(x * x, x), SCReal(0), SCReal(0));
    Items().Add(graph);

    const auto translation =
        std::dynamic_pointer_cast<vnTranslation>(doc->AddTranslation({graph}, vector).lock());
    ASSERT_TRUE(translation);
    ASSERT_EQ(translation->GetTransformedItems().size(), 1u);
    EXPECT_EQ(translation->GetSourceItems().front().item.lock(), graph);
    const auto* image =
        dynamic_cast<vnFunction*>(translation->GetTransformedItems().front().item.lock().get());
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->IsTransformed());
}

} // namespace
