#pragma once
// The dialog that stores the figure of a drawing view in the local figure
// gallery as the user's own figure: a name, a header and a footer, the
// category picked from the gallery's tree, and optionally a submission of the
// same figure to the online figure gallery. The view's command constructs it,
// calls Run and destroys it; everything runs on the GUI thread.
//
// A save stores the full picture (the view's visible part as PNG, at most
// 688 x 585 pixels), the figure's clipboard form (the "XML" bytes that an
// import pastes back, written for all items without touching the system
// clipboard or the selection) and the MD5 of that form's Base64 text. A
// figure of the same name in the same category is replaced only when the user
// agrees, and then in the same transaction as the insert.

#include <memory>
#include <vector>

#include <wx/dialog.h>
#include <wx/string.h>

class vnDrawView;
class vnLocalFigureRepository;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxTextCtrl;

class vnSaveFigureToDBDialog : public wxDialog
{
public:
    // The gallery is the configured one unless a path is given.
    explicit vnSaveFigureToDBDialog(vnDrawView* view, const wxString& galleryPath = wxString());
    ~vnSaveFigureToDBDialog() override;

    // Builds the dialog and shows it until a save ran or the user cancelled;
    // true when a save ran to its end.
    bool Run();
    // Builds the window from the resource "TEST_FIGURE_EXPORT"; false when
    // the resource or one of its fields is missing.
    bool Create();
    // Saves the figure; false when the dialog must be shown again with what
    // was typed (an empty name, the user declined to replace a figure of
    // that name, another program held the gallery, or the category list
    // could be read only now).
    bool Save();
    // Fills the category list from the gallery's tree, each level indented
    // by three blanks, and selects the document's category (else the first).
    void FillCategories();
    // Selects the entry of that category; the first entry when none is.
    void SelectCategoryId(int id);

    wxString GetFigureName() const;
    wxString GetHeader() const;
    wxString GetFooter() const;
    // The category ids parallel to the entries of the list.
    const std::vector<int>& GetCategoryIds() const { return m_categoryIds; }

    // The texts as the figure-gallery service takes them: characters U+0100
    // to U+0FFF written as "&#x" + lower-case hexadecimal + ";", everything
    // else unchanged (the form encoding sends it as UTF-8).
    static wxString EncodeHexEntities(const wxString& text);

    // The request path of a submission into that category.
    static wxString SubmissionPath(int categoryId);

private:
    // The pieces of a saved figure, in Base64 where the service takes text.
    struct Pieces;
    bool MakePieces(Pieces& pieces);
    bool Submit(const Pieces& pieces, int categoryId);
    void OpenCategoryExplorer();

    void OnCommand(wxCommandEvent& event);
    void OnTitleEnter(wxCommandEvent& event);

    vnDrawView* m_view;
    wxTextCtrl* m_nameText = nullptr;
    // Where a symbol button writes: the text field focused last.
    wxTextCtrl* m_symbolTarget = nullptr;
    wxTextCtrl* m_headerText = nullptr;
    wxTextCtrl* m_footerText = nullptr;
    wxChoice* m_categoryChoice = nullptr;
    std::vector<int> m_categoryIds;
    wxButton* m_explorerButton = nullptr;
    wxCheckBox* m_submitCheckBox = nullptr;
    wxNotebook* m_symbolNotebook = nullptr;
    wxButton* m_saveButton = nullptr;
    wxButton* m_cancelButton = nullptr;
    std::unique_ptr<vnLocalFigureRepository> m_localRepository;

    wxDECLARE_EVENT_TABLE();
};
