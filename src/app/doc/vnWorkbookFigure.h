#pragma once
// A figure read from a workbook. It has no file of its own: its home is the
// workbook, so saving it writes it back into that workbook (its own entry,
// the others kept) rather than asking for a file name. Who keeps the
// workbook's path and writes it is the document manager's business above
// this layer; it answers through vnWorkbookKeeper. Once the figure is saved
// under a file name of its own, it saves there like any figure.

#include "doc/vnDoc.h"

#include <wx/string.h>

class vnWorkbookKeeper;

class vnWorkbookFigure : public vnDoc
{
public:
    // Whether saving the figure writes its workbook: it has no file of its
    // own and its document manager keeps an open workbook.
    bool SavesIntoWorkbook() const;
    // Writes the workbook when the figure's home is the workbook; otherwise
    // the figure's own save.
    bool Save() override;

    // Whether a save of the document writes a workbook rather than a file
    // of its own: a workbook figure whose home is the workbook.
    static bool SavesIntoWorkbook(const wxDocument* doc);

    // The name of the figure's entry in its workbook, kept when the
    // workbook is written again.
    const wxString& GetEntryName() const { return m_entryName; }
    void SetEntryName(const wxString& name) { m_entryName = name; }

private:
    vnWorkbookKeeper* GetKeeper() const;

    wxString m_entryName;
};
