#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "DocTestFixture.h"
#include "doc/vnDocEquivalence.h"

namespace {

class AxesPinRelaxTest : public DocTestFixture
{
};

TEST_F(AxesPinRelaxTest, AxesFollowTheViewWithoutAStepOrAChange)
{
    AddPointStep(1, 1);
    doc->EnsureAxes();
    vnItemRef horizontal, vertical;
    doc->GetAxes(horizontal, vertical);
    ASSERT_TRUE(horizontal.lock() && vertical.lock());
    doc->Modify(false);
    const std::size_t entries = History().GetCount();

    doc->HideAxes(true);
    EXPECT_FALSE(IsItemVisible(*horizontal.lock()));
    EXPECT_FALSE(IsItemVisible(*vertical.lock()));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(History().GetCount(), entries);

    doc->HideAxes(false);
    EXPECT_TRUE(IsItemVisible(*horizontal.lock()));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(History().GetCount(), entries);

    // A second call finds them there.
    const std::size_t items = Items().Size();
    doc->EnsureAxes();
    EXPECT_EQ(Items().Size(), items);
}

// The formula a measurement's result holds.
std::wstring Formula(const vnItemRef& measure)
{
    const auto* result = dynamic_cast<const vnItemSymbolicResult*>(measure.lock().get());
    if (result == nullptr)
        return L"(no result)";
    const SymExpression e = result->GetCurrentResult().value.GetExpression(0);
    return e.IsScalar() ? e.ToScalar().GetText(15) : L"(not a scalar)";
}

// Showing the axes adds two lines held by their equations; they fix nothing
// in a figure that is free to move and turn, so every measurement keeps
// the formula it had without them.
TEST_F(AxesPinRelaxTest, ShowingTheAxesLeavesMeasurementFormulasAsTheyWere)
{
    auto a = Point(1, 2);
    auto b = Point(5, 3);
    auto c = Point(2, 6);
    auto ab = Segment(a, b);
    auto ac = Segment(a, c);
    auto bc = Segment(b, c);
    const vnItemRef measures[] = {doc->AddDistanceMeasure(b, c), doc->AddDistanceMeasure(c, ab),
                                  doc->AddAngleMeasure(0, ab, ac), doc->AddAngleMeasure(0, ab, bc)};
    doc->UpdateSymbolicResults(true);
    std::vector<std::wstring> without;
    for (const vnItemRef& m : measures)
        without.push_back(Formula(m));

    doc->EnsureAxes();
    doc->ResolveAndUpdate();
    doc->UpdateSymbolicResults(true);
    for (std::size_t i = 0; i < std::size(measures); ++i)
        EXPECT_EQ(Formula(measures[i]), without[i]) << "measurement " << i;
}

TEST_F(AxesPinRelaxTest, PinningTogglesInItsOwnNamedStep)
{
    auto p = AddPointStep(1, 1);
    ASSERT_TRUE(doc->PinItem(p));
    EXPECT_EQ(CurrentStepName(), "Pin item");
    EXPECT_TRUE(p->GetDisplayProperties()->IsPinned(p->GetDisplayKind()));
    ASSERT_TRUE(doc->PinItem(p));
    EXPECT_EQ(CurrentStepName(), "Unpin item");
    EXPECT_FALSE(p->GetDisplayProperties()->IsPinned(p->GetDisplayKind()));

    vnItemRef gone;
    const std::size_t entries = History().GetCount();
    EXPECT_FALSE(doc->PinItem(gone));
    doc->RelaxItem(gone);
    EXPECT_EQ(History().GetCount(), entries);
}

TEST_F(AxesPinRelaxTest, RelaxMarksFollowTheChoice)
{
    auto a = AddPointStep(0, 0);
    auto line = Line(0, 1, 0);
    const vnItemRef incidence = doc->AddIncidence(a, line);
    ASSERT_TRUE(incidence.lock());
    EXPECT_TRUE(doc->IsActiveConstraint(incidence));
    EXPECT_FALSE(doc->IsActiveConstraint(a));

    doc->MarkForRelax(incidence);
    EXPECT_TRUE(doc->IsRelaxMarked(incidence));
    doc->UnmarkForRelax(incidence);
    EXPECT_FALSE(doc->IsRelaxMarked(incidence));
    EXPECT_TRUE(doc->IsActiveConstraint(incidence));

    doc->MarkForRelax(incidence);
    doc->ClearRelaxMarks();
    EXPECT_FALSE(doc->IsRelaxMarked(incidence));
    EXPECT_TRUE(doc->IsActiveConstraint(incidence));
}

TEST_F(AxesPinRelaxTest, ResultWeightNeedsOneSelectedItem)
{
    auto a = AddPointStep(0, 0);
    auto b = AddPointStep(1, 0);
    doc->ClearSelection();
    bool found = false;
    EXPECT_EQ(doc->GetSelectedResultWeight(found), 0);
    EXPECT_FALSE(found);
    EXPECT_FALSE(doc->ChangeMaxDiagramResultWeight(true));
    Select({a, b});
    EXPECT_FALSE(doc->ChangeMaxDiagramResultWeight(true));
}

// An item with one result of a given value, selected on its own.
class WeighedItem : public TestDocItem
{
public:
    explicit WeighedItem(const SymExpression& value) : TestDocItem(9), value(value, 0) {}
    vnResult GetResult(int index) const override { return index == 0 ? vnResult(value, 1) : vnResult(); }
    int GetResultCount() const override { return 1; }
    bool IsSelected() const override { return selected; }
    void SetSelected(bool on) override { selected = on; }
    vnValueRef value;
    bool selected = false;
};

TEST_F(AxesPinRelaxTest, TooBigMovesTheLimitBelowTheResultAndBackAbove)
{
    const SymScalar x(std::wstring(L"x"), SCReal(2));
    const SymScalar y(std::wstring(L"y"), SCReal(3));
    // A sum grown until its weight passes 40.
    SymScalar sum = x;
    for (int i = 2; vnValueRef(SymExpression(sum), 0).GetSize() <= 40 && i < 100; ++i)
        sum = sum + Sqrt(x * y + SymScalar(i));
    auto item = std::make_shared<WeighedItem>(SymExpression(sum));
    const int weight = item->value.GetSize();
    // The case of the rule: a weight between the limits 32 and 64.
    ASSERT_GT(weight, 32);
    ASSERT_LE(weight, 64);
    Items().Add(item);
    Select({item});
    bool found = false;
    EXPECT_EQ(doc->GetSelectedResultWeight(found), weight);
    EXPECT_TRUE(found);

    doc->SetMaxDiagramResultWeight(6);
    EXPECT_TRUE(doc->ChangeMaxDiagramResultWeight(true));
    EXPECT_EQ(vnDoc::GetMaxDiagramResultWeight(), 2);
    EXPECT_TRUE(doc->ChangeMaxDiagramResultWeight(false));
    EXPECT_EQ(vnDoc::GetMaxDiagramResultWeight(), 3);
    // Already above: unchanged.
    EXPECT_TRUE(doc->ChangeMaxDiagramResultWeight(false));
    EXPECT_EQ(vnDoc::GetMaxDiagramResultWeight(), 3);
    doc->SetMaxDiagramResultWeight(6);
}

} // namespace
