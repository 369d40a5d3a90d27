#pragma once
// The window that shows a table box's table: a hidden top-level frame holding
// a table grid over the box's table data. The table box owns one and hands it
// every operation that needs the grid; the document knows the window only
// through this interface; the table windows implement it.

#include <memory>
#include <string>
#include <vector>

#include <wx/gdicmn.h>

#include "doc/output/vnVisualOutputData.h"

class vnTable;
class vnTableData;
class wxDC;

class vnTableBoxWindow
{
public:
    // A new hidden window with a new table grid over the data. It lives until
    // Discard.
    //
    // Defined with the frame that implements this interface (vnTableFrame), not
    // registered at start-up: every program that makes a table box references
    // this function, so the linker always takes the frame from the static
    // library together with the box, and a program without it fails to link
    // instead of running with boxes that have no table.
    static vnTableBoxWindow* Make(std::shared_ptr<vnTableData> data);

    // Lets go of the table, then destroys the window; the pointer is invalid
    // afterwards.
    virtual void Discard() = 0;

    // The table grid; null once the table is let go of.
    virtual std::shared_ptr<vnTable> GetTable() const = 0;

    virtual bool UsesVariables(const std::vector<std::wstring>& variables) const = 0;
    // The figure's current values of the variables: the results are
    // evaluated again with them.
    virtual void UpdateVariables(const vnVariableValues& values) = 0;
    virtual std::shared_ptr<vnTableData> GetTableData() const = 0;
    // Hands the grid the data; without a grid or without data, a new grid
    // over the data takes the place of the old one.
    virtual void SetTableData(std::shared_ptr<vnTableData> data) = 0;
    // The grid at the origin, its colours at the alpha and its fonts and sizes
    // enlarged by the scale, which it restores afterwards.
    virtual void DrawTable(wxDC& dc, const wxPoint& origin, unsigned char alpha, double scale) = 0;

protected:
    // The toolkit destroys the window (Discard); nobody deletes it through
    // this interface.
    virtual ~vnTableBoxWindow() = default;
};
