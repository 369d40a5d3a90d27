// The settings command: the preferences dialog over the canvas, and after OK
// the program brought up to the new defaults. The frame's angle-mode choice,
// the selection mode's touch-board option, results drawn with the line
// equation style of calculations, texts that used the default text font and
// the axes follow; Cancel leaves everything as it was.

#include "view/vnDrawView.h"

#include <wx/log.h>

#include "dialogs/vnSettingsDialog.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/vnDoc.h"
#include "view/vnCanvas.h"
#include "view/vnViewFrame.h"
#include "wxext/vnPrompts.h"

namespace {

constexpr int kTextKind = 6;

struct TextDefaults
{
    wxFont font;
    wxColour colour;

    static TextDefaults Current()
    {
        const vnDisplayProperties defaults;
        return {defaults.GetTextFont(kTextKind), defaults.GetTextColour(kTextKind)};
    }
    bool operator==(const TextDefaults& other) const { return font == other.font && colour == other.colour; }
};

} // namespace

void vnDrawView::OnSettings(wxCommandEvent&)
{
    vnDoc* doc = GetDoc();
    const TextDefaults oldText = TextDefaults::Current();
    // The Math page shows the largest result size in force, and a change of
    // it in the grid takes effect at once; Cancel puts this level back.
    const int level = doc ? vnDoc::GetMaxDiagramResultWeight() : 0;

    vnSettingsDialog dialog(GetCanvas());
    if (dialog.GetPageCount() != vnSettingsDialog::kPageCount) {
        wxLogError("The preferences could not be built: %d of %d pages", dialog.GetPageCount(),
                   int(vnSettingsDialog::kPageCount));
        return;
    }
    dialog.Centre(wxBOTH);
    if (vnPrompts::Get().ShowDialog(dialog) != wxID_OK) {
        if (doc && vnDoc::GetMaxDiagramResultWeight() != level)
            doc->SetMaxDiagramResultWeight(level);
        return;
    }

    dialog.ApplyPreferences();
    if (vnViewFrame* frame = GetViewFrame())
        frame->SyncAngleModeChoice();
    PostVariableChanged();
    SyncTouchBoardMode();
    if (!doc)
        return;
    if (dialog.LineEquationStyleChanged())
        doc->UpdateAll(false);
    const TextDefaults newText = TextDefaults::Current();
    if (!(newText == oldText))
        ApplyTextFontChange(doc, oldText.font, oldText.colour, newText.font, newText.colour);
    SyncAxesItem();
    m_backgroundStale = true;
    doc->UpdateAllViews();
}
