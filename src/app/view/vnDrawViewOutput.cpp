// The output settings of the selected result, starting and stopping the
// evaluation, conversions between measurements and constraints and between
// symbolic and real results, the drawing order, the output pane, the markup
// switch, the copy-as commands' availability and what the view does before
// the document's save and close commands.

#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/xrc/xmlres.h>

#include "dialogs/vnEnvelopeDialog.h"
#include "dialogs/vnFunctionDialog.h"
#include "dialogs/vnLocusDialog.h"
#include "dialogs/vnOutputWindow.h"
#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/eval/vnResultSettings.h"
#include "doc/items/vnTransform.h"
#include "doc/vnDoc.h"
#include "doc/vnDocPipeline.h"
#include "doc/vnDocUndo.h"
#include "doc/vnWorkbookFigure.h"
#include "links/vnMathLink.h"
#include "view/vnCanvas.h"
#include "view/vnDrawView.h"

// Handles the view's menu commands. Where a command has an update handler here, that handler works
// out from the document and its selection whether the command is enabled or checked; the command
// handler then looks at the document again for itself and passes the change on to vnDoc.
// m_conflictLock disables several of the commands while it is set. The output pane lives in a
// splitter whose sash position is remembered while the pane is hidden. Save and close go on to the
// next handler only when FinishEditing succeeds. s_markup is static, so one switch serves every
// vnDrawView.
bool vnDrawView::s_markup = false;

namespace {

// Selection codes as the document reports them in vnDoc::SelectionInfo; they have to stay equal to
// the values used there.
constexpr int kLocusSelection = 6;
constexpr int kFunctionSelection = 9;
constexpr int kSingleResult = 34;
constexpr int kEnvelopeSelection = 35;
constexpr int kOutputPanePercent = 25;

// The four conversions an item may offer.
bool CanConvertConstraintToMeasurement(const vnItem& item)
{
    return item.IsValueConstraint();
}

bool CanConvertMeasurementToConstraint(const vnItem& item)
{
    return item.IsMeasure() && item.CanConvertToConstraint();
}

// Value type 0 counts as symbolic and 1 as real. Any other value offers neither direction, and no
// item is offered both.
bool CanConvertSymbolicToReal(const vnItem& item)
{
    return item.IsMeasure() && item.GetValueType() == 0;
}

bool CanConvertRealToSymbolic(const vnItem& item)
{
    return item.IsMeasure() && item.GetValueType() == 1;
}

} // namespace

// The document is updated first and the views are told afterwards, so that they redraw from the
// state the update leaves.
void vnDrawView::OnCalcGo(wxCommandEvent&)
{
    if (vnDoc* doc = GetDoc()) {
        doc->UpdateAll(false);
        doc->UpdateAllViews();
    }
}

void vnDrawView::OnUpdateCalcGo(wxUpdateUIEvent& event)
{
    vnDoc* doc = GetDoc();
    event.Enable(!m_conflictLock && doc && doc->NeedsSymbolicUpdate());
}

// CancelAll takes no document, and neither does the running count that enables the command, so
// nothing here limits it to this view's document.
void vnDrawView::OnCalcStop(wxCommandEvent&)
{
    vnBackgroundEvaluate::CancelAll();
}

void vnDrawView::OnUpdateCalcStop(wxUpdateUIEvent& event)
{
    event.Enable(!m_conflictLock && vnBackgroundEvaluate::GetRunningCount() > 0);
}

// Reads the selection's settings, changes the one field the command stands for and writes the
// whole structure back. The undo object is opened before the change and committed only after the
// write, so every early return leaves it uncommitted.
void vnDrawView::OnOutputSetting(wxCommandEvent& event)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    vnDocUndo undo(doc, wxGetTranslation("Change Output Settings"));
    vnResultSettings settings;
    if (!doc->GetSelectionResultSettings(settings))
        return;
    const int id = event.GetId();
    const bool checked = event.IsChecked();
    // CALC_USE_IV is stored inverted: checking it clears substitute, and OnUpdateOutputSetting
    // shows the mark when substitute is false. Both places have to change together.
    if (id == XRCID("CALC_USE_ASSUMPTIONS"))
        settings.assumptions = checked;
    else if (id == XRCID("CALC_USE_IV"))
        settings.substitute = !checked;
    else if (id == XRCID("CALC_SHOW_NAME"))
        settings.showName = checked;
    else if (id == XRCID("CALC_SHOW_IV"))
        settings.intermediate = checked;
    else if (id == XRCID("CALC_SHOW_IN_OUTPUT_WINDOW"))
        settings.SetShownInOutput(checked);
    else if (id == XRCID("CALC_SHOW_ON_DIAGRAM"))
        settings.diagram = checked;
    else if (id == XRCID("CALC_CLOSE_OUTPUT_TAB")) {
        // Closing the tab of a result that is not in the output window changes nothing, so no undo
        // step is committed for it.
        if (!settings.IsShownInOutput())
            return;
        settings.SetShownInOutput(false);
    } else
        return;
    doc->SetSelectionResultSettings(settings);
    undo.Commit();
}

void vnDrawView::OnUpdateOutputSetting(wxUpdateUIEvent& event)
{
    // Disabled and unchecked is the starting state. The early returns below, for a missing
    // document, a locked option command or a selection without settings, rely on it.
    event.Enable(false);
    event.Check(false);
    const int id = event.GetId();
    const bool optionCommand = id == XRCID("CALC_USE_IV") || id == XRCID("CALC_USE_ASSUMPTIONS");
    vnDoc* doc = GetDoc();
    if (!doc || (optionCommand && m_conflictLock))
        return;
    vnResultSettings settings;
    if (!doc->GetSelectionResultSettings(settings))
        return;
    const bool applies = settings.flag16;
    // The lock disables the remaining commands but leaves their check marks: a result shown in the
    // output window stays checked while it cannot be changed.
    const bool unlocked = !m_conflictLock;
    if (id == XRCID("CALC_USE_IV")) {
        event.Enable(unlocked && applies);
        event.Check(applies && !settings.substitute);
    } else if (id == XRCID("CALC_USE_ASSUMPTIONS")) {
        event.Enable(unlocked && applies);
        event.Check(applies && settings.assumptions);
    } else if (id == XRCID("CALC_SHOW_NAME")) {
        // The name can be switched only for a result that is on the diagram and not in the output
        // window; the mark follows IsNameShown even when the command is disabled.
        event.Enable(unlocked && settings.IsShownInDiagram() && !settings.IsShownInOutput());
        event.Check(settings.IsNameShown());
    } else if (id == XRCID("CALC_SHOW_IV")) {
        // Depends on CALC_USE_IV: with substitute set, the command is both disabled and unchecked,
        // although settings.intermediate keeps its value for later.
        event.Enable(unlocked && applies && !settings.substitute);
        event.Check(applies && !settings.substitute && settings.intermediate);
    } else if (id == XRCID("CALC_SHOW_IN_OUTPUT_WINDOW")) {
        event.Enable(unlocked);
        event.Check(settings.IsShownInOutput());
    } else if (id == XRCID("CALC_SHOW_ON_DIAGRAM")) {
        event.Enable(unlocked && !settings.tooBig);
        event.Check(settings.IsShownInDiagram());
    } else if (id == XRCID("CALC_TOO_BIG_FOR_DIAGRAM")) {
        event.Enable(unlocked && applies);
        event.Check(applies && settings.tooBig);
    }
}

// Works on the document's weight limit and not on vnResultSettings, which is why it is no branch
// of OnOutputSetting.
void vnDrawView::OnTooBigForDiagram(wxCommandEvent& event)
{
    if (vnDoc* doc = GetDoc())
        doc->ChangeMaxDiagramResultWeight(event.IsChecked());
}

// ---- Conversions ----

void vnDrawView::OnConvert(wxCommandEvent& event)
{
    vnDoc* doc = GetDoc();
    if (!doc || doc->GetSelectionCount() != 1)
        return;
    const vnItemRef item = doc->GetSingleSelectedItem();
    if (item.expired())
        return;
    const int id = event.GetId();
    // The two constraint commands have calls of their own. Both symbolic and real commands end in
    // ConvertMeasurement, which is given the item but not the direction.
    if (id == XRCID("EDIT_CONVERT_MEASUREMENT_TO_CONSTRAINT"))
        doc->ConvertMeasurementToConstraint(item);
    else if (id == XRCID("EDIT_CONVERT_CONSTRAINT_TO_MEASUREMENT"))
        doc->ConvertConstraintToMeasurement(item);
    else
        doc->ConvertMeasurement(item);
}

// Uses the same four tests as AddConvertMenuItems, so the context menu and the enabled state
// agree. A new conversion has to be added in both and in OnConvert.
void vnDrawView::OnUpdateConvert(wxUpdateUIEvent& event)
{
    vnDoc* doc = GetDoc();
    bool enable = false;
    if (!m_conflictLock && doc && doc->GetSelectionCount() == 1) {
        if (const vnItemPtr item = doc->GetSingleSelectedItem().lock()) {
            const int id = event.GetId();
            if (id == XRCID("EDIT_CONVERT_MEASUREMENT_TO_CONSTRAINT"))
                enable = CanConvertMeasurementToConstraint(*item);
            else if (id == XRCID("EDIT_CONVERT_CONSTRAINT_TO_MEASUREMENT"))
                enable = CanConvertConstraintToMeasurement(*item);
            else if (id == XRCID("EDIT_CONVERT_SYMBOLIC_TO_REAL"))
                enable = CanConvertSymbolicToReal(*item);
            else if (id == XRCID("EDIT_CONVERT_REAL_TO_SYMBOLIC"))
                enable = CanConvertRealToSymbolic(*item);
        }
    }
    event.Enable(enable);
}

bool vnDrawView::AddConvertMenuItems(wxMenu* menu)
{
    vnDoc* doc = GetDoc();
    if (!doc || !menu)
        return false;
    const std::unique_ptr<wxMenu> resource(wxXmlResource::Get()->LoadMenu("CONTEXT_MENU_CONVERT"));
    if (!resource)
        return false;
    const vnItemPtr item = doc->GetSelectionCount() == 1 ? doc->GetSingleSelectedItem().lock() : nullptr;
    if (!item)
        return false;
    // The pointers belong to the menu held by resource, which must stay alive until the entries
    // have been copied at the end.
    std::vector<const wxMenuItem*> taken;
    const auto take = [&](const char* name) {
        if (const wxMenuItem* found = resource->FindChildItem(XRCID(name)))
            taken.push_back(found);
    };
    // Each pair adds one entry at most, so an item gets no more than two conversions.
    if (CanConvertConstraintToMeasurement(*item))
        take("EDIT_CONVERT_CONSTRAINT_TO_MEASUREMENT");
    else if (CanConvertMeasurementToConstraint(*item))
        take("EDIT_CONVERT_MEASUREMENT_TO_CONSTRAINT");
    if (CanConvertSymbolicToReal(*item))
        take("EDIT_CONVERT_SYMBOLIC_TO_REAL");
    else if (CanConvertRealToSymbolic(*item))
        take("EDIT_CONVERT_REAL_TO_SYMBOLIC");
    if (taken.empty())
        return false;
    // Without an EDIT_PROPERTIES entry the position stays at the end of the menu.
    size_t position = menu->GetMenuItemCount();
    for (size_t i = 0; i < menu->GetMenuItemCount(); ++i)
        if (menu->FindItemByPosition(i)->GetId() == XRCID("EDIT_PROPERTIES"))
            position = i;
    // The separator goes before the item that precedes the properties.
    menu->InsertSeparator(position > 0 ? position - 1 : 0);
    // With the properties at position 5, the separator went in at 4 and moved the old entry 4 to
    // 5. Inserting at 5 therefore puts the conversions between the separator and that entry. Each
    // insertion uses the same position, so the entry taken last ends up first.
    for (const wxMenuItem* source : taken)
        menu->Insert(position, source->GetId(), source->GetItemLabel(), source->GetHelp(), source->GetKind());
    return false;
}

// One enabled child is enough to enable the submenu. A missing menu, an id without a submenu and a
// submenu holding only separators all give false.
bool vnDrawView::IsSubmenuEnabled(wxMenu* menu, int id)
{
    wxMenuItem* item = menu ? menu->FindChildItem(id) : nullptr;
    wxMenu* submenu = item ? item->GetSubMenu() : nullptr;
    if (!submenu)
        return false;
    for (const wxMenuItem* child : submenu->GetMenuItems()) {
        if (child->IsSeparator())
            continue;
        if (IsGeneratorCommandEnabled(child->GetId()))
            return true;
    }
    return false;
}

// Needs mode kind 0 and the single-result code in one of the three selection fields. Transforms
// and constraints without a value are refused even then.
void vnDrawView::OnUpdateCopyAs(wxUpdateUIEvent& event)
{
    vnDoc* doc = GetDoc();
    bool enable = false;
    if (doc && GetModeKind() == 0) {
        const vnDoc::SelectionInfo info = doc->GetSelectionInfo();
        if (info.first == kSingleResult || info.second == kSingleResult || info.third == kSingleResult) {
            const vnItemPtr item = doc->GetSingleSelectedItem().lock();
            enable = item && item->GetConstraintKind() != kConstraintWithoutValue &&
                     !std::dynamic_pointer_cast<vnTransform>(item);
        }
    }
    // Sending needs a MathLink library to open the link with.
    if (enable && event.GetId() == XRCID("SEND_TO_MATHEMATICA")) {
        const vnMathLinkSession* session = vnMathLinkSession::Get();
        enable = session && session->HasMathLink();
    }
    event.Enable(enable);
}

// Accepts the same three selection codes that OnCurveDomain has a dialog for; the two lists must
// match, or an enabled command would do nothing.
void vnDrawView::OnUpdateCurveDomain(wxUpdateUIEvent& event)
{
    vnDoc* doc = GetDoc();
    bool enable = false;
    if (doc && doc->GetSelectionCount() == 1) {
        const int code = doc->GetSelectionInfo().first;
        enable = code == kLocusSelection || code == kFunctionSelection || code == kEnvelopeSelection;
    }
    event.Enable(enable);
}

void vnDrawView::OnCurveDomain(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    if (!doc || doc->GetSelectionCount() != 1)
        return;
    vnItemRefList selection;
    doc->GetSelection(selection);
    if (selection.size() != 1)
        return;
    const vnItemRef item = selection.front();
    switch (doc->GetSelectionInfo().first) {
    case kLocusSelection: {
        vnLocusDialog dialog(doc);
        dialog.EditAndApply(item);
        break;
    }
    case kFunctionSelection: {
        vnFunctionDialog dialog(doc);
        // Starts as false, so the caches are kept unless the dialog reports that it applied a
        // change.
        bool applied = false;
        dialog.EditFunction(item, &applied);
        // The function's drawing is sampled again over its new domain.
        if (applied && m_canvas) {
            vnDoc::InvalidateCurveCacheVisitor curves;
            doc->Accept(curves, false);
            m_canvas->Refresh(false);
        }
        break;
    }
    case kEnvelopeSelection: {
        vnEnvelopeDialog dialog(doc);
        dialog.EditTraceParameters(item);
        break;
    }
    default:
        break;
    }
}

void vnDrawView::OnArrange(wxCommandEvent& event)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    const int id = event.GetId();
    // The codes do not follow the order of the tests: 0 is front, 1 forward, 2 back and 3
    // backward.
    int kind = 0;
    if (id == XRCID("BRING_TO_FRONT"))
        kind = 0;
    else if (id == XRCID("BRING_FORWARD"))
        kind = 1;
    else if (id == XRCID("SEND_BACKWARD"))
        kind = 3;
    else if (id == XRCID("SEND_TO_BACK"))
        kind = 2;
    else
        return;
    doc->Arrange(kind, 1);
    doc->UpdateAllViews();
}

// ---- The output pane ----

bool vnDrawView::IsOutputPaneShown() const
{
    const wxSplitterWindow* page = m_framePage.get();
    return page && page->IsSplit();
}

// Asking for the state the pane is already in does nothing, so the remembered sash position is not
// overwritten.
void vnDrawView::ShowOutputPane(bool show)
{
    wxSplitterWindow* page = m_framePage.get();
    wxWindow* pane = m_outputWindow ? m_outputWindow->GetNotebook() : nullptr;
    if (!page || !pane || !m_canvas)
        return;
    if (show) {
        if (page->IsSplit())
            return;
        // Zero means that no position has been remembered yet. The pane then gets a quarter of the
        // canvas: a canvas 800 high gives -200, and a page 800 high puts the sash at 600.
        if (m_outputSashPosition == 0)
            m_outputSashPosition = -(m_canvas->GetClientSize().y * kOutputPanePercent / 100);
        // Unsplit hides the pane it removes, so the pane has to be shown again before each split.
        pane->Show();
        // A negative position counts from the bottom.
        const int height = page->GetClientSize().y;
        const int position = m_outputSashPosition < 0 ? height + m_outputSashPosition : m_outputSashPosition;
        page->SplitHorizontally(m_canvas.get(), pane, position);
        return;
    }
    if (!page->IsSplit())
        return;
    // Read before Unsplit, while there still is a sash. From here on the remembered value is the
    // user's own position, counted from the top.
    m_outputSashPosition = page->GetSashPosition();
    page->Unsplit(pane);
    // The canvas grew: curves are sampled again.
    if (vnDoc* doc = GetDoc()) {
        vnDoc::InvalidateCurveCacheVisitor curves;
        doc->Accept(curves, false);
    }
}

void vnDrawView::OnViewOutput(wxCommandEvent& event)
{
    ShowOutputPane(event.IsChecked());
}

// The mark is taken from the splitter itself, so it stays right however the pane was opened or
// closed.
void vnDrawView::OnUpdateViewOutput(wxUpdateUIEvent& event)
{
    event.Check(IsOutputPaneShown());
    event.Enable(!m_conflictLock);
}

void vnDrawView::OnToggleMarkup(wxCommandEvent&)
{
    s_markup = !s_markup;
    if (vnDoc* doc = GetDoc())
        doc->UpdateAllViews();
}

// ---- Save and close ----

void vnDrawView::OnSaveOrClose(wxCommandEvent& event)
{
    // Every save and close ends an in-place edit first, so that the typed
    // value is kept; a pending conflict taken up here stops the command.
    if (FinishEditing())
        event.Skip();
}

// A modified document with no file name can be saved here only if it belongs to a workbook.
void vnDrawView::OnUpdateSave(wxUpdateUIEvent& event)
{
    vnDoc* doc = GetDoc();
    // A figure read from a workbook is saved into it.
    event.Enable(!m_conflictLock && doc && doc->IsModified() &&
                 (!doc->GetFilename().empty() || vnWorkbookFigure::SavesIntoWorkbook(doc)));
}
