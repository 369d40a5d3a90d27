// Cutting, joining, inserting and removing at positions, and the edit
// functionals that put the result into the tree without changing any object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LayoutTreeBuilders.h"
#include "layout/MUICursor.h"
#include "layout/MUIDivide.h"
#include "layout/MUIFunctional.h"
#include "layout/MUILinearObject.h"
#include "layout/MUISqrt.h"
#include "layout/MUIString.h"

namespace {

MUIObjectRef Fraction()
{
    return MUIObjectRef(new MUIDivide(TextRun(L"p"), TextRun(L"q")));
}

// The children of a row as linear texts; a single entry for anything else.
std::vector<std::wstring> Parts(const MUIObjectRef& obj)
{
    if (obj->GetType() != kMUILinear)
        return {obj->GetLinearText()};
    std::vector<std::wstring> texts;
    SCMUIObjectListIterator it(static_cast<const MUILinearObject*>(obj.Get())->GetChildren());
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef())
        texts.push_back((*child)->GetLinearText());
    return texts;
}

using Texts = std::vector<std::wstring>;

} // namespace

TEST(MUIEdit, LeftAndRightCutAtAPosition)
{
    const MUIObjectRef abc = TextRun(L"abc");
    EXPECT_TRUE(abc->Left(0)->IsEmpty());
    EXPECT_TRUE(abc->Left(-2)->IsEmpty());
    EXPECT_EQ(abc->Left(3).Get(), abc.Get());
    EXPECT_EQ(abc->Right(0).Get(), abc.Get());
    EXPECT_TRUE(abc->Right(3)->IsEmpty());
    EXPECT_TRUE(abc->Right(9)->IsEmpty());
    EXPECT_EQ(abc->Left(2)->GetLinearText(), L"ab");
    EXPECT_EQ(abc->Right(2)->GetLinearText(), L"c");

    // Row positions: ab 0..1, the fraction at 2, cd 3..4.
    const MUIObjectRef row = Row({TextRun(L"ab"), Fraction(), TextRun(L"cd")});
    EXPECT_EQ(Parts(row->Left(3)), (Texts{L"ab", L"(p)/(q)"}));
    EXPECT_EQ(Parts(row->Left(1)), (Texts{L"a"}));
    EXPECT_EQ(Parts(row->Right(1)), (Texts{L"b", L"(p)/(q)", L"cd"}));
    EXPECT_EQ(Parts(row->Right(3)), (Texts{L"cd"}));
    EXPECT_TRUE(row->Right(5)->IsEmpty());
    EXPECT_EQ(row->Right(0).Get(), row.Get());
    EXPECT_EQ(Parts(row.Extract(1, 4)), (Texts{L"b", L"(p)/(q)", L"c"}));
    EXPECT_EQ(Parts(row.Extract(4, 1)), (Texts{L"b", L"(p)/(q)", L"c"}));
    EXPECT_EQ(Parts(abc.Last(2)), (Texts{L"bc"}));

    // Atoms: before position 1 is the atom, after it nothing.
    const MUIObjectRef frac = Fraction();
    EXPECT_EQ(frac->Left(1).Get(), frac.Get());
    EXPECT_TRUE(frac->Right(1)->IsEmpty());
}

TEST(MUIEdit, InsertAtSetsTheCursorJustAfterTheInsertedObject)
{
    MUICursor cursor;
    const MUIObjectRef abc = TextRun(L"abc");

    const MUIObjectRef withFraction = abc.InsertAt(2, Fraction(), cursor);
    EXPECT_EQ(Parts(withFraction), (Texts{L"ab", L"(p)/(q)", L"c"}));
    EXPECT_TRUE(cursor == MUICursor(withFraction, 3));

    const MUIObjectRef abcd = abc.InsertAt(3, TextRun(L"d"), cursor);
    EXPECT_EQ(Parts(abcd), (Texts{L"abcd"}));
    EXPECT_TRUE(cursor == MUICursor(abcd, 4));

    const MUIObjectRef front = abc.InsertAt(-7, TextRun(L"z"), cursor);
    EXPECT_EQ(Parts(front), (Texts{L"zabc"}));
    EXPECT_EQ(cursor.GetPosition(), 1);

    // A row inserted in the middle spans its children's positions only: the
    // cursor stands right after its last character, before the rest.
    const MUIObjectRef pasted = Row({Fraction(), TextRun(L"x")});
    const MUIObjectRef withRow = TextRun(L"abcd").InsertAt(2, pasted, cursor);
    EXPECT_EQ(Parts(withRow), (Texts{L"ab", L"(p)/(q)", L"xcd"}));
    EXPECT_TRUE(cursor == MUICursor(withRow, 4));
    EXPECT_EQ(abc->GetLinearText(), L"abc");
}

TEST(MUIEdit, DeleteRangeLeavesTheCursorAtTheGap)
{
    MUICursor cursor;
    const MUIObjectRef abc = TextRun(L"abc");
    const MUIObjectRef ac = abc.DeleteRange(1, 2, cursor);
    EXPECT_EQ(Parts(ac), (Texts{L"ac"}));
    EXPECT_TRUE(cursor == MUICursor(ac, 1));
    const MUIObjectRef none = abc.DeleteRange(0, 3, cursor);
    EXPECT_TRUE(none->IsEmpty());
    EXPECT_TRUE(cursor == MUICursor(none, 0));
    EXPECT_EQ(Parts(abc.DeleteRange(0, 1, cursor)), (Texts{L"bc"}));
    EXPECT_EQ(Parts(abc.DeleteRange(2, 99, cursor)), (Texts{L"ab"}));

    // A fraction removed from between two runs leaves them two runs.
    const MUIObjectRef row = Row({TextRun(L"ab"), Fraction(), TextRun(L"cd")});
    const MUIObjectRef apart = row.DeleteRange(2, 3, cursor);
    EXPECT_EQ(Parts(apart), (Texts{L"ab", L"cd"}));
    EXPECT_TRUE(cursor == MUICursor(apart, 2));
    // A character removed from inside a run keeps one run.
    EXPECT_EQ(Parts(row.DeleteRange(1, 2, cursor)), (Texts{L"a", L"(p)/(q)", L"cd"}));
    EXPECT_EQ(Parts(row.DeleteRange(1, 4, cursor)), (Texts{L"ad"}));
    // Whole children up to one: that child alone.
    const MUIObjectRef last = row.DeleteRange(0, 3, cursor);
    EXPECT_EQ(last->GetType(), kMUIString);
    EXPECT_TRUE(cursor == MUICursor(last, 0));
    EXPECT_EQ(Parts(row), (Texts{L"ab", L"(p)/(q)", L"cd"}));
}

TEST(MUIEdit, InsertObjectRebuildsThePathAndLeavesTheOldTreeAlone)
{
    const MUIObjectRef numerator = TextRun(L"x");
    const MUIObjectRef denominator = TextRun(L"y");
    const MUIObjectRef fraction(new MUIDivide(numerator, denominator));
    const MUIObjectRef tail = TextRun(L"+1");
    const MUIObjectRef root = Row({fraction, tail});

    MUICursor cursor(numerator, 1);
    const MUIObjectRef edited = root.InsertObject(TextRun(L"z"), cursor);
    EXPECT_EQ(edited->GetLinearText(), L"(xz)/(y)+1");
    EXPECT_EQ(root->GetLinearText(), L"(x)/(y)+1");
    EXPECT_NE(edited.Get(), root.Get());
    // The cursor follows the new run; the untouched children are shared.
    EXPECT_EQ(cursor.GetObject()->GetLinearText(), L"xz");
    EXPECT_EQ(cursor.GetPosition(), 2);
    EXPECT_TRUE(edited->Contains(cursor.GetObject().Get()));
    EXPECT_TRUE(edited->Contains(denominator.Get()));
    EXPECT_TRUE(edited->Contains(tail.Get()));
    EXPECT_FALSE(edited->Contains(fraction.Get()));

    // On the root's own positions the root itself is replaced.
    MUICursor atRoot(root, 2);
    const MUIObjectRef replaced = root.InsertObject(MUIObjectRef(new MUISqrt(TextRun(L"2"))), atRoot);
    EXPECT_EQ(replaced->GetLinearText(), L"(x)/(y)+sqrt(2)1");
    EXPECT_TRUE(atRoot == MUICursor(replaced, 3));
    EXPECT_EQ(root->GetLinearText(), L"(x)/(y)+1");

    // A cursor whose object is not in the tree changes nothing.
    MUICursor stale(TextRun(L"w"), 0);
    EXPECT_EQ(root.InsertObject(TextRun(L"k"), stale).Get(), root.Get());
}

TEST(MUIEdit, InsertObjectChangesOnePlaceOfASharedObject)
{
    const MUIObjectRef shared = TextRun(L"s");
    const MUIObjectRef root = Row({MUIObjectRef(new MUISqrt(shared)), MUIObjectRef(new MUISqrt(shared))});
    MUICursor cursor(shared, 1);
    const MUIObjectRef edited = root.InsertObject(TextRun(L"t"), cursor);
    EXPECT_EQ(edited->GetLinearText(), L"sqrt(st)sqrt(s)");
}

TEST(MUIEdit, DeleteSelectionRemovesOnlyWhatIsStillInTheTree)
{
    const MUIObjectRef numerator = TextRun(L"abc");
    const MUIObjectRef root = Row({MUIObjectRef(new MUIDivide(numerator, TextRun(L"d"))), TextRun(L"e")});
    MUICursor cursor(root, 0);
    const MUIObjectRef edited = root.DeleteSelection(MUISelection(numerator, 0, 2), cursor);
    EXPECT_EQ(edited->GetLinearText(), L"(c)/(d)e");
    EXPECT_EQ(cursor.GetObject()->GetLinearText(), L"c");
    EXPECT_EQ(cursor.GetPosition(), 0);
    EXPECT_EQ(root->GetLinearText(), L"(abc)/(d)e");

    // The old numerator is no longer in the edited tree: nothing to remove.
    MUICursor other(edited, 1);
    EXPECT_EQ(edited.DeleteSelection(MUISelection(numerator, 0, 2), other).Get(), edited.Get());
    EXPECT_TRUE(other == MUICursor(edited, 1));
}
