#pragma once
// What a bitmap export needs before the region is marked: the output file
// (its extension gives the image type), chosen first in a save-file chooser,
// and the resolution in dots per inch, edited in a small dialog. The type and
// the resolution are remembered under "/ImageExport".

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/string.h>

class wxComboBox;
class wxStaticText;

class vnImageExportDialog : public wxDialog
{
public:
    enum { kTypeCount = 5 };
    static constexpr long kMaxResolution = 10000;

    explicit vnImageExportDialog(wxWindow* parent);

    // The file chooser, then the dialog; true when the export is to go ahead.
    bool Run();
    // The full output path.
    wxString GetFileName() const;
    // The resolution box as a decimal integer; 72 when it is none.
    int GetResolution() const;
    int GetImageType() const { return m_type; }

    wxString GetResolutionText() const;
    // The extension of an image type; empty for an unknown index.
    static wxString GetTypeExtension(int type);
    // The type whose extension this is, ignoring case; -1 for none.
    static int FindTypeOfExtension(const wxString& extension);
    // The path with its extension replaced by the current type's.
    wxString WithTypeExtension(const wxString& path) const;
    // Checks the resolution (1..10000) and the path, telling the user what
    // is wrong; on success the path takes the type's extension.
    bool Validate() override;

    // Loads the layout and the stored settings; false when the layout or a
    // control is missing.
    bool Create();
    // The save-file chooser until an image file is chosen or it is cancelled.
    void ChooseFile();
    // Shows the path, shortened in the middle to fit the label.
    void UpdateFileNameLabel();
    void SaveSettings();
    wxStaticText* GetFileNameLabel() const { return m_fileName; }
    wxComboBox* GetResolutionBox() const { return m_resolution; }

private:
    wxWindow* m_parentWindow;
    wxStaticText* m_typeLabel = nullptr;
    wxComboBox* m_resolution = nullptr;
    wxStaticText* m_path = nullptr;
    wxStaticText* m_fileName = nullptr;
    wxArrayString m_typeNames;
    int m_type = 0;
};
