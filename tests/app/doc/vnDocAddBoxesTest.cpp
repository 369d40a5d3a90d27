/*
 * Adds pictures, texts, plots and tables to a document and checks the rectangle each picture ends
 * up with and whether the calls record undo steps. A picture keeps the corner it was drawn from
 * and shrinks in one direction to match its image. A load that fails must leave the document empty
 * and unmodified. The box calls record no history entry themselves, so a caller that wants one
 * wraps them in a vnDocUndo and commits it.
 */
#include <wx/ffile.h>

#include "doc/DocTestFixture.h"
#include "doc/items/vnPicture.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "doc/items/vnText.h"

namespace {

using AddBoxesTest = DocTestFixture;

TEST_F(AddBoxesTest, PictureIsFittedToItsShapeInPlace)
{
    struct Case
    {
        int width;
        int height;
        RealRect drawn;
        RealRect fitted;
    };
    // A 200x100 image has aspect 2, so a 50x50 box keeps its width and gets height 50 / 2 = 25. At
    // 100x200 the aspect is 0.5, so the height stays and the width becomes 25. A box of zero
    // height is left as drawn.
    const std::vector<Case> cases{
        {200, 100, {10, 20, 50, 50}, {10, 20, 50, 25}},
        {100, 200, {10, 20, 50, 50}, {10, 20, 25, 50}},
        {100, 100, {10, 20, 50, 50}, {10, 20, 50, 50}},
        {200, 100, {10, 20, 50, 0}, {10, 20, 50, 0}},
    };
    for (const Case& test : cases) {
        const vnItemRef added = doc->AddPictureFromImage(test.drawn, wxImage(test.width, test.height));
        const auto picture = std::dynamic_pointer_cast<vnPicture>(added.lock());
        ASSERT_TRUE(picture);
        const RealRect& box = picture->GetRectangle();
        EXPECT_DOUBLE_EQ(box.x, test.fitted.x);
        EXPECT_DOUBLE_EQ(box.y, test.fitted.y);
        EXPECT_DOUBLE_EQ(box.width, test.fitted.width) << test.width << "x" << test.height;
        EXPECT_DOUBLE_EQ(box.height, test.fitted.height) << test.width << "x" << test.height;
        EXPECT_DOUBLE_EQ(picture->GetAspectRatio(), double(test.width) / test.height);
    }
}

TEST_F(AddBoxesTest, PictureThatCannotBeLoadedAddsNothing)
{
    // The temporary file object closes at the end of the statement, so the 13 bytes are on disk
    // before the load.
    wxFFile(folder / "broken.png", "wb").Write("not a picture", 13);
    EXPECT_TRUE(doc->AddPictureFromFile({0, 0, 10, 10}, folder / "broken.png").expired());
    EXPECT_TRUE(doc->AddPictureFromFile({0, 0, 10, 10}, folder / "missing.png").expired());
    EXPECT_TRUE(doc->AddPictureFromImage({0, 0, 10, 10}, wxImage()).expired());
    EXPECT_EQ(Items().Size(), 0u);
    EXPECT_FALSE(doc->IsModified());

    // A 20x10 image in a 10x10 box must come out 5 high, which shows that files are fitted like
    // images in memory.
    ASSERT_TRUE(wxImage(20, 10).SaveFile(folder / "ok.png", wxBITMAP_TYPE_PNG));
    const auto picture = std::dynamic_pointer_cast<vnPicture>(
        doc->AddPictureFromFile({0, 0, 10, 10}, folder / "ok.png").lock());
    ASSERT_TRUE(picture);
    EXPECT_DOUBLE_EQ(picture->GetRectangle().height, 5);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(AddBoxesTest, EachKindOfBoxIsAddedWithoutAStepOfItsOwn)
{
    AddPointStep(0, 0);
    const std::size_t entries = History().GetCount();
    const RealRect r{1, 2, 30, 40};
    EXPECT_TRUE(std::dynamic_pointer_cast<vnPicture>(doc->AddPicture(r).lock()));
    EXPECT_TRUE(std::dynamic_pointer_cast<vnText>(doc->AddText(r).lock()));
    const auto plot = std::dynamic_pointer_cast<vnPlotBox>(doc->AddPlotBox(r, nullptr, 0, 0).lock());
    ASSERT_TRUE(plot);
    EXPECT_EQ(plot->GetPixelWidth(), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<vnTableBox>(doc->AddTableBox(r, nullptr).lock()));
    // One point and four boxes make five items, while the history still holds just the entries
    // counted after the point.
    EXPECT_EQ(Items().Size(), 5u);
    EXPECT_EQ(History().GetCount(), entries);

    {
        vnDocUndo undo(doc, "Add Plot");
        doc->AddPlotBox(r, nullptr, 300, 200);
        undo.Commit();
    }
    // The one extra entry comes from the commit, and it carries the label given to vnDocUndo.
    ASSERT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Add Plot");
}

} // namespace
