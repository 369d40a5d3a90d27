// The gallery editing commands of the import dialog's top bar: Add Category,
// Delete, Cut, Paste and Rename. Only the user's own entries of the local
// gallery change; each command ends by building the current page again.
// Operations over many rows show their progress after half a second.

#include "repository/dialogs/vnLoadFigureFromDBDialog.h"

#include <chrono>
#include <memory>

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

#include "wxext/vnPrompts.h"

namespace {

wxString ProductName()
{
    // The name serves as a message caption, so a fixed one stands in when there is no application
    // object or its display name is empty.
    return wxTheApp != nullptr && !wxTheApp->GetAppDisplayName().empty() ? wxTheApp->GetAppDisplayName()
                                                                         : wxString("Corvane");
}

void Tell(const wxString& text, const wxString& caption)
{
    vnPrompts::Get().Message(text, caption, wxOK | wxCENTRE, nullptr);
}

// Entries the user may change: the local gallery's, not the online
// service's, and of figures only those the user made.
bool IsOwn(const vnRepositoryObject& entry)
{
    // The cast gives null for a category, so `userCreated` is asked of figures only. A gallery
    // category that `OpenCategory` has joined with one of the service carries a service id and
    // therefore does not count as the user's own.
    const auto* figure = dynamic_cast<const vnRepositoryFigure*>(&entry);
    return entry.remoteId == -1 && entry.id != -1 && (figure == nullptr || figure->userCreated);
}

// Progress of a long gallery operation, shown once it has taken half a second.
class GalleryProgress
{
public:
    explicit GalleryProgress(const wxString& title) : m_title(title) {}

    // The callback holds a pointer to this object, so it must not be used after the object is
    // gone. It always returns true, and the dialog is made without a cancel button.
    vnRepositoryProgress Callback()
    {
        return [this](long total, long done) {
            Report(total, done);
            return true;
        };
    }

private:
    static constexpr std::chrono::milliseconds kDelay{500};
    // Operations of up to this many rows show no dialog, however long they take.
    static constexpr long kLeastRows = 200;

    void Report(long total, long done)
    {
        // Also keeps the division below from meeting a total of zero.
        if (total <= kLeastRows)
            return;
        if (!m_dialog) {
            // The delay is tested only when the operation reports, so the dialog appears with the
            // first report after it has passed.
            if (std::chrono::steady_clock::now() - m_start < kDelay)
                return;
            m_dialog = std::make_unique<wxProgressDialog>(m_title, _("Please wait..."), 100, nullptr,
                                                          wxPD_APP_MODAL | wxPD_AUTO_HIDE);
        }
        // In percent of the dialog's range of 100: 125 of 500 rows give 25.
        m_dialog->Update(static_cast<int>(done * 100 / total));
    }

    wxString m_title;
    // The clock starts when the object is made, so make it right before the operation it measures.
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    // Closes with the object, at the end of the block that runs the operation.
    std::unique_ptr<wxProgressDialog> m_dialog;
};

} // namespace

void vnLoadFigureFromDBDialog::ShowNotOwner(bool figure)
{
    Tell(figure ? _("Sorry, you cannot modify figures that you have not created")
                : _("Sorry, you cannot modify categories that you have not created"),
         ProductName());
}

void vnLoadFigureFromDBDialog::OnEditCommand(int id)
{
    // One command is one action: a gallery held by another program is
    // reported once.
    const vnLocalFigureRepository::Action action(*localRepository);
    // The category that commands act in. On a detail page it is that of the page beneath, because
    // `OpenFigure` repeats its pair; with no history it is 0, the home page.
    const int location = history.empty() ? 0 : history.back().first;
    switch (id) {
    case kAddCategoryId: {
        mainPanel->Freeze();
        wxString name;
        // Asks again after a refused name, and ends when a name is accepted or the prompt is
        // cancelled.
        while (vnPrompts::Get().TextEntry(_("Enter Name for New Category"), _("Create Category"), &name,
                                          nullptr)) {
            if (name.Contains("%")) {
                Tell(_("Please don't use percent signs in your category names"), ProductName());
            } else if (localRepository->CategoryNameExists(name, location)) {
                Tell(_("Sorry, a category of that name already exists"), ProductName());
            } else {
                localRepository->AddCategory(name, location);
                ReloadCurrentPage();
                // Leaves the loop, not the switch, so the `Thaw` below still runs.
                break;
            }
            // The next prompt starts empty instead of with the refused name.
            name.clear();
        }
        mainPanel->Thaw();
        break;
    }
    case kDeleteId:
        if (selectedFigure != nullptr) {
            if (!IsOwn(*selectedFigure)) {
                ShowNotOwner(true);
                return;
            }
            localRepository->DeleteFigure(selectedFigure->id);
        } else if (selectedCategory != nullptr) {
            if (!IsOwn(*selectedCategory)) {
                ShowNotOwner(false);
                return;
            }
            GalleryProgress progress(_("Deleting"));
            localRepository->DeleteCategory(selectedCategory->id, progress.Callback());
        }
        // An entry deleted from a search page may also stand on a page beneath. Marking comes
        // before the reload, which pushes a fresh, valid page on top while those below keep their
        // marks.
        if (!history.empty() && IsSearchLocation(history.back()))
            MarkAllPagesStale();
        ReloadCurrentPage();
        break;
    case kCutId: {
        // Kept so that the tile cut earlier can be repainted once `cutPanel` no longer points to
        // it.
        RepositoryObjectDisplayPanel* previous = cutPanel;
        vnRepositoryObject* entry =
            selectedFigure != nullptr ? static_cast<vnRepositoryObject*>(selectedFigure) : selectedCategory;
        if (entry == nullptr) {
            // Cut with nothing selected cancels a pending cut.
            cutPanel = nullptr;
            if (previous != nullptr)
                previous->Refresh();
            localRepository->ClearCut();
            return;
        }
        if (entry->remoteId != -1) {
            ShowNotOwner(selectedFigure != nullptr);
            return;
        }
        if (entry->id == -1)
            return;
        // Only one cut is pending at a time, so the earlier one is dropped before the new one is
        // recorded. The gallery's contents change only on Paste, and the page is not rebuilt here.
        localRepository->ClearCut();
        cutPanel = selectedPanel;
        if (previous != nullptr)
            previous->Refresh();
        if (cutPanel != nullptr)
            cutPanel->Refresh();
        if (selectedFigure != nullptr)
            localRepository->CutFigure(entry->id);
        else
            localRepository->CutCategory(entry->id);
        break;
    }
    case kPasteId: {
        const int cutCategory = localRepository->GetCutCategory();
        // 0 from both means that nothing has been cut.
        if (cutCategory == 0 && localRepository->GetCutFigure() == 0)
            return;
        mainPanel->Freeze();
        RepositoryObjectDisplayPanel* cut = cutPanel;
        // A selected category takes the entry, otherwise the category on show does: on the page of
        // category 7 with 9 selected the target is 9, with nothing selected it is 7.
        const int target = selectedCategory != nullptr ? selectedCategory->id : location;
        // The category tree stays free of cycles: a category never goes into
        // itself or anywhere below it.
        if (cutCategory != 0 && localRepository->IsCategoryWithin(target, cutCategory)) {
            Tell(_("You cannot paste a category inside of itself"), _("Message"));
        } else {
            GalleryProgress progress(_("Moving"));
            localRepository->Paste(target, progress.Callback());
            cutPanel = nullptr;
            // Repainted before the reload, which may destroy this tile.
            if (cut != nullptr)
                cut->Refresh();
            // The move can change the page the entry left as well as the one it went to, and
            // either may lie in the stack. The reload then makes the top page valid again.
            MarkAllPagesStale();
            ReloadCurrentPage();
        }
        mainPanel->Thaw();
        break;
    }
    case kRenameId: {
        vnRepositoryObject* entry =
            selectedFigure != nullptr ? static_cast<vnRepositoryObject*>(selectedFigure) : selectedCategory;
        if (entry == nullptr)
            return;
        const bool isFigure = selectedFigure != nullptr;
        if (!IsOwn(*entry)) {
            ShowNotOwner(isFigure);
            return;
        }
        // Copies: the page is built again below and the entry goes with it.
        const int entryId = entry->id;
        // On a search page `location` is a search number, not a category, so a figure's name is
        // checked in the figure's own category. `location` is used only when that is negative.
        const int categoryId = isFigure && entry->categoryId >= 0 ? entry->categoryId : location;
        wxString name;
        if (vnPrompts::Get().TextEntryWithValue(_("Enter New Name"), _("Rename"), entry->name, &name,
                                                nullptr)) {
            // Any result but 0 means the name is taken. Unlike Add Category this does not ask
            // again: the refusal is shown, and the page is built again either way.
            if (isFigure && localRepository->FindFigureId(name, categoryId, true) != 0) {
                Tell(_("Sorry, a figure of that name already exists"), ProductName());
            } else if (!isFigure && localRepository->CategoryNameExists(name, location)) {
                Tell(_("Sorry, a category of that name already exists"), ProductName());
            } else if (isFigure) {
                localRepository->RenameFigure(entryId, name);
            } else {
                GalleryProgress progress(_("Renaming"));
                localRepository->RenameCategory(entryId, name, progress.Callback());
            }
            ReloadCurrentPage();
        }
        if (!history.empty() && IsSearchLocation(history.back()))
            MarkAllPagesStale();
        break;
    }
    default:
        break;
    }
}
