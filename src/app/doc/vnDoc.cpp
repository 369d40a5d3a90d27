#include "doc/vnDoc.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <istream>
#include <new>
#include <ostream>
#include <unordered_map>

#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLocus.h"
#include "doc/output/vnVisualOutputManager.h"
#include "doc/vnDocCodec.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocFileCheck.h"
#include "doc/vnDocItemRemover.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocResults.h"
#include "doc/vnDocSelection.h"
#include "doc/vnDocUndo.h"
#include "doc/vnItemManager.h"
#include "doc/vnVariableContainer.h"
#include "doc/vnWorkspace.h"
#include "doc/xml/vnDocIO.h"
#include "engine/GeometryEngine.h"
#include "wxext/vnFileFolders.h"
#include "wxext/vnModalWindows.h"
#include "wxext/vnPrompts.h"
#include "wxext/vnSaveLeftovers.h"
#include "wxext/wxConfigEx.h"

namespace {

// The largest document text a file may inflate to.
constexpr std::size_t kMaxDocumentBytes = 256u << 20;

// The maximum diagram result weight: the stored value, the value in force and
// whether the configuration was read.
int s_storedWeight = 4;
int s_weightInForce = 4;
bool s_defaultsRead = false;

std::shared_ptr<vnDocCodec>& DefaultCodec()
{
    static std::shared_ptr<vnDocCodec> codec;
    return codec;
}

vnDoc::MessageSink& CurrentSink()
{
    static vnDoc::MessageSink sink;
    return sink;
}

// The whole file; false when it cannot be read or is larger than a document may be.
bool ReadWholeFile(const wxString& fileName, std::string& bytes)
{
    wxFFile file(fileName, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0 || static_cast<unsigned long long>(length) > kMaxDocumentBytes)
        return false;
    bytes.assign(static_cast<std::size_t>(length), '\0');
    return length == 0 || file.Read(bytes.data(), bytes.size()) == bytes.size();
}

// One pass over a zlib or gzip stream. Without a target it only measures:
// the output goes through a small scratch buffer and size counts it, refusing
// past limit. With one it inflates into the limit bytes there, which must
// hold the whole output. False for anything that is not one complete stream.
bool InflatePass(const std::string& packed, char* target, std::size_t limit, std::size_t& size)
{
    z_stream stream{};
    // 15 + 32: a zlib or a gzip header, whichever the data has.
    if (inflateInit2(&stream, 15 + 32) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    size = 0;
    int status = Z_OK;
    if (target) {
        stream.next_out = reinterpret_cast<Bytef*>(target);
        stream.avail_out = static_cast<uInt>(limit);
        status = inflate(&stream, Z_FINISH);
        size = limit - stream.avail_out;
    } else {
        char scratch[65536];
        while (status == Z_OK) {
            stream.next_out = reinterpret_cast<Bytef*>(scratch);
            stream.avail_out = sizeof scratch;
            status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END)
                break;
            size += sizeof scratch - stream.avail_out;
            if (size > limit) {
                status = Z_MEM_ERROR;
                break;
            }
            if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
                status = Z_DATA_ERROR; // truncated
        }
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

} // namespace

namespace {

// Per document, the size of the text last read or written through its codec:
// the room its next write reserves. Kept here rather than in the document so
// that its entry can go with the document.
std::unordered_map<const vnDoc*, std::size_t>& LastTextSizes()
{
    static std::unordered_map<const vnDoc*, std::size_t> sizes;
    return sizes;
}

} // namespace

bool InflateDocumentBytes(const std::string& packed, std::string& bytes, std::size_t limit)
{
    // Measured first, then inflated into a text allocated once at its exact
    // size: growing the text as it inflates would copy it over and over and,
    // at its last growth, hold nearly twice its size.
    std::size_t size = 0;
    if (packed.size() > UINT_MAX || !InflatePass(packed, nullptr, limit, size))
        return false;
    std::string out(size, '\0');
    std::size_t written = 0;
    if (size > 0 && (!InflatePass(packed, out.data(), size, written) || written != size))
        return false;
    bytes = std::move(out);
    return true;
}

// The engine's reports of changed variable values and of model transforms.
// They forward to the document's handling of those changes.
class vnDoc::VariableChangeHandler : public SCVariableChangeHandler
{
public:
    explicit VariableChangeHandler(vnDoc* doc) : m_doc(doc) {}
    void OnVariablesChanged(int kind) override
    {
        if (m_doc)
            m_doc->OnEngineVariablesChanged(kind);
    }

private:
    vnDoc* m_doc;
};

class vnDoc::TransformEventHandler : public transform_event_handler
{
public:
    explicit TransformEventHandler(vnDoc* doc) : m_doc(doc) {}
    void on_transform(const transform& t) override
    {
        if (m_doc)
            m_doc->OnModelTransformed(t);
    }

private:
    vnDoc* m_doc;
};

wxIMPLEMENT_DYNAMIC_CLASS(vnDoc, wxDocument);

wxBEGIN_EVENT_TABLE(vnDoc, wxDocument) wxEND_EVENT_TABLE()

    vnDoc::vnDoc()
    : m_items(std::make_unique<ItemSet>()), m_selection(std::make_shared<SelectionList>(this))
{
    if (!s_defaultsRead) {
        s_defaultsRead = true;
        if (wxConfigEx* config = wxConfigEx::Get()) {
            config->SetPath("/DocDefaults");
            long weight = s_storedWeight;
            if (config->Read("MaxDiagramResultWeight", &weight))
                s_storedWeight = std::clamp<long>(weight, 0, 6);
        }
    }
    s_weightInForce = s_storedWeight;
    m_handler = std::make_shared<BackgroundEvaluateHandler>(this);
    m_resultManager = std::make_shared<ResultManager>(this);
    m_valueSource = std::make_shared<VariableValueSource>(this);
    Bind(wxEVT_MENU, &vnDoc::OnResultChanged, this, DocResultChangedId());
    m_variables = std::make_shared<vnVariableContainer>();
    m_variables->SetDocument(this);
    m_functions = std::make_shared<vnFunctionContainer>();
    m_functions->SetDocument(this);
    m_managers.push_back(std::make_shared<vnCongruenceConstraintManager>());
    m_managers.push_back(std::make_shared<vnParallelConstraintManager>());
    m_managers.push_back(std::make_shared<vnTransformConstraintManager>());
    m_managers.push_back(std::make_shared<vnFunctionEquationConstraintManager>());
    m_managers.push_back(std::make_shared<vnCurveApproximationManager>());
    m_managers.push_back(std::make_shared<vnPermanentItemManager>());
    m_managers.push_back(std::make_shared<vnAxesManager>());
    m_managers.push_back(std::make_shared<vnVisualOutputManager>());
}

vnDoc::~vnDoc()
{
    // A worker that reports late queues nothing on a document that is gone;
    // items that outlive the document find no limit and no names.
    m_handler->Detach();
    m_resultManager->Detach();
    m_valueSource->Detach();
    ClearContents();
    DestroyGeometryEngine();
    m_managers.clear();
    m_constraintAddedReport.reset();
    m_conflictReport.reset();
    LastTextSizes().erase(this);
}

// ---- Toolkit overrides ----

bool vnDoc::SaveBytes(std::string& bytes, bool compressed)
{
    std::string text;
    if (!WriteBytes(text, false))
        return false;
    if (!compressed) {
        bytes = std::move(text);
        return true;
    }
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    packed.resize(size);
    bytes = std::move(packed);
    return true;
}

std::ostream& vnDoc::SaveObject(std::ostream& stream)
{
    std::string bytes;
    if (!SaveBytes(bytes, IsCompressedFileName(GetFilename()))) {
        stream.setstate(std::ios::failbit);
        return stream;
    }
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return stream;
}

std::istream& vnDoc::LoadObject(std::istream& stream)
{
    return stream;
}

bool vnDoc::DoSaveDocument(const wxString& file)
{
    return WriteFigureFile(file) == vnFileSave::Result::kWritten;
}

vnFileSave::Result vnDoc::WriteFigureFile(const wxString& file)
{
    std::string bytes;
    // The file names itself as the file it is: its name and title are
    // those an open of it gives the document, also on the first save of a
    // new figure, which takes its name only once the file is written.
    const wxString name = GetFilename();
    const wxString title = GetTitle();
    SetFilename(file, false);
    SetTitle(wxFileName(file).GetFullName());
    const bool written = SaveBytes(bytes, IsCompressedFileName(file));
    SetFilename(name, false);
    SetTitle(title);
    if (!written) {
        wxLogError(_("Failed to save document to the file \"%s\"."), file);
        return vnFileSave::Result::kFailed;
    }
    // The question counts as a window working on the figure while it is
    // asked: nothing closes the figure under it.
    const vnFileSave::Result result = vnFileSave::Write(
        file, m_fileStamp, vnFileSave::Kind::kFigure, GetDocumentWindow(),
        [&bytes](const vnFileSave::Sink& sink) { return sink(bytes.data(), bytes.size()); });
    if (result == vnFileSave::Result::kFailed)
        wxLogError(_("Failed to save document to the file \"%s\"."), file);
    return result;
}

bool vnDoc::OnSaveDocument(const wxString& fileName)
{
    // One figure written over a workbook would lose every other figure in
    // it.
    if (fileName.empty())
        return false;
    if (vnWorkspace::IsWorkbookFile(fileName)) {
        vnPrompts::Get().Message(
            _("A figure cannot be saved as a workbook file: the workbook's other figures would be lost. "
              "Choose a figure file name, or use Save Workbook."),
            wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(), wxOK | wxICON_EXCLAMATION | wxCENTRE,
            GetDocumentWindow());
        return false;
    }
    switch (WriteFigureFile(fileName)) {
    case vnFileSave::Result::kWritten:
        break;
    case vnFileSave::Result::kSaveElsewhere:
        return SaveAs();
    default:
        return false;
    }
    // What the toolkit's save does once the file is written.
    if (wxCommandProcessor* processor = GetCommandProcessor())
        processor->MarkAsSaved();
    Modify(false);
    SetFilename(fileName);
    SetDocumentSaved(true);
    return true;
}

wxString vnDoc::FigureFileName(const wxString& chosen, const wxString& defaultExtension)
{
    const auto isFigureExtension = [](const wxString& ext) {
        return ext.IsSameAs("cvn", false) || ext.IsSameAs("xml", false);
    };
    const wxFileName name(chosen);
    if (!name.HasExt())
        return defaultExtension.empty() ? chosen : chosen + "." + defaultExtension;
    // The chooser proposes "unnamed1.xml" with only "unnamed1" selected, so a
    // name typed with its own extension comes back as "fig.cvn.xml": the
    // extension typed is the one meant.
    const wxFileName typed(name.GetName());
    if (name.GetExt().IsSameAs(defaultExtension, false) && typed.HasName() && typed.HasExt() &&
        isFigureExtension(typed.GetExt()))
        return wxFileName(name.GetPath(), typed.GetFullName()).GetFullPath();
    return chosen;
}

bool vnDoc::SaveAs()
{
    wxDocTemplate* docTemplate = GetDocumentTemplate();
    if (!docTemplate)
        return false;
    const wxString filter = docTemplate->GetFileFilter();
    const wxString wildcard = docTemplate->GetDescription() + " (" + filter + ")|" + filter;
    const wxFileName current(GetFilename());
    const wxString folder =
        current.IsAbsolute() ? current.GetPath() : vnFileFolders::Get(vnFileFolders::kFigure);
    wxString fileName =
        vnPrompts::Get().SaveFile(_("Save As"), folder, current.GetFullName(), wildcard, GetDocumentWindow());
    if (fileName.empty())
        return false;
    fileName = FigureFileName(fileName, docTemplate->GetDefaultExtension());
    // The form follows the extension; plain XML is written only with -x.
    if (!IsCompressedFileName(fileName) && !vnDocIO::IsPlainXmlEnabled()) {
        vnPrompts::Get().Message(
            wxString::Format(_("\"%s\" was not saved: plain XML figures (.xml) are saved only when Corvane is "
                               "started with the -x switch. Choose a name ending in .cvn."),
                             wxFileName(fileName).GetFullName()),
            wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(), wxOK | wxICON_EXCLAMATION | wxCENTRE,
            GetDocumentWindow());
        return false;
    }
    vnFileFolders::Remember(vnFileFolders::kFigure, fileName);
    if (!OnSaveDocument(fileName))
        return false;
    // Saved under yet another name, chosen when the file turned out to have
    // been changed by another program: that save named the document.
    if (GetFilename() != fileName)
        return true;
    SetTitle(wxFileNameFromPath(fileName));
    SetFilename(fileName, true);
    if (docTemplate->FileMatchesTemplate(fileName) && GetDocumentManager())
        GetDocumentManager()->AddFileToHistory(fileName);
    return true;
}

bool vnDoc::OnSaveModified()
{
    if (!IsModified())
        return true;
    // The toolkit's question, asked through the program's prompts.
    const wxString question =
        wxString::Format(_("Do you want to save changes to %s?"), GetUserReadableName());
    switch (vnPrompts::Get().Message(question, wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(),
                                     wxYES_NO | wxCANCEL | wxICON_QUESTION | wxCENTRE, GetDocumentWindow())) {
    case wxNO:
        Modify(false);
        return true;
    case wxYES:
        return Save();
    default:
        return false;
    }
}

bool vnDoc::Close()
{
    // Every close passes here: the window's commands, the frame's close, the
    // workbook's and the algebra link's. While a window of the program works
    // modally (a dialog, a question, a preview, a wait) it may hold this
    // figure or any other; none is closed from under it.
    if (vnModalWindows::AnyOpen())
        return false;
    return wxDocument::Close();
}

wxCommandProcessor* vnDoc::OnCreateCommandProcessor()
{
    return new vnDocXmlCommandProcessor;
}

bool vnDoc::OnOpenDocument(const wxString& fileName)
{
    wxBusyCursor busy;
    if (!OnSaveModified())
        return false;
    // What hard stops in saves left in the folder goes.
    vnSaveLeftovers::RemoveBeside(fileName);
    const wxString caption =
        wxTheApp && !wxTheApp->GetAppDisplayName().empty() ? wxTheApp->GetAppDisplayName() : _("File error");
    wxWindow* const frame = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    const bool compressed = IsCompressedFileName(fileName);
    const std::shared_ptr<vnDocCodec> codec = GetCodec();
    auto* const format = dynamic_cast<vnDocIO*>(codec.get());
    if (!format) {
        // Another codec (tests): its bytes, read whole, and one message.
        std::string bytes;
        const bool ok = (!codec || codec->CheckFile(*this, fileName.ToStdWstring(), compressed)) &&
                        ReadWholeFile(fileName, bytes) && LoadFileBytes(bytes, compressed, fileName);
        if (!ok) {
            ShowMessage(_("Sorry, could not open this file."), caption, frame);
            return false;
        }
        m_loadedFromFile = true;
        m_fileStamp = vnFileStamp::Take(fileName);
        UpdateSymbolicResults(false);
        return true;
    }
    // What the path and the first bytes tell is said before anything
    // changes; what went wrong in a read is looked for after it.
    vnDocFileCheck::Result problem = vnDocFileCheck::CheckBeforeLoad(fileName, compressed);
    bool ok = problem.problem == vnDocFileCheck::Problem::None;
    m_leftOutItems.clear();
    m_replacedValues = 0;
    if (ok) {
        ok = format->CheckFile(*this, fileName.ToStdWstring(), compressed) &&
             ReplaceContents([&] { return format->Load(*this, fileName, compressed); }, fileName);
        if (!ok)
            problem = vnDocFileCheck::DiagnoseFailedLoad(fileName, compressed);
    }
    if (!ok) {
        // The title names the file also after a failed open.
        SetTitle(wxFileName(fileName).GetFullName());
        ShowMessage(vnDocFileCheck::Describe(problem, fileName), caption, frame);
        return false;
    }
    m_loadedFromFile = true;
    m_fileStamp = vnFileStamp::Take(fileName);
    UpdateSymbolicResults(false);
    if (const wxString message = DescribeUnreadContents(); !message.empty() && wxTheApp) {
        // Said once the figure shows.
        wxTheApp->CallAfter([message, caption] {
            ShowMessage(message, caption, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        });
    }
    return true;
}

wxString vnDoc::DescribeLeftOutItems(const std::map<std::wstring, unsigned>& items)
{
    unsigned total = 0;
    wxString kinds;
    for (const auto& [name, count] : items) {
        total += count;
        kinds << "\n" << wxString(name) << ": " << count;
    }
    return wxString::Format(
               wxPLURAL("The figure was opened, but %u item could not be read and was left out:",
                        "The figure was opened, but %u items could not be read and were left out:", total),
               total) +
           kinds;
}

wxString vnDoc::DescribeUnreadContents() const
{
    wxString message;
    if (!m_leftOutItems.empty())
        message = DescribeLeftOutItems(m_leftOutItems);
    if (m_replacedValues > 0) {
        if (!message.empty())
            message << "\n";
        else
            message = _("The figure was opened, but not all of it could be read.") + "\n";
        message << wxString::Format(
            wxPLURAL("%u number could not be read (too long, not a number or infinite) "
                     "and was replaced by a default value.",
                     "%u numbers could not be read (too long, not a number or infinite) "
                     "and were replaced by default values.",
                     m_replacedValues),
            m_replacedValues);
    }
    return message;
}

bool vnDoc::LoadFileBytes(const std::string& fileBytes, bool compressed, const wxString& fileName)
{
    std::string inflated;
    if (compressed && !InflateDocumentBytes(fileBytes, inflated, kMaxDocumentBytes))
        return false;
    const std::string& bytes = compressed ? inflated : fileBytes;
    if (compressed)
        vnDocIO::WriteConvertedCopy(fileName, inflated);
    return ReplaceContents(
        [&] {
            const bool read = ReadBytes(bytes, fileName.ToStdWstring());
            // The inflated text is read: its memory goes before the load's
            // snapshot is written.
            std::string().swap(inflated);
            return read;
        },
        fileName);
}

bool vnDoc::ReplaceContents(const std::function<bool()>& read, const wxString& fileName)
{
    // What the document holds now, to put back when the bytes do not read.
    const bool hadBase = m_baseSnapshotStored;
    std::string previous;
    const bool keptPrevious = m_items->Size() == 0 || WriteBytes(previous, false);
    bool ok = false;
    {
        vnDocUndo undo(this, _("Load File"));
        vnDocResolveConstraints batch(this);
        ClearContents();
        ok = read();
        if (ok) {
            if (!fileName.empty())
                SetFilename(fileName, true);
            Modify(false);
            SetDocumentSaved(!fileName.empty());
            if (wxCommandProcessor* processor = GetCommandProcessor())
                processor->ClearCommands();
            undo.Commit();
        } else {
            ClearContents();
            if (keptPrevious && !previous.empty())
                ReadBytes(previous);
            ReleaseReports();
        }
    }
    if (!ok && !hadBase)
        ClearUndoHistory();
    return ok;
}

void vnDoc::VisitItems(vnItemVisitor& visitor, int mode)
{
    m_items->Accept(visitor, mode);
}

void vnDoc::Accept(vnItemVisitor& visitor, bool drawOrder)
{
    // A search for one relation between two objects reads only the items
    // filed under it, in the same order as the whole walk.
    if (!drawOrder) {
        if (const auto* finder = dynamic_cast<const vnDocFindVisitor*>(&visitor)) {
            const vnItemSearchKey key = finder->GetSearchKey();
            if (key.IsValid()) {
                m_items->AcceptFiled(visitor, key);
                return;
            }
        }
    }
    m_items->Accept(visitor, drawOrder ? 1 : 0);
}

// ---- Engine and contents ----

GeometryEngine* vnDoc::GetGeometryEngine()
{
    if (!m_engine) {
        m_engine = new (std::nothrow) GeometryEngine;
        if (!m_engine)
            return nullptr;
        m_engine->SetVariableChangeHandler(std::make_unique<VariableChangeHandler>(this));
        m_engine->set_transform_handler(std::make_unique<TransformEventHandler>(this));
    }
    return m_engine;
}

void vnDoc::DestroyGeometryEngine()
{
    delete m_engine;
    m_engine = nullptr;
}

void vnDoc::ClearContents()
{
    m_items->Clear();
    DestroyGeometryEngine();
    m_symbolicUpdatePending = false;
}

int vnDoc::LockUpdates()
{
    return ++m_updateLock;
}

int vnDoc::UnlockUpdates()
{
    if (m_updateLock > 0)
        --m_updateLock;
    return m_updateLock;
}

bool vnDoc::IsCompressedFileName(const wxString& fileName)
{
    return wxFileName(fileName).GetExt().Lower() != "xml";
}

// ---- Maximum diagram result weight ----

void vnDoc::SetMaxDiagramResultWeight(int weight)
{
    weight = std::clamp(weight, 0, 6);
    if (weight == s_weightInForce)
        return;
    s_storedWeight = weight;
    s_weightInForce = weight;
    if (wxConfigEx* config = wxConfigEx::Get()) {
        config->SetPath("/DocDefaults");
        config->Write("MaxDiagramResultWeight", static_cast<long>(weight));
        config->Flush();
    }
    m_commandMask.stale = true;
    UpdateAllViews();
}

int vnDoc::GetMaxDiagramResultWeight()
{
    return s_weightInForce;
}

int vnDoc::MaxDiagramResultWeightLimit()
{
    static constexpr int kLimits[] = {0, 16, 32, 64, 128, 256, 2147483647};
    return kLimits[std::clamp(s_weightInForce, 0, 6)];
}

// ---- Codec and messages ----

std::shared_ptr<vnDocCodec> vnDoc::GetCodec() const
{
    if (m_codec)
        return m_codec;
    if (DefaultCodec())
        return DefaultCodec();
    // Without another installed, files and snapshots use the document format.
    static const std::shared_ptr<vnDocCodec> fileFormat = std::make_shared<vnDocIO>();
    return fileFormat;
}

void vnDoc::SetDefaultCodec(std::shared_ptr<vnDocCodec> codec)
{
    DefaultCodec() = std::move(codec);
}

bool vnDoc::WriteBytes(std::string& bytes, bool snapshot)
{
    const std::shared_ptr<vnDocCodec> codec = GetCodec();
    if (!codec)
        return false;
    // Values a slider or an animation passed to where the figure has no
    // solution are not written as if the figure had one: the figure goes
    // back to the values at which it last had.
    RestoreHeldValues();
    // Room for a text of about the size last read or written, so that a
    // codec that writes into the string's own buffer rarely grows it.
    std::size_t& last = LastTextSizes()[this];
    bytes.clear();
    bytes.reserve(last + last / 8);
    if (!codec->Write(*this, snapshot, bytes))
        return false;
    last = bytes.size();
    return true;
}

bool vnDoc::ReadBytes(const std::string& bytes, const std::wstring& fileName)
{
    const std::shared_ptr<vnDocCodec> codec = GetCodec();
    if (!codec)
        return false;
    vnDocUpdateLock lock(this);
    LastTextSizes()[this] = bytes.size();
    return fileName.empty() ? codec->Read(*this, bytes) : codec->ReadFile(*this, bytes, fileName);
}

void vnDoc::SetMessageSink(MessageSink sink)
{
    CurrentSink() = std::move(sink);
}

void vnDoc::ShowMessage(const wxString& message, const wxString& caption, wxWindow* parent)
{
    if (CurrentSink())
        CurrentSink()(message, caption);
    else
        vnPrompts::Get().Message(message, caption, wxOK | wxICON_EXCLAMATION | wxCENTRE, parent);
}

// ---- Drawing order and engine object order ----

void vnDoc::GetDrawOrderIndexes(std::map<const vnItem*, int>& indexes) const
{
    m_items->GetDrawOrderIndexes(indexes);
}

void vnDoc::SetDrawOrder(const std::map<const vnItem*, int>& indexes)
{
    m_items->SortDrawOrder(indexes);
}

void vnDoc::ArrangeItem(const vnItemRef& item, int mode, int count)
{
    const vnItemRefList list{item};
    for (int i = 0; i < count; ++i)
        m_items->Arrange(list, mode);
}

int vnDoc::GetItemObjectIndex(const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    if (!locked)
        return -1;
    const SCGObject object = locked->GetSCGObject();
    if (!object)
        return -1;
    GeometryEngine* engine = GetGeometryEngine();
    return engine ? engine->IndexOfObject(object) : -1;
}

bool vnDoc::SetItemObjectIndex(const vnItemRef& item, int position)
{
    if (position < 0)
        return false;
    GeometryEngine* engine = GetGeometryEngine();
    if (!engine)
        return false;
    if (const vnItemPtr locked = item.lock())
        engine->SetObjectIndex(locked->GetSCGObject(), position);
    return true;
}

// Each envelope's listeners (the buffers holding its traced image) drop
// what they hold, so that the next drawing traces it again.
class vnDoc::EnvelopeInvalidatorVisitor : public vnItemVisitor
{
public:
    explicit EnvelopeInvalidatorVisitor(bool visibleOnly) : m_visibleOnly(visibleOnly) {}
    void VisitEnvelope(vnEnvelope& item, const vnItemRef& self) override
    {
        const vnDisplayProperties* properties = item.GetDisplayProperties();
        if (m_visibleOnly && properties && !properties->IsVisible(item.GetDisplayKind()))
            return;
        item.NotifyListeners(self);
    }

private:
    bool m_visibleOnly;
};

void vnDoc::InvalidateEnvelopes(bool visibleOnly)
{
    EnvelopeInvalidatorVisitor visitor(visibleOnly);
    VisitItems(visitor, 0);
}
