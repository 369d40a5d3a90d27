#pragma once
// The modal dialog that edits, on a property grid, the text style of one
// table with its row count and range. It writes into the very record its
// caller holds, and only after OK.

#include <memory>

#include "wxext/wxDialogEx.h"

class vnTableData;
class wxPropertyGrid;

class vnTablePropertiesDialog : public wxDialogEx
{
public:
    vnTablePropertiesDialog(wxWindow* parent, std::shared_ptr<vnTableData> data, const wxString& title);

    // The modal run through the prompts; on OK the rows are written into the
    // record.
    int ShowModal() override;
    // Numbers in the range rows, the maximum above the minimum, 1..5000 rows.
    bool Validate() override;
    // The rows into the record (what OK does).
    void ApplyToTableData();

    std::shared_ptr<vnTableData> GetTableData() const { return m_data; }
    wxPropertyGrid* GetGrid() const { return m_grid; }

private:
    void BuildRows();

    std::shared_ptr<vnTableData> m_data;
    wxPropertyGrid* m_grid = nullptr;
    bool m_running = false;
};
