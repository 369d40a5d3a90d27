#pragma once
// The window that shows a plot box's plot: a hidden top-level frame holding a
// plot window over the box's plot data. The plot box owns one and hands it
// every operation that needs the plot; the document knows the window only
// through this interface; the plot windows implement it.

#include <memory>
#include <string>
#include <vector>

#include <wx/gdicmn.h>

#include "doc/output/vnVisualOutputData.h"

class vnPlot;
class vnPlotData;
class vnResult;
class wxDC;

class vnPlotBoxWindow
{
public:
    // A new hidden window of the size (the toolkit's default for
    // wxDefaultSize) with a new plot over the data. It lives until Discard.
    //
    // Defined with the frame that implements this interface (vnPlotFrame), not
    // registered at start-up: every program that makes a plot box references
    // this function, so the linker always takes the frame from the static
    // library together with the box, and a program without it fails to link
    // instead of running with boxes that have no plot.
    static vnPlotBoxWindow* Make(std::shared_ptr<vnPlotData> data, const wxSize& size);

    // Lets go of the plot, then destroys the window; the pointer is invalid
    // afterwards.
    virtual void Discard() = 0;

    // The plot window; null once the plot is let go of.
    virtual std::shared_ptr<vnPlot> GetPlot() const = 0;

    virtual bool UsesVariables(const std::vector<std::wstring>& variables) const = 0;
    // The figure's current values of the variables: the results are
    // evaluated again with them.
    virtual void UpdateVariables(const vnVariableValues& values) = 0;
    virtual void UpdateResult(const vnResult& result) = 0;
    virtual bool RemoveInvalidExpressions() = 0;
    virtual void RenameResult(const std::wstring& oldName, const std::wstring& newName) = 0;
    virtual void RemoveExpression(const vnResult& entry) = 0;
    virtual std::shared_ptr<vnPlotData> GetPlotData() const = 0;
    virtual void SetPlotData(std::shared_ptr<vnPlotData> data) = 0;
    // Every layer of the plot into the area with the view of the plot data.
    virtual void DrawPlot(wxDC& dc, const wxRect& area, unsigned char alpha) = 0;

protected:
    // The toolkit destroys the window (Discard); nobody deletes it through
    // this interface.
    virtual ~vnPlotBoxWindow() = default;
};
