/*
 * Checks what hiding and showing items through the document does to visibility, return values, the
 * modified flag, the command history and the selection. Starting states are set by writing an
 * item's own display properties directly, and history counts taken before a call are compared
 * afterwards to tell a real change from a no-op. The last test also alters default display records
 * held outside the document and puts them back.
 */
#include "doc/DocTestFixture.h"
#include "doc/vnDocEquivalence.h"

namespace {

class ShowHideTest : public DocTestFixture
{
protected:
    // Edits a copy and hands it back, so the item's other display settings are kept. The item must
    // already have display properties.
    static void SetOwnVisible(const vnItemPtr& item, bool visible)
    {
        vnDisplayProperties properties = *item->GetDisplayProperties();
        properties.SetVisible(visible);
        item->SetDisplayProperties(properties);
    }
};

TEST_F(ShowHideTest, HidingAndShowingOneItem)
{
    auto a = Point(0, 0);
    // The second argument means hide: true hides the item, false shows it.
    ASSERT_TRUE(doc->ShowItem(a, true));
    EXPECT_FALSE(IsItemVisible(*a));
    EXPECT_TRUE(doc->IsModified());
    const std::size_t entries = History().GetCount();

    // Hiding it again changes nothing and records nothing.
    doc->Modify(false);
    EXPECT_FALSE(doc->ShowItem(a, true));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(History().GetCount(), entries);

    EXPECT_TRUE(doc->ShowItem(a, false));
    EXPECT_TRUE(IsItemVisible(*a));
    EXPECT_EQ(History().GetCount(), entries + 1);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Show Item");

    // A gone item: nothing, no step.
    EXPECT_FALSE(doc->ShowItem(vnItemRef(), true));
    EXPECT_EQ(History().GetCount(), entries + 1);
}

TEST_F(ShowHideTest, HidingTheSelectionDeselectsEverything)
{
    auto a = AddPointStep(0, 0);
    auto b = Point(1, 0);
    SetOwnVisible(b, false);
    doc->SelectItems({b}, true, true);
    doc->SelectionChanged();
    const std::size_t entries = History().GetCount();
    // The point is already hidden, so no change is reported or recorded, yet the selection is
    // still cleared.
    EXPECT_FALSE(doc->ShowSelectedItems(true));
    EXPECT_EQ(History().GetCount(), entries);
    EXPECT_EQ(doc->GetSelectionCount(), 0);

    doc->SelectItems({a, b}, true, true);
    doc->SelectionChanged();
    // One visible item in the selection is enough for a true result.
    EXPECT_TRUE(doc->ShowSelectedItems(true));
    EXPECT_FALSE(IsItemVisible(*a));
    EXPECT_EQ(doc->GetSelectionCount(), 0);
    EXPECT_EQ(History().GetCurrentCommand()->GetName(), "Hide Selected Items");
}

TEST_F(ShowHideTest, ShowHiddenItemsPassesOverAxesAndKindDefaults)
{
    auto axis = std::make_shared<vnLineAxis>(
        Engine().AddLine(SymScalar(SCReal(0)), SymScalar(SCReal(1)), SymScalar(SCReal(0)), false), 0);
    Items().Add(axis);
    SetOwnVisible(axis, false);
    EXPECT_EQ(doc->CountHiddenItems(), 0);
    EXPECT_FALSE(doc->ShowHiddenItems());
    EXPECT_FALSE(IsItemVisible(*axis));

    // Hidden by its kind's default record: neither counted nor shown.
    const bool hadDefaults = GetDefaultDisplayProperties(0) != nullptr;
    CreateDefaultDisplayProperties();
    auto circle = Circle(Point(0, 0), Point(1, 0));
    const int kind = circle->GetDisplayKind();
    const bool before = vnDisplayProperties().IsVisible(kind);
    vnDisplayProperties::SetDefaultVisible(false, kind);
    EXPECT_FALSE(IsItemVisible(*circle));
    EXPECT_EQ(doc->CountHiddenItems(), 0);

    auto hidden = Point(2, 2);
    SetOwnVisible(hidden, false);
    // Three items are invisible here, but the axis and the circle are passed over, leaving 1.
    EXPECT_EQ(doc->CountHiddenItems(), 1);
    EXPECT_TRUE(doc->ShowHiddenItems());
    EXPECT_TRUE(IsItemVisible(*hidden));
    EXPECT_FALSE(IsItemVisible(*circle));
    EXPECT_EQ(doc->CountHiddenItems(), 0);
    // Restore the flag first, while the default records still exist; they are destroyed only if
    // this test created them.
    vnDisplayProperties::SetDefaultVisible(before, kind);
    if (!hadDefaults)
        DestroyDefaultDisplayProperties();
}

} // namespace
