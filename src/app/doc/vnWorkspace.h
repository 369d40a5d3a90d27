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

class vnDoc;
class wxInputStream;

class vnWorkspace : public wxDocument
{
public:
    // One figure read from the archive, waiting for its document to load it.
    struct Entry
    {
        wxString name;
        std::string bytes;
    };

    // The largest entry taken, uncompressed, and the most all entries of one
    // workbook may hold together.
    static constexpr std::size_t kMaxEntryBytes = 256u << 20;
    static constexpr std::size_t kMaxWorkbookBytes = std::size_t(1) << 30;

    // Reads the entries of a workbook archive into memory, in archive order.
    // Folders are passed over; an entry with a refused name, one larger than
    // kMaxEntryBytes, one that does not read whole and every entry past
    // kMaxWorkbookBytes in all are skipped, their names added to skipped.
    // False when the stream is no archive or holds no entry at all.
    static bool ReadEntries(wxInputStream& in, std::vector<Entry>& entries, std::vector<wxString>& skipped);

    // Loads each listed document from its entry; always true.
    bool OnOpenDocument(const wxString& path) override;

    // Whether the path names a workbook: its extension is "cvnw" (any case),
    // or the file there is a zip archive. A single figure is never written
    // over one.
    static bool IsWorkbookFile(const wxString& path);

    // Whether an archive entry name may be opened: a plain file name, without
    // separators, "..", ":" or "#".
    static bool IsAcceptableEntryName(const wxString& name);
    // Writes the documents as a workbook; entry names are the documents'
    // names with the extension "cvn" (a figure read from a workbook and not
    // saved elsewhere keeps its entry's name), made unique ("a.cvn",
    // "a-2.cvn"). The file is replaced only by a complete write.
    static bool Save(const wxString& path, const std::vector<vnDoc*>& documents);
    // The same for every vnDoc of the manager, in its order.
    static bool Save(const wxString& path, wxDocManager& manager);
    // Writes one figure into the existing workbook at path as the entry
    // entryName: that entry is replaced (or added), every other entry is
    // copied as it stands, also those of figures no longer open. False,
    // leaving the file as it was, when the workbook does not read whole or
    // cannot be written.
    static bool SaveEntry(const wxString& path, vnDoc& figure, const wxString& entryName);

    std::vector<vnDoc*> documents;
    std::vector<Entry> entries;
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
