#include "doc/vnWorkspace.h"

#include <algorithm>
#include <memory>
#include <set>

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "doc/vnDoc.h"
#include "doc/vnWorkbookFigure.h"

namespace {

// Reads the entry's data, refusing it past limit.
bool ReadEntry(wxZipInputStream& zip, std::string& bytes, std::size_t limit)
{
    char chunk[65536];
    bytes.clear();
    while (true) {
        zip.Read(chunk, sizeof chunk);
        const std::size_t got = zip.LastRead();
        if (got > limit - bytes.size()) {
            std::string().swap(bytes);
            return false;
        }
        bytes.append(chunk, got);
        if (got == 0)
            break;
    }
    return zip.Eof() || zip.IsOk();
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

bool vnWorkspace::ReadEntries(wxInputStream& in, std::vector<Entry>& entries, std::vector<wxString>& skipped)
{
    wxZipInputStream zip(in);
    if (!zip.IsOk())
        return false;
    bool anyEntry = false;
    std::size_t total = 0;
    while (std::unique_ptr<wxZipEntry> entry{zip.GetNextEntry()}) {
        anyEntry = true;
        if (entry->IsDir())
            continue;
        const wxString name = entry->GetInternalName();
        Entry read{name, {}};
        const std::size_t limit = std::min(kMaxEntryBytes, kMaxWorkbookBytes - total);
        if (!IsAcceptableEntryName(name) ||
            (entry->GetSize() > 0 && static_cast<unsigned long long>(entry->GetSize()) > limit) ||
            !ReadEntry(zip, read.bytes, limit)) {
            skipped.push_back(name);
            continue;
        }
        total += read.bytes.size();
        entries.push_back(std::move(read));
    }
    return anyEntry;
}

bool vnWorkspace::OnOpenDocument(const wxString&)
{
    for (std::size_t i = 0; i < documents.size() && i < entries.size(); ++i) {
        vnDoc* doc = documents[i];
        const Entry& entry = entries[i];
        // Loaded documents stay unnamed, as never saved; their title is the
        // entry's name.
        if (!doc->LoadFileBytes(entry.bytes, vnDoc::IsCompressedFileName(entry.name), wxString()))
            vnDoc::ShowMessage(_("Sorry, could not open this file."), entry.name, doc->GetDocumentWindow());
        doc->UpdateAllViews();
    }
    entries.clear();
    return true;
}

bool vnWorkspace::Save(const wxString& path, const std::vector<vnDoc*>& list)
{
    wxTempFileOutputStream file(path);
    if (!file.IsOk())
        return false;
    wxZipOutputStream zip(file);
    std::set<wxString> used;
    for (vnDoc* doc : list) {
        if (!doc)
            continue;
        wxString base = doc->GetFilename().empty() ? doc->GetUserReadableName() : doc->GetFilename();
        // A figure read from a workbook keeps its entry's name.
        if (const auto* figure = dynamic_cast<const vnWorkbookFigure*>(doc);
            figure && doc->GetFilename().empty() && !figure->GetEntryName().empty())
            base = figure->GetEntryName();
        base = wxFileName(base).GetName();
        if (base.empty() || !IsAcceptableEntryName(base + ".cvn"))
            base = "figure";
        wxString name = base + ".cvn";
        for (int n = 2; used.count(name.Lower()) != 0; ++n)
            name = wxString::Format("%s-%d.cvn", base, n);
        used.insert(name.Lower());
        std::string bytes;
        if (!doc->SaveBytes(bytes, true) || !zip.PutNextEntry(name, wxDateTime::Now()) ||
            !zip.WriteAll(bytes.data(), bytes.size()))
            return false;
    }
    if (!zip.Close() || !file.Commit()) {
        file.Discard();
        return false;
    }
    return true;
}

bool vnWorkspace::SaveEntry(const wxString& path, vnDoc& figure, const wxString& entryName)
{
    std::string bytes;
    if (entryName.empty() || !figure.SaveBytes(bytes, true))
        return false;
    wxFFileInputStream in(path);
    if (!in.IsOk())
        return false;
    wxZipInputStream archive(in);
    if (!archive.IsOk())
        return false;
    wxTempFileOutputStream file(path);
    if (!file.IsOk())
        return false;
    bool written = true;
    {
        wxZipOutputStream zip(file);
        const auto putFigure = [&] {
            return zip.PutNextEntry(entryName, wxDateTime::Now()) && zip.WriteAll(bytes.data(), bytes.size());
        };
        bool replaced = false;
        while (written) {
            std::unique_ptr<wxZipEntry> entry{archive.GetNextEntry()};
            if (!entry) {
                // The end of the archive, not a damaged entry.
                written = archive.GetLastError() == wxSTREAM_EOF;
                break;
            }
            if (!replaced && entry->GetInternalName() == entryName) {
                replaced = true;
                written = putFigure();
            } else {
                written = zip.CopyEntry(entry.release(), archive);
            }
        }
        if (written && !replaced)
            written = putFigure();
        written = zip.Close() && written;
    }
    if (!written || !file.Commit()) {
        file.Discard();
        return false;
    }
    return true;
}

bool vnWorkspace::Save(const wxString& path, wxDocManager& manager)
{
    std::vector<vnDoc*> list;
    for (wxDocument* doc : manager.GetDocumentsVector()) {
        if (auto* figure = dynamic_cast<vnDoc*>(doc))
            list.push_back(figure);
    }
    return Save(path, list);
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
    wxFFileInputStream file(path);
    if (!file.IsOk())
        return nullptr;
    std::vector<vnWorkspace::Entry> entries;
    std::vector<wxString> skipped;
    const bool anyEntry = vnWorkspace::ReadEntries(file, entries, skipped);
    for (const wxString& name : skipped)
        vnDoc::ShowMessage(wxString::Format(_("The workbook entry \"%s\" was skipped."), name), path);
    if (!anyEntry || entries.empty())
        return nullptr;
    if (GetDocumentManager() && !GetDocumentManager()->CloseDocuments(false))
        return nullptr;

    m_workspace.documents.clear();
    m_workspace.entries.clear();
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
        if (auto* figure = dynamic_cast<vnWorkbookFigure*>(doc))
            figure->SetEntryName(entry.name);
        if (!InitDocument(doc, wxString(), flags))
            continue; // the toolkit deleted it
        if (figureTemplate)
            doc->SetDocumentTemplate(figureTemplate);
        m_workspace.documents.push_back(doc);
        m_workspace.entries.push_back(std::move(entry));
    }
    return &m_workspace;
}
