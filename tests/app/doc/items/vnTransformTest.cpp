/*
 * Checks the items for rotations, dilations, reflections and translations. The fixture lets the
 * engine make one object of each kind, and the tests wrap these in items together with the centre,
 * line or vector they were made from. An item accepts just its own kind of engine object, shows
 * the engine's value unless one was typed, and keeps a list of sources beside a list of images.
 * The last test covers the helper that marks the engine objects of a list of items.
 */
#include "doc/items/vnTransform.h"

#include "QuantityFixture.h"

class TransformItem : public QuantityFixture
{
protected:
    void SetUp() override
    {
        QuantityFixture::SetUp();
        centre = std::make_shared<vnPoint>(Point(1, 1));
        mirror = LineItem(1, 0, 0);
        arrow = VectorItem(Point(0, 0), Point(2, 0));
        // The angle is the symbol w with the value 0.5, while the dilation below has the plain
        // number 3, so the tests see both a name and a number as value text.
        rotationObject =
            engine.AddRotation(centre->GetSCGObject(), SymScalar(std::wstring(L"w"), SCReal(0.5)));
        dilationObject = engine.AddDilatation(centre->GetSCGObject(), SymScalar(3));
        reflectionObject = engine.AddReflection(mirror->GetSCGObject());
        translationObject = engine.AddTranslation(arrow->GetSCGObject());
    }

    std::shared_ptr<vnPoint> centre;
    std::shared_ptr<vnLineInfinite> mirror;
    std::shared_ptr<vnVector> arrow;
    SCGObject rotationObject, dilationObject, reflectionObject, translationObject;
};

TEST_F(TransformItem, EachKindBindsOnlyItsOwnTransformation)
{
    // An empty value reference means that nothing was typed, so the value is taken from the engine
    // object.
    vnRotation rotation(rotationObject, centre, vnValueRef());
    vnDilation dilation(dilationObject, centre, vnValueRef());
    vnReflection reflection(reflectionObject, mirror);
    vnTranslation translation(translationObject, arrow);
    // Holds the item by reference, so the binding attempts in the loop act on the items declared
    // above.
    struct Case
    {
        vnTransform& item;
        SCGObject own;
        SCGObject other;
        const char* name;
    };
    for (const Case& c : {Case{rotation, rotationObject, dilationObject, "rotation"},
                          Case{dilation, dilationObject, rotationObject, "dilation"},
                          Case{reflection, reflectionObject, translationObject, "reflection"},
                          Case{translation, translationObject, reflectionObject, "translation"}}) {
        EXPECT_EQ(c.item.GetSCGObject().Get(), c.own.Get()) << c.name;
        EXPECT_FALSE(c.item.SetSCGObject(c.other)) << c.name;
        EXPECT_FALSE(c.item.SetSCGObject(SCGObject())) << c.name;
        // Neither the object of another kind nor the empty one may disturb the existing binding.
        EXPECT_EQ(c.item.GetSCGObject().Get(), c.own.Get()) << c.name;
        EXPECT_TRUE(c.item.SetSCGObject(c.own)) << c.name;
        EXPECT_EQ(c.item.GetTypeName(), c.name);
        EXPECT_EQ(c.item.GetValueType(), 0) << c.name;
        EXPECT_EQ(c.item.GetConstraintKind(), 1);
        EXPECT_EQ(c.item.GetDisplayKind(), 3);
    }
    EXPECT_EQ(reflection.GetParentItem(0).lock(), mirror);
    EXPECT_TRUE(reflection.IsMirrorLine(mirror->GetSCGObject()));
    EXPECT_FALSE(reflection.IsMirrorLine(arrow->GetSCGObject()));
    EXPECT_TRUE(translation.IsTranslationVector(arrow->GetSCGObject()));
    EXPECT_FALSE(translation.IsTranslationVector(mirror->GetSCGObject()));
    // Here the parent item is a line and not a vector, so the answer is no even for that line's
    // own engine object.
    const vnTranslation onLine(translationObject, mirror);
    EXPECT_FALSE(onLine.IsTranslationVector(mirror->GetSCGObject()));
}

TEST_F(TransformItem, ValuesComeFromTheEngineUnlessTyped)
{
    vnRotation engines(rotationObject, centre, vnValueRef());
    EXPECT_EQ(engines.GetAngleText(), L"w");
    EXPECT_TRUE(engines.GetAngle().value2.IsAngle());
    EXPECT_EQ(engines.GetAngle().kind, kResultComplete);
    const vnRotation typed(rotationObject, centre, Typed(L"alpha", 1));
    // The typed text wins over the engine's w, and the value still has to be treated as an angle.
    EXPECT_EQ(typed.GetAngleText(), L"alpha");
    EXPECT_TRUE(typed.GetAngle().value2.IsAngle());
    const vnDilation dilation(dilationObject, centre, vnValueRef());
    EXPECT_EQ(dilation.GetFactorText(), L"3");
    EXPECT_FALSE(dilation.GetFactor().value2.IsAngle());

    // A real rotation shows the engine's number.
    vnRotation real(engine.AddRotation(centre->GetSCGObject(), SymScalar(SCReal(0.5))), centre, vnValueRef());
    real.SetValueType(1);
    EXPECT_EQ(real.GetValueType(), 1);
    EXPECT_NEAR(Number(real.GetAngle().value2), 0.5, 1e-12);
    EXPECT_TRUE(real.GetAngle().value2.IsAngle());
    // The mark sits beside the centre.
    ExpectNear(engines.ComputeAttachedPosition(0), 0.8, 1.2);
}

TEST_F(TransformItem, SourcesAndImagesStayPaired)
{
    vnReflection reflection(reflectionObject, mirror);
    const auto source = std::make_shared<vnPoint>(Point(2, 2));
    const auto image = std::make_shared<vnPoint>(Point(-2, 2));
    reflection.RecordImage(source, image, true);
    // An image without an item class still gets its (empty) entry.
    reflection.RecordImage(source, vnItemRef(), false);
    ASSERT_EQ(reflection.GetSourceItems().size(), 2u);
    ASSERT_EQ(reflection.GetTransformedItems().size(), 2u);
    EXPECT_TRUE(reflection.GetTransformedItems().front().explicitTransform);
    EXPECT_TRUE(reflection.GetTransformedItems().back().item.expired());

    // A later application appends while images are held; emptied image
    // lists start afresh.
    reflection.RecordImage(vnItemRef(), image, true);
    EXPECT_EQ(reflection.GetSourceItems().size(), 3u);
    // Only the images are emptied here. The next record must then drop the three old sources as
    // well, or its source would stand in fourth place beside the first image.
    reflection.SetTransformedItems({});
    reflection.RecordImage(source, image, true);
    EXPECT_EQ(reflection.GetSourceItems().size(), 1u);
    EXPECT_EQ(reflection.GetTransformedItems().size(), 1u);
}

TEST_F(TransformItem, SelectsTheItemsEngineObjects)
{
    const auto p = std::make_shared<vnPoint>(Point(4, 4));
    // The list may contain empty references, which are passed over.
    SetEngineObjectsSelected({p, mirror, vnItemRef()}, true);
    EXPECT_TRUE(p->GetSCGObject().IsMarked());
    EXPECT_TRUE(mirror->GetSCGObject().IsMarked());
    SetEngineObjectsSelected({p}, false);
    EXPECT_FALSE(p->GetSCGObject().IsMarked());
}
