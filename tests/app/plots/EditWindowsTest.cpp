/*
 * Runs the plot and table edit windows on small data sets with known formulas and checks what they
 * show, which commands they accept and what they store. A typical test builds a data object, opens
 * a window on it, sends commands straight to the window's event handler, then compares the
 * window's own copy with the data it was given. Modal runs end with the result set in
 * prompts->answer. Window positions and sizes pass through the shared config, so the geometry
 * checks depend on which entries exist when a window is constructed.
 */
#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include "plots/PlotDocFixture.h"
#include "plots/PlotTestSupport.h"
#include "plots/vnPlot.h"
#include "plots/vnPlotEditDialog.h"
#include "plots/vnTable.h"
#include "plots/vnTableEditDialog.h"

using plottest::Settle;

namespace {

class EditWindows : public plottest::PlotDocFixture
{
protected:
    // The base fixture is set up first. The same symbol x is then used in the formulas and in the
    // variable given to the data, so the results vary with that variable.
    void SetUp() override
    {
        PlotDocFixture::SetUp();
        x = SymScalar(L"x", SCReal(0));
    }

    // The line crosses zero at x = 0.5 (2 * 0.5 - 1 = 0), the point the trace check uses. The view
    // is 2 wide, and reading that width again later shows that a dialog wrote nothing back.
    std::shared_ptr<vnPlotData> PlotOfTwoXMinusOne()
    {
        auto data = std::make_shared<vnPlotData>();
        data->SetVariable(vnVariable(SCName(L"x"), x, false));
        data->start = -1;
        data->end = 2;
        vnResult line(SymExpression(SymScalar(2) * x - SymScalar(1)), kResultComplete);
        line.name = SCName(L"f");
        data->AddResult(line);
        data->SetViewRect(-1, -2, 2, 4, 200, 200);
        return data;
    }

    // Three rows from 1 to 3 make a step of 1, so column x holds 1, 2, 3 and column f holds 2, 4,
    // 6.
    std::shared_ptr<vnTableData> TableOfTwoX()
    {
        auto data = std::make_shared<vnTableData>();
        data->SetVariable(vnVariable(SCName(L"x"), x, false));
        data->rowCount = 3;
        data->start = 1;
        data->end = 3;
        vnResult twice(SymExpression(SymScalar(2) * x), kResultComplete);
        twice.name = SCName(L"f");
        data->AddResult(twice);
        return data;
    }

    static bool Pressed(const wxToolBar& bar, const char* tool) { return bar.GetToolState(XRCID(tool)); }

    // ProcessEvent handles the event before it returns, so a caller can check the effect on its
    // next line without running the event loop.
    static void Command(wxWindow& window, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(&window);
        window.GetEventHandler()->ProcessEvent(event);
    }

    // The keys are relative to /Settings, and the config stays at that path afterwards. Entries
    // left by an earlier window could otherwise replace the default size a test expects.
    void ForgetGeometry(const char* prefix)
    {
        config->SetPath("/Settings");
        for (const char* key : {".PosX", ".PosY", ".Width", ".Height"})
            config->DeleteEntry(wxString(prefix) + key);
    }

    // With CORVANE_SCREENSHOT_DIR set, what the window shows is kept there
    // as a PNG for a person to look at.
    static void KeepScreenshot(wxWindow& window, const char* name)
    {
        if (const char* folder = std::getenv("CORVANE_SCREENSHOT_DIR"))
            plottest::Screenshot(&window).SaveFile(wxString(folder) + "/" + name, wxBITMAP_TYPE_PNG);
    }

    SymScalar x;
};

TEST_F(EditWindows, ThePlotDialogTracesZoomsAndStoresTheViewOnlyOnOk)
{
    ForgetGeometry("PlotEdit");
    const auto box = PlotOfTwoXMinusOne();
    // Allocated with new so that it can be destroyed in the middle of the test, before the next
    // dialog reads the saved geometry. The 200 x 100 is the size of the box in pixels, which
    // StoreView works with, and not the size of the dialog.
    auto* dialog = new vnPlotEditDialog(doc, nullptr, box, wxSize(200, 100), wxID_ANY, "Plot of f");
    ASSERT_TRUE(dialog->HasLayout());
    EXPECT_EQ(dialog->GetSize(), wxSize(640, 480));
    wxToolBar& tools = *dialog->GetToolBar();
    EXPECT_TRUE(Pressed(tools, "PE_TRACE_MODE"));
    EXPECT_FALSE(Pressed(tools, "PE_PAN_MODE"));
    EXPECT_FALSE(Pressed(tools, "PE_ZOOM_SELECTION"));
    EXPECT_NE(dialog->GetPlotData(), box); // its own copy
    dialog->Show();
    Settle();

    // The pointer on the curve at x = 0.5 shows the traced point.
    vnPlot& plot = *dialog->GetPlot();
    plot.SetScaleX(100);
    plot.SetScaleY(100);
    plot.SetPos(0.5, 0);
    // Taking the pixel from the plot itself keeps the check independent of how large the plot
    // window turns out to be.
    const wxPoint at = plot.ModelToPixel(0.5, 0);
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetEventObject(&plot);
    motion.SetPosition(at);
    plot.GetEventHandler()->ProcessEvent(motion);
    Settle(3);
    EXPECT_EQ(dialog->GetPositionField()->GetValue(), "(0.500000, 0.000000)");
    KeepScreenshot(*dialog, "plot-edit.png");

    // The context menu offers the modes and the properties.
    wxMenu& menu = dialog->GetContextMenu();
    // A wrong count has to stop the test, because the items at positions 0 and 6 are dereferenced
    // next.
    ASSERT_EQ(menu.GetMenuItemCount(), 7u);
    EXPECT_EQ(menu.FindItemByPosition(0)->GetItemLabelText(), "Trace");
    EXPECT_EQ(menu.FindItemByPosition(6)->GetItemLabelText(), "Properties...");
    EXPECT_EQ(menu.FindItemByPosition(6)->GetHelp(), "Set Graph Properties");

    Command(*dialog, XRCID("PE_PAN_MODE"));
    EXPECT_TRUE(Pressed(tools, "PE_PAN_MODE"));
    EXPECT_FALSE(Pressed(tools, "PE_TRACE_MODE"));
    // The end of a zoom box brings back trace mode, here from pan mode.
    wxCommandEvent finished(vnEVT_PLOT_ZOOMBOX_FINISHED);
    dialog->GetEventHandler()->ProcessEvent(finished);
    EXPECT_TRUE(Pressed(tools, "PE_TRACE_MODE"));
    EXPECT_FALSE(Pressed(tools, "PE_PAN_MODE"));

    // Zooming in stores the doubled scales in the dialog's copy at once.
    Command(*dialog, XRCID("PE_ZOOM_IN"));
    // The scale was set to 100 above, so one step gives 100 * 2 = 200.
    double sx, sy;
    dialog->GetPlotData()->GetScale(sx, sy);
    EXPECT_DOUBLE_EQ(sx, 200);

    // OK: the view for the box's 200 x 100 pixels around the view centre.
    plot.SetScaleX(20);
    plot.SetScaleY(10);
    plot.SetPos(3, 4);
    dialog->StoreView();
    double vx, vy, vw, vh;
    dialog->GetPlotData()->GetBoundary(vx, vy, vw, vh);
    // Width is 200 / 20 = 10 and height is 100 / 10 = 10. The corner is the centre less half of
    // each: 3 - 5 = -2 and 4 - 5 = -1.
    EXPECT_DOUBLE_EQ(vw, 10);
    EXPECT_DOUBLE_EQ(vh, 10);
    EXPECT_DOUBLE_EQ(vx, -2);
    EXPECT_DOUBLE_EQ(vy, -1);
    box->GetBoundary(vx, vy, vw, vh);
    EXPECT_DOUBLE_EQ(vw, 2); // the box's own data is untouched

    // The reopened dialog must come up with this rectangle, so it has to be in the config by the
    // time delete returns.
    dialog->SetSize(wxRect(30, 40, 500, 420));
    delete dialog;
    auto* reopened = new vnPlotEditDialog(doc, nullptr, box, wxSize(200, 100), wxID_ANY, "Plot of f");
    EXPECT_EQ(reopened->GetRect(), wxRect(30, 40, 500, 420));
    delete reopened;
    // One missing entry is enough for the default size, even though the height is still stored.
    config->DeleteEntry("/Settings/PlotEdit.Width");
    reopened = new vnPlotEditDialog(doc, nullptr, box, wxSize(200, 100), wxID_ANY, "Plot of f");
    EXPECT_EQ(reopened->GetSize(), wxSize(640, 480));
    delete reopened;

    // A place off every screen is moved onto one.
    config->SetPath("/Settings");
    // Written after the previous dialog is gone, since destroying a dialog stores its geometry and
    // would overwrite these values.
    config->Write("PlotEdit.Width", 500L);
    config->Write("PlotEdit.PosX", -90000L);
    reopened = new vnPlotEditDialog(doc, nullptr, box, wxSize(200, 100), wxID_ANY, "Plot of f");
    EXPECT_GE(reopened->GetPosition().x, 0);
    delete reopened;
}

TEST_F(EditWindows, ThePlotDialogReturnsTheViewOnOkThroughItsRun)
{
    const auto box = PlotOfTwoXMinusOne();
    prompts->answer = wxID_CANCEL;
    {
        vnPlotEditDialog dialog(doc, nullptr, box, wxSize(200, 100), wxID_ANY, "Plot of f");
        // Zooming changes the dialog's copy at once, so this gives the cancelled run something
        // that must not reach the box.
        Command(dialog, XRCID("PE_ZOOM_IN"));
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    }
    double vx, vy, vw, vh;
    box->GetBoundary(vx, vy, vw, vh);
    EXPECT_DOUBLE_EQ(vw, 2);

    prompts->answer = wxID_OK;
    vnPlotEditDialog dialog(doc, nullptr, box, wxSize(200, 100), wxID_ANY, "Plot of f");
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    dialog.GetPlotData()->GetBoundary(vx, vy, vw, vh);
    double sx, sy;
    dialog.GetPlotData()->GetScale(sx, sy);
    // Box pixels divided by scale give the model width, so the check holds for whatever scale the
    // dialog chose.
    EXPECT_DOUBLE_EQ(vw, 200 / sx);
}

TEST_F(EditWindows, TheTableWindowShowsCopiesAndPrintsItsCells)
{
    ForgetGeometry("TableEdit");
    const auto box = TableOfTwoX();
    auto* window = new vnTableEditDialog(doc, nullptr, box, wxID_ANY, "Table of f");
    ASSERT_TRUE(window->HasLayout());
    window->Show();
    Settle();
    vnTable& table = *window->GetTable();
    EXPECT_EQ(table.GetColLabelValue(0), "x");
    EXPECT_EQ(table.GetColLabelValue(1), "f");
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(table.GetCellValue(r, 0), wxString::Format("%d.000000", r + 1));
        EXPECT_EQ(table.GetCellValue(r, 1), wxString::Format("%d.000000", 2 * (r + 1)));
    }

    wxMenu& menu = window->GetPopupMenu();
    wxArrayString labels;
    for (wxMenuItem* item : menu.GetMenuItems())
        if (!item->IsSeparator())
            labels.Add(item->GetItemLabelText());
    EXPECT_EQ(wxJoin(labels, '|'), "Print Preview|Print|Copy|Copy as HTML|Properties...");
    KeepScreenshot(*window, "table-window.png");

    // Nothing selected: both copy commands are off.
    for (const char* command : {"TE_COPY", "TE_COPY_HTML"}) {
        wxUpdateUIEvent update(XRCID(command));
        window->GetEventHandler()->ProcessEvent(update);
        EXPECT_FALSE(update.GetEnabled()) << command;
    }
    // Selects rows 0 to 1 of both columns. The copied text has a tab between cells and a newline
    // between rows, with none after the last.
    table.SelectBlock(0, 0, 1, 1);
    wxUpdateUIEvent update(XRCID("TE_COPY"));
    window->GetEventHandler()->ProcessEvent(update);
    EXPECT_TRUE(update.GetEnabled());
    Command(*window, XRCID("TE_COPY"));
    // Another program may hold the clipboard; the text is then not compared.
    if (wxTheClipboard->Open()) {
        wxTextDataObject text;
        EXPECT_TRUE(wxTheClipboard->GetData(text));
        wxTheClipboard->Close();
        EXPECT_EQ(text.GetText(), "1.000000\t2.000000\n2.000000\t4.000000");
    }

    // Print hands over the print data of the document's page setup.
    doc->GetPageSetupData().GetPrintData().SetOrientation(wxLANDSCAPE);
    Command(*window, XRCID("TE_PRINT"));
    ASSERT_EQ(prompts->printed.size(), 1u);
    EXPECT_EQ(prompts->printed[0].GetOrientation(), wxLANDSCAPE);

    // OK keeps the dragged sizes; a default size drops one stored earlier.
    box->SetColumnWidth(0, 55);
    window->Destroy();
    Settle(2);
    window = new vnTableEditDialog(doc, nullptr, box, wxID_ANY, "Table of f");
    // Column 0 starts from the stored 55, so going back to the default must replace that value in
    // the window's copy.
    window->GetTable()->SetColSize(0, vnTableData::kDefaultColumnWidth);
    window->GetTable()->SetColSize(1, 120);
    window->StoreGridState();
    EXPECT_EQ(window->GetTableData()->GetColumnWidth(1), 120);
    EXPECT_EQ(window->GetTableData()->GetColumnWidth(0), vnTableData::kDefaultColumnWidth);
    EXPECT_EQ(box->GetColumnWidth(1), vnTableData::kDefaultColumnWidth); // the box's data is untouched

    window->SetSize(wxRect(20, 30, 400, 300));
    delete window;
    window = new vnTableEditDialog(doc, nullptr, box, wxID_ANY, "Table of f");
    EXPECT_EQ(window->GetRect(), wxRect(20, 30, 400, 300));
    delete window;
}

TEST_F(EditWindows, WithoutTheirLayoutTheWindowsDoNothing)
{
    // wxWidgets keeps one global resource store, so the layout stays unavailable to later windows
    // until it is loaded again below. The checks in between are EXPECTs, which let the test go on
    // after a failure and reach that reload.
    wxXmlResource::Get()->Unload(wxString(std::getenv("CORVANE_SOURCE_DIR")) + "/res/vn_table_dialog.xrc");
    vnTableEditDialog window(doc, nullptr, TableOfTwoX(), wxID_ANY, "Table of f");
    EXPECT_FALSE(window.HasLayout());
    EXPECT_EQ(window.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(prompts->shown, 0);
    ASSERT_TRUE(
        wxXmlResource::Get()->Load(wxString(std::getenv("CORVANE_SOURCE_DIR")) + "/res/vn_table_dialog.xrc"));
}

} // namespace
