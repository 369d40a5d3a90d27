/*
 * Runs the dialog in which a figure or category is picked from the local or remote gallery. The
 * constructor builds the two repositories and three panels; Run then checks that a gallery can be
 * used, opens the root category and enters the modal loop. Buttons act on the current selection,
 * which SelectPanel keeps, or on the current page when nothing is selected. Size events only
 * request a layout, which the idle handler carries out. SetSkerryMode has to come before Run to
 * affect its checks.
 */
#include "repository/dialogs/vnLoadFigureFromDBDialog.h"

#include "wxext/vnAppServices.h"
#include "wxext/vnPrompts.h"

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/filesys.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <map>

// Set by the constructor and cleared by the destructor, which leaves it alone if another dialog
// has taken the place since.
vnLoadFigureFromDBDialog* vnLoadFigureFromDBDialog::currentDialog = nullptr;
// Shared by the dialogs of one program run. Run tests the connection only while this is false, and
// the reconnect button stores its result here.
bool vnLoadFigureFromDBDialog::serviceReachable = true;

namespace {

// The pictures of the bars and tiles, loaded by the first dialog of the run.
std::map<wxString, wxBitmap>& Pictures()
{
    // Created by the first call, so it does not depend on the order in which static objects are
    // initialised.
    static std::map<wxString, wxBitmap> pictures;
    return pictures;
}
bool g_picturesLoaded = false;

const char* const kPictureNames[] = {"folder.png",     "folder_up.png", "home.png",
                                     "folder_new.png", "delete.png",    "cut.png",
                                     "paste.png",      "edit.png",      "refresh.png"};

wxString ProductName()
{
    if (wxTheApp != nullptr && !wxTheApp->GetAppDisplayName().empty())
        return wxTheApp->GetAppDisplayName();
    return _("Corvane");
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(vnLoadFigureFromDBDialog, wxDialog)
    EVT_BUTTON(vnLoadFigureFromDBDialog::kBackId, vnLoadFigureFromDBDialog::OnCommand)
    EVT_BUTTON(vnLoadFigureFromDBDialog::kSelectId, vnLoadFigureFromDBDialog::OnCommand)
    EVT_BUTTON(vnLoadFigureFromDBDialog::kSelectAndKeepId, vnLoadFigureFromDBDialog::OnCommand)
    EVT_BUTTON(vnLoadFigureFromDBDialog::kHomeId, vnLoadFigureFromDBDialog::OnCommand)
    EVT_BUTTON(vnLoadFigureFromDBDialog::kAddCategoryId, vnLoadFigureFromDBDialog::OnCommand)
    EVT_BUTTON(vnLoadFigureFromDBDialog::kDeleteId, vnLoadFigureFromDBDialog::OnCommand)
    EVT_BUTTON(vnLoadFigureFromDBDialog::kCutId, vnLoadFigureFromDBDialog::OnCommand)
    EVT_BUTTON(vnLoadFigureFromDBDialog::kPasteId, vnLoadFigureFromDBDialog::OnCommand)
    EVT_BUTTON(vnLoadFigureFromDBDialog::kRenameId, vnLoadFigureFromDBDialog::OnCommand)
    EVT_BUTTON(vnLoadFigureFromDBDialog::kGoId, vnLoadFigureFromDBDialog::OnSearch)
    EVT_BUTTON(vnLoadFigureFromDBDialog::kReconnectId, vnLoadFigureFromDBDialog::OnCommand)
    EVT_SIZE(vnLoadFigureFromDBDialog::OnSize)
    EVT_IDLE(vnLoadFigureFromDBDialog::OnIdle)
    EVT_MOUSEWHEEL(vnLoadFigureFromDBDialog::OnMouseWheel)
    EVT_TEXT_ENTER(vnLoadFigureFromDBDialog::kSearchTextId, vnLoadFigureFromDBDialog::OnSearch)
wxEND_EVENT_TABLE()
    // clang-format on

    vnLoadFigureFromDBDialog::vnLoadFigureFromDBDialog(vnDrawView* forView, int pick, bool noLocalGallery,
                                                       const wxString& galleryPath)
    : view(forView), pickMode(pick)
{
    Create(nullptr, wxID_ANY, _("Import a Figure"), wxDefaultPosition, wxSize(850, 700),
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxWANTS_CHARS, "dialog");
    SetMinSize(wxSize(768, 500));

    currentDialog = this;
    localRepository = std::make_unique<vnLocalFigureRepository>(noLocalGallery, galleryPath);
    remoteRepository = std::make_unique<vnRemoteFigureRepository>();

    if (!g_picturesLoaded) {
        // Set before loading, so a picture that fails is kept as an empty bitmap and not tried
        // again by later dialogs.
        g_picturesLoaded = true;
        wxFileSystem fileSystem;
        for (const char* name : kPictureNames)
            Pictures()[name] = LoadResourceBitmap(fileSystem, name);
    }

    topPanel = new TopPanel(this);
    bottomPanel = new BottomPanel(this);
    mainPanel = new MainPanel(this);
    topPanel->CreateControls();
    bottomPanel->CreateControls();
    topPanel->LayoutRightButtons();
    // The repository only borrows the gauge, which belongs to the bottom panel; the destructor
    // takes the pointer back before the child windows go.
    remoteRepository->progressGauge = bottomPanel->gauge;

    Centre(wxBOTH);
}

vnLoadFigureFromDBDialog::~vnLoadFigureFromDBDialog()
{
    // The tiles and links go with the child windows; from here on they find
    // no dialog and do nothing.
    if (currentDialog == this)
        currentDialog = nullptr;
    selectedPanel = nullptr;
    selectedFigure = nullptr;
    selectedCategory = nullptr;
    cutPanel = nullptr;
    if (remoteRepository)
        remoteRepository->progressGauge = nullptr;
    // Called here and not left to the base class, whose destructor runs after this class's members
    // are gone. The children thus go while the repositories and the history still exist.
    DestroyChildren();
    remoteRepository.reset();
    localRepository.reset();
    history.clear();
    lastSearchTerm.clear();
}

bool vnLoadFigureFromDBDialog::Run()
{
    // A gallery that did not open has told the user already.
    if (!localRepository->IsOpen() && !localRepository->IsDisabled())
        return false;
    {
        wxBusyCursor wait;
        // The connection is tried only when there is no local gallery to fall back on and the
        // service was last found unreachable; otherwise the dialog opens without waiting.
        if (localRepository->IsDisabled() && !serviceReachable && !remoteRepository->TestConnection()) {
            // A wait the user cancelled needs no message.
            if (!remoteRepository->cancelled)
                ShowServiceUnavailable();
            SetCursor(wxNullCursor);
            return false;
        }
    }
    ShowSelectAndKeep(0);
    // Id 0 stands for the root. If its page cannot be opened, Run answers false without showing
    // the dialog.
    if (!OpenCategory(0, 0))
        return false;
    // Done directly, since the idle handler has had no chance to run yet and the windows need
    // their places before they appear.
    LayoutAll();
    shown = true;
    return ShowModal() == wxID_OK;
}

void vnLoadFigureFromDBDialog::SetSkerryMode()
{
    SetTitle("Import CVN File");
    remoteRepository->skerryEnabled = true;
    // Disabling the local gallery lets Run go on without an open gallery file, and makes it test
    // the service if that was last found unreachable.
    localRepository->SetDisabled(true);
    topPanel->LayoutRightButtons();
}

void vnLoadFigureFromDBDialog::ShowSelectAndKeep(int show)
{
    // Only the value 1 shows the button; any other number hides it.
    bottomPanel->selectAndKeepButton->Show(show == 1);
}

wxBitmap vnLoadFigureFromDBDialog::LoadResourceBitmap(wxFileSystem& fileSystem, const wxString& name)
{
    const vnAppServices* app = vnAppServices::Get();
    // Without application services the pictures are looked for in "res/" beside the executable.
    const wxString path = app ? app->GetResourcePath(name) : GetExecutableFolder() + "res/" + name;
    // OpenFile passes ownership of the file to the caller, so each return has to free it.
    std::unique_ptr<wxFSFile> file(fileSystem.OpenFile(path, wxFS_READ));
    if (!file || !file->GetStream())
        return wxNullBitmap;
    wxImage image;
    {
        // Silences wxWidgets' log messages while decoding, so a broken picture ends as an empty
        // bitmap without a message box.
        wxLogNull quiet;
        if (!image.LoadFile(*file->GetStream(), wxBITMAP_TYPE_PNG, 0) || !image.IsOk())
            return wxNullBitmap;
    }
    return wxBitmap(image);
}

const wxBitmap& vnLoadFigureFromDBDialog::Picture(const wxString& name)
{
    // Gives an empty bitmap for an unknown name, and likewise for a known one whose file did not
    // load.
    const auto found = Pictures().find(name);
    return found == Pictures().end() ? wxNullBitmap : found->second;
}

// ---- Selection ----

bool vnLoadFigureFromDBDialog::SelectPanel(RepositoryObjectDisplayPanel* panel)
{
    // A null panel, or the one already selected, falls through to the clearing below, so selecting
    // a tile twice deselects it.
    if (panel != nullptr && panel != selectedPanel) {
        // Refresh only requests a repaint. The old tile is painted later, when selectedPanel no
        // longer points to it.
        if (selectedPanel != nullptr)
            selectedPanel->Refresh();
        if (vnRepositoryFigure* figure = panel->GetFigure()) {
            selectedFigure = figure;
            selectedCategory = nullptr;
        } else if (vnRepositoryCategory* category = panel->GetCategory()) {
            selectedCategory = category;
            selectedFigure = nullptr;
        }
        selectedPanel = panel;
        panel->Refresh();
        return true;
    }
    if (selectedPanel != nullptr)
        selectedPanel->Refresh();
    selectedPanel = nullptr;
    selectedFigure = nullptr;
    selectedCategory = nullptr;
    return true;
}

// ---- Layout pass ----

void vnLoadFigureFromDBDialog::OnSize(wxSizeEvent&)
{
    // Dragging the border sends many size events; the flag folds them into one layout at the next
    // idle moment.
    needsLayout = true;
}

void vnLoadFigureFromDBDialog::OnIdle(wxIdleEvent& event)
{
    if (needsLayout) {
        Freeze();
        LayoutAll();
        Thaw();
        // Cleared after the layout, so a size event raised while it runs does not request another.
        needsLayout = false;
    }
    SetCursor(wxNullCursor);
    // Idle means that the waiting events have been handled; only now does OnSearch accept a search
    // again.
    busy = false;
    event.Skip();
}

void vnLoadFigureFromDBDialog::LayoutAll()
{
    topPanel->Layout();
    bottomPanel->Layout();
    mainPanel->LayoutPanels();
}

void vnLoadFigureFromDBDialog::OnMouseWheel(wxMouseEvent& event)
{
    int x = 0;
    int y = 0;
    mainPanel->GetViewStart(&x, &y);
    const int target = TileLayout::WheelScrollTarget(event.GetWheelRotation(), event.GetWheelDelta(), y,
                                                     mainPanel->GetVirtualSize().y, mainPanel->GetSize().y);
    // The -1 leaves the horizontal position as it is.
    mainPanel->Scroll(-1, target);
}

// ---- Commands ----

void vnLoadFigureFromDBDialog::OnCommand(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kBackId:
        GoBack();
        break;
    case kHomeId:
        GoHome();
        break;
    case kSelectId:
        // A category that is currently cut is not opened by Select. At most one of
        // selectedCategory and selectedFigure is set, so the order of the branches decides nothing
        // between them.
        if (selectedCategory != nullptr &&
            (cutPanel == nullptr || cutPanel->GetCategory() != selectedCategory)) {
            const Location picked(selectedCategory->id, selectedCategory->remoteId);
            // With pickMode 1 a category is itself an answer: its location goes to the end of the
            // history and the dialog ends with wxID_OK.
            if (pickMode == 1) {
                history.push_back(picked);
                EndModalWith(wxID_OK);
            }
            OpenCategory(picked.first, picked.second);
        } else if (selectedFigure != nullptr) {
            OpenFigure(selectedFigure->id, selectedFigure->remoteId);
        } else if (CurrentPageIsDetail()) {
            // With nothing selected, Select means the figure shown on the detail page. A pickMode
            // other than 0 only ends the dialog with wxID_OK; otherwise the figure is imported.
            if (pickMode != 0)
                EndModalWith(wxID_OK);
            else
                ImportCurrentFigure();
        }
        break;
    case kAddCategoryId:
    case kDeleteId:
    case kCutId:
    case kPasteId:
    case kRenameId:
        OnEditCommand(event.GetId());
        break;
    case kReconnectId: {
        bool reachable = false;
        {
            // The inner block ends the busy cursor before a message can appear.
            wxBusyCursor wait;
            reachable = remoteRepository->TestConnection();
        }
        serviceReachable = reachable;
        if (reachable) {
            // Hidden before the layout, so that the right-hand buttons are placed without it.
            topPanel->reconnectButton->Hide();
            topPanel->LayoutRightButtons();
            // A detail page stays as it is; other pages are loaded again now that the service
            // answers.
            if (!CurrentPageIsDetail())
                ReloadCurrentPage();
        } else if (!remoteRepository->cancelled) {
            vnPrompts::Get().Message(_("Attempt to connect to remote figure gallery failed"), ProductName(),
                                     wxOK | wxCENTRE, this);
        }
        break;
    }
    default:
        break;
    }
}

void vnLoadFigureFromDBDialog::OnSearch(wxCommandEvent&)
{
    if (busy)
        return;
    // An empty field starts no search but still replaces the remembered term.
    lastSearchTerm = topPanel->searchText->GetValue();
    if (!lastSearchTerm.empty())
        RunSearch(lastSearchTerm);
}

void vnLoadFigureFromDBDialog::ShowServiceUnavailable()
{
    vnPrompts::Get().Message(
        _("Either the Skerry is unavailable at this time or your computer is not connected "
          "to the internet.  Until this is fixed you will not be able to use the Skerry."),
        ProductName(), wxOK | wxCENTRE, this);
}

void vnLoadFigureFromDBDialog::EndModalWith(int id)
{
    // EndModal is valid only while ShowModal is running; the id given here is what ShowModal
    // returns to Run.
    if (IsModal()) {
        EndModal(id);
    } else {
        // Driven without its modal loop (tests): the same answer, kept.
        SetReturnCode(id);
        Hide();
    }
}
