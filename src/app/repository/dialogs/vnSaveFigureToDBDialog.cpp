/*
 * Saves the drawing of a view as a named figure in a local gallery and, if asked, posts it to an
 * online service. Run builds the window and shows it again until Save reports that it is finished
 * or the user cancels. Save settles the name, the category and any replacement, writes header,
 * footer and category into the document, and then has MakePieces produce the stored and posted
 * forms. The list of category ids runs parallel to the lines of the choice control, so the two
 * must be filled together.
 */
#include "repository/dialogs/vnSaveFigureToDBDialog.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <unordered_set>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "export/vnDataObjectFactory.h"
#include "repository/RepositoryTempFolder.h"
#include "repository/dialogs/vnLoadFigureFromDBDialog.h"
#include "repository/vnLocalFigureRepository.h"
#include "repository/vnRepositoryHTTPConnection.h"
#include "view/vnDrawView.h"
#include "encoding/Base64.h"
#include "encoding/Md5.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxXmlResourceEx.h"

namespace {

// The full picture fits into this many pixels.
constexpr int kPictureWidth = 688;
constexpr int kPictureHeight = 585;

wxString ProductName()
{
    return wxTheApp != nullptr && !wxTheApp->GetAppDisplayName().empty() ? wxTheApp->GetAppDisplayName()
                                                                         : wxString("Corvane");
}

void Tell(const wxString& text)
{
    vnPrompts::Get().Message(text, ProductName(), wxOK | wxCENTRE, nullptr);
}

wxString Base64Of(const std::string& bytes)
{
    // The length is passed along, so bytes of value zero inside the data do not end it early.
    return wxString(Base64Encode(bytes.data(), static_cast<long long>(bytes.size())));
}

wxString TextOf(const wxTextCtrl* field)
{
    return field != nullptr ? field->GetValue() : wxString();
}

// Names compared without regard to case, in the user's collation.
struct CollateNoCase
{
    bool operator()(const wxString& a, const wxString& b) const
    {
        // Two names that differ just in case compare equal, so "Angles" and "angles" are one key
        // in the map of FillCategories.
        return std::wcscoll(a.Lower().wc_str(), b.Lower().wc_str()) < 0;
    }
};

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(vnSaveFigureToDBDialog, wxDialog)
    EVT_MENU(wxID_ANY, vnSaveFigureToDBDialog::OnCommand)
    EVT_TEXT_ENTER(XRCID("EXPORT_TITLE_TEXT"), vnSaveFigureToDBDialog::OnTitleEnter)
    EVT_BUTTON(XRCID("OPEN_CATEGORY_EXPLORER"), vnSaveFigureToDBDialog::OnCommand)
    // The symbol notebook's buttons.
    EVT_BUTTON(wxID_ANY, vnSaveFigureToDBDialog::OnCommand)
wxEND_EVENT_TABLE()
    // clang-format on

    struct vnSaveFigureToDBDialog::Pieces
{
    // A text left empty here means that this form could not be made. The clipboard form is the one
    // that MakePieces insists on.
    wxString figureData;
    wxString imageData;
    wxString smallImageData;
    wxString thumbnailImageData;
    wxString epsData;
    wxString clipboardText;
    std::string imageBytes;
    wxImage image;
    std::unique_ptr<wxCustomDataObject> clipboardData;
};

vnSaveFigureToDBDialog::vnSaveFigureToDBDialog(vnDrawView* view, const wxString& galleryPath)
    : m_view(view), m_localRepository(std::make_unique<vnLocalFigureRepository>(false, galleryPath))
{
}

vnSaveFigureToDBDialog::~vnSaveFigureToDBDialog() = default;

bool vnSaveFigureToDBDialog::Run()
{
    {
        // Opening the dialog is one action with the gallery's opening.
        const vnLocalFigureRepository::Action opening(*m_localRepository, false);
        // The enclosing braces end the action before the dialog is shown, so it does not last
        // while the user is typing.
        if (!Create())
            return false;
    }
    if (vnPrompts::Get().ShowDialog(*this) != wxID_OK)
        return false;
    // False from Save brings the same dialog back with its fields as they were. True means that
    // there is nothing to retry, which includes a missing document and a failed store that was not
    // caused by a busy gallery.
    while (!Save())
        if (vnPrompts::Get().ShowDialog(*this) != wxID_OK)
            return false;
    return true;
}

bool vnSaveFigureToDBDialog::Create()
{
    wxXmlResourceEx* resource = wxXmlResourceEx::Get();
    if (resource == nullptr || !resource->LoadDialog(this, nullptr, "TEST_FIGURE_EXPORT"))
        return false;
    m_nameText = dynamic_cast<wxTextCtrl*>(FindWindow(XRCID("EXPORT_TITLE_TEXT")));
    m_headerText = dynamic_cast<wxTextCtrl*>(FindWindow(XRCID("EXPORT_HEADER_TEXT")));
    m_footerText = dynamic_cast<wxTextCtrl*>(FindWindow(XRCID("EXPORT_FOOTER_TEXT")));
    m_categoryChoice = dynamic_cast<wxChoice*>(FindWindow(XRCID("EXPORT_CATEGORY")));
    m_explorerButton = dynamic_cast<wxButton*>(FindWindow(XRCID("OPEN_CATEGORY_EXPLORER")));
    m_submitCheckBox = dynamic_cast<wxCheckBox*>(FindWindow(XRCID("SUBMIT_TO_FIGURE_GALLERY")));
    // These four controls are required. The explorer button and the submit box may be missing from
    // the resource, so code that uses the box tests it for null.
    if (m_nameText == nullptr || m_headerText == nullptr || m_footerText == nullptr ||
        m_categoryChoice == nullptr)
        return false;
    // A text control sends the enter event just when it has this style, and OnTitleEnter depends
    // on that event.
    m_nameText->SetWindowStyleFlag(m_nameText->GetWindowStyleFlag() | wxTE_PROCESS_ENTER);
    // A symbol button takes the focus when pressed: its symbol goes to the
    // text field that had it last.
    m_symbolTarget = m_nameText;
    for (wxTextCtrl* field : {m_nameText, m_headerText, m_footerText})
        field->Bind(wxEVT_SET_FOCUS, [this, field](wxFocusEvent& event) {
            m_symbolTarget = field;
            // The control needs the focus event itself, for its caret, so it is passed on.
            event.Skip();
        });

    // The standard ids let wxDialog close itself with the matching result. The catch-all button
    // entry in the event table sees these presses first, so OnCommand has to skip them for the
    // dialog to end.
    m_saveButton = new wxButton(this, wxID_OK, _("Save"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "button");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_saveButton);
    buttons->Add(m_cancelButton);

    if (m_submitCheckBox != nullptr) {
        // Unticked at each opening, so a figure is posted just when the user asks for it this
        // time.
        m_submitCheckBox->SetValue(false);
        // Without a configured service nothing can be submitted.
        m_submitCheckBox->Enable(!vnRepositoryHTTPConnection::ServiceHost(false).empty());
    }

    // The symbols' notebook is a resource of its own; without it the
    // dialog still saves, only the symbol buttons are missing.
    {
        // Silences the log message about a missing notebook, and the braces bring logging back
        // right after the attempt.
        wxLogNull quiet;
        m_symbolNotebook = resource->LoadNotebook(this, "SYMBOL_NOTEBOOK");
    }

    wxSizer* sizer = GetSizer();
    // The resource may bring a sizer of its own; the notebook and the buttons are then added to
    // it, otherwise a new vertical one takes them.
    if (sizer == nullptr) {
        sizer = new wxBoxSizer(wxVERTICAL);
        SetSizer(sizer);
    }
    const int flags = wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM;
    sizer->Add(3, 3);
    sizer->Add(3, 3);
    if (m_symbolNotebook != nullptr)
        sizer->Add(m_symbolNotebook, 0, flags, 4);
    sizer->Add(3, 3);
    sizer->Add(3, 3);
    sizer->Add(buttons, 0, flags, 4);
    for (int i = 0; i < 4; ++i)
        sizer->Add(3, 3);
    sizer->Fit(this);
    m_saveButton->SetDefault();

    FillCategories();
    return true;
}

// Walks the category tree depth first with its own stack and lists each category under its parent,
// indented by three more spaces a level. With A and B at the top and C inside A, the lines are A,
// C, B, with C indented by six spaces.
void vnSaveFigureToDBDialog::FillCategories()
{
    m_categoryIds.clear();
    if (m_categoryChoice == nullptr)
        return;
    m_categoryChoice->Clear();
    struct Entry
    {
        int id;
        wxString name;
        wxString prefix;
    };
    std::vector<Entry> stack{{0, wxString(), wxString()}};
    // A damaged tree may hold a cycle: each category is listed once.
    std::unordered_set<int> seen{0};
    while (!stack.empty()) {
        const Entry entry = std::move(stack.back());
        stack.pop_back();
        // Id 0 is the root: it starts the walk but gets no line in the list.
        if (entry.id != 0) {
            // Id and line are added in the same step. Save and SelectCategoryId translate between
            // index and id, so one without the other would file figures in the wrong category.
            m_categoryIds.push_back(entry.id);
            m_categoryChoice->Append(entry.prefix + entry.name);
        }
        vnRepositoryList children;
        m_localRepository->GetSubcategories(children, entry.id);
        // Of names that compare equal only the one listed later stays.
        std::map<wxString, int, CollateNoCase> byName;
        for (const vnRepositoryObjectPtr& child : children) {
            // Erasing first is what lets the later child win, since emplace leaves an existing key
            // alone. It also replaces the spelling of the name.
            byName.erase(child->name);
            byName.emplace(child->name, child->id);
        }
        const wxString prefix = entry.prefix + "   ";
        // The stack gives back last what was pushed first, so the names go on in reverse order to
        // come off in alphabetical order.
        for (auto it = byName.rbegin(); it != byName.rend(); ++it)
            if (seen.insert(it->second).second)
                stack.push_back({it->second, it->first, prefix});
    }
    if (m_categoryChoice->GetCount() == 0)
        return;
    const vnDoc* doc = m_view != nullptr ? m_view->GetDoc() : nullptr;
    // Save stores the chosen category in the document, so the next save from it starts there. An
    // id of 0 means none, and the first line is taken.
    if (doc != nullptr && doc->GetGalleryCategoryId() != 0)
        SelectCategoryId(doc->GetGalleryCategoryId());
    else
        m_categoryChoice->SetSelection(0);
}

void vnSaveFigureToDBDialog::SelectCategoryId(int id)
{
    if (m_categoryChoice == nullptr || m_categoryIds.empty())
        return;
    // An id that is no longer in the list, such as that of a deleted category, falls back to the
    // first line.
    const auto found = std::find(m_categoryIds.begin(), m_categoryIds.end(), id);
    m_categoryChoice->SetSelection(
        found != m_categoryIds.end() ? static_cast<int>(found - m_categoryIds.begin()) : 0);
}

wxString vnSaveFigureToDBDialog::GetFigureName() const
{
    return TextOf(m_nameText);
}

wxString vnSaveFigureToDBDialog::GetHeader() const
{
    return TextOf(m_headerText);
}

wxString vnSaveFigureToDBDialog::GetFooter() const
{
    return TextOf(m_footerText);
}

void vnSaveFigureToDBDialog::OnCommand(wxCommandEvent& event)
{
    // The type is checked as well because menu commands arrive here too.
    if (event.GetEventType() == wxEVT_BUTTON && event.GetId() == XRCID("OPEN_CATEGORY_EXPLORER")) {
        OpenCategoryExplorer();
        return;
    }
    // A symbol button: its character goes into the name, header or footer
    // field at the caret, the focused one or else the one focused last, and
    // the focus goes back there.
    event.Skip();
    const wchar_t symbol = vnDrawView::SymbolForCommand(event.GetId());
    wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    // The focus may be on the pressed button or on another control; the symbol then goes to the
    // field that m_symbolTarget remembers.
    if (field == nullptr || (field != m_nameText && field != m_headerText && field != m_footerText))
        field = m_symbolTarget;
    // A symbol of 0 means that the command is no symbol. The event is still marked as skipped at
    // this point, so Save and Cancel go on to the dialog's own handling.
    if (symbol == 0 || field == nullptr)
        return;
    field->WriteText(wxString(symbol));
    field->SetFocus();
    // The symbol has been written, so the earlier skip is taken back and the event ends here.
    event.Skip(false);
}

void vnSaveFigureToDBDialog::OnTitleEnter(wxCommandEvent&)
{
    // Taken here, so that the enter key does not press Save.
}

wxString vnSaveFigureToDBDialog::EncodeHexEntities(const wxString& text)
{
    wxString encoded;
    for (const wxUniChar c : text) {
        const unsigned code = c.GetValue();
        // Characters from 0x100 to 0xfff become hexadecimal entities: the Greek alpha, 0x3b1, is
        // written as "&#x3b1;". Others pass through unchanged, such as an e with an acute accent,
        // 0xe9.
        if (code >= 0x100 && code <= 0xfff)
            encoded << wxString::Format("&#x%x;", code);
        else
            encoded << c;
    }
    return encoded;
}

wxString vnSaveFigureToDBDialog::SubmissionPath(int categoryId)
{
    return wxString::Format("/figureGallery/dbAdmin.php?action=addFigure&categoryId=%d", categoryId);
}

// Returns false when the clipboard form cannot be made. A failed picture, document file or EPS
// just leaves its text empty, and the save goes on without it.
bool vnSaveFigureToDBDialog::MakePieces(Pieces& pieces)
{
    vnDoc* doc = m_view->GetDoc();
    const RepositoryTempFolder folder;

    // The full picture, then its half and quarter size forms.
    const wxString picture = folder.PathOf("picture.png");
    std::string bytes;
    if (folder.IsOk() &&
        m_view->ExportVisibleDrawing(picture, kPictureWidth, kPictureHeight, vnDrawView::kImagePng,
                                     nullptr) &&
        RepositoryTempFolder::ReadFile(picture, bytes) && !bytes.empty()) {
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxImage image;
        if (image.LoadFile(in, wxBITMAP_TYPE_PNG) && image.IsOk()) {
            pieces.imageBytes = bytes;
            pieces.imageData = Base64Of(bytes);
            pieces.image = image;
            const int w = image.GetWidth();
            const int h = image.GetHeight();
            std::string scaled;
            // The size tests keep the halved and quartered sides from becoming 0, which cannot be
            // scaled to. A picture of 688 by 585 gives 344 by 292 and 172 by 146; one 3 pixels
            // wide gets a half size but no thumbnail.
            if (w >= 2 && h >= 2 && EncodePngBytes(image.Scale(w / 2, h / 2, wxIMAGE_QUALITY_HIGH), scaled))
                pieces.smallImageData = Base64Of(scaled);
            if (w >= 4 && h >= 4 && EncodePngBytes(image.Scale(w / 4, h / 4, wxIMAGE_QUALITY_HIGH), scaled))
                pieces.thumbnailImageData = Base64Of(scaled);
        }
    }

    // The document file, as a save would write it.
    if (doc->SaveBytes(bytes, true))
        pieces.figureData = Base64Of(bytes);

    const wxString eps = folder.PathOf("picture.eps");
    if (folder.IsOk() && m_view->WriteEpsOfDrawing(eps) && RepositoryTempFolder::ReadFile(eps, bytes))
        pieces.epsData = Base64Of(bytes);

    // The clipboard form of all items, written without the system
    // clipboard; the selection stays as it was.
    vnItemRefList selection;
    doc->GetSelection(selection);
    // The flag is read before the selection is touched and set back after it has been restored, so
    // exporting does not by itself leave the document marked as changed.
    const bool modified = doc->IsModified();
    doc->SelectAll();
    // The factory returns a raw pointer, and the unique pointer takes ownership of it.
    pieces.clipboardData.reset(vnDataObjectFactory::CreateXMLData(*doc));
    doc->SelectItems(selection, true, true);
    doc->Modify(modified);
    const wxCustomDataObject* data = pieces.clipboardData.get();
    if (data == nullptr || data->GetSize() == 0 || data->GetData() == nullptr)
        return false;
    // Encoded now because Save moves the data object into the figure, while the hash and the
    // submission still need its contents.
    pieces.clipboardText = wxString(Base64Encode(data->GetData(), static_cast<long long>(data->GetSize())));
    return true;
}

bool vnSaveFigureToDBDialog::Save()
{
    vnDoc* doc = m_view != nullptr ? m_view->GetDoc() : nullptr;
    // Without a document another try could not succeed, so true ends the loop in Run.
    if (doc == nullptr)
        return true;
    const wxString name = GetFigureName();
    if (name.empty()) {
        Tell(_("Please enter a name for the figure."));
        return false;
    }
    // Pressing Save is one action: a gallery that another program holds is
    // reported once, and the dialog stays open with what was typed, so that
    // Save can be pressed again.
    const vnLocalFigureRepository::Action saving(*m_localRepository);
    if (m_categoryIds.empty()) {
        // The list could not be read when the dialog opened: a category
        // the person could not choose is not taken for the root.
        FillCategories();
        // After a refill the user gets the dialog back, either because the gallery is still busy
        // or because there are now categories to choose from. A gallery that was read and has none
        // goes on with the root, id 0.
        if (m_localRepository->MetBusy() || !m_categoryIds.empty())
            return false;
    }
    const int selected = m_categoryChoice != nullptr ? m_categoryChoice->GetSelection() : wxNOT_FOUND;
    // No selection is reported as -1, so the sign is tested before the cast to size_t, which would
    // turn it into a huge index.
    const int categoryId =
        selected >= 0 && static_cast<size_t>(selected) < m_categoryIds.size() ? m_categoryIds[selected] : 0;

    // A result of 0 stands for no such figure, but not when the gallery was busy. That is why
    // MetBusy is asked before the result is used.
    int replacedId = m_localRepository->FindFigureId(name, categoryId, true);
    if (m_localRepository->MetBusy())
        return false;
    // An answer other than Yes returns to the dialog, where another name or category can be
    // chosen.
    if (replacedId != 0 &&
        vnPrompts::Get().Message(_("A Figure of that name already exists, replace it with this one?"),
                                 ProductName(), wxYES_NO | wxCENTRE, nullptr) != wxYES)
        return false;

    const wxString header = GetHeader();
    const wxString footer = GetFooter();
    // The comparison and Commit come before the setters; afterwards the old values would be gone
    // and no difference would be found.
    vnDocUndo undo(doc, _("Import Figure"));
    // The step records only what the save changed of the document.
    if (doc->GetHeader() != header || doc->GetFooter() != footer || doc->GetGalleryCategoryId() != categoryId)
        undo.Commit();
    doc->SetGalleryCategoryId(categoryId);
    doc->SetFooter(footer);
    doc->SetHeader(header);

    Pieces pieces;
    // Called after the setters, so the document is written with its new header, footer and
    // category in place.
    if (!MakePieces(pieces)) {
        vnPrompts::Get().Message("Clipboard failed", "Message", wxOK | wxCENTRE, nullptr);
        // True closes the dialog although nothing was stored. The changes to header, footer and
        // category stay in the document.
        return true;
    }

    vnRepositoryFigure figure;
    figure.name = name;
    figure.header = header;
    figure.footer = footer;
    // From here on pieces holds no data object; what follows uses its Base64 text.
    figure.clipboardData = std::move(pieces.clipboardData);
    if (pieces.image.IsOk())
        figure.image = wxBitmap(pieces.image);
    // The hash is taken over the Base64 text of the clipboard form, not over the picture or the
    // name typed.
    figure.hashCode = wxString(Md5HexOfString(pieces.clipboardText.ToStdWstring()));
    figure.categoryId = categoryId;
    figure.SetImageBytes(pieces.imageBytes.data(), pieces.imageBytes.size());
    figure.userCreated = true;
    // A replacedId of 0 means that no existing figure is being replaced.
    const bool stored = m_localRepository->addFigureToRepository(figure, 1, replacedId);
    // A gallery that became busy during the store brings the dialog back. Other failures go on to
    // the message below and end the dialog.
    if (!stored && m_localRepository->MetBusy())
        return false;

    // Posting does not depend on the local store having worked. Submit's result is not used,
    // because it tells the user about the outcome itself.
    if (m_submitCheckBox != nullptr && m_submitCheckBox->IsEnabled() && m_submitCheckBox->GetValue())
        Submit(pieces, categoryId);

    Tell(stored ? _("Figure successfully saved to local figure gallery")
                : _("Unfortunately, the attempt to save this as a template has failed, we apologize for the "
                    "inconvenience."));
    return true;
}

bool vnSaveFigureToDBDialog::Submit(const Pieces& pieces, int categoryId)
{
    vnRepositoryHTTPConnection connection;
    connection.useSkerryHost = false;
    wxString reply;
    // If no connection is made, the reply stays empty and the case ends in the same message as a
    // reply that could not be read.
    if (connection.ConnectToService(false)) {
        connection.SetFormContentType();
        // The typed texts are encoded because they may hold Greek or other symbols; the pieces are
        // Base64 and need no such step.
        connection.AddFormField("name", EncodeHexEntities(GetFigureName()));
        connection.AddFormField("footer", EncodeHexEntities(GetFooter()));
        connection.AddFormField("header", EncodeHexEntities(GetHeader()));
        connection.AddFormField("figureData", pieces.figureData);
        connection.AddFormField("imageData", pieces.imageData);
        connection.AddFormField("smallImageData", pieces.smallImageData);
        connection.AddFormField("thumbnailImageData", pieces.thumbnailImageData);
        // Metafiles are not made on this system.
        connection.AddFormField("emfData", wxString());
        connection.AddFormField("epsData", pieces.epsData);
        connection.AddFormField("clipboardData", pieces.clipboardText);
        connection.AddFormField("fullPath", m_localRepository->GetCategoryPath(categoryId));
        connection.AddFormField("unreviewed", "1");
        reply = connection.ReadReply(SubmissionPath(categoryId));
    }
    if (reply.empty()) {
        Tell(_("Submission to the Figure Gallery failed, either the Figure Gallery is down, or you are not "
               "connected to the internet, please try again later."));
        return false;
    }
    // Both replies count as accepted. With another non-empty reply the method returns false and
    // shows no message.
    if (reply == "InsertSucceeded" || reply == "UpdateSucceeded") {
        Tell(
            _("Figure successfully submitted to the Figure Gallery, it will now be reviewed and will be made "
              "accessible to all users once approved."));
        return true;
    }
    return false;
}

void vnSaveFigureToDBDialog::OpenCategoryExplorer()
{
    // The import dialog as a category picker; the user may add categories
    // there, so the list is filled again either way.
    vnLoadFigureFromDBDialog explorer(m_view, 1, false);
    const bool picked = explorer.Run();
    // Refilled before the lookup, so a category just added in the explorer is found. Refilling
    // also resets the selection, which is what remains if the explorer was cancelled.
    FillCategories();
    if (!picked || explorer.history.empty() || m_categoryChoice == nullptr)
        return;
    // The last entry of the explorer's history is the category it ended in. If that id is not
    // listed, the selection made by FillCategories stays.
    const auto found = std::find(m_categoryIds.begin(), m_categoryIds.end(), explorer.history.back().first);
    if (found != m_categoryIds.end())
        m_categoryChoice->SetSelection(static_cast<int>(found - m_categoryIds.begin()));
}
