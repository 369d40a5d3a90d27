/*
 * Tests what the items have in common: their state and copying, the default answers, selection,
 * visibility and translated names. Most tests use a small item whose parents, kind and flags can
 * be set directly. Visibility is decided from the item's own settings, its engine object and,
 * recursively, its parents, so the fixture sets up a child with two parents and changes one
 * condition at a time. The final tests cover the name handling of items with a symbolic result and
 * the base class of annotations.
 */
#include "doc/items/vnItem.h"

#include "TestItems.h"
#include "layout/MUIString.h"
#include "support/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <wx/translation.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

std::shared_ptr<TestItem> MakeItem(int kind = 0)
{
    auto item = std::make_shared<TestItem>();
    item->displayKind = kind;
    return item;
}

// Items with their visibility resolved against the built-in values only.
class ItemShown : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default properties are shared by all tests in the process, so values left by another
        // test could otherwise change the visibility here.
        DestroyDefaultDisplayProperties();
        first = MakeItem();
        second = MakeItem();
        // The parents get engine objects with a value; the child has none unless a test gives it
        // one.
        first->object = DefinedPoint();
        second->object = DefinedPoint();
        child = MakeItem(3);
        child->parents = {first, second};
    }

    static void Hide(vnItem& item) { item.displayProperties.SetVisible(false); }
    bool Shown(const vnItem& item, bool ignoreVisibility = false) const
    {
        return item.IsShown(lookup, ignoreVisibility);
    }

    NoLookup lookup;
    std::shared_ptr<TestItem> first;
    std::shared_ptr<TestItem> second;
    std::shared_ptr<TestItem> child;
};

} // namespace

// A copy takes over the highlight, the pick point, the auto-hide state and the display properties.
// It is clean only when its source is, as the second half shows with changed values.
TEST(vnItem, NewItemAndItsCopyStartClean)
{
    TestItem item;
    EXPECT_EQ(item.highlightKind, -1);
    EXPECT_FALSE(item.hasPickPoint);
    EXPECT_EQ(item.pickPoint, s_point(0, 0));
    EXPECT_FALSE(item.autoHideSuspended);
    EXPECT_FALSE(item.displayProperties.HasAnyProperty());

    const TestItem copy(item);
    EXPECT_EQ(copy.highlightKind, -1);
    EXPECT_FALSE(copy.hasPickPoint);
    EXPECT_FALSE(copy.autoHideSuspended);
    EXPECT_FALSE(copy.displayProperties.HasAnyProperty());

    item.highlightKind = 13;
    item.SetPickPoint(s_point(3, 4));
    item.autoHideSuspended = true;
    item.displayProperties.SetPointSize(5);
    const TestItem changed(item);
    EXPECT_EQ(changed.highlightKind, 13);
    EXPECT_TRUE(changed.hasPickPoint);
    EXPECT_EQ(changed.pickPoint, s_point(3, 4));
    EXPECT_TRUE(changed.autoHideSuspended);
    EXPECT_EQ(changed.displayProperties.GetPointSize(0), 5);
}

// Dragging passes on the target minus the start as one vector, together with the mode. From (1, 1)
// to (4, -1) this is (3, -2).
TEST(vnItem, DragAndMovePassTheDifferenceOn)
{
    TestItem item;
    // A drag that goes nowhere is still passed on, with a zero vector, and is not dropped.
    item.Drag(s_point(2, 3), s_point(2, 3), 4);
    item.Drag(s_point(1, 1), s_point(4, -1), 0);
    ASSERT_EQ(item.dragged.size(), 2u);
    EXPECT_EQ(item.dragged[0], s_vector(0, 0));
    EXPECT_EQ(item.dragModes[0], 4);
    EXPECT_EQ(item.dragged[1], s_vector(3, -2));
}

TEST(vnItem, BaseAnswersOfAnItemWithoutOwnBehaviour)
{
    TestItem item;
    vnPropertyMask added(0x5);
    vnPropertyMask kept;
    // Both masks are overwritten: the bits set beforehand in the first are cleared, and the second
    // comes back with every bit set.
    item.GetExtraPropertiesMask(added, kept);
    EXPECT_TRUE(added.none());
    EXPECT_TRUE(kept.all());
    EXPECT_EQ(item.GetCategory(), 99);
    EXPECT_EQ(item.GetDrawLayer(), 99);
    EXPECT_FALSE(item.IsAnnotation());
    EXPECT_FALSE(item.IsMeasure());
    EXPECT_FALSE(item.IsConstraint());
    EXPECT_FALSE(item.CanConvertToConstraint());
    EXPECT_EQ(item.GetResult(0).kind, kResultNone);
    EXPECT_EQ(item.GetResult(0).id, -1);
    EXPECT_TRUE(item.GetSymbolicValue(0).IsEmpty());
    EXPECT_FALSE(item.SetSCGObject(DefinedPoint()));
    EXPECT_EQ(item.GetPosition(), s_point(0, 0));
    s_point pick(7, 7);
    EXPECT_FALSE(item.GetPickPoint(pick));
    EXPECT_FALSE(item.IsEquivalent(vnItemRef()));
}

// Selection is stored as a mark on the engine object, so items that share an object are selected
// together. An item without one has no place to keep the mark, and selecting it does nothing.
TEST(vnItem, SelectionBelongsToTheEngineObject)
{
    TestItem withoutObject;
    withoutObject.SetSelected(true);
    EXPECT_FALSE(withoutObject.IsSelected());

    const SCGObject point = DefinedPoint();
    TestItem a;
    TestItem b;
    a.object = point;
    b.object = point;
    a.SetSelected(true);
    EXPECT_TRUE(point.IsMarked());
    EXPECT_TRUE(b.IsSelected());
    b.SetSelected(false);
    EXPECT_FALSE(a.IsSelected());
}

TEST(vnItem, CopyDisplayPropertiesTakesTheWholeRecord)
{
    TestItem item;
    // A null source is allowed and leaves the item's properties as they are.
    item.CopyDisplayPropertiesFrom(nullptr);
    EXPECT_FALSE(item.displayProperties.HasAnyProperty());
    auto other = MakeItem();
    other->displayProperties.SetLineWidth(6);
    item.CopyDisplayPropertiesFrom(other);
    EXPECT_EQ(item.GetDisplayProperties()->GetLineWidth(1), 6);
}

TEST_F(ItemShown, ItemWithParentsIsShownOnlyWhileAllAre)
{
    EXPECT_TRUE(Shown(*child));
    Hide(*second);
    EXPECT_FALSE(Shown(*child));
}

// A multi constraint needs one shown parent where other items need all of them. With no parents it
// is therefore hidden, while an ordinary item without parents, like the two here, is shown.
TEST_F(ItemShown, MultiConstraintIsShownWhileOneParentIs)
{
    child->multi = true;
    Hide(*first);
    EXPECT_TRUE(Shown(*child));
    Hide(*second);
    EXPECT_FALSE(Shown(*child));
    child->parents.clear();
    EXPECT_FALSE(Shown(*child));
}

TEST_F(ItemShown, IgnoringVisibilityShowsTheItemButNotItsHiddenParents)
{
    Hide(*child);
    EXPECT_FALSE(Shown(*child));
    EXPECT_TRUE(Shown(*child, true));
    Hide(*first);
    // The flag covers only the item it is passed for; the parents are still judged by their own
    // visibility.
    EXPECT_FALSE(Shown(*child, true));
}

TEST_F(ItemShown, ExpiredParentHidesTheItemAndStaysListedAsExpired)
{
    // The fixture's pointer is the only owner, since the child does not keep its parents alive, so
    // this destroys the second parent.
    second.reset();
    EXPECT_FALSE(Shown(*child));
    const vnItemRefList parents = child->GetParentItems(lookup);
    // The lost parent keeps its place in the list, so the positions of the others do not shift.
    ASSERT_EQ(parents.size(), 2u);
    EXPECT_FALSE(parents[0].expired());
    EXPECT_TRUE(parents[1].expired());
}

TEST_F(ItemShown, UndefinedEngineObjectHidesTheItem)
{
    // Clearing this flag makes the object count as undefined, which hides the first item and
    // through it the child.
    first->object->set_display(gobject::kHasValue, false);
    EXPECT_FALSE(Shown(*first));
    EXPECT_FALSE(Shown(*child));
    first->object.Reset(); // no engine object: nothing to be undefined
    EXPECT_TRUE(Shown(*child));
}

TEST_F(ItemShown, AutoHiddenItemNeedsASelectionOrSuspension)
{
    child->autoHidden = true;
    // The child needs an engine object here, because without one selecting it would have no
    // effect.
    child->object = DefinedPoint();
    struct Case
    {
        const char* what;
        std::function<void()> make;
        bool shown;
    };
    const Case cases[] = {
        {"nothing selected", [] {}, false},
        {"item selected", [&] { child->SetSelected(true); }, true},
        {"parent selected", [&] { first->SetSelected(true); }, true},
        {"auto-hide suspended", [&] { child->autoHideSuspended = true; }, true},
    };
    for (const Case& c : cases) {
        // The cases share one set of items, so each starts by undoing what the one before it may
        // have set.
        child->SetSelected(false);
        first->SetSelected(false);
        child->autoHideSuspended = false;
        c.make();
        EXPECT_EQ(Shown(*child), c.shown) << c.what;
    }
    // A hidden parent hides it even then.
    child->SetSelected(true);
    // Being selected lifts only the auto-hiding; the rule that all parents must be shown still
    // holds.
    Hide(*second);
    EXPECT_FALSE(Shown(*child));
}

// Visibility is asked for recursively through the parents, so an item that is its own parent would
// recurse without end unless the loop is detected.
TEST_F(ItemShown, ParentCycleEndsAsNotShown)
{
    child->parents = {child};
    EXPECT_FALSE(Shown(*child));
    child->parents.clear(); // break the cycle so the item can go
}

TEST(vnItem, TypeNameGoesThroughTheTranslationLookup)
{
    TestItem item;
    // With no catalogue installed the lookup gives back the source text.
    EXPECT_EQ(item.GetTypeName(), "test item");

    auto* translations = new wxTranslations;
    translations->SetLoader(
        new MemoryCatalogueLoader(MessageCatalogue({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                                    {"test item", "\xc3\xa9l\xc3\xa9ment d'essai"}})));
    // The language has to be set before the catalogue is added, because it decides which
    // translation is loaded.
    translations->SetLanguage("fr");
    ASSERT_TRUE(translations->AddCatalog("corvane-test"));
    // This hands the object over to wxWidgets, which deletes it when another one is set.
    wxTranslations::Set(translations);
    // The name is stored first and checked only after the translations are removed, so the later
    // tests run untranslated again.
    const wxString translated = item.GetTypeName();
    wxTranslations::Set(nullptr);
    EXPECT_EQ(translated, wxString::FromUTF8("\xc3\xa9l\xc3\xa9ment d'essai"));
}

// The generator asks the manager for a name when it is constructed and reports that name back when
// it is destroyed.
TEST(vnItemSymbolicResult, GeneratorTakesItsNameFromTheManager)
{
    class Manager : public vnResultGenerator::Manager
    {
    public:
        SCName MakeResultName(const SCName&, bool) override { return SCName(L"d_1"); }
        bool ReserveName(const SCName&) override { return true; }
        // The names handed back are recorded so that the test can check them after the measure is
        // gone.
        void NoteUsedName(const SCName& name) override { released.push_back(name.GetText()); }
        int MaxResultWeight() override { return 100; }
        std::vector<std::wstring> released;
    };
    class Measure : public TestItem, public vnItemSymbolicResult
    {
    public:
        using vnItemSymbolicResult::vnItemSymbolicResult;
        vnResult GetCurrentResult() const override { return generator.GetResult(false); }
    };
    auto manager = std::make_shared<Manager>();
    {
        const Measure measure(manager, nullptr, vnResultSettings());
        // A new measure is dirty but idle: nothing has been computed yet, so its result is still
        // of the empty kind.
        EXPECT_TRUE(measure.IsDirty());
        EXPECT_EQ(measure.GetGenerator().GetName().GetText(), L"d_1");
        EXPECT_EQ(measure.GetCurrentResult().kind, kResultNone);
        EXPECT_TRUE(measure.GetGenerator().IsIdle());
    }
    // The measure was destroyed at the end of the block. The list holds the name once, so nothing
    // was reported before that or twice.
    EXPECT_EQ(manager->released, std::vector<std::wstring>{L"d_1"});
}

TEST(vnAnnotation, BaseIgnoresTheFormulaAndAnswersAnEmptyText)
{
    vnAnnotation annotation;
    annotation.SetFormula(MUIString::CreateFromText(L"x"));
    const MUIObjectRef formula = annotation.GetFormula();
    // The base class answers with a real but empty object, not with null, so callers can ask for
    // the length directly.
    ASSERT_TRUE(formula);
    EXPECT_EQ(formula->GetLength(), 0);
}
