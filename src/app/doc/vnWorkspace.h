#pragma once
// Workbooks: several figures in one zip archive (.cvnw), each entry a document
// file of its own. Opening a workbook closes the open documents and opens
// every figure of the archive as a document with its own view; saving writes
// the open documents back as one archive.

#include <cstddef>
#include <string>
#include <vector>

#include <wx/docview.h>
#include <wx/string.h>

#include "encoding/ZipArchive.h"

class vnDoc;

class vnWorkspace : public wxDocument
{
public:
    // One figure read from the archive, waiting for its document to load it.
    struct Entry
    {
        wxString name;
        std::string bytes;
    };

    // An entry left unopened: a folder, or one that could not be read or
    // loaded as a figure. Kept entries go into every save of the workbook
    // exactly as they were stored; one that is not kept (its stored bytes
    // could not be read, or they would pass kMaxWorkbookBytes) is lost by
    // such a save, which asks first.
    struct Unopened
    {
        wxString name;
        // Why it was not opened, as the opening message says it; empty for
        // folders, which are no figures and are kept without a word.
        wxString reason;
        bool kept = false;
        ZipArchive::Entry record;
        std::string stored;
    };

    // The largest entry taken, uncompressed, and the most all entries of one
    // workbook may hold together.
    static constexpr std::size_t kMaxEntryBytes = 256u << 20;
    static constexpr std::size_t kMaxWorkbookBytes = std::size_t(1) << 30;

    // Reads the entries of a workbook archive, in archive order, each on its
    // own through the archive's directory: a damaged entry costs only
    // itself. Entries with a refused name, damaged or unsupported data, one
    // larger than kMaxEntryBytes and every entry past kMaxWorkbookBytes in
    // all go to unopened, with folders. False when the source is no archive
    // or holds no entry at all.
    static bool ReadEntries(const ZipArchive::Source& source, std::vector<Entry>& entries,
                            std::vector<Unopened>& unopened);

    // Loads each listed document from its entry; a document whose entry
    // does not load is closed and its entry kept unopened. Then says, in
    // one message, which entries were not opened (and that they are kept)
    // and what the figures left out, and shows the first figure. Always
    // true.
    bool OnOpenDocument(const wxString& path) override;

    // Whether the path names a workbook: its extension is "cvnw" (any case),
    // or the file there is a zip archive. A single figure is never written
    // over one.
    static bool IsWorkbookFile(const wxString& path);

    // Whether an archive entry name may be opened: a plain file name, without
    // separators, "..", ":" or "#".
    static bool IsAcceptableEntryName(const wxString& name);
    // Writes the documents as a workbook, then the unopened entries that are
    // kept, as they were stored; entry names are the documents' names with
    // the extension "cvn" (a figure read from a workbook and not saved
    // elsewhere keeps its entry's name), made unique among themselves and
    // the kept entries ("a.cvn", "a-2.cvn"). The file is replaced only by a
    // complete write.
    static bool Save(const wxString& path, const std::vector<vnDoc*>& documents,
                     const std::vector<Unopened>& unopened = {});
    // The same for every vnDoc of the manager, in its order, with the
    // entries that the workbook open at openWorkbook left unopened.
    static bool Save(const wxString& path, wxDocManager& manager, const wxString& openWorkbook);
    // Writes one figure into the existing workbook at path as the entry
    // entryName: that entry is replaced (or added), every other entry is
    // copied as it was stored, damaged or not, also those of figures no
    // longer open. False, leaving the file as it was, when the workbook's
    // directory does not read or an entry's data is not where it says.
    static bool SaveEntry(const wxString& path, vnDoc& figure, const wxString& entryName);

    // Whether the document's only home is a workbook: a figure with no
    // file of its own (never saved, or read from a workbook). Writing the
    // workbook saves it.
    static bool HasNoFileOfItsOwn(const wxDocument* doc);

    // The entries the workbook opened last left unopened. One workbook is
    // open at a time: opening one replaces them; a workbook saved under
    // another path takes them along (MoveUnopened); closing it forgets
    // them (ForgetUnopened). Empty unless path is that workbook's.
    static const std::vector<Unopened>& GetUnopened(const wxString& path);
    static void MoveUnopened(const wxString& from, const wxString& to);
    static void ForgetUnopened();
    // The names of the unopened entries a save of the workbook at path
    // would lose (not kept).
    static std::vector<wxString> GetLostEntries(const wxString& path);

    std::vector<vnDoc*> documents;
    std::vector<Entry> entries;
    std::vector<Unopened> unopened;
};

// The document template of workbooks: its document creation reads the
// archive and creates one document per entry; the workspace it answers then
// loads them. Figures of the program's own document class are made as
// workbook figures (saved back into their workbook) and take the figure
// template, so that a Save As offers figure files.
class vnWorkspaceTemplate : public wxDocTemplate
{
public:
    // The documents are of class docClass, their views of class viewClass.
    vnWorkspaceTemplate(wxDocManager* manager, wxClassInfo* docClass, wxClassInfo* viewClass);
    // The usual template arguments, as the application registers it.
    vnWorkspaceTemplate(wxDocManager* manager, const wxString& description, const wxString& filter,
                        const wxString& folder, const wxString& extension, const wxString& docTypeName,
                        const wxString& viewTypeName, wxClassInfo* docClass, wxClassInfo* viewClass,
                        long flags = wxTEMPLATE_VISIBLE);

    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;

    vnWorkspace& GetWorkspace() { return m_workspace; }

private:
    vnWorkspace m_workspace;
};
