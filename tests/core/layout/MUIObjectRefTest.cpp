// Counting of layout references and the joins that build rows.
#include "layout/MUIObjectRef.h"

#include <gtest/gtest.h>

#include "layout/MUIDivide.h"
#include "layout/MUILinearObject.h"
#include "layout/MUIParentheses.h"
#include "layout/MUIString.h"

namespace {

// Raises the caller's flag from its destructor, so a test can still see the deletion once the raw
// pointer is no longer usable. The flag is held by reference and must outlive the probe. Both
// tests declare it before the references, which are therefore destroyed first.
class CountedProbe : public MUIString
{
public:
    explicit CountedProbe(bool& deleted) : MUIString(L"p"), m_deleted(deleted) {}
    ~CountedProbe() override { m_deleted = true; }

private:
    bool& m_deleted;
};

MUIObjectRef TextRun(const wchar_t* text)
{
    return MUIString::CreateFromText(text);
}

// Builds a new object on each call, so two fractions have equal text, (a)/(b), but different
// addresses. It serves as the operand that is neither a text run nor a row.
MUIObjectRef Fraction()
{
    return MUIObjectRef(new MUIDivide(TextRun(L"a"), TextRun(L"b")));
}

// The children of a row, as their linear texts.
std::vector<std::wstring> Children(const MUIObjectRef& obj)
{
    std::vector<std::wstring> texts;
    // Anything but a row gives an empty list, so a join that builds no row shows up as a mismatch.
    // The check also has to come before the cast to MUILinearObject.
    if (obj->GetType() != kMUILinear)
        return texts;
    SCMUIObjectListIterator it(static_cast<const MUILinearObject*>(obj.Get())->GetChildren());
    // The iterator hands out pointers to the stored references and signals the end with null.
    for (MUIObjectRef* child = it.FirstRef(); child; child = it.NextRef())
        texts.push_back((*child)->GetLinearText());
    return texts;
}

} // namespace

TEST(MUIObjectRef, LastHolderDeletesTheObject)
{
    bool deleted = false;
    auto* probe = new CountedProbe(deleted);
    // A new object starts at zero. The count rises when a MUIObjectRef takes the object, so the
    // raw pointer alone keeps nothing alive.
    EXPECT_EQ(probe->UseCount(), 0);
    {
        MUIObjectRef first(probe);
        {
            MUIObjectRef second = first;
            EXPECT_EQ(probe->UseCount(), 2);
            second = first; // same object: no change
            EXPECT_EQ(probe->UseCount(), 2);
        }
        // The inner block has ended and second is gone, which lowers the count from 2 to 1 without
        // deleting anything.
        EXPECT_FALSE(deleted);
        EXPECT_EQ(probe->UseCount(), 1);
        // Takes the count to zero, and probe dangles from here on. The checks below therefore look
        // at the flag and at first, which is now empty.
        first.Release();
        EXPECT_TRUE(deleted);
        EXPECT_FALSE(first);
    }
}

TEST(MUIObjectRef, ChildrenLiveAsLongAsAnyParentHoldsThem)
{
    bool deleted = false;
    MUIObjectRef shared(new CountedProbe(deleted));
    MUIObjectRef a(new MUIParentheses(shared));
    MUIObjectRef b(new MUILinearObject(shared, TextRun(L"x")));
    // From here the parentheses and the row are the remaining holders of the probe. Deleting the
    // parentheses gives up one hold, and deleting the row gives up the last.
    shared.Release();
    a.Release();
    EXPECT_FALSE(deleted);
    b.Release();
    EXPECT_TRUE(deleted);
}

TEST(MUIObjectRef, AppendTakesTheOtherSideWhenOneSideIsEmpty)
{
    const MUIObjectRef x = TextRun(L"x");

    MUIObjectRef none;
    none.Append(x);
    // Comparing addresses rather than texts shows that the other operand itself is taken over,
    // with no copy and no row around it.
    EXPECT_EQ(none.Get(), x.Get());

    // A run without characters counts as empty, just like a reference that holds no object.
    MUIObjectRef emptyRun = TextRun(L"");
    emptyRun.Append(x);
    EXPECT_EQ(emptyRun.Get(), x.Get());

    MUIObjectRef kept = x;
    kept.Append(TextRun(L""));
    kept.Append(MUIObjectRef());
    EXPECT_EQ(kept.Get(), x.Get());
}

TEST(MUIObjectRef, AppendBuildsOneRowWithoutNesting)
{
    MUIObjectRef row = TextRun(L"x");
    // Append keeps neighbouring text runs as separate children, unlike Concat, which merges two
    // runs into one.
    row.Append(TextRun(L"="));
    row.Append(Fraction());
    EXPECT_EQ(Children(row), (std::vector<std::wstring>{L"x", L"=", L"(a)/(b)"}));

    // A non-row appended to by a row goes in front of that row's children.
    MUIObjectRef front = Fraction();
    // One fraction in front of three children gives a single row of four, not a row inside a row.
    front.Append(row);
    EXPECT_EQ(Children(front), (std::vector<std::wstring>{L"(a)/(b)", L"x", L"=", L"(a)/(b)"}));
    // The row appended to is unchanged.
    EXPECT_EQ(Children(row).size(), 3u);
}

TEST(MUIObject, ConcatMergesAdjacentTextRuns)
{
    // Two runs join into one longer run, so no row is created at all.
    EXPECT_EQ(TextRun(L"ab")->Concat(TextRun(L"cd"))->GetType(), kMUIString);
    EXPECT_EQ(TextRun(L"ab")->Concat(TextRun(L"cd"))->GetLinearText(), L"abcd");

    const MUIObjectRef row = TextRun(L"a")->Concat(Fraction());
    EXPECT_EQ(Children(row), (std::vector<std::wstring>{L"a", L"(a)/(b)"}));
    // The row ends in a fraction, which cannot absorb text, so the run b becomes a third child.
    EXPECT_EQ(Children(row->Concat(TextRun(L"b"))), (std::vector<std::wstring>{L"a", L"(a)/(b)", L"b"}));
    // Joining an empty run returns the same row object, not an equal copy.
    EXPECT_EQ(row->Concat(TextRun(L"")).Get(), row.Get());

    // Rows joined whole keep the runs at their seam apart.
    const MUIObjectRef other = Fraction()->Concat(TextRun(L"c"));
    // The left side has the three children a, fraction and z, the right side a fraction and c, so
    // the flat result has five.
    const MUIObjectRef joined = row->Concat(TextRun(L"z"))->Concat(other);
    EXPECT_EQ(Children(joined), (std::vector<std::wstring>{L"a", L"(a)/(b)", L"z", L"(a)/(b)", L"c"}));
}

TEST(MUIObject, StringJoinsOnRowsTouchOnlyTheEdgeRun)
{
    const MUIObjectRef row(new MUILinearObject(TextRun(L"a"), Fraction()));
    EXPECT_EQ(Children(row->AppendString(TextRun(L"b"))),
              (std::vector<std::wstring>{L"a", L"(a)/(b)", L"b"}));
    // The row starts with the run a, so the new text goes in front of it inside the same child and
    // gives ba.
    EXPECT_EQ(Children(row->PrependString(TextRun(L"b"))), (std::vector<std::wstring>{L"ba", L"(a)/(b)"}));

    const MUIObjectRef endsInRun(new MUILinearObject(Fraction(), TextRun(L"c")));
    // Here the last child is a run, so c and d become one child instead of two.
    EXPECT_EQ(Children(endsInRun->AppendString(TextRun(L"d"))),
              (std::vector<std::wstring>{L"(a)/(b)", L"cd"}));

    // Appending to an empty row keeps the run.
    const MUIObjectRef empty(new MUILinearObject());
    EXPECT_EQ(Children(empty->AppendString(TextRun(L"d"))), (std::vector<std::wstring>{L"d"}));
}

TEST(MUIObject, ParenthesizeWrapsTextRunsInTheirOwnText)
{
    // A text run takes the parentheses into its own characters and stays one run. Other objects
    // get a MUIParentheses node around them.
    const MUIObjectRef run = TextRun(L"ab")->Parenthesize();
    EXPECT_EQ(run->GetType(), kMUIString);
    EXPECT_EQ(run->GetLinearText(), L"(ab)");

    const MUIObjectRef frac = Fraction();
    const MUIObjectRef wrapped = frac->Parenthesize();
    EXPECT_EQ(wrapped->GetType(), kMUIParentheses);
    // The wrapper holds the very same fraction, not a copy of it.
    EXPECT_EQ(static_cast<MUIParentheses*>(wrapped.Get())->GetChild().Get(), frac.Get());
}

TEST(MUIObject, ContainsAndLengthFollowTheTree)
{
    const MUIObjectRef inner = TextRun(L"b");
    const MUIObjectRef frac(new MUIDivide(TextRun(L"a"), inner));
    const MUIObjectRef row(new MUILinearObject(TextRun(L"xy"), frac));

    // The search goes down through the row and the fraction to the denominator. An object also
    // counts as containing itself, as the next check shows.
    EXPECT_TRUE(row->Contains(inner.Get()));
    EXPECT_TRUE(row->Contains(row.Get()));
    EXPECT_FALSE(row->Contains(TextRun(L"b").Get())); // equal text, other object
    EXPECT_FALSE(inner->Contains(row.Get()));

    EXPECT_EQ(TextRun(L"abc")->GetLength(), 3);
    // A fraction counts as one unit whatever it holds, while a text run counts its characters.
    EXPECT_EQ(frac->GetLength(), 1);
    // A row adds one for itself to the lengths of its children: 1 for the row, 2 for xy and 1 for
    // the fraction make 4.
    EXPECT_EQ(row->GetLength(), 1 + 2 + 1);
}
