#pragma once
// Workbooks: several figures in one zip archive (.cvnw), each entry a document
// file of its own. Opening a workbook closes the open documents and opens
// every figure of the archive as a document with its own view; saving writes
// the open documents back as one archive.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/docview.h>
#include <wx/string.h>

#include "encoding/ZipArchive.h"
#include "wxext/vnFileSave.h"
#include "wxext/vnFileStamp.h"

class vnDoc;
class wxWindow;

class vnWorkspace : public wxDocument
{
public:
    // One figure read from the archive, waiting for its document to load it.
    struct Entry
    {
        wxString name;
        std::string bytes;
        // The entry's record: its CRC-32 and size say later whether another
        // program changed it.
        std::uint32_t crc = 0;
        std::uint32_t size = 0;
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
    // One write of a workbook: which figures it writes and what it carries
    // over.
    struct WriteRequest
    {
        // The figures whose state goes into the workbook, in order: every
        // open figure for Save Workbook, one for a figure's own save.
        std::vector<vnDoc*> figures;
        // The workbook whose entries are carried over: the open one. Every
        // entry of it that no figure of the request takes is copied as it
        // is stored there now (figures whose page was closed, entries not
        // opened, figures another program added), unless removed.
        wxString basePath;
        // Entries the person removed from the workbook.
        std::set<wxString> removed;
        // Entries of the base whose stored data cannot be read are left out
        // (the person agreed) rather than failing the write.
        bool dropUnreadable = false;
        // Used when the base cannot be read: entries kept from its opening.
        std::vector<Unopened> unopened;
        // A base that cannot be read fails the write (a figure's own save
        // never writes a workbook of one figure over a whole one).
        bool requireBase = false;
    };
    // What a write did beyond the plain: figures changed both here and by
    // another program since this program read or wrote their entry. The
    // other program's entry keeps its name; this program's figure went in
    // under a new one.
    struct WriteReport
    {
        std::vector<std::pair<wxString, wxString>> keptTwice; // their entry, this figure's new entry
        // Why a failed write failed, for the person.
        wxString failure;
    };

    // Writes the workbook at path through the program's one write path
    // (vnFileSave: the stamp is checked and the person asked when another
    // program changed the file). A figure of the request is written from
    // the document when it changed here (modified, or with a file of its
    // own, or not yet in the workbook); one unchanged here keeps the
    // entry as stored, which may hold another program's newer save. Entry
    // names are the figures' entry names, else their names with the
    // extension "cvn", made unique ("a.cvn", "a-2.cvn"). Once written, the
    // figures know their entries.
    static vnFileSave::Result Write(const wxString& path, const WriteRequest& request, vnFileStamp& stamp,
                                    wxWindow* parent, WriteReport* report = nullptr);
    // Writes the documents as a new workbook with the kept unopened entries
    // (no base, no question).
    static bool Save(const wxString& path, const std::vector<vnDoc*>& documents,
                     const std::vector<Unopened>& unopened = {});
    // Every vnDoc of the manager, in its order, written over the workbook
    // open at openWorkbook (its base; none when empty), no question.
    static bool Save(const wxString& path, wxDocManager& manager, const wxString& openWorkbook);
    // One workbook figure written as the entry entryName of the workbook at
    // path, every other entry carried over as stored, no question. False,
    // leaving the file as it was, when the workbook's directory does not
    // read or an entry's data is not where it says.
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
