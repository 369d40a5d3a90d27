// The figure comes back as it was: over a corpus that holds every kind of
// item the Draw, Construct and Constrain menus make, a save and an open by
// every route, every command done, undone and redone, and every refusal give
// the figure's whole state back, as one description of it compares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/dataobj.h>
#include <wx/filename.h>

#include "doc/DocTestFixture.h"
#include "doc/FigureCorpus.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnItem.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "doc/vnVariableContainer.h"
#include "doc/vnWorkspace.h"
#include "doc/xml/vnDocIO.h"
#include "encoding/ZipArchive.h"
#include "engine/VariableValueArray.h"
#include "support/FigureState.h"
#include "xml/XercesTestEnvironment.h"

namespace {

using figure_state::Compare;
using figure_state::Describe;

// The routes by which a saved figure comes back.
enum class Route {
    kCvn,      // saved as .cvn, opened
    kXml,      // saved as plain XML (-x), opened
    kLoadXml,  // the file's text sent through the link's Load XML into an empty figure
    kWorkbook, // saved in a workbook, opened as its entry
};
const char* RouteName(Route route)
{
    switch (route) {
    case Route::kCvn:
        return ".cvn";
    case Route::kXml:
        return "-x XML";
    case Route::kLoadXml:
        return "Load XML";
    case Route::kWorkbook:
        return "workbook entry";
    }
    return "?";
}
constexpr Route kRoutes[] = {Route::kCvn, Route::kXml, Route::kLoadXml, Route::kWorkbook};

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The state without its first line, the document's name and title: the
// routes that load into an unnamed figure compare the rest.
figure_state::State WithoutDocument(figure_state::State state)
{
    if (!state.entries.empty() && state.entries.front().key == "document")
        state.entries.erase(state.entries.begin());
    return state;
}

class FigureStateTest : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        doc->SetCodec(io);
        vnDocIO::EnablePlainXml(true);
    }
    void TearDown() override
    {
        vnDocIO::EnablePlainXml(false);
        DocTestFixture::TearDown();
    }

    vnDoc* Fresh()
    {
        vnDoc* d = NewDocument();
        d->SetCodec(io);
        opened.emplace_back(d);
        return d;
    }

    // Saves the figure as Save As does: the file written, then the document
    // named after it.
    bool SaveAs(vnDoc& d, const std::string& path)
    {
        if (!d.OnSaveDocument(path))
            return false;
        d.SetTitle(wxFileName(path).GetFullName());
        d.SetFilename(path, true);
        return true;
    }

    // The figure saved and brought back by the route, in a document of its own.
    vnDoc* Reopen(vnDoc& d, Route route)
    {
        vnDoc* back = Fresh();
        switch (route) {
        case Route::kCvn:
        case Route::kXml: {
            const std::string path = folder / (route == Route::kCvn ? "figure.cvn" : "figure.xml");
            EXPECT_TRUE(SaveAs(d, path));
            EXPECT_TRUE(back->OnOpenDocument(path));
            return back;
        }
        case Route::kLoadXml: {
            const std::string path = folder / "sent.xml";
            EXPECT_TRUE(d.OnSaveDocument(path));
            const std::string bytes = FileBytes(path);
            wxCustomDataObject data(wxDataFormat(wxT("XML")));
            data.SetData(bytes.size(), bytes.data());
            // As the link's request does: one step, then the update.
            vnDocUndo undo(back, "Load XML");
            EXPECT_TRUE(vnDocIO().LoadXmlText(*back, data));
            back->Modify(true);
            back->ResolveAndUpdate();
            back->UpdateAll(true);
            undo.Commit();
            return back;
        }
        case Route::kWorkbook: {
            const std::string path = folder / "lessons.cvnw";
            EXPECT_TRUE(vnWorkspace::Save(path, {&d}));
            const std::string bytes = FileBytes(path);
            ZipArchive::MemorySource source(bytes.data(), bytes.size());
            std::vector<vnWorkspace::Entry> entries;
            std::vector<vnWorkspace::Unopened> unopened;
            EXPECT_TRUE(vnWorkspace::ReadEntries(source, entries, unopened));
            EXPECT_EQ(entries.size(), 1u);
            if (!entries.empty()) {
                EXPECT_TRUE(back->LoadFileBytes(entries[0].bytes, vnDoc::IsCompressedFileName(entries[0].name),
                                                wxString()));
            }
            return back;
        }
        }
        return back;
    }

    // The difference between the figure and the figure brought back by the
    // route; empty when they agree.
    std::string RoundTrip(vnDoc& d, Route route)
    {
        figure_state::State before = Describe(d);
        vnDoc* back = Reopen(d, route);
        if (route == Route::kCvn || route == Route::kXml)
            before = Describe(d);
        const figure_state::State after = Describe(*back);
        std::string difference = Compare(WithoutDocument(before), WithoutDocument(after));
        if (route == Route::kCvn || route == Route::kXml)
            difference = Compare(before, after);
        if (!difference.empty()) {
            // What the two figures hold, line by line.
            difference += "\n  lines before / after:";
            for (std::size_t i = 0; i < std::max(before.entries.size(), after.entries.size()); ++i)
                difference += "\n    " + (i < before.entries.size() ? before.entries[i].key : "-") + "  |  " +
                              (i < after.entries.size() ? after.entries[i].key : "-");
        }
        return difference;
    }

    std::shared_ptr<vnDocIO> io = std::make_shared<vnDocIO>();
    std::vector<std::unique_ptr<vnDoc>> opened;
};

// ---- The state comparison itself ----

// The description names what differs: a variable's value to its last digit,
// a line's orientation, a function's definition, and an item added.
TEST_F(FigureStateTest, TheComparisonNamesTheFirstDifference)
{
    figure_corpus::Triangle(*doc);
    ASSERT_FALSE(HasFailure());
    const figure_state::State before = Describe(*doc);
    EXPECT_EQ(Compare(before, Describe(*doc)), "");

    ASSERT_TRUE(doc->SetVariableValue(L"b", 4.5 - 3e-14));
    std::string difference = Compare(before, Describe(*doc));
    EXPECT_NE(difference.find("variable b"), std::string::npos) << difference;
    ASSERT_TRUE(doc->SetVariableValue(L"b", 4.5));
    EXPECT_EQ(Compare(before, Describe(*doc)), "");

    // A number the engine alone holds, apart from the document's record of
    // the variable, is another state.
    VariableValueArray held;
    doc->GetEngineVariables(held);
    bool found = false;
    for (int i = 0; i < held.Count(); ++i)
        if (held.NameAt(i).GetText() == L"b") {
            found = true;
            const SCReal was = held.NumericValueAt(i);
            held.SetValueAt(i, SCReal(was.x + 1e-9));
            difference = Compare(before, Describe(*doc));
            EXPECT_NE(difference.find("variable b"), std::string::npos) << difference;
            held.SetValueAt(i, was);
        }
    EXPECT_TRUE(found);
    EXPECT_EQ(Compare(before, Describe(*doc)), "");

    // The same line with its coefficients negated is another state.
    const auto flipFirstLine = [](figure_state::State state) {
        for (figure_state::Entry& entry : state.entries)
            for (figure_state::Field& field : entry.fields)
                if (field.name == "a" && field.isNumber && field.number != 0) {
                    field.number = -field.number;
                    return state;
                }
        return state;
    };
    difference = Compare(before, flipFirstLine(before));
    EXPECT_NE(difference.find(": a was"), std::string::npos) << difference;
    figure_corpus::At(*doc, 20, 20);
    difference = Compare(before, Describe(*doc));
    EXPECT_NE(difference, "");
}

// An ellipse through a point between its foci has no place and is not
// drawn: the numbers it was last given are not compared between two such
// copies, but a copy that has a place differs from one that has none, even
// with the same numbers.
TEST_F(FigureStateTest, TheNumbersOfAnObjectWithoutAPlaceAreComparedOnlyWithAPlace)
{
    const vnItemRef first = doc->AddPoint(s_point(-3, 0), SCReal(0));
    const vnItemRef second = doc->AddPoint(s_point(3, 0), SCReal(0));
    const vnItemRef between = doc->AddPoint(s_point(1, 0), SCReal(0));
    ASSERT_FALSE(doc->AddEllipse(first, second, between).expired());
    const figure_state::State state = Describe(*doc);
    const auto conicFields = [](figure_state::State& changed) -> std::vector<figure_state::Field*> {
        std::vector<figure_state::Field*> found;
        for (figure_state::Entry& entry : changed.entries)
            for (figure_state::Field& field : entry.fields)
                if (field.name.rfind("at t=", 0) == 0)
                    found.push_back(&field);
        return found;
    };
    figure_state::State moved = state;
    ASSERT_FALSE(conicFields(moved).empty()) << state.Text();
    for (figure_state::Field* field : conicFields(moved)) {
        EXPECT_TRUE(field->unplaced) << state.Text();
        field->number += 1;
    }
    EXPECT_EQ(Compare(state, moved), "");
    for (figure_state::Field* field : conicFields(moved))
        field->unplaced = false;
    const std::string difference = Compare(state, moved);
    EXPECT_NE(difference.find("at t="), std::string::npos) << difference;
    // Placed on one side only, with the very numbers the other was last
    // given: one copy is drawn and the other is not.
    figure_state::State placed = state;
    for (figure_state::Field* field : conicFields(placed))
        field->unplaced = false;
    const std::string placedDifference = Compare(state, placed);
    EXPECT_NE(placedDifference.find("(unplaced)"), std::string::npos) << placedDifference;
}

// ---- Save and open, by every route ----

TEST_F(FigureStateTest, EveryFigureComesBackWholeByEveryRoute)
{
    for (const figure_corpus::Figure& figure : figure_corpus::Figures())
        for (const Route route : kRoutes) {
            SCOPED_TRACE(std::string(figure.name) + " by " + RouteName(route));
            vnDoc* d = Fresh();
            figure.build(*d);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(RoundTrip(*d, route), "");
        }
}

} // namespace

namespace {

// ---- A function's parameters ----

// a X^2 + b X + c at a = 0.5, b = -1, c = -2 with the tangent at X = 0.5,
// whose slope is a + b = -0.5 (at a = b = c = 1 it would be 2).
class FunctionParametersTest : public FigureStateTest
{
protected:
    void Build(vnDoc& d)
    {
        function = figure_corpus::Function(d, L"a*X^2+b*X+c");
        ASSERT_TRUE(d.SetVariableValue(L"a", 0.5));
        ASSERT_TRUE(d.SetVariableValue(L"b", -1));
        ASSERT_TRUE(d.SetVariableValue(L"c", -2));
        point = figure_corpus::At(d, 0.5, -2.375);
        ASSERT_FALSE(d.AddIncidence(point, function).expired());
        tangent = d.AddTangentToCurve(function, point);
        ASSERT_FALSE(tangent.expired());
    }
    // The pane's values of a, b and c, and the tangent's slope.
    static std::string Values(vnDoc& d)
    {
        std::ostringstream text;
        for (const wchar_t* name : {L"a", L"b", L"c"}) {
            vnVariable record;
            const bool found = d.GetVariableContainer()->Find(name, record);
            text << wxString(name) << "=" << (found ? record.value.GetValue().x : std::nan("")) << " ";
        }
        for (const vnItemPtr& item : d.GetItemSet()->DrawOrder())
            if (const auto line = std::dynamic_pointer_cast<vnLineInfinite>(item)) {
                const s_line l = line->GetNumericLine();
                text << "slope=" << -l.n.x.x / l.n.y.x;
            }
        return text.str();
    }

    vnItemRef function, point, tangent;
};

TEST_F(FunctionParametersTest, ComeBackBySaveAndOpenAndLoadXml)
{
    Build(*doc);
    ASSERT_FALSE(HasFatalFailure());
    const std::string drawn = "a=0.5 b=-1 c=-2 slope=-0.5";
    ASSERT_EQ(Values(*doc), drawn);
    for (const Route route : kRoutes) {
        SCOPED_TRACE(RouteName(route));
        vnDoc* back = Reopen(*doc, route);
        EXPECT_EQ(Values(*back), drawn);
        // Saved again, the person's values are written, not 1, 1, 1.
        EXPECT_EQ(Values(*Reopen(*back, Route::kXml)), drawn);
    }
}

TEST_F(FunctionParametersTest, ComeBackByUndoAndRedo)
{
    Build(*doc);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(doc->SetVariableValue(L"a", 0.25, "Set a"));
    const figure_state::State before = Describe(*doc);
    ASSERT_FALSE(doc->AddPoint(s_point(4, 4), SCReal(0)).expired());
    const figure_state::State after = Describe(*doc);
    ASSERT_TRUE(History().Undo());
    EXPECT_EQ(Compare(before, Describe(*doc)), "");
    ASSERT_TRUE(History().Redo());
    EXPECT_EQ(Compare(after, Describe(*doc)), "");
}

} // namespace

namespace {

// ---- Commands done, undone and redone ----

// The item of the class T that comes n-th in the drawing order; empty when
// the figure has fewer.
template <class T> vnItemRef Nth(vnDoc& d, std::size_t n)
{
    for (const vnItemPtr& item : d.GetItemSet()->DrawOrder())
        if (std::dynamic_pointer_cast<T>(item) && !item->HasLostParent() && n-- == 0)
            return item;
    return {};
}

// A command of the menus as the document runs it, on items the figure has:
// what it made or changed, empty when it was refused.
struct Command
{
    const char* name;
    std::function<vnItemRef(vnDoc&)> run;
};

// Runs the command as the drawing view runs its generators: in a step of
// the command's name, kept when the command answered an item.
bool RunInStep(vnDoc& d, const Command& command)
{
    bool done = false;
    {
        vnDocUndo undo(&d, command.name);
        vnDocResolveConstraints batch(&d);
        done = !command.run(d).expired();
        if (done)
            undo.Commit();
    }
    // A constraint the figure cannot take leaves its conflict for the view
    // to resolve; the person keeps the figure as the step left it.
    if (d.TakeConflictReport())
        d.ReleaseReports();
    return done;
}

const std::vector<Command>& Commands()
{
    using figure_corpus::Named;
    static const std::vector<Command> commands = {
        {"Draw > Point", [](vnDoc& d) { return d.AddPoint(s_point(13.7, -8.1), SCReal(0)); }},
        {"Draw > Segment", [](vnDoc& d) { return d.AddLineSegment(Nth<vnPoint>(d, 0), Nth<vnPoint>(d, 2)); }},
        {"Draw > Circle", [](vnDoc& d) { return d.AddCircle(Nth<vnPoint>(d, 1), Nth<vnPoint>(d, 0)); }},
        {"Construct > Midpoint", [](vnDoc& d) { return d.AddMidpoint(Nth<vnPoint>(d, 0), Nth<vnPoint>(d, 1)); }},
        {"Construct > Perpendicular Bisector",
         [](vnDoc& d) { return d.AddPerpendicularBisector(Nth<vnPoint>(d, 1), Nth<vnPoint>(d, 2)); }},
        {"Construct > Parallel Line",
         [](vnDoc& d) { return d.AddParallelLine(Nth<vnLine>(d, 0), Nth<vnPoint>(d, 1)); }},
        {"Construct > Reflection",
         [](vnDoc& d) { return d.AddReflection({Nth<vnPoint>(d, 0)}, Nth<vnLine>(d, 0)); }},
        {"Construct > Rotation",
         [](vnDoc& d) { return d.AddRotation({Nth<vnLine>(d, 0)}, Nth<vnPoint>(d, 1), Named(L"\u03c9", 1)); }},
        {"Constrain > Distance",
         [](vnDoc& d) { return d.AddDistanceConstraint(Nth<vnPoint>(d, 1), Nth<vnPoint>(d, 2), Named(L"e", 3)); }},
        {"Calculate > Distance",
         [](vnDoc& d) { return d.AddDistanceMeasure(Nth<vnPoint>(d, 0), Nth<vnPoint>(d, 2)); }},
        {"Calculate > Coordinates", [](vnDoc& d) { return d.AddCoordinateMeasure(Nth<vnPoint>(d, 2)); }},
        {"Variables > value",
         [](vnDoc& d) {
             const auto& entries = d.GetVariableContainer()->GetEntries();
             if (entries.empty())
                 return vnItemRef();
             const std::wstring name = entries.begin()->first;
             const double value = entries.begin()->second.value.GetValue().x;
             return d.SetVariableValue(name, value * 1.1 + 0.1) ? Nth<vnItem>(d, 0) : vnItemRef();
         }},
        {"View > Hide",
         [](vnDoc& d) { return d.ShowItem(Nth<vnPoint>(d, 0), true) ? Nth<vnPoint>(d, 0) : vnItemRef(); }},
        {"Edit > Delete",
         [](vnDoc& d) {
             const vnItemRef last = Nth<vnPoint>(d, 0);
             d.DeleteItemsKeepingSelection({last});
             return last.expired() ? Nth<vnItem>(d, 0) : vnItemRef();
         }},
    };
    return commands;
}

// One figure of the corpus per run, so that the runs spread over the cores.
class CommandsTest : public FigureStateTest, public ::testing::WithParamInterface<std::size_t>
{
};

namespace {

void ExpectSame(const figure_state::State& expected, const figure_state::State& actual, const std::string& phase)
{
    EXPECT_EQ(Compare(expected, actual), "") << phase;
}

} // namespace

TEST_P(CommandsTest, EveryCommandUndoneGivesTheStateBeforeAndRedoneTheStateAfter)
{
    const figure_corpus::Figure& figure = figure_corpus::Figures().at(GetParam());
    vnDoc* d = Fresh();
    figure.build(*d);
    if (HasFatalFailure())
        return;
    wxCommandProcessor& history = *d->GetCommandProcessor();
    // The figure with its exact results taken, as the view's update takes
    // them after each step, undo and redo.
    const auto settled = [d] {
        d->UpdateSymbolicResults(false);
        return Describe(*d);
    };
    for (const Command& command : Commands()) {
        SCOPED_TRACE(std::string(figure.name) + ", " + command.name);
        const figure_state::State before = settled();
        const wxCommand* last = history.GetCurrentCommand();
        const bool done = RunInStep(*d, command);
        const figure_state::State after = settled();
        if (!done || history.GetCurrentCommand() == last) {
            // No step: the command was refused or found the figure as it wants it.
            EXPECT_EQ(Compare(before, after), "") << "changed without a step";
            continue;
        }
        ASSERT_TRUE(history.Undo());
        ExpectSame(before, settled(), "undone");
        ASSERT_TRUE(history.Redo());
        ExpectSame(after, settled(), "redone");
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CommandsTest, ::testing::Range<std::size_t>(0, figure_corpus::Figures().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             std::string name = figure_corpus::Figures().at(info.param).name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// ---- Refusals ----

TEST_F(FigureStateTest, RefusedValuesAndLoadsLeaveTheFigureAsItWas)
{
    const std::string broken = "\xFF\xFE<\0v\0n\0>\0<\0d\0o\0c\0u\0m\0e\0n\0t\0>\0<\0p\0o\0i\0n\0t\0";
    for (const figure_corpus::Figure& figure : figure_corpus::Figures()) {
        SCOPED_TRACE(figure.name);
        vnDoc* d = Fresh();
        figure.build(*d);
        if (HasFatalFailure())
            return;
        const figure_state::State state = Describe(*d);
        // A broken text through Load XML, and a broken file.
        wxCustomDataObject data(wxDataFormat(wxT("XML")));
        data.SetData(broken.size(), broken.data());
        EXPECT_FALSE(vnDocIO().LoadXmlText(*d, data));
        EXPECT_EQ(Compare(state, Describe(*d)), "") << "after a broken Load XML";
        EXPECT_FALSE(d->LoadFileBytes(broken, false, wxString()));
        EXPECT_EQ(Compare(state, Describe(*d)), "") << "after a broken file";
        // Values the figure may not take, typed and asked for by the link.
        std::vector<std::wstring> names;
        for (const auto& entry : d->GetVariableContainer()->GetEntries())
            names.push_back(entry.first);
        // The first few variables, each at a value below its figure's reach
        // and one far beyond it.
        if (names.size() > 3)
            names.resize(3);
        for (const std::wstring& name : names)
            for (const double value : {-2.0, 1e308})
                for (const auto route : {vnDoc::VariableRoute::kTyped, vnDoc::VariableRoute::kRequested}) {
                    SCOPED_TRACE(wxString(name).ToStdString() + " = " + std::to_string(value));
                    const figure_state::State now = Describe(*d);
                    if (!d->SetVariableValue(name, value, "Set Input", route))
                        EXPECT_EQ(Compare(now, Describe(*d)), "") << "refused, yet changed";
                    else
                        ASSERT_TRUE(d->GetCommandProcessor()->Undo());
                }
    }
}

} // namespace

namespace {

// ---- What a saved file holds ----

// The text of a plain XML file (UTF-16LE) as wide text.
std::wstring FileText(const std::string& path)
{
    const std::string bytes = FileBytes(path);
    std::wstring text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return text;
}

// All the digits of a number.
std::string Exact(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// The start tag of the file's document element.
std::wstring DocumentTag(const std::string& path)
{
    const std::wstring text = FileText(path);
    const std::size_t start = text.find(L"<document ");
    if (start == std::wstring::npos)
        return L"(no document element)";
    return text.substr(start, text.find(L'>', start) + 1 - start);
}

// A new figure's first save names the file it is written to, as every
// later save of the figure opened from it does: the file written after an
// open is the file read.
TEST_F(FigureStateTest, AFileNamesItselfFromTheFirstSaveOn)
{
    figure_corpus::Triangle(*doc);
    ASSERT_FALSE(HasFatalFailure());
    const std::string path = folder / "figure.xml";
    ASSERT_TRUE(SaveAs(*doc, path));
    const std::wstring first = DocumentTag(path);
    EXPECT_NE(first.find(L"name=\"figure.xml\""), std::wstring::npos) << wxString(first);
    EXPECT_NE(first.find(L"title=\"figure.xml\""), std::wstring::npos) << wxString(first);
    vnDoc* back = Fresh();
    ASSERT_TRUE(back->OnOpenDocument(path));
    ASSERT_TRUE(back->OnSaveDocument(path));
    EXPECT_EQ(wxString(DocumentTag(path)), wxString(first));
}

// Typed values are saved as typed, however often the figure is opened and
// saved again: b = 4.5 stays 4.5 to its last digit, as do the values the
// figure took from the drawing (a = 3, and the angle θ as drawn).
TEST_F(FigureStateTest, TypedValuesAreSavedAsTypedAfterAnOpen)
{
    figure_corpus::Triangle(*doc);
    ASSERT_FALSE(HasFatalFailure());
    const std::map<std::wstring, double> typed = doc->GetVariableValueMap();
    ASSERT_EQ(typed.at(L"b"), 4.5);
    vnDoc* back = doc;
    for (int time = 1; time <= 3; ++time) {
        SCOPED_TRACE("opened " + std::to_string(time) + " times");
        back = Reopen(*back, Route::kXml);
        for (const wchar_t* name : {L"a", L"b", L"\u03b8"}) {
            vnVariable record;
            ASSERT_TRUE(back->GetVariableContainer()->Find(name, record));
            EXPECT_EQ(Exact(record.value.GetValue().x), Exact(typed.at(name))) << wxString(name);
            EXPECT_EQ(Exact(back->GetVariableValueMap().at(name)), Exact(typed.at(name))) << wxString(name);
        }
    }
}

} // namespace
