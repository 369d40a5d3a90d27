#include "doc/vnWorkspace.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include "doc/vnDoc.h"
#include "doc/vnView.h"
#include "doc/vnWorkbookFigure.h"
#include "encoding/ZipArchiveWriter.h"

namespace {

// A workbook file read by offset.
class FileSource : public ZipArchive::Source
{
public:
    // A file that does not open is told by IsOk, not by a message.
    explicit FileSource(const wxString& path)
    {
        if (!path.empty()) {
            wxLogNull quiet;
            m_file.Open(path, "rb");
        }
        if (m_file.IsOpened())
            m_size = static_cast<std::uint64_t>(std::max<wxFileOffset>(m_file.Length(), 0));
    }
    bool IsOk() const { return m_file.IsOpened(); }
    std::uint64_t Size() const override { return m_size; }
    bool ReadAt(std::uint64_t offset, void* out, std::size_t length) const override
    {
        if (offset > m_size || length > m_size - offset)
            return false;
        if (length == 0)
            return true;
        return m_file.Seek(static_cast<wxFileOffset>(offset)) && m_file.Read(out, length) == length;
    }

private:
    mutable wxFFile m_file;
    std::uint64_t m_size = 0;
};

// An entry's name as text: UTF-8 when it says so or reads as such (older
// writers set no flag), otherwise one character per byte.
wxString EntryName(const ZipArchive::Entry& entry)
{
    const wxString utf8 = wxString::FromUTF8(entry.name.data(), entry.name.size());
    if (!utf8.empty() || entry.name.empty())
        return utf8;
    return wxString(entry.name.data(), wxConvISO8859_1, entry.name.size());
}

wxString DescribeStatus(ZipArchive::Status status)
{
    switch (status) {
    case ZipArchive::Status::TooLarge:
        return _("too large");
    case ZipArchive::Status::Unsupported:
        return _("stored in a form this program cannot read");
    case ZipArchive::Status::Damaged:
    default:
        return _("damaged");
    }
}

// The unopened entries of the workbook opened last, and its path.
struct UnopenedOfOpenWorkbook
{
    wxString path;
    std::vector<vnWorkspace::Unopened> entries;
};

UnopenedOfOpenWorkbook& OpenWorkbook()
{
    static UnopenedOfOpenWorkbook held;
    return held;
}

// Paths compared as the same file however they were written.
wxString SamePathKey(const wxString& path)
{
    if (path.empty())
        return path;
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return name.GetFullPath();
}

// Writes the archive through the program's one write path; write adds the
// entries; a failure says why in *reason.
vnFileSave::Result WriteArchive(const wxString& path, vnFileStamp& stamp, wxWindow* parent, wxString* reason,
                                const std::function<bool(ZipArchiveWriter&)>& write)
{
    return vnFileSave::Write(
        path, stamp, vnFileSave::Kind::kWorkbook, parent,
        [&write](const vnFileSave::Sink& sink) {
            ZipArchiveWriter zip(sink);
            return write(zip) && zip.Finish();
        },
        reason);
}

// The entry name a figure goes in under when it has none yet: its name
// with the extension "cvn".
wxString BaseEntryName(vnDoc* doc)
{
    wxString base = vnWorkspace::HasNoFileOfItsOwn(doc) ? doc->GetUserReadableName() : doc->GetFilename();
    base = wxFileName(base).GetName();
    if (base.empty() || !vnWorkspace::IsAcceptableEntryName(base + ".cvn"))
        base = "figure";
    return base;
}

// A name not yet used (compared without case): the base, then base-2 ...
wxString UniqueEntryName(const wxString& base, std::set<wxString>& used)
{
    wxString name = base + ".cvn";
    for (int n = 2; used.count(name.Lower()) != 0; ++n)
        name = wxString::Format("%s-%d.cvn", base, n);
    used.insert(name.Lower());
    return name;
}

// The MS-DOS stamp of now.
void StampNow(std::uint16_t& dosTime, std::uint16_t& dosDate)
{
    const wxDateTime now = wxDateTime::Now();
    ZipArchiveWriter::DosTimeOf(now.GetYear(), static_cast<int>(now.GetMonth()) + 1, now.GetDay(),
                                now.GetHour(), now.GetMinute(), now.GetSecond(), dosTime, dosDate);
}

} // namespace

bool vnWorkspace::IsWorkbookFile(const wxString& path)
{
    if (wxFileName(path).GetExt().Lower() == "cvnw")
        return true;
    if (!wxFileName::FileExists(path))
        return false;
    // A zip archive starts with a local file header, or, when empty, with
    // the end of its central directory.
    wxLogNull quiet;
    wxFFile file(path, "rb");
    char head[4] = {};
    if (!file.IsOpened() || file.Read(head, sizeof head) != sizeof head)
        return false;
    return head[0] == 'P' && head[1] == 'K' &&
           ((head[2] == 3 && head[3] == 4) || (head[2] == 5 && head[3] == 6));
}

bool vnWorkspace::IsAcceptableEntryName(const wxString& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char* refused : {"/", "\\", "..", ":", "#"}) {
        if (name.Contains(refused))
            return false;
    }
    return true;
}

bool vnWorkspace::HasNoFileOfItsOwn(const wxDocument* doc)
{
    // A new figure carries a made-up name ("unnamed3") but was never saved.
    return dynamic_cast<const vnDoc*>(doc) && (doc->GetFilename().empty() || !doc->GetDocumentSaved());
}

bool vnWorkspace::ReadEntries(const ZipArchive::Source& source, std::vector<Entry>& entries,
                              std::vector<Unopened>& unopened)
{
    ZipArchive archive;
    if (!archive.Open(source))
        return false;
    const std::vector<ZipArchive::Entry>& records = archive.GetEntries();
    std::size_t total = 0;
    std::size_t keptTotal = 0;
    const std::size_t keptLimit =
        static_cast<std::size_t>(std::min<std::uint64_t>(kMaxWorkbookBytes, source.Size()));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ZipArchive::Entry& record = records[i];
        const wxString name = EntryName(record);
        wxString reason;
        if (!record.IsFolder()) {
            Entry read{name, {}, record.crc, record.size};
            ZipArchive::Status status = ZipArchive::Status::Ok;
            if (!IsAcceptableEntryName(name))
                reason = _("its name is not a plain file name");
            else if ((status =
                          archive.Read(i, read.bytes, std::min(kMaxEntryBytes, kMaxWorkbookBytes - total))) !=
                     ZipArchive::Status::Ok)
                reason = DescribeStatus(status);
            if (reason.empty()) {
                total += read.bytes.size();
                entries.push_back(std::move(read));
                continue;
            }
        }
        // Entries that claim the same bytes over and over are not kept past
        // the archive's own size.
        Unopened left{name, reason, false, record, {}};
        if (record.compressedSize <= keptLimit - keptTotal && archive.ReadStored(i, left.stored)) {
            left.kept = true;
            keptTotal += left.stored.size();
        }
        unopened.push_back(std::move(left));
    }
    return !records.empty();
}

bool vnWorkspace::OnOpenDocument(const wxString& path)
{
    wxString unreadFigures;
    std::vector<vnDoc*> opened;
    for (std::size_t i = 0; i < documents.size() && i < entries.size(); ++i) {
        vnDoc* doc = documents[i];
        Entry& entry = entries[i];
        // Loaded documents stay unnamed, as never saved; their title is the
        // entry's name.
        if (!doc->LoadFileBytes(entry.bytes, vnDoc::IsCompressedFileName(entry.name), wxString())) {
            // Not a figure: the entry stays in the workbook as it was, and
            // no empty figure takes its place.
            Unopened left{entry.name, _("not a readable figure"), false, {}, {}};
            FileSource source(path);
            ZipArchive archive;
            if (source.IsOk() && archive.Open(source)) {
                const std::vector<ZipArchive::Entry>& records = archive.GetEntries();
                for (std::size_t r = 0; r < records.size() && !left.kept; ++r) {
                    if (EntryName(records[r]) == entry.name && archive.ReadStored(r, left.stored)) {
                        left.record = records[r];
                        left.kept = true;
                    }
                }
            }
            unopened.push_back(std::move(left));
            if (wxDocManager* manager = doc->GetDocumentManager())
                manager->CloseDocument(doc, true);
            else
                delete doc;
            continue;
        }
        opened.push_back(doc);
        std::string().swap(entry.bytes);
        if (!doc->GetLeftOutItems().empty() || doc->GetReplacedValueCount() > 0)
            unreadFigures << "\n\n" << doc->GetTitle() << ": " << doc->DescribeUnreadContents();
        doc->UpdateAllViews();
    }
    documents = opened;
    entries.clear();

    wxString message;
    wxString lost;
    for (const Unopened& left : unopened) {
        if (left.reason.empty())
            continue;
        message << "\n" << left.name << ": " << left.reason;
        if (!left.kept)
            lost << "\n" << left.name;
    }
    if (!message.empty()) {
        message = _("These entries of the workbook could not be opened:") + message + "\n\n" +
                  _("They are kept: saving the workbook copies them into it unchanged.");
        if (!lost.empty())
            message << "\n\n"
                    << _("These could not be read even as stored and would be lost by saving the workbook:")
                    << lost;
    }
    message += unreadFigures;
    message.Trim(false);
    OpenWorkbook() = {SamePathKey(path), unopened};
    unopened.clear();
    // The first figure is shown, whatever page its views were added at.
    if (!documents.empty()) {
        if (auto* view = dynamic_cast<vnView*>(documents.front()->GetFirstView()))
            view->ShowInFrame();
    }
    if (!message.empty())
        vnDoc::ShowMessage(message, wxFileName(path).GetFullName());
    return true;
}

const std::vector<vnWorkspace::Unopened>& vnWorkspace::GetUnopened(const wxString& path)
{
    static const std::vector<Unopened> none;
    const UnopenedOfOpenWorkbook& held = OpenWorkbook();
    return !path.empty() && SamePathKey(path) == held.path ? held.entries : none;
}

void vnWorkspace::MoveUnopened(const wxString& from, const wxString& to)
{
    UnopenedOfOpenWorkbook& held = OpenWorkbook();
    if (!from.empty() && SamePathKey(from) == held.path)
        held.path = SamePathKey(to);
}

void vnWorkspace::ForgetUnopened()
{
    OpenWorkbook() = {};
}

std::vector<wxString> vnWorkspace::GetLostEntries(const wxString& path)
{
    std::vector<wxString> lost;
    for (const Unopened& left : GetUnopened(path)) {
        if (!left.kept)
            lost.push_back(left.name);
    }
    return lost;
}

vnFileSave::Result vnWorkspace::Write(const wxString& path, const WriteRequest& request, vnFileStamp& stamp,
                                      wxWindow* parent, WriteReport* report)
{
    // What each figure of the request became, applied once the file is
    // written.
    struct Written
    {
        vnWorkbookFigure* figure = nullptr;
        wxString name;
        vnWorkbookFigure::EntryStamp stamp;
    };
    std::vector<Written> written;
    WriteReport made;
    wxString failure;
    const vnFileSave::Result result = WriteArchive(path, stamp, parent, &failure, [&](ZipArchiveWriter& zip) {
        written.clear();
        made = {};
        std::uint16_t dosTime = 0;
        std::uint16_t dosDate = 0;
        StampNow(dosTime, dosDate);
        // The base as it is on disk now, read after any question.
        FileSource source(request.basePath);
        ZipArchive base;
        const bool haveBase = !request.basePath.empty() && source.IsOk() && base.Open(source);
        if (!haveBase && request.requireBase)
            return false;
        const std::vector<ZipArchive::Entry> none;
        const std::vector<ZipArchive::Entry>& records = haveBase ? base.GetEntries() : none;

        std::set<wxString> used;
        std::vector<bool> carried(records.size(), false);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const wxString name = EntryName(records[i]);
            carried[i] = request.removed.count(name) == 0;
            if (carried[i])
                used.insert(name.Lower());
        }
        if (!haveBase) {
            for (const Unopened& left : request.unopened)
                if (left.kept && request.removed.count(left.name) == 0)
                    used.insert(left.name.Lower());
        }
        const auto findBase = [&](const wxString& name) -> std::ptrdiff_t {
            for (std::size_t i = 0; i < records.size(); ++i)
                if (carried[i] && EntryName(records[i]) == name)
                    return static_cast<std::ptrdiff_t>(i);
            return -1;
        };

        // Which figure writes which entry: in the place of its base entry,
        // or added after the others.
        std::vector<std::pair<vnDoc*, wxString>> replacing(records.size());
        std::vector<std::pair<vnDoc*, wxString>> added;
        for (vnDoc* doc : request.figures) {
            if (!doc)
                continue;
            auto* figure = dynamic_cast<vnWorkbookFigure*>(doc);
            const wxString own = figure ? figure->GetEntryName() : wxString();
            const std::ptrdiff_t at = own.empty() ? -1 : findBase(own);
            const bool changedHere =
                doc->IsModified() || !HasNoFileOfItsOwn(doc) || !figure || !figure->GetEntryStamp().known;
            if (at < 0) {
                // Not in the base: added under its name when free.
                wxString name = own;
                if (name.empty() || !IsAcceptableEntryName(name) || used.count(name.Lower()) != 0)
                    name =
                        UniqueEntryName(own.empty() ? BaseEntryName(doc) : wxFileName(own).GetName(), used);
                else
                    used.insert(name.Lower());
                added.emplace_back(doc, name);
                continue;
            }
            const ZipArchive::Entry& record = records[static_cast<std::size_t>(at)];
            vnWorkbookFigure::EntryStamp there;
            there.crc = record.crc;
            there.size = record.size;
            there.known = true;
            const bool changedThere = !(figure->GetEntryStamp() == there);
            if (!changedHere) {
                // Kept as stored: the same as here, or another program's
                // newer save of a figure not changed here.
                continue;
            }
            if (changedThere) {
                // Changed in both places: theirs keeps its name, this
                // figure goes in under a new one.
                const wxString name = UniqueEntryName(wxFileName(own).GetName(), used);
                added.emplace_back(doc, name);
                made.keptTwice.emplace_back(own, name);
                continue;
            }
            replacing[static_cast<std::size_t>(at)] = {doc, own};
        }

        const auto addFigure = [&](vnDoc* doc, const wxString& name) {
            std::string bytes;
            if (!doc->SaveBytes(bytes, true) || !zip.Add(name.utf8_string(), bytes, dosTime, dosDate))
                return false;
            Written done;
            done.figure = dynamic_cast<vnWorkbookFigure*>(doc);
            done.name = name;
            done.stamp.crc = static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0),
                                                              reinterpret_cast<const Bytef*>(bytes.data()),
                                                              static_cast<uInt>(bytes.size())));
            done.stamp.size = static_cast<std::uint32_t>(bytes.size());
            done.stamp.known = true;
            written.push_back(done);
            return true;
        };
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!carried[i])
                continue;
            if (replacing[i].first) {
                if (!addFigure(replacing[i].first, replacing[i].second))
                    return false;
                continue;
            }
            std::string stored;
            if (!base.ReadStored(i, stored)) {
                if (request.dropUnreadable)
                    continue;
                return false;
            }
            if (!zip.AddStored(records[i], stored))
                return false;
        }
        for (const auto& [doc, name] : added)
            if (!addFigure(doc, name))
                return false;
        if (!haveBase) {
            for (const Unopened& left : request.unopened)
                if (left.kept && request.removed.count(left.name) == 0 &&
                    !zip.AddStored(left.record, left.stored))
                    return false;
        }
        return true;
    });
    if (result != vnFileSave::Result::kWritten) {
        if (report)
            report->failure = failure;
        return result;
    }
    for (const Written& done : written) {
        if (!done.figure)
            continue;
        // A figure kept twice has a new entry; its page takes the new name,
        // so that the pages of both copies are told apart.
        const wxString before = done.figure->GetEntryName();
        done.figure->SetEntryName(done.name);
        done.figure->SetEntryStamp(done.stamp);
        if (!before.empty() && before != done.name && HasNoFileOfItsOwn(done.figure)) {
            done.figure->SetTitle(wxFileName(done.name).GetName());
            for (wxView* view : done.figure->GetViewsVector())
                view->OnChangeFilename();
        }
    }
    if (report)
        *report = std::move(made);
    return result;
}

bool vnWorkspace::Save(const wxString& path, const std::vector<vnDoc*>& list,
                       const std::vector<Unopened>& unopened)
{
    WriteRequest request;
    request.figures = list;
    request.unopened = unopened;
    vnFileStamp none;
    return Write(path, request, none, nullptr) == vnFileSave::Result::kWritten;
}

bool vnWorkspace::SaveEntry(const wxString& path, vnDoc& figure, const wxString& entryName)
{
    auto* member = dynamic_cast<vnWorkbookFigure*>(&figure);
    if (entryName.empty() || !member)
        return false;
    member->SetEntryName(entryName);
    WriteRequest request;
    request.figures = {&figure};
    request.basePath = path;
    request.requireBase = true;
    vnFileStamp none;
    return Write(path, request, none, nullptr) == vnFileSave::Result::kWritten;
}

bool vnWorkspace::Save(const wxString& path, wxDocManager& manager, const wxString& openWorkbook)
{
    WriteRequest request;
    for (wxDocument* doc : manager.GetDocumentsVector()) {
        if (auto* figure = dynamic_cast<vnDoc*>(doc))
            request.figures.push_back(figure);
    }
    request.basePath = openWorkbook;
    request.unopened = GetUnopened(openWorkbook);
    vnFileStamp none;
    return Write(path, request, none, nullptr) == vnFileSave::Result::kWritten;
}

vnWorkspaceTemplate::vnWorkspaceTemplate(wxDocManager* manager, wxClassInfo* docClass, wxClassInfo* viewClass)
    : wxDocTemplate(manager, "Corvane Workbook Files", "*.cvnw", wxString(), "cvnw", "Workbook",
                    "Workbook View", docClass, viewClass)
{
}

vnWorkspaceTemplate::vnWorkspaceTemplate(wxDocManager* manager, const wxString& description,
                                         const wxString& filter, const wxString& folder,
                                         const wxString& extension, const wxString& docTypeName,
                                         const wxString& viewTypeName, wxClassInfo* docClass,
                                         wxClassInfo* viewClass, long flags)
    : wxDocTemplate(manager, description, filter, folder, extension, docTypeName, viewTypeName, docClass,
                    viewClass, flags)
{
}

wxDocument* vnWorkspaceTemplate::CreateDocument(const wxString& path, long flags)
{
    FileSource file(path);
    if (!file.IsOk())
        return nullptr;
    std::vector<vnWorkspace::Entry> entries;
    std::vector<vnWorkspace::Unopened> unopened;
    if (!vnWorkspace::ReadEntries(file, entries, unopened))
        return nullptr;
    if (entries.empty()) {
        // Nothing to show; the file is left as it is.
        wxString message;
        for (const vnWorkspace::Unopened& left : unopened) {
            if (!left.reason.empty())
                message << "\n" << left.name << ": " << left.reason;
        }
        if (!message.empty())
            vnDoc::ShowMessage(_("No figure of the workbook could be opened:") + message,
                               wxFileName(path).GetFullName());
        return nullptr;
    }
    if (GetDocumentManager() && !GetDocumentManager()->CloseDocuments(false))
        return nullptr;

    m_workspace.documents.clear();
    m_workspace.entries.clear();
    m_workspace.unopened = std::move(unopened);
    m_workspace.SetFilename(path, false);
    // The figure template: a workbook figure's Save As offers figure files,
    // never workbooks.
    wxDocTemplate* figureTemplate =
        GetDocumentManager() ? GetDocumentManager()->FindTemplateForPath("figure.cvn") : nullptr;
    if (dynamic_cast<vnWorkspaceTemplate*>(figureTemplate))
        figureTemplate = nullptr;
    for (vnWorkspace::Entry& entry : entries) {
        wxDocument* created =
            GetDocClassInfo() == wxCLASSINFO(vnDoc) ? new vnWorkbookFigure : DoCreateDocument();
        auto* doc = dynamic_cast<vnDoc*>(created);
        if (!doc) {
            delete created;
            continue;
        }
        doc->SetTitle(wxFileName(entry.name).GetName());
        if (auto* figure = dynamic_cast<vnWorkbookFigure*>(doc)) {
            figure->SetEntryName(entry.name);
            vnWorkbookFigure::EntryStamp stamp;
            stamp.crc = entry.crc;
            stamp.size = entry.size;
            stamp.known = true;
            figure->SetEntryStamp(stamp);
        }
        if (!InitDocument(doc, wxString(), flags))
            continue; // the toolkit deleted it
        if (figureTemplate)
            doc->SetDocumentTemplate(figureTemplate);
        m_workspace.documents.push_back(doc);
        m_workspace.entries.push_back(std::move(entry));
    }
    return &m_workspace;
}
