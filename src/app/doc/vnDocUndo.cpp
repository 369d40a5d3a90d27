#include "doc/vnDocUndo.h"

#include <zlib.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>

#include "doc/vnDocCodec.h"
#include "doc/items/vnItem.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocSolutionCheck.h"
#include "doc/vnVariableContainer.h"
#include "engine/GeometryEngine.h"
#include "engine/VariableValueArray.h"
#include "engine/graph/gbasic_geomobj.h"
#include "engine/graph/gellipse.h"
#include "engine/graph/gobject.h"
#include "engine/graph/gsegment.h"
#include "engine/numeric_point_state.h"
#include "expr/core/AlgebraException.h"
#include "expr/numbers/SCReal.h"
#include "geom/s_ellipse.h"
#include "engine/SCGObject.h"
#include "geom/transform.h"

wxString OperationResultText(int code)
{
    switch (code) {
    case kResultNoError:
        return _("No error");
    case kResultObjectNotFound:
        return _("Object not found");
    case kResultOverConstrained:
        return _("Over constrained");
    case kResultWrongObjectType:
        return _("Wrong object type");
    default:
        return wxString();
    }
}

// ---- The numbers a figure stands at ----

// Where a figure stands: for every item in drawing order whose engine object
// holds a plain place (point, line, segment, vector, circle) or a conic, its
// kind and that place or conic; and every variable with its number. Kept
// for an addition, also which figure that was: its items and their engine
// objects, and the variables' and functions' records apart from the numbers.
struct vnFigureNumbers
{
    struct Place
    {
        enum Held { kNone, kPlace, kConic };
        Held held = kNone;
        int code = 0;
        numeric_point_state record;
        s_ellipse conic;
    };
    std::vector<Place> places;
    std::vector<std::pair<std::wstring, SCReal>> values;

    bool withFigure = false;
    // Kept for an addition: the order in which additions kept their
    // numbers, the earliest the lowest.
    std::uint64_t taken = 0;
    std::vector<vnItemRef> items;
    std::vector<const gobject*> objects;
    std::vector<std::wstring> records;
};

namespace {

// The items of the figure in drawing order. An item whose parent is gone
// is no longer part of it: the next walk over the items drops it.
std::vector<vnItemPtr> FigureItems(vnDoc& doc)
{
    std::vector<vnItemPtr> items;
    for (const vnItemPtr& item : doc.GetItemSet()->DrawOrder())
        if (!item->HasLostParent())
            items.push_back(item);
    return items;
}

// The engine object of every item of the figure in drawing order; null for
// an item without one.
std::vector<gobject*> ItemObjects(vnDoc& doc)
{
    std::vector<gobject*> objects;
    for (const vnItemPtr& item : FigureItems(doc))
        objects.push_back(item->GetSCGObject().Get());
    return objects;
}

// The variables' and functions' records without their numbers: what a
// change of a range, a lock or a definition changes.
std::vector<std::wstring> RecordsOf(vnDoc& doc)
{
    std::vector<std::wstring> records;
    if (const vnVariableContainer* variables = doc.GetVariableContainer())
        for (const auto& [name, record] : variables->GetEntries())
            records.push_back(name + L"|" + record.GetMinimumText() + L"|" + record.GetMaximumText() + L"|" +
                              record.GetLockedText() + L"|" + std::to_wstring(record.animationMode) + L"|" +
                              std::to_wstring(record.animationDuration));
    if (const vnFunctionContainer* functions = doc.GetFunctionContainer())
        for (const auto& [name, record] : functions->GetEntries())
            records.push_back(name + L"=" + record.GetValueText());
    return records;
}

// The numbers the figure stands at; with withFigure also which figure it is.
// Null without an engine.
std::shared_ptr<const vnFigureNumbers> TakeNumbers(vnDoc& doc, bool withFigure)
{
    if (!doc.HasGeometryEngine())
        return nullptr;
    auto numbers = std::make_shared<vnFigureNumbers>();
    using Place = vnFigureNumbers::Place;
    for (const gobject* object : ItemObjects(doc)) {
        Place place;
        if (const auto* basic = dynamic_cast<const gbasic_geomobj*>(object)) {
            place.held = Place::kPlace;
            place.record = basic->current();
        } else if (const auto* conic = dynamic_cast<const gellipse*>(object)) {
            place.held = Place::kConic;
            place.conic = conic->conic();
        }
        if (object != nullptr)
            place.code = object->type_code();
        numbers->places.push_back(place);
    }
    VariableValueArray values;
    doc.GetGeometryEngine()->GetVariableEngine().GetVariables(values);
    for (int i = 0; i < values.Count(); ++i)
        numbers->values.emplace_back(values.NameAt(i).GetText(), values.NumericValueAt(i));
    if (withFigure) {
        static std::uint64_t kept = 0;
        numbers->withFigure = true;
        numbers->taken = ++kept;
        for (const vnItemPtr& item : FigureItems(doc)) {
            numbers->items.push_back(item);
            numbers->objects.push_back(item->GetSCGObject().Get());
        }
        numbers->records = RecordsOf(doc);
    }
    return numbers;
}

// Whether the document holds the very figure the numbers were taken from:
// the same items in the same order on the same engine objects, the same
// variables and, with records, the same records. Only its numbers may
// differ.
bool HoldsTheFigureOf(vnDoc& doc, const vnFigureNumbers& numbers, bool records = true)
{
    if (!numbers.withFigure || !doc.HasGeometryEngine())
        return false;
    const std::vector<vnItemPtr> order = FigureItems(doc);
    if (order.size() != numbers.items.size())
        return false;
    std::size_t i = 0;
    for (const vnItemPtr& item : order) {
        if (numbers.items[i].lock() != item || item->GetSCGObject().Get() != numbers.objects[i])
            return false;
        ++i;
    }
    // The same variables, in whatever order the engine now lists them: a
    // step taken back may leave them listed in another.
    VariableValueArray values;
    doc.GetGeometryEngine()->GetVariableEngine().GetVariables(values);
    if (static_cast<std::size_t>(values.Count()) != numbers.values.size())
        return false;
    std::multiset<std::wstring> names;
    for (int n = 0; n < values.Count(); ++n)
        names.insert(values.NameAt(n).GetText());
    for (const auto& [name, value] : numbers.values) {
        const auto found = names.find(name);
        if (found == names.end())
            return false;
        names.erase(found);
    }
    return !records || RecordsOf(doc) == numbers.records;
}

// Puts the numbers back on the figure when it holds the same objects in the
// same order, the variables' numbers too with withValues; false, nothing
// changed, otherwise.
bool PutNumbersBack(vnDoc& doc, const vnFigureNumbers& numbers, bool withValues)
{
    if (!doc.HasGeometryEngine())
        return false;
    using Place = vnFigureNumbers::Place;
    const std::vector<Place>& places = numbers.places;
    // Only onto the same items, in the same order, of the same kinds.
    const std::vector<gobject*> objects = ItemObjects(doc);
    if (objects.size() != places.size())
        return false;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Place& place = places[i];
        if ((objects[i] == nullptr ? 0 : objects[i]->type_code()) != place.code ||
            (place.held == Place::kPlace && dynamic_cast<gbasic_geomobj*>(objects[i]) == nullptr) ||
            (place.held == Place::kConic && dynamic_cast<gellipse*>(objects[i]) == nullptr))
            return false;
    }
    GeometryEngine& engine = *doc.GetGeometryEngine();
    if (withValues) {
        VariableEngine& variables = engine.GetVariableEngine();
        VariableValueArray values;
        variables.GetVariables(values);
        const std::map<std::wstring, SCReal> kept(numbers.values.begin(), numbers.values.end());
        for (int i = 0; i < values.Count(); ++i)
            if (const auto found = kept.find(values.NameAt(i).GetText()); found != kept.end())
                values.SetValueAt(i, found->second);
        variables.ApplyVariableValues(values);
        variables.SyncExpressionValues();
        engine.RefreshValues();
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (places[i].held == Place::kPlace)
            static_cast<gbasic_geomobj*>(objects[i])->set_record(places[i].record);
        else if (places[i].held == Place::kConic)
            static_cast<gellipse*>(objects[i])->set_conic(places[i].conic);
    }
    // A segment read back names its ends in the order its line took in the
    // solve; with its line and ends as kept, the ends and the line are made
    // to agree by the rule the solve ends with, and stand as they did.
    for (gobject* object : objects)
        if (object != nullptr)
            agree_ends_and_line(*object);
    return true;
}

// A refusal's end: when the document holds the very figure the numbers were
// taken from, the numbers go back and what uses them follows; false, nothing
// changed, otherwise.
bool GiveNumbersBack(vnDoc& doc, const vnFigureNumbers& numbers)
{
    if (!HoldsTheFigureOf(doc, numbers) || !PutNumbersBack(doc, numbers, true))
        return false;
    doc.RefreshAfterVariableChange();
    return true;
}

} // namespace

// ---- Guards ----

vnDocUndo::vnDocUndo(vnDoc* doc, const wxString& label) : m_doc(doc)
{
    if (m_doc)
        m_doc->BeginUndo(label);
}

vnDocUndo::~vnDocUndo()
{
    if (m_doc)
        m_doc->EndUndo(discard);
}

void vnDocUndo::Rollback()
{
    if (m_doc)
        m_doc->RequestRollback();
}

vnDocResolveConstraints::vnDocResolveConstraints(vnDoc* doc) : m_doc(doc)
{
    if (m_doc)
        m_doc->BeginResolveBatch();
}

vnDocResolveConstraints::~vnDocResolveConstraints()
{
    if (m_doc)
        m_doc->EndResolveBatch();
}

vnDocKeptNumbers::vnDocKeptNumbers(vnDoc* doc) : m_doc(doc)
{
    // A text being read is no addition a person asked for.
    if (m_doc && m_doc->GetUpdateLockCount() == 0)
        m_numbers = TakeNumbers(*m_doc, true);
}

vnDocKeptNumbers::~vnDocKeptNumbers()
{
    if (!m_refused || !m_numbers)
        return;
    // At once, so that what the edit goes on with starts from them, and
    // again as the edit closes.
    GiveNumbersBack(*m_doc, *m_numbers);
    m_doc->NoteRefusedNumbers(m_numbers);
}

ConstraintAddTransaction::ConstraintAddTransaction(vnDoc* doc, const wxString& label)
    : m_doc(doc), m_kept(doc), m_batch(doc)
{
    if (m_doc && m_doc->m_constraintAddNesting++ == 0) {
        const GeometryEngine* engine = m_doc->GetGeometryEngine();
        m_doc->m_figureBeforeConstraint = engine ? std::make_shared<vnFigureState>(FigureStateOf(*engine)) : nullptr;
    }
    m_undo = std::make_shared<vnDocUndo>(doc, label);
}

ConstraintAddTransaction::~ConstraintAddTransaction()
{
    // The engine tried a refused constraint on the figure, solving it anew,
    // before it took the constraint out again.
    if (m_result.expired())
        m_kept.Refuse();
    if (m_doc && --m_doc->m_constraintAddNesting == 0)
        m_doc->m_constraintAddedReport = std::make_shared<vnDocConstraintAddedReport>(m_result, m_undo);
    // The batch member ends after this body; release our step reference first
    // so that the report (or nothing) is what holds the step when the
    // pipeline releases the report.
    m_undo.reset();
}

void ConstraintAddTransaction::SetResult(const vnItemRef& item)
{
    m_result = item;
    if (m_undo)
        m_undo->Commit();
    if (m_doc)
        m_doc->MarkSymbolicUpdatePending();
}

// ---- Snapshot commands ----

vnDocXmlCommand::vnDocXmlCommand(vnDoc* doc, bool canUndo, const wxString& name)
    : wxCommand(canUndo, name), m_doc(doc), m_canUndo(canUndo)
{
}

bool vnDocXmlCommand::Compress(const std::string& raw, std::string& compressed)
{
    uLongf bound = compressBound(static_cast<uLong>(raw.size()));
    std::string scratch(bound, '\0');
    if (compress(reinterpret_cast<Bytef*>(scratch.data()), &bound, reinterpret_cast<const Bytef*>(raw.data()),
                 static_cast<uLong>(raw.size())) != Z_OK)
        return false;
    scratch.resize(bound);
    compressed = std::move(scratch);
    return true;
}

bool vnDocXmlCommand::Inflate(const std::string& compressed, std::uint32_t length, std::string& raw)
{
    std::string out(length, '\0');
    uLongf size = length;
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                   reinterpret_cast<const Bytef*>(compressed.data()),
                   static_cast<uLong>(compressed.size())) != Z_OK ||
        size != length)
        return false;
    raw = std::move(out);
    return true;
}

void vnDocXmlCommand::CompressRaw()
{
    if (!m_compressed.empty() || m_raw.empty())
        return;
    std::string compressed;
    if (Compress(m_raw, compressed)) {
        m_compressed = std::move(compressed);
        std::string().swap(m_raw);
    }
}

void vnDocXmlCommand::SetRawText(std::string bytes)
{
    // Numbers kept for another text do not belong to this one.
    m_numbers.reset();
    m_compressed.clear();
    m_rawLength = static_cast<std::uint32_t>(bytes.size());
    m_raw = std::move(bytes);
    CompressRaw();
}

bool vnDocXmlCommand::Write()
{
    std::string bytes;
    if (!m_doc || !m_doc->WriteBytes(bytes, true) || bytes.empty() || bytes.size() > UINT32_MAX)
        return false;
    SetRawText(std::move(bytes));
    KeepNumbers();
    return true;
}

void vnDocXmlCommand::KeepNumbers()
{
    m_numbers = TakeNumbers(*m_doc, false);
}

bool vnDocXmlCommand::PutBackNumbers(bool withValues)
{
    return m_numbers && PutNumbersBack(*m_doc, *m_numbers, withValues);
}

std::string vnDocXmlCommand::GetText() const
{
    if (!m_raw.empty())
        return m_raw;
    std::string raw;
    if (m_rawLength != 0 && !Inflate(m_compressed, m_rawLength, raw))
        return {};
    return raw;
}

bool vnDocXmlCommand::Do()
{
    return Restore(false);
}

bool vnDocXmlCommand::Restore(bool withValues)
{
    if (m_rawLength == 0 || !m_doc)
        return false;
    bool ok = false;
    // The figure becomes this snapshot's: no change made outside a step is
    // left to keep (a rollback to a kept figure says so again afterwards).
    m_doc->m_changedOutsideSteps = false;
    m_doc->m_rollbackPoint.reset();
    // A snapshot restores the figure, not the document's name: a snapshot
    // taken before a Save As still holds the old title.
    const wxString title = m_doc->GetTitle();
    const wxString fileName = m_doc->GetFilename();
    {
        // Never committed: the restore, and what the reader does, stores nothing.
        vnDocUndo guard(m_doc, "dummy");
        m_doc->ClearContents();
        const std::string text = GetText();
        ok = !text.empty() && m_doc->ReadBytes(text);
        if (m_doc->GetTitle() != title)
            m_doc->SetTitle(title);
        if (m_doc->GetFilename() != fileName)
            m_doc->SetFilename(fileName, false);
        // Reports a reading edit leaves behind would keep the guard's step open.
        m_doc->ReleaseReports();
        m_doc->UpdateAll(false);
        // The solver may have placed the figure read from the text
        // elsewhere: it stands where it stood when the snapshot was taken.
        if (ok)
            PutBackNumbers(withValues);
        // The variables may be others now, or hold other values: what uses
        // them, and the variables pane, follow.
        m_doc->RefreshAfterVariableChange();
    }
    if (!ok)
        wxLogWarning("An undo snapshot could not be read.");
    return ok;
}

// ---- Command processor ----

int vnDocXmlCommandProcessor::GetCurrentIndex() const
{
    if (!m_currentCommand)
        return -1;
    return m_commands.IndexOf(m_currentCommand->GetData());
}

void vnDocXmlCommandProcessor::ReapplyCurrent()
{
    if (m_currentCommand)
        static_cast<wxCommand*>(m_currentCommand->GetData())->Do();
}

bool vnDocXmlCommandProcessor::CanUndo() const
{
    if (!m_currentCommand)
        return false;
    const auto previous = m_currentCommand->GetPrevious();
    return previous && static_cast<wxCommand*>(previous->GetData())->CanUndo();
}

bool vnDocXmlCommandProcessor::Undo()
{
    if (!CanUndo())
        return false;
    const auto previous = m_currentCommand->GetPrevious();
    if (!static_cast<wxCommand*>(previous->GetData())->Do()) {
        ReapplyCurrent();
        return false;
    }
    m_currentCommand = previous;
    SetMenuStrings();
    return true;
}

bool vnDocXmlCommandProcessor::Redo()
{
    auto next = m_currentCommand ? m_currentCommand->GetNext() : m_commands.GetFirst();
    if (!next)
        return false;
    if (!static_cast<wxCommand*>(next->GetData())->Do()) {
        ReapplyCurrent();
        return false;
    }
    m_currentCommand = next;
    SetMenuStrings();
    return true;
}

// ---- The document's side ----

void vnDoc::BeginUndo(const wxString& label)
{
    if (m_undoNesting == 0) {
        m_stepLabel = label;
        m_modifiedAtStepStart = IsModified();
        // Without a command processor no snapshot could be stored: writing
        // one would only cost the whole document's text.
        if (!m_baseSnapshotStored && GetCommandProcessor() == nullptr) {
            m_baseSnapshotStored = true;
        } else if (!m_baseSnapshotStored) {
            auto* command = new vnDocXmlCommand(this, true, label);
            if (!command->Write()) {
                wxLogWarning("The undo snapshot of \"%s\" could not be written.", label);
                delete command;
            } else if (!StoreSnapshot(command)) {
                delete command;
            }
            m_baseSnapshotStored = true;
        } else if (m_changedOutsideSteps && !m_rollbackPoint && GetCommandProcessor() != nullptr) {
            // The last snapshot is older than the figure (a value typed in
            // the pane, which is no step of its own): it takes the figure
            // as it is now, so that neither an undo of this step nor its
            // rollback takes back what changed in between.
            if (auto* last = dynamic_cast<vnDocXmlCommand*>(GetCommandProcessor()->GetCurrentCommand());
                last != nullptr && last->Write()) {
                m_changedOutsideSteps = false;
                ++m_undoNesting;
                return;
            }
            auto point = std::make_shared<vnDocXmlCommand>(this, false, label);
            if (point->Write())
                m_rollbackPoint = std::move(point);
            else
                wxLogWarning("The figure before \"%s\" could not be kept for a rollback.", label);
        }
    }
    ++m_undoNesting;
}

void vnDoc::EndUndo(int discard)
{
    if (m_undoNesting <= 0)
        return;
    if (--m_undoNesting > 0)
        return;
    // Taken before a restore, which opens a step of its own.
    const bool modifiedAtStart = m_modifiedAtStepStart;
    auto messages = std::exchange(m_messagesAfterStep, {});
    auto transforms = std::exchange(m_transformsAfterStep, {});
    // A refused addition's numbers: taken back by a rollback, left behind by
    // a step that was kept, else given back once the batch has resolved too.
    if (m_rollbackRequested || discard == 0)
        m_refusedNumbers.reset();
    else if (m_resolveBatch <= 0)
        GiveRefusedNumbersBack();
    if (m_rollbackRequested) {
        m_rollbackRequested = false;
        // The figure goes back to where the step found it, and so does the
        // view: the step's transforms of the model are not passed on.
        transforms.clear();
        RestoreFigureBeforeStep();
        // The figure is the one the step found, and so is its mark.
        if (IsModified() != modifiedAtStart)
            Modify(modifiedAtStart);
    } else if (discard == 0 && GetCommandProcessor() != nullptr) {
        auto* command = new vnDocXmlCommand(this, true, m_stepLabel);
        if (!command->Write()) {
            wxLogWarning("The undo snapshot of \"%s\" could not be written.", m_stepLabel);
            delete command;
        } else if (!StoreSnapshot(command)) {
            delete command;
        }
    }
    for (const transform& t : transforms)
        OnModelTransformed(t);
    // A message may open an event loop: the figure behind it is final now.
    for (const auto& [message, caption] : messages)
        ShowMessage(message, caption);
}

void vnDoc::ShowMessageAfterStep(const wxString& message, const wxString& caption)
{
    if (m_undoNesting > 0)
        m_messagesAfterStep.emplace_back(message, caption);
    else
        ShowMessage(message, caption);
}

void vnDoc::BeginResolveBatch()
{
    ++m_resolveBatch;
}

void vnDoc::EndResolveBatch()
{
    if (m_resolveBatch <= 0)
        return;
    if (--m_resolveBatch == 0) {
        // Every edit ends here, often inside a guard's destructor: an algebra
        // step that gives up must not leave it. The step is refused and the
        // figure goes back to where it stood before it.
        try {
            ResolveAndUpdate();
        } catch (const AlgebraException&) {
            m_constraintAddedReport.reset();
            m_symbolicUpdatePending = false;
            if (m_undoNesting > 0)
                RequestRollback();
            else
                RestoreFigureBeforeStep();
            ShowMessageAfterStep(_("The step was not taken: its calculation grew too large."), _("Calculation"));
        }
        // Outside any step the edit ends here: the resolve may have placed
        // the figure of a refused addition anew.
        if (m_undoNesting <= 0)
            GiveRefusedNumbersBack();
        UpdateAllViews();
    }
}

void vnDoc::NoteRefusedNumbers(std::shared_ptr<const vnFigureNumbers> numbers)
{
    // Nothing open closes after the addition: it gave them back already.
    if (!numbers || (m_undoNesting <= 0 && m_resolveBatch <= 0))
        return;
    // The earliest stands for the figure as the edit found it.
    if (!m_refusedNumbers || numbers->taken < m_refusedNumbers->taken)
        m_refusedNumbers = std::move(numbers);
}

void vnDoc::GiveRefusedNumbersBack()
{
    if (const std::shared_ptr<const vnFigureNumbers> numbers = std::exchange(m_refusedNumbers, nullptr))
        GiveNumbersBack(*this, *numbers);
}

std::shared_ptr<const vnFigureNumbers> vnDoc::TakeFigureNumbers()
{
    return TakeNumbers(*this, true);
}

bool vnDoc::PutFigureNumbersBack(const vnFigureNumbers& numbers)
{
    // A variable's range or lock may have changed since: its number is what
    // is put back.
    return HoldsTheFigureOf(*this, numbers, false) && PutNumbersBack(*this, numbers, true);
}

std::shared_ptr<vnDocConstraintAddedReport> vnDoc::TakeConflictReport()
{
    return std::exchange(m_conflictReport, nullptr);
}

void vnDoc::ReleaseReports()
{
    m_constraintAddedReport.reset();
    m_conflictReport.reset();
}

bool vnDoc::StoreSnapshot(wxCommand* command)
{
    wxCommandProcessor* processor = GetCommandProcessor();
    if (!processor || !command)
        return false;
    if (!processor->GetEditMenu()) {
        auto* frame = dynamic_cast<wxFrame*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
        wxMenu* menu = nullptr;
        if (bar && bar->FindItem(wxID_UNDO, &menu) && menu)
            processor->SetEditMenu(menu);
    }
    processor->Store(command);
    processor->SetMenuStrings();
    // The newest snapshot holds the figure as it is.
    m_changedOutsideSteps = false;
    m_rollbackPoint.reset();
    return true;
}

void vnDoc::RestoreFigureBeforeStep()
{
    // The figure as the step found it: kept by the step when it was newer
    // than the last snapshot, else that snapshot.
    if (std::shared_ptr<vnDocXmlCommand> point = m_rollbackPoint) {
        m_symbolicUpdatePending = false;
        if (point->Restore(true)) {
            m_changedOutsideSteps = true;
            m_rollbackPoint = std::move(point);
            return;
        }
    }
    RestoreLastSnapshot();
}

std::shared_ptr<vnDocXmlCommand> vnDoc::KeepFigure()
{
    auto kept = std::make_shared<vnDocXmlCommand>(this, false, m_stepLabel);
    if (!kept->Write())
        return nullptr;
    return kept;
}

bool vnDoc::PutBackFigure(vnDocXmlCommand& kept)
{
    // What the restore resets or rebuilds, as the route found it: a step
    // open round the route rolls back, or stores, from there as before.
    const bool changedOutsideSteps = m_changedOutsideSteps;
    const std::shared_ptr<vnDocXmlCommand> rollbackPoint = m_rollbackPoint;
    const bool baseSnapshotStored = m_baseSnapshotStored;
    const bool modified = IsModified();
    const std::size_t transforms = m_transformsAfterStep.size();
    // The items are built anew: the selection is kept by drawing order.
    std::set<int> selected;
    {
        vnItemRefList items;
        GetSelection(items);
        std::map<const vnItem*, int> order;
        GetDrawOrderIndexes(order);
        for (const vnItemRef& ref : items)
            if (const vnItemPtr item = ref.lock(); item && order.contains(item.get()))
                selected.insert(order.at(item.get()));
    }
    // Outside any step the restore stores nothing: no first snapshot of the
    // figure being replaced.
    m_baseSnapshotStored = true;
    const bool ok = kept.Do();
    m_baseSnapshotStored = baseSnapshotStored;
    m_changedOutsideSteps = changedOutsideSteps;
    m_rollbackPoint = rollbackPoint;
    // The route's transforms of the model, and the restore's, are not passed
    // on: the figure is where the view last saw it.
    if (m_transformsAfterStep.size() > transforms)
        m_transformsAfterStep.resize(transforms);
    if (IsModified() != modified)
        Modify(modified);
    if (!selected.empty()) {
        std::map<const vnItem*, int> order;
        GetDrawOrderIndexes(order);
        vnItemRefList items;
        for (const auto& [item, position] : order)
            if (selected.contains(position))
                if (const vnItemPtr live = m_items->FindShared(item))
                    items.push_back(live);
        SelectItems(items, true, true);
        SelectionChanged();
    }
    return ok;
}

void vnDoc::NoteChangeOutsideSteps()
{
    if (m_undoNesting > 0 || m_updateLock > 0)
        return;
    m_changedOutsideSteps = true;
    m_rollbackPoint.reset();
}

void vnDoc::RestoreLastSnapshot()
{
    wxCommandProcessor* processor = GetCommandProcessor();
    if (!processor)
        return;
    wxCommand* current = processor->GetCurrentCommand();
    if (!current)
        return;
    m_symbolicUpdatePending = false;
    // A rollback gives back the variables' numbers too, to the last digit:
    // the step changed nothing.
    if (auto* snapshot = dynamic_cast<vnDocXmlCommand*>(current))
        snapshot->Restore(true);
    else
        current->Do();
}

void vnDoc::ClearUndoHistory()
{
    if (wxCommandProcessor* processor = GetCommandProcessor())
        processor->ClearCommands();
    m_baseSnapshotStored = false;
}
