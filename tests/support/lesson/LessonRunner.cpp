/*
 * Plays a lesson's steps on a document and stops at the first one whose outcome or checks go
 * wrong, which comes back as a Finding. RunStep sends a step through Apply to Operate, which calls
 * the document, and then holds the figure against its constraints, its measured numbers, undo and
 * redo, and a save and open. Names from the lesson are held as weak references to items, so they
 * are looked up anew by drawing place when a snapshot or another document replaces those items.
 * The history of such places moves in step with the document's command processor.
 */
#include "support/lesson/LessonRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include <time.h>
#include <unistd.h>

#include <wx/cmdproc.h>
#include <wx/string.h>

#include "doc/eval/vnResult.h"
#include "doc/items/vnItem.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocResults.h"
#include "doc/vnDocUndo.h"
#include "doc/vnDocValueText.h"
#include "doc/vnVariableContainer.h"
#include "engine/ConstraintCheck.h"
#include "engine/GeometryEngine.h"
#include "engine/graph/gobject.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "geom/s_line.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"
#include "geom/vqAngleQuadrant.h"
#include "support/FigureState.h"

namespace lesson {

namespace {

constexpr double kTwinTolerance = 1e-6;

std::wstring Wide(const std::string& text)
{
    return wxString::FromUTF8(text).ToStdWstring();
}

std::string Narrow(const std::wstring& text)
{
    return wxString(text).utf8_string();
}

// Takes the word only when strtod uses all of it and the number is finite, so "4x", an empty word,
// "inf" and "1e999" fail. The value is written even then, so callers must go by the return.
bool Number(const std::string& word, double& value)
{
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end != word.c_str() && *end == '\0' && std::isfinite(value);
}

// "name=number" or "number": a value that names its variable, or a plain one.
bool ValueOf(const std::string& word, vnValueRef& value)
{
    const auto equals = word.find('=');
    double number = 0;
    if (equals == std::string::npos) {
        if (!Number(word, number))
            return false;
        value = vnValueRef(SymExpression(SymScalar(SCReal(number))), 0);
        return true;
    }
    // Here "=6" fails for want of a name and "L=" for want of a number; "L=6" gives the variable L
    // the value 6.
    if (equals == 0 || !Number(word.substr(equals + 1), number))
        return false;
    value = vnValueRef(SymExpression(SymScalar(Wide(word.substr(0, equals)).c_str(), SCReal(number))), 0);
    return true;
}

// The CPU time of this thread: a step's cost whatever else the machine runs.
std::chrono::nanoseconds ThreadTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Runs one lesson. The factory and options are kept by reference and must outlive the runner;
// names is not cleared at the start of Run, so another lesson needs another Runner.
class Runner
{
public:
    Runner(const DocumentFactory& factory, const Options& options) : factory(factory), options(options) {}

    Finding Run(const Lesson& lesson, RunStats& stats)
    {
        doc = factory();
        if (!doc)
            return {"lesson", "no document", 0};
        // The first entry stands for the new document, which has no names yet; undoing back to it
        // clears them.
        history.assign(1, {});
        position = 0;
        for (std::size_t i = 0; i < lesson.steps.size(); ++i) {
            const Step& step = lesson.steps[i];
            if (options.onStep)
                options.onStep(i);
            Finding finding = RunStep(step, stats);
            if (finding.Failed()) {
                // The checks leave the step number at 0 and do not know the step's text; both are
                // filled in here, giving for instance "drag A 0.5 -0.25: undone: ...".
                finding.step = i;
                finding.detail = Line(step) + ": " + finding.detail;
                return finding;
            }
        }
        return {};
    }

private:
    // ---- Names ----
    // The named items of one state of the history, by their place in the
    // drawing order: a restored snapshot makes new items, found again there.
    using Places = std::map<std::string, std::size_t>;

    vnItemRef Find(const std::string& name) const
    {
        const auto found = names.find(name);
        return found == names.end() ? vnItemRef() : found->second;
    }
    // Whether the count words starting at from name living items that still have their parents.
    // Operate calls it before it takes items by index, as the lookup there checks neither the
    // range nor the item.
    bool Has(const std::vector<std::string>& words, std::size_t from, std::size_t count) const
    {
        if (words.size() < from + count)
            return false;
        for (std::size_t i = from; i < from + count; ++i) {
            const vnItemPtr item = Find(words[i]).lock();
            if (!item || item->HasLostParent())
                return false;
        }
        return true;
    }
    // Turns names into indices in the drawing order, which still serve when a restore has replaced
    // the items. A name whose item is gone or no longer drawn gets no place, so a later Rebind
    // drops it.
    Places CurrentPlaces() const
    {
        Places places;
        const std::vector<vnItemPtr> order(doc->GetItemSet()->DrawOrder().begin(),
                                           doc->GetItemSet()->DrawOrder().end());
        for (const auto& [name, ref] : names) {
            const vnItemPtr item = ref.lock();
            if (!item)
                continue;
            const auto at = std::find(order.begin(), order.end(), item);
            if (at != order.end())
                places[name] = static_cast<std::size_t>(at - order.begin());
        }
        return places;
    }
    // The figure must already be in the state the places were taken from, else names land on other
    // items. With A at place 0 and AB at place 2, A becomes the first item drawn and AB the third;
    // a place past the end leaves its name unbound.
    void Rebind(const Places& places)
    {
        names.clear();
        const std::vector<vnItemPtr> order(doc->GetItemSet()->DrawOrder().begin(),
                                           doc->GetItemSet()->DrawOrder().end());
        for (const auto& [name, place] : places)
            if (place < order.size())
                names[name] = order[place];
    }

    // ---- State ----
    figure_state::State State() { return figure_state::Describe(*doc); }

    Finding Compare(const figure_state::State& expected, const char* check, const char* what)
    {
        const std::string difference = figure_state::Compare(expected, State());
        if (difference.empty())
            return {};
        return {check, std::string(what) + ": " + difference, 0};
    }

    // Every exact result against the number measured on the figure. A
    // result without a value agrees with a figure that has no number for
    // it (an object measured has no place); a formula where the figure has
    // none, or none where it has one, is a finding.
    Finding CheckTwins()
    {
        if (!options.exactTwins)
            return {};
        const auto manager = doc->GetResultManager();
        const std::map<std::wstring, double> values = manager->VariableValues();
        for (const vnItemPtr& item : doc->GetItemSet()->DrawOrder()) {
            const auto* holder = dynamic_cast<const vnItemSymbolicResult*>(item.get());
            if (holder == nullptr || item->GetValueType() != 0 || item->HasLostParent())
                continue;
            const vnResult result = holder->GetCurrentResult();
            // A result that is still incomplete says nothing yet, unless it is marked as without a
            // value, which CheckPresence must judge.
            if (result.kind != kResultComplete && !result.withoutValue)
                continue;
            const SymExpression formula = result.value2.GetExpression(0);
            if (Finding f = CheckPresence(*holder, result, formula); f.Failed())
                return f;
            if (result.withoutValue)
                continue;
            std::vector<double> exact, twin;
            if (!holder->TwinNumbers(formula, values, exact, twin))
                continue;
            const std::wstring text = formula.GetText(10);
            // Lets the caller alter the exact numbers before the comparison, and so provoke a
            // mismatch; the formula's text tells it which result it has.
            if (options.plant)
                for (double& x : exact)
                    x = options.plant(text, x);
            // Both lists must have the same length. For a figure value of 250 the allowed
            // difference is 2.5e-4, for 0.003 it is 1e-6. A NaN on either side fails the
            // comparison, since <= is false for it.
            bool same = exact.size() == twin.size();
            for (std::size_t i = 0; same && i < exact.size(); ++i)
                same = std::fabs(exact[i] - twin[i]) <= kTwinTolerance * std::max(1.0, std::fabs(twin[i]));
            if (!same) {
                std::ostringstream detail;
                detail.precision(12);
                detail << Narrow(holder->GetNameText()) << " = " << Narrow(text) << " reads";
                for (double x : exact)
                    detail << ' ' << x;
                detail << " where the figure gives";
                for (double x : twin)
                    detail << ' ' << x;
                return {"exact", detail.str(), 0};
            }
        }
        return {};
    }

    // Whether the exact result has a value where the figure has a number,
    // and none where it has none. Nothing to tell while the figure has no
    // solution at its values, or for an item without a measure.
    Finding CheckPresence(const vnItemSymbolicResult& holder, const vnResult& result,
                          const SymExpression& formula)
    {
        if (!holder.GetGenerator().FigureHasSolution())
            return {};
        const std::vector<double> figure = holder.FigureNumbers();
        if (figure.empty())
            return {};
        // One NaN among several numbers, such as one coordinate of a point, counts as having no
        // number.
        const bool number =
            std::none_of(figure.begin(), figure.end(), [](double x) { return std::isnan(x); });
        const bool value = !result.withoutValue;
        // Number and value must both be there or both be missing; the two mixed cases get a
        // message each below.
        if (number == value)
            return {};
        const std::string name = Narrow(holder.GetNameText());
        if (value)
            return {"exact", name + " = " + Narrow(formula.GetText(10)) + " where the figure gives no number",
                    0};
        return {"exact", name + " has no value where the figure gives a number", 0};
    }

    // Every constraint of the figure holds, within the tolerance the
    // document's own check of a new value uses.
    Finding CheckConstraints()
    {
        if (!options.constraints)
            return {};
        // A slider or an animation may leave the figure at values without
        // a solution, which the document knows and shows as such.
        const GeometryEngine* engine = doc->GetGeometryEngine();
        if (engine == nullptr || doc->IsWithoutSolution())
            return {};
        const std::vector<const gobject*> unmet = UnmetConstraints(*engine);
        if (unmet.empty())
            return {};
        std::ostringstream detail;
        detail.precision(12);
        detail << unmet.size() << " unmet:";
        for (const gobject* constraint : unmet) {
            const auto* e = dynamic_cast<const edge*>(constraint);
            detail << " [kind " << constraint->type_code();
            for (const gobject* end : {e->first(), e->second()})
                if (end != nullptr)
                    detail << ' ' << Narrow(end->name().GetText());
            detail << " value " << e->edge_value().x << ']';
        }
        return {"constraints", detail.str(), 0};
    }

    // Save and open give the same state. With keep the lesson goes on with
    // the figure read back, as a person's would, and its history starts
    // anew; else the copy read back is only compared.
    Finding CheckSaveOpen(const char* how, bool keep)
    {
        // With keep, the save and open take place even when the option is off, since the lesson
        // asks for them; only the comparison is left out then.
        if (!options.saveOpen && !keep)
            return {};
        // File > Save and File > Open, through a file as a person's go.
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / ("corvane-lesson-" + std::to_string(getpid()) + ".cvn");
        if (!doc->OnSaveDocument(wxString(file.string())))
            return {"save-open", "the figure could not be saved", 0};
        // Saved, the figure has its file's name and title, as the
        // toolkit's Save As gives them.
        doc->SetTitle(wxString(file.filename().string()));
        doc->SetFilename(wxString(file.string()), true);
        const figure_state::State now = State();
        std::unique_ptr<vnDoc> reopened = factory();
        const bool opened = reopened->OnOpenDocument(wxString(file.string()));
        std::error_code ignored;
        // Removed before the result is looked at, so a failed open leaves no file behind either;
        // an error in removing is ignored.
        std::filesystem::remove(file, ignored);
        if (!opened)
            return {"save-open", "the saved figure could not be opened", 0};
        const Places places = CurrentPlaces();
        // State and Compare work on doc, so the reopened document is put there for the comparison.
        std::swap(doc, reopened);
        Finding finding = options.saveOpen ? Compare(now, "save-open", how) : Finding();
        if (finding.Failed() || !keep) {
            // The lesson goes on with the original document, which has kept its undo history; the
            // copy is destroyed on return.
            std::swap(doc, reopened);
            return finding;
        }
        // The old document goes away on return, so the names must point into the new one by then.
        Rebind(places);
        history.assign(1, places);
        position = 0;
        return {};
    }

    // After a step that changed the figure: undo gives the state before it,
    // redo the state after it.
    Finding CheckUndoRedo(const figure_state::State& before, const figure_state::State& after, const Places& placesBefore)
    {
        if (!options.undoRedo)
            return {};
        wxCommandProcessor* processor = doc->GetCommandProcessor();
        if (processor == nullptr || !processor->CanUndo())
            return {"undo", "the step left nothing to undo", 0};
        const Places placesAfter = CurrentPlaces();
        processor->Undo();
        Rebind(placesBefore);
        if (Finding f = Compare(before, "undo", "undone"); f.Failed())
            return f;
        if (!processor->CanRedo())
            return {"redo", "the step cannot be redone", 0};
        processor->Redo();
        Rebind(placesAfter);
        // On success the figure stands at the redone state again, so history and position need no
        // change.
        return Compare(after, "redo", "redone");
    }

    // ---- Steps ----
    // Runs one step and its checks.
    Finding RunStep(const Step& step, RunStats& stats)
    {
        // The state and places from before the step serve the undo check, and the places also
        // bring the names back after a refusal. The two history values tell later whether the step
        // was recorded.
        const figure_state::State before = State();
        const Places placesBefore = CurrentPlaces();
        wxCommandProcessor* processor = doc->GetCommandProcessor();
        const wxCommand* entryBefore = processor ? processor->GetCurrentCommand() : nullptr;
        const std::size_t entriesBefore = processor ? processor->GetCommands().GetCount() : 0;

        // These move through the history rather than add to it, so they bypass Apply and its undo
        // step.
        if (step.verb == "undo" || step.verb == "redo") {
            if (processor == nullptr)
                return {"lesson", "no history", 0};
            const bool undo = step.verb == "undo";
            if (undo ? !processor->CanUndo() : !processor->CanRedo()) {
                ++stats.stepsSkipped;
                if (stats.skipped.size() < 5)
                    stats.skipped.push_back(Line(step) + " (nothing to " + step.verb + ")");
                return {};
            }
            if (undo) {
                processor->Undo();
                // position follows the command processor, so that history[position] holds the
                // places of the state just restored.
                if (position > 0)
                    --position;
            } else {
                processor->Redo();
                if (position + 1 < history.size())
                    ++position;
            }
            Rebind(history[position]);
            ++stats.stepsRun;
            // Passing false leaves out the undo and redo check, as this step added no entry of its
            // own.
            return CheckAfter(false, before, placesBefore);
        }
        if (step.verb == "save-open") {
            ++stats.stepsRun;
            if (Finding f = CheckSaveOpen("reopened", true); f.Failed())
                return f;
            return CheckConstraints();
        }

        // Only Apply is timed; the checks, which save and describe the figure, would otherwise
        // count against the step's bound.
        const auto started = ThreadTime();
        Outcome outcome = Apply(step);
        const auto took = ThreadTime() - started;
        // A constraint that over-determines the figure asks which to give
        // up; the person cancels, as the conflict mode's Cancel does: the
        // addition's step rolled back.
        if (std::shared_ptr<vnDocConstraintAddedReport> conflict = doc->TakeConflictReport()) {
            // Updates stay suspended while the addition is rolled back, and the setting found here
            // is put back afterwards.
            const bool suspended = doc->AreUpdatesSuspended();
            doc->SetUpdatesSuspended(true);
            doc->ClearRelaxMarks();
            if (conflict->undo)
                conflict->undo->Rollback();
            doc->SetUpdatesSuspended(suspended);
            conflict.reset();
            // The rollback may have made the items anew, so the names must be found again; a step
            // that counted as done is now a refusal.
            Rebind(placesBefore);
            if (outcome == kDone)
                outcome = kRefused;
        }
        // A malformed step is an error in the lesson and ends the run, while a step whose items
        // are gone is counted and passed over, which lets a lesson go on after steps it builds on
        // were refused.
        if (outcome == kBadStep)
            return {"lesson", "the step's words do not make a step", 0};
        if (outcome == kSkipped) {
            ++stats.stepsSkipped;
            if (stats.skipped.size() < 5)
                stats.skipped.push_back(Line(step));
            return {};
        }
        ++stats.stepsRun;
        // Tested before refusals are handled, so a refused step can be too slow as well.
        if (took > options.stepBound)
            return {"slow", "took " +
                                std::to_string(
                                    std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) +
                                " ms",
                    0};
        // Both are compared because a count alone can miss a new entry: after one undo in a
        // history of three, the next command replaces the undone one and the count is three again.
        const bool recorded = processor != nullptr && (processor->GetCurrentCommand() != entryBefore ||
                                                       processor->GetCommands().GetCount() != entriesBefore);
        if (outcome == kRefused) {
            // A refusal may have put the figure back from its snapshot:
            // the same items, made anew.
            Rebind(placesBefore);
            ++stats.stepsRefused;
            if (options.refusals) {
                if (Finding f = Compare(before, "refusal", "refused, yet"); f.Failed())
                    return f;
                if (recorded)
                    return {"refusal", "a refused step was recorded in the history", 0};
            }
            return CheckTwins();
        }
        if (recorded) {
            // As in the command processor, a new step drops the undone states. With four states
            // and position 1 after two undos, two are kept, the new one becomes the third, and
            // position turns 2.
            history.resize(position + 1);
            history.push_back(CurrentPlaces());
            ++position;
        }
        return CheckAfter(recorded, before, placesBefore);
    }

    // The checks after a step that went through, ending at the first failure. The state is
    // described before CheckUndoRedo, which needs it as the goal of the redo; the save comes last,
    // on the figure as redone.
    Finding CheckAfter(bool recorded, const figure_state::State& before, const Places& placesBefore)
    {
        if (Finding f = CheckConstraints(); f.Failed())
            return f;
        if (Finding f = CheckTwins(); f.Failed())
            return f;
        const figure_state::State after = State();
        if (recorded)
            if (Finding f = CheckUndoRedo(before, after, placesBefore); f.Failed())
                return f;
        return CheckSaveOpen("reopened", false);
    }

    // kRefused means the document turned the operation down, kSkipped that something the step
    // names is absent or has no position, and kBadStep that the words do not fit the verb or the
    // verb is unknown.
    enum Outcome { kDone, kRefused, kSkipped, kBadStep };

    // The item made by a construction that answers with another (its
    // constraint): the first new item of the kind asked for.
    template <class Kind> vnItemRef MadeBy(const std::function<vnItemRef()>& construct)
    {
        // The set holds the items themselves, not bare addresses, so an old item cannot vanish
        // during the construction and have its address taken by a new one.
        std::set<vnItemPtr> before(doc->GetItemSet()->DrawOrder().begin(), doc->GetItemSet()->DrawOrder().end());
        const vnItemRef answered = construct();
        if (answered.expired())
            return {};
        for (const vnItemPtr& item : doc->GetItemSet()->DrawOrder())
            if (before.count(item) == 0 && dynamic_cast<const Kind*>(item.get()) != nullptr)
                return item;
        return answered;
    }
    // The first new item with the source's type name (a transformation's
    // image), else the first new item.
    vnItemRef ImageOf(const vnItemPtr& source, const std::function<vnItemRef()>& construct)
    {
        std::set<vnItemPtr> before(doc->GetItemSet()->DrawOrder().begin(), doc->GetItemSet()->DrawOrder().end());
        if (construct().expired())
            return {};
        vnItemRef first;
        for (const vnItemPtr& item : doc->GetItemSet()->DrawOrder()) {
            if (before.count(item) != 0)
                continue;
            // A match of type ends the search at once, while the first new item of another type is
            // only remembered. If the image of a line comes after its end points, the line is
            // still the one returned.
            if (item->GetTypeName() == source->GetTypeName())
                return item;
            if (first.expired())
                first = item;
        }
        return first;
    }

    // The angle's quadrant: q=N when given, else the one between the rays
    // from the lines' shared point (or crossing) along each line.
    int QuadrantOf(const vnItemRef& first, const vnItemRef& second, const std::vector<std::string>& words,
                   std::size_t from)
    {
        // The number after q= is clamped, so q=7 gives 3, and text that is no number gives 0.
        for (std::size_t i = from; i < words.size(); ++i)
            if (words[i].rfind("q=", 0) == 0)
                return std::clamp(std::atoi(words[i].c_str() + 2), 0, 3);
        const auto* a = dynamic_cast<const vnLine*>(first.lock().get());
        const auto* b = dynamic_cast<const vnLine*>(second.lock().get());
        if (a == nullptr || b == nullptr)
            return QuadrantNumber(vqAngleQuadrant(true, true));
        s_point common;
        if (!a->GetCommonPoint(*b, common))
            return QuadrantNumber(vqAngleQuadrant(true, true));
        // The ray points to the end farther from the shared point. For a line from (0,0) to (4,0)
        // sharing (0,0), toStart has length 0 and toEnd is (4,0), so toEnd is taken; a tie goes to
        // toEnd too.
        const auto ray = [&common](const vnLine& line) {
            s_point start, end;
            if (line.GetStartPoint(start) && line.GetEndPoint(end)) {
                const s_vector toStart = start - common;
                const s_vector toEnd = end - common;
                return s_vector::Dot(toEnd, toEnd).x >= s_vector::Dot(toStart, toStart).x ? toEnd : toStart;
            }
            return line.GetDirection();
        };
        // Each flag tells whether the ray runs with its line's own direction: a positive dot
        // product gives true, a right angle or opposite direction false.
        return QuadrantNumber(vqAngleQuadrant(s_vector::Dot(LineDirection(a->GetNumericLine()), ray(*a)) > SCReal(0),
                                              s_vector::Dot(LineDirection(b->GetNumericLine()), ray(*b)) > SCReal(0)));
    }

    // Binding a name already in use replaces it, and later steps then mean the newer item. A
    // refused construction leaves the old binding.
    Outcome Bind(const std::string& name, const vnItemRef& made)
    {
        if (made.expired())
            return kRefused;
        names[name] = made;
        return kDone;
    }

    // As the view runs a menu's command: one undo step and one resolve
    // batch around the operation, the step recorded only when the
    // operation made its item; the batch closes first, so the figure is
    // solved before the step is recorded.
    Outcome Apply(const Step& step)
    {
        // These do without the undo step and batch set up below: drag opens its own undo step,
        // play is not recorded, and set goes through SetVariableValue alone.
        static const std::set<std::string> own = {"set", "play", "drag"};
        if (own.count(step.verb) != 0)
            return Operate(step);
        // Optionals allow the two to be closed by hand in the order needed, with the rollback
        // request looked at in between, while the undo step is still open.
        std::optional<vnDocUndo> undo;
        std::optional<vnDocResolveConstraints> batch;
        undo.emplace(doc.get(), wxString::FromUTF8(step.verb));
        batch.emplace(doc.get());
        Outcome outcome = Operate(step);
        if (outcome == kDone)
            undo->Commit();
        batch.reset();
        // The resolve found the figure without a solution: the step rolls
        // back as it closes.
        if (outcome == kDone && doc->IsRollbackRequested())
            outcome = kRefused;
        undo.reset();
        return outcome;
    }

    // Carries out one verb. The words are checked first, giving kBadStep, then the named items,
    // giving kSkipped, and only then is the document called on to build. Verbs that make a named
    // item have its name as word 0 and operands from word 1; constraints have no name, so their
    // operands start at word 0.
    Outcome Operate(const Step& step)
    {
        const std::string& v = step.verb;
        const std::vector<std::string>& w = step.words;
        vnDoc& d = *doc;
        const auto item = [this, &w](std::size_t i) { return Find(w[i]); };
        double x = 0, y = 0, z = 0;
        vnValueRef value;

        if (v == "point") {
            if (w.size() != 3 || !Number(w[1], x) || !Number(w[2], y))
                return kBadStep;
            return Bind(w[0], d.AddPoint(s_point(x, y), SCReal(0)));
        }
        if (v == "on") {
            if (w.size() != 4 || !Number(w[2], x) || !Number(w[3], y))
                return kBadStep;
            if (!Has(w, 1, 1))
                return kSkipped;
            // One step for the person: the point and its incidence.
            vnDocUndo step(&d, "Add Point");
            const vnItemRef point = d.AddPoint(s_point(x, y), SCReal(0));
            if (point.expired() || d.AddIncidence(point, item(1)).expired())
                return kRefused;
            step.Commit();
            names[w[0]] = point;
            return kDone;
        }
        if (v == "segment" || v == "vector" || v == "circle" || v == "parabola" || v == "midpoint") {
            if (w.size() != 3)
                return kBadStep;
            if (!Has(w, 1, 2))
                return kSkipped;
            if (v == "segment")
                return Bind(w[0], d.AddLineSegment(item(1), item(2)));
            if (v == "vector")
                return Bind(w[0], d.AddVector(item(1), item(2)));
            if (v == "circle")
                return Bind(w[0], d.AddCircle(item(1), item(2)));
            if (v == "parabola")
                return Bind(w[0], d.AddParabola(item(1), item(2)));
            return Bind(w[0], d.AddMidpoint(item(1), item(2)));
        }
        if (v == "ellipse" || v == "hyperbola") {
            if (w.size() != 4)
                return kBadStep;
            if (!Has(w, 1, 3))
                return kSkipped;
            return Bind(w[0], v == "ellipse" ? d.AddEllipse(item(1), item(2), item(3))
                                             : d.AddHyperbola(item(1), item(2), item(3)));
        }
        if (v == "line") {
            if (w.size() != 4 || !Number(w[1], x) || !Number(w[2], y) || !Number(w[3], z))
                return kBadStep;
            return Bind(w[0], d.AddLineInfinite(s_line(SCReal(x), SCReal(y), SCReal(z)), {}));
        }
        if (v == "polygon") {
            if (w.size() < 4)
                return kBadStep;
            if (!Has(w, 1, w.size() - 1))
                return kSkipped;
            vnItemRefList corners;
            for (std::size_t i = 1; i < w.size(); ++i)
                corners.push_back(item(i));
            // Construct > Polygon works on the selected sides.
            d.SelectItems(corners, true, true);
            d.SelectionChanged();
            const vnItemRef made = d.AddPolygon(corners);
            d.ClearSelection();
            return Bind(w[0], made);
        }
        if (v == "distance" || v == "angle") {
            // The value is word 2, as in "distance A B L=6". An angle may add q=N after it, which
            // QuadrantOf looks for from word 3.
            if (w.size() < 3 || !ValueOf(w[2], value))
                return kBadStep;
            if (!Has(w, 0, 2))
                return kSkipped;
            const vnItemRef made = v == "distance"
                                       ? d.AddDistanceConstraint(item(0), item(1), value)
                                       : d.AddAngleConstraint(QuadrantOf(item(0), item(1), w, 3), item(0), item(1), value);
            return made.expired() ? kRefused : kDone;
        }
        if (v == "radius" || v == "direction") {
            if (w.size() != 2 || !ValueOf(w[1], value))
                return kBadStep;
            if (!Has(w, 0, 1))
                return kSkipped;
            const vnItemRef made = v == "radius" ? d.AddCircleRadiusConstraint(item(0), value)
                                                 : d.AddDirectionConstraint(item(0), 0, value);
            return made.expired() ? kRefused : kDone;
        }
        if (v == "perpendicular" || v == "parallel" || v == "incidence" || v == "congruent") {
            if (w.size() != 2)
                return kBadStep;
            if (!Has(w, 0, 2))
                return kSkipped;
            vnItemRef made;
            if (v == "perpendicular")
                made = d.AddPerpendicularConstraint(item(0), item(1));
            else if (v == "parallel")
                made = d.AddParallelConstraint(item(0), item(1), false);
            else if (v == "incidence")
                made = d.AddIncidence(item(0), item(1));
            else
                made = d.AddCongruenceConstraint(item(0), item(1), false);
            return made.expired() ? kRefused : kDone;
        }
        if (v == "bisector" || v == "perpline" || v == "parline") {
            if (w.size() != 3)
                return kBadStep;
            if (!Has(w, 1, 2))
                return kSkipped;
            const vnItemRef a = item(1), b = item(2);
            // These constructions may answer with their constraint, so the line itself is looked
            // for among the new items.
            return Bind(w[0], MadeBy<vnLineInfinite>([&]() {
                            if (v == "bisector")
                                return d.AddPerpendicularBisector(a, b);
                            return v == "perpline" ? d.AddPerpendicularLine(a, b) : d.AddParallelLine(a, b);
                        }));
        }
        if (v == "intersect") {
            if (w.size() != 3)
                return kBadStep;
            if (!Has(w, 1, 2))
                return kSkipped;
            return Bind(w[0], d.AddIntersection(item(1), item(2)));
        }
        if (v == "tangent") {
            if (w.size() != 3)
                return kBadStep;
            if (!Has(w, 1, 2))
                return kSkipped;
            vnItemRef point = item(2);
            const vnItemRef curve = item(1);
            return Bind(w[0], MadeBy<vnLineInfinite>([&]() { return d.AddTangentToCurve(curve, point); }));
        }
        if (v == "rotate" || v == "dilate" || v == "reflect" || v == "translate") {
            const bool valued = v == "rotate" || v == "dilate";
            // The size test comes first, so word 3 is read only when it exists. Rotate and dilate
            // take a value as their fourth word; reflect and translate have three words.
            if (w.size() != (valued ? 4u : 3u) || (valued && !ValueOf(w[3], value)))
                return kBadStep;
            if (!Has(w, 1, 2))
                return kSkipped;
            const vnItemPtr source = item(1).lock();
            const vnItemRef by = item(2);
            return Bind(w[0], ImageOf(source, [&]() {
                            if (v == "rotate")
                                return d.AddRotation({source}, by, value);
                            if (v == "dilate")
                                return d.AddDilation({source}, by, value);
                            return v == "reflect" ? d.AddReflection({source}, by) : d.AddTranslation({source}, by);
                        }));
        }
        if (v == "function") {
            // Draw pane > Function: y = f(X) from..to, its parameters the
            // figure's variables.
            if (w.size() != 4 || !Number(w[2], x) || !Number(w[3], y))
                return kBadStep;
            SymScalar body;
            if (!ParseScalarText(Wide(w[1]), body, kValueTextParserMode))
                return kBadStep;
            const SymScalar variable(std::wstring(L"X"), SCReal(0));
            // As the command does: the function and the constraint of its
            // equation, one step.
            vnDocUndo undo(&d, "Add Function");
            const vnItemRef function =
                d.AddFunction(SymExpression(variable), SymExpression(body), SymExpression(SymScalar(0)), 0,
                              SymExpression(SymScalar(SCReal(x))), SymExpression(SymScalar(SCReal(y))));
            if (function.expired())
                return kRefused;
            // The function alone is not the finished step: if its equation is refused, Commit is
            // not reached and the name stays unbound.
            vnValueRef equation(SymExpression(body), 0);
            if (d.AddFunctionEquationConstraint(function, equation, 0).expired())
                return kRefused;
            undo.Commit();
            return Bind(w[0], function);
        }
        if (v == "locus" || v == "trace") {
            // Construct > Locus of a point, or Construct > Trace of items,
            // over a variable from..to (a trace in so many steps).
            const bool trace = v == "trace";
            // In "trace T P L 0 5 20 Q" the item is P, the variable L runs from 0 to 5 in 20
            // steps, and further items such as Q start at word 6. With no further items the second
            // Has is asked for none and is true.
            if (w.size() < (trace ? 6u : 5u) || !Number(w[3], x) || !Number(w[4], y) ||
                (trace && (!Number(w[5], z) || z < 1 || z > 500)))
                return kBadStep;
            vnVariable record;
            if (!d.GetVariableContainer()->Find(Wide(w[2]), record) || !Has(w, 1, 1) ||
                (trace && !Has(w, 6, w.size() - 6)))
                return kSkipped;
            if (!trace)
                return Bind(w[0], d.AddLocus(item(1), record.value, SCReal(x), SCReal(y), true));
            vnItemRefList traced{item(1)};
            for (std::size_t i = 6; i < w.size(); ++i)
                traced.push_back(item(i));
            return Bind(w[0], d.AddTrace(record.value, SCReal(x), SCReal(y), SCReal(z), traced, true));
        }
        if (v == "measure")
            return Measure(w);
        if (v == "set") {
            if (w.size() != 2 || !Number(w[1], x))
                return kBadStep;
            // A variable may be gone after an undo or a refusal, in which case the step is
            // skipped, not wrong.
            const auto values = d.GetVariableValueMap();
            if (values.count(Wide(w[0])) == 0)
                return kSkipped;
            return d.SetVariableValue(Wide(w[0]), x) ? kDone : kRefused;
        }
        if (v == "play") {
            if (w.size() != 4 || !Number(w[1], x) || !Number(w[2], y) || !Number(w[3], z) || z < 1 || z > 1000)
                return kBadStep;
            const auto values = d.GetVariableValueMap();
            if (values.count(Wide(w[0])) == 0)
                return kSkipped;
            // An animation's steps take the continuous route, none of them
            // recorded; the figure ends at the last.
            const int steps = static_cast<int>(z);
            // For "play L 4 7 5" the loop sets six values, 4, 4.6, 5.2, 5.8, 6.4 and 7, both ends
            // included. The results are not looked at, so play counts as done even where a value
            // gives no solution.
            for (int i = 0; i <= steps; ++i)
                d.SetVariableValue(Wide(w[0]), x + (y - x) * i / steps, wxString(), vnDoc::VariableRoute::kContinuous);
            return kDone;
        }
        if (v == "drag") {
            if (w.size() != 3 || !Number(w[1], x) || !Number(w[2], y))
                return kBadStep;
            if (!Has(w, 0, 1))
                return kSkipped;
            const vnItemPtr point = item(0).lock();
            s_point from;
            if (!point->GetPosition(from))
                return kSkipped;
            d.SelectItems({point}, true, true);
            d.SelectionChanged();
            // As the drag mode does: one step from the press to the release.
            {
                vnDocUndo dragStep(&d, "Drag");
                // The step's numbers are offsets: from (4.5, -0.8), "drag A 0.5 -0.25" goes to (5,
                // -1.05).
                const s_point to(from.x.x + x, from.y.x + y);
                d.DragSelection(from, to, from, to);
                dragStep.Commit();
                d.DragSelectedItems();
            }
            // The inner block has ended by now, so the undo step is closed before the selection is
            // cleared.
            d.ClearSelection();
            return kDone;
        }
        return kBadStep;
    }

    // Word 0 is the new name, word 1 the kind, and the operands follow from word 2. In "measure m1
    // distance A B" there are two operands, so four words are needed; an area needs three.
    Outcome Measure(const std::vector<std::string>& w)
    {
        if (w.size() < 3)
            return kBadStep;
        vnDoc& d = *doc;
        const std::string& kind = w[1];
        const std::size_t operands = kind == "distance" || kind == "angle" ? 2 : 1;
        if (w.size() < 2 + operands)
            return kBadStep;
        if (!Has(w, 2, operands))
            return kSkipped;
        const vnItemRef a = Find(w[2]);
        const vnItemRef b = operands == 2 ? Find(w[3]) : vnItemRef();
        vnItemRef made;
        if (kind == "distance")
            made = d.AddDistanceMeasure(a, b);
        else if (kind == "angle")
            made = d.AddAngleMeasure(QuadrantOf(a, b, w, 4), a, b);
        else if (kind == "radius")
            made = d.AddCircleRadiusMeasure(a);
        else if (kind == "coords")
            made = d.AddCoordinateMeasure(a);
        else if (kind == "area")
            made = d.AddAreaMeasure(a);
        else if (kind == "perimeter")
            made = d.AddPerimeterMeasure(a);
        else if (kind == "direction")
            made = d.AddDirectionMeasure(a, 1);
        else if (kind == "slope")
            made = d.AddDirectionMeasure(a, 0);
        else if (kind == "equation")
            made = d.AddEquationMeasure(a, 0);
        else
            return kBadStep;
        if (!made.expired())
            d.UpdateItemSymbolicResult(made, false);
        return Bind(w[0], made);
    }

    const DocumentFactory& factory;
    const Options& options;
    // Owned here, and exchanged for the reopened document by CheckSaveOpen; the item references
    // below must belong to it.
    std::unique_ptr<vnDoc> doc;
    std::map<std::string, vnItemRef> names;
    // One entry for the state at the start, or at the last save-open, and one more for each
    // recorded step. position is the entry that matches the figure now and must stay below the
    // size.
    std::vector<Places> history;
    std::size_t position = 0;
};

} // namespace

// stats may be null, and the counts then go to a local that is dropped. Given counts are added to,
// not reset, so one RunStats can sum up several lessons.
Finding Run(const Lesson& lesson, const DocumentFactory& factory, const Options& options, RunStats* stats)
{
    RunStats local;
    Runner runner(factory, options);
    return runner.Run(lesson, stats ? *stats : local);
}

} // namespace lesson
