#pragma once
// A box that shows a table of results inside the drawing. The box owns a
// hidden top-level frame hosting the table grid over the shared table data
// (vnTableBoxWindow), and draws the grid into the drawing enlarged by its
// scale.

#include <memory>
#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include "doc/items/vnResizeableBox.h"
#include "doc/output/vnVisualOutputData.h"

class vnTable;
class vnTableBoxWindow;
class wxDC;

// The colour's red, green and blue with the given alpha.
wxColour ColourWithAlpha(const wxColour& colour, unsigned char alpha);

class vnTableBox : public vnResizeableBox
{
public:
    vnTableBox(const RealRect& rectangle, std::shared_ptr<vnTableData> data);
    ~vnTableBox() override;
    vnTableBox(const vnTableBox&) = delete;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 31; }
    wxString GetTypeName() const override;

    bool UsesVariables(const std::vector<std::wstring>& variables) const;
    void UpdateVariables(const vnVariableValues& values);
    void UpdateResult(const vnResult& result);
    void RenameResult(const std::wstring& oldName, const std::wstring& newName);
    std::shared_ptr<vnTableData> GetTableData() const;
    // The document reader hands the table new data.
    void SetTableData(std::shared_ptr<vnTableData> data);
    // Draws the table at the origin with its colours at the alpha and its
    // fonts and sizes enlarged by the scale, which it restores afterwards.
    void DrawTable(wxDC& dc, const wxPoint& origin, unsigned char alpha);
    double GetScale() const { return scale; }
    void SetScale(double s) { scale = s; }
    std::shared_ptr<vnTable> GetTable() const;

private:
    vnTableBoxWindow* window; // destroyed through Discard
    double scale = 1;
};
