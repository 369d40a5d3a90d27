// Help > About: the About box of the resources with the program's and the
// geometry engine's versions put into its labels, and a link to the maker's
// web site.

#include "shell/vnFrame.h"

#include "doc/vnVersion.h"
#include "wxext/wxDialogEx.h"
#include "wxext/wxXmlResourceEx.h"

#include <wx/hyperlink.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

namespace {

// The maker's web site, shown and opened in the user's browser.
constexpr const char* kMakerSiteLabel = "www.tamberlo.example";
constexpr const char* kMakerSiteUrl = "https://www.tamberlo.example/";

// The label's placeholder takes the version; a missing text is passed over.
void FillVersion(wxWindow& dialog, const char* name, const vnVersion& version)
{
    if (auto* text = dynamic_cast<wxStaticText*>(dialog.FindWindow(XRCID(name))))
        text->SetLabel(version.FillPlaceholder(text->GetLabel()));
}

} // namespace

wxDialogEx* vnFrame::CreateAboutDialog()
{
    if (!wxXmlResourceEx::Get()->GetResourceNode("DIALOG_ABOUT"))
        return nullptr;
    auto* dialog = new wxDialogEx;
    {
        wxLogNull quiet;
        if (!wxXmlResource::Get()->LoadDialog(dialog, this, "DIALOG_ABOUT")) {
            delete dialog;
            return nullptr;
        }
    }
    FillVersion(*dialog, "DA_BUILD", vnVersion::Program());
    FillVersion(*dialog, "DA_ENGINE", vnVersion::Engine());
    auto* link = new wxHyperlinkCtrl(dialog, wxID_ANY, kMakerSiteLabel, kMakerSiteUrl, wxDefaultPosition,
                                     wxDefaultSize, wxHL_ALIGN_LEFT, "wxHyperLink");
    if (wxSizer* sizer = dialog->FindSizerParent(XRCID("DA_BUILD")))
        sizer->Add(link, 0, 0, 0);
    dialog->Fit();
    return dialog;
}

void vnFrame::ShowAbout(wxCommandEvent&)
{
    wxDialogEx* dialog = CreateAboutDialog();
    if (!dialog)
        return;
    dialog->CentreOnParent();
    dialog->ShowModal();
    dialog->Destroy();
}
