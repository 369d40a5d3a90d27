// A rhombus tessellation built by translations (tests/support's generator),
// opened from its file and dragged by its first corner: after every step of
// the drag either every constraint holds and every exact result evaluates to
// what the points give, or the step was refused and the figure stands where
// it stood.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/utils.h>

#include "doc/DocTestFixture.h"
#include "doc/items/vnItem.h"
#include "doc/xml/vnDocIO.h"
#include "support/FigureLattices.h"
#include "support/SymValueTestSupport.h"
#include "xml/XercesTestEnvironment.h"

namespace {

// The largest miss allowed for a constraint or a translated point; the exact results are compared
// with a wider 1e-6.
constexpr double kTolerance = 1e-7;

// Misses checks the geometry at once, while CheckResults first waits for background evaluation.
// DragAndCheck uses both, so it expects a figure whose references belong to the document passed
// with it.
class LatticeDragTest : public DocTestFixture
{
protected:
    // The positions of every point of the figure.
    static std::vector<s_point> Positions(const lattice::Figure& figure)
    {
        // Follows the order of figure.points, so two snapshots of one figure can be compared index
        // by index.
        std::vector<s_point> at;
        for (const vnItemRef& point : figure.points)
            at.push_back(lattice::detail::At(point));
        return at;
    }

    // Every constraint and every translation's offset against the points;
    // the count of those that miss.
    static int Misses(const lattice::Figure& figure, const std::map<std::wstring, double>& values,
                      const std::string& when)
    {
        int misses = 0;
        for (const lattice::Constraint& constraint : figure.constraints) {
            const double miss = lattice::Miss(constraint, values);
            // Written as a negation so that a miss that is not a number counts as a failure; a
            // plain "greater than" would let it pass.
            if (!(miss <= kTolerance)) {
                ++misses;
                // The loop binds by reference, so the distance from the start of the vector is the
                // constraint's index.
                ADD_FAILURE() << when << ": constraint " << (&constraint - figure.constraints.data())
                              << " misses by " << miss;
            }
        }
        for (const lattice::Figure::Offset& offset : figure.offsets) {
            const double miss = lattice::Miss(offset);
            if (!(miss <= kTolerance)) {
                ++misses;
                // The limit counts constraint misses too: after three of those, one translated
                // point is still reported, as the fourth, and later ones are only counted.
                if (misses < 5)
                    ADD_FAILURE() << when << ": a translated point is off by " << miss;
            }
        }
        return misses;
    }

    // Each exact result, once calculated, against the points.
    void CheckResults(vnDoc& figureDoc, const lattice::Figure& figure, const std::string& when)
    {
        // Waits up to 60 seconds (6000 times 10 ms) for running evaluations to end. If time runs
        // out, the wait for each result below still applies.
        for (int i = 0; i < 6000 && vnBackgroundEvaluate::GetRunningCount() > 0; ++i)
            wxMilliSleep(10);
        const std::map<std::wstring, double> values = figureDoc.GetVariableValueMap();
        int wrong = 0;
        for (const lattice::Result& result : figure.results) {
            // An expired reference and an item of another type both give null; the message tells
            // them apart. The lock ends with this statement, so the item must stay in its document
            // while measure is used.
            const auto* measure = dynamic_cast<const vnItemSymbolicResult*>(result.item.lock().get());
            ASSERT_NE(measure, nullptr) << when << ": result " << (&result - figure.results.data()) << " of kind "
                                        << result.kind << (result.item.expired() ? ", not found" : "");
            vnResult current = measure->GetCurrentResult();
            // At most 30 seconds for each result; the result is fetched again each time, since
            // current is a copy.
            for (int i = 0; i < 3000 && current.kind != kResultComplete; ++i) {
                wxMilliSleep(10);
                current = measure->GetCurrentResult();
            }
            // A failed ASSERT leaves only this helper, not the test that called it.
            ASSERT_EQ(current.kind, kResultComplete) << when;
            const SymExpression exact = current.value2.GetExpression(0);
            ASSERT_TRUE(exact.IsScalar()) << when;
            const double value = ValueWith(exact.ToScalar(), values);
            const double expected = lattice::Expected(result);
            // The count goes up only when the comparison fails, because of the short circuit. The
            // first four are reported one by one, and the total is checked after the loop.
            if (!(std::abs(value - expected) <= 1e-6) && ++wrong < 5)
                ADD_FAILURE() << when << ": result " << exact.ToScalar().GetText(6) << " = " << value
                              << ", the drawing has " << expected;
        }
        EXPECT_EQ(wrong, 0) << when << ": results that disagree with the drawing";
    }

    // Drags the figure's first corner step by step; after each step the
    // figure keeps every constraint, or the step was refused and nothing
    // moved.
    void DragAndCheck(vnDoc& figureDoc, const lattice::Figure& figure)
    {
        const vnItemPtr dragged = figure.dragged.lock();
        ASSERT_TRUE(dragged);
        figureDoc.SelectItems({dragged}, true, true);
        int moved = 0;
        s_point from(SCReal(0), SCReal(0));
        // Each step starts where the last one ended, so four steps lead from (0, 0) to (0.84,
        // 0.52).
        for (int step = 1; step <= 4; ++step) {
            const std::vector<s_point> before = Positions(figure);
            const s_point to(from.x + SCReal(0.21), from.y + SCReal(0.13));
            {
                // Each step has its own undo object, which the enclosing block ends before the new
                // positions are read.
                vnDocUndo undo(&figureDoc, "Drag");
                figureDoc.DragSelection(from, to, s_point(SCReal(0), SCReal(0)), to);
                undo.Commit();
            }
            from = to;
            const std::vector<s_point> after = Positions(figure);
            bool changed = false;
            for (std::size_t i = 0; i < after.size(); ++i)
                changed = changed || std::abs(after[i].x.x - before[i].x.x) > 1e-12 ||
                          std::abs(after[i].y.x - before[i].y.x) > 1e-12;
            // Adds 1 for a step that moved some point by more than 1e-12, and 0 for one that was
            // refused.
            moved += changed;
            const std::string when = "after drag step " + std::to_string(step);
            EXPECT_EQ(Misses(figure, figureDoc.GetVariableValueMap(), when), 0) << when;
        }
        // Comes after the last step and may still change the figure, so the constraints are
        // measured once more.
        figureDoc.DragSelectedItems();
        EXPECT_EQ(Misses(figure, figureDoc.GetVariableValueMap(), "after the drag"), 0);
        // A drag of a free corner of the figure is no refusal.
        EXPECT_GT(moved, 0);
        // Exact results are compared once, at the end of the drag, while the constraints are
        // checked at every step.
        CheckResults(figureDoc, figure, "after the drag");
    }
};

TEST_F(LatticeDragTest, EveryConstraintAndResultHoldsThroughADragOfTheOpenedTessellation)
{
    struct Size
    {
        int columns, rows, results;
    };
    // 9 tiles with 12 results, then 42 tiles with 24.
    for (const Size size : {Size{3, 3, 12}, Size{7, 6, 24}}) {
        SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.rows) + " tiles");
        doc->ClearContents();
        doc->SetCodec(std::make_shared<vnDocIO>());
        const lattice::Figure figure =
            lattice::BuildRhombusTessellation(*doc, size.columns, size.rows, size.results);
        ASSERT_TRUE(figure.complete) << "refused: " << figure.refused;
        ASSERT_EQ(figure.results.size(), static_cast<std::size_t>(size.results));
        // Checked before saving, so that a later miss points to the reopening or the drag and not
        // to the build.
        EXPECT_EQ(Misses(figure, figure.variables, "as built"), 0);

        // The column count, 3 or 7, gives each size its own file.
        const std::string path = folder / ("tessellation-" + std::to_string(size.columns) + ".xml");
        ASSERT_TRUE(doc->OnSaveDocument(path));
        std::unique_ptr<vnDoc> opened(NewDocument());
        opened->SetCodec(nullptr);
        ASSERT_TRUE(opened->OnOpenDocument(path));
        // The built figure refers to items of doc; from here on the checks need the matching items
        // of the opened document.
        const lattice::Figure reopened = lattice::Reopened(*opened, *doc, figure);
        ASSERT_FALSE(reopened.dragged.expired());
        EXPECT_EQ(Misses(reopened, opened->GetVariableValueMap(), "opened"), 0);
        CheckResults(*opened, reopened, "opened");
        DragAndCheck(*opened, reopened);
    }
}

// New values of the tile's side and angle, given as a person types them:
// the figure replays its last run with the new numbers. It keeps every
// constraint and every exact result, and it is the figure that a build from
// its saved file gives.
TEST_F(LatticeDragTest, NewValuesKeepEveryConstraintAndResultOfTheOpenedTessellation)
{
    doc->SetCodec(std::make_shared<vnDocIO>());
    const lattice::Figure figure = lattice::BuildRhombusTessellation(*doc, 7, 6, 24);
    ASSERT_TRUE(figure.complete) << "refused: " << figure.refused;
    const std::string path = folder / "tessellation-values.xml";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    std::unique_ptr<vnDoc> opened(NewDocument());
    opened->SetCodec(std::make_shared<vnDocIO>());
    ASSERT_TRUE(opened->OnOpenDocument(path));
    const lattice::Figure reopened = lattice::Reopened(*opened, *doc, figure);
    CheckResults(*opened, reopened, "opened");

    struct Change
    {
        const wchar_t* variable;
        // Multiplies the value the variable has at that moment, so the two changes of a combine:
        // 1.05 times 0.9 leaves 0.945 of the first value.
        double factor;
    };
    for (const Change change : {Change{L"a", 1.05}, Change{L"\u03b8", 1.1}, Change{L"a", 0.9}}) {
        // The variable names are wide strings and one is a Greek letter, so the message is built
        // as UTF-8.
        const std::string when = "after a new value of " + std::string(wxString(change.variable).ToUTF8());
        const std::vector<s_point> before = Positions(reopened);
        // The lookup throws if the reopened document has no such variable, which ends the test.
        const double value = opened->GetVariableValueMap().at(change.variable) * change.factor;
        ASSERT_TRUE(opened->SetVariableValue(change.variable, value, "Set Value")) << when;
        // The variable must keep the given value; a figure that met its constraints by altering it
        // would fail here.
        EXPECT_DOUBLE_EQ(opened->GetVariableValueMap().at(change.variable), value) << when;
        const std::vector<s_point> after = Positions(reopened);
        double moved = 0;
        // The largest change of a single coordinate over all points, not a distance.
        for (std::size_t i = 0; i < after.size(); ++i)
            moved = std::max({moved, std::abs(after[i].x.x - before[i].x.x), std::abs(after[i].y.x - before[i].y.x)});
        EXPECT_GT(moved, 0.01) << when << ": the figure did not change";
        EXPECT_EQ(Misses(reopened, opened->GetVariableValueMap(), when), 0) << when;
        CheckResults(*opened, reopened, when);
    }

    // Saved after all three changes, so the file holds their combined effect.
    const std::string changedPath = folder / "tessellation-values-changed.xml";
    ASSERT_TRUE(opened->OnSaveDocument(changedPath));
    std::unique_ptr<vnDoc> rebuilt(NewDocument());
    rebuilt->SetCodec(nullptr);
    ASSERT_TRUE(rebuilt->OnOpenDocument(changedPath));
    // Matched against the reopened figure, which gives both figures the same order of points for
    // the comparison below.
    const lattice::Figure again = lattice::Reopened(*rebuilt, *opened, reopened);
    const std::vector<s_point> replayed = Positions(reopened);
    const std::vector<s_point> built = Positions(again);
    // Must stop the test on a mismatch, as the loop reads both lists with one index.
    ASSERT_EQ(built.size(), replayed.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        // Tighter than kTolerance on purpose: both figures could meet the constraints and still
        // stand in different places.
        EXPECT_NEAR(built[i].x.x, replayed[i].x.x, 1e-9) << "point " << i;
        EXPECT_NEAR(built[i].y.x, replayed[i].y.x, 1e-9) << "point " << i;
    }
    CheckResults(*rebuilt, again, "built from the saved file");
}

} // namespace
