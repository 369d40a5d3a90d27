#pragma once
// The modal dialogs that choose what an export takes: which variables become
// inputs of an applet (a slider or a text field each), which results become
// outputs, under which captions, and the export's own options (output folder
// and applet name, or the page's file, title, texts and output forms). Each
// edits, on one property grid, the settings record the export command copied
// from the document; the choices reach the record only after OK.
//
// Row names: an input row is "in_" + the variable's name and an output row
// "out_" + the result's name, so that a variable and a result of the same
// name keep rows of their own; their children are addressed as
// "row.Show in Export", "row.Label" and "row.UI Type".

#include <wx/filename.h>
#include <wx/propgrid/props.h>
#include <wx/string.h>

#include "wxext/wxDialogEx.h"

class vnDoc;
class vnDrawView;
class vnExportSettings;
class vnHtmlSettings;
class wxPropertyGrid;

// A folder row whose button opens the folder chooser of the prompts.
class vnDirectoryProperty : public wxDirProperty
{
public:
    vnDirectoryProperty(const wxString& label, const wxString& name, const wxString& value)
        : wxDirProperty(label, name, value)
    {
    }
    // Asks for a folder, starting in the row's; true with the value set
    // when one was chosen.
    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;
};

class vnExportDialog : public wxDialogEx
{
public:
    ~vnExportDialog() override;

    virtual wxString GetDialogTitle() const = 0;
    // The prefix of the dialog's configuration entry: prefix + ".OutputDir".
    virtual wxString GetConfigName() const = 0;

    // Fills the grid, runs the dialog through the prompts and, on OK, stores
    // the rows into the settings and remembers the output folder.
    int ShowModal() override;
    // Writes the input (when asked) and output rows into the settings, whose
    // maps are emptied first; a listed row that is missing from the grid is
    // stored unchosen with an empty label.
    void StoreChoices(bool includeInputs);

    wxPropertyGrid* GetGrid() const { return m_grid; }
    vnExportSettings* GetSettings() const { return m_settings; }

    // Property labels, translated once.
    static const wxString& ShowLabel();
    static const wxString& LabelLabel();
    static const wxString& TypeLabel();
    static const wxString& SliderLabel();
    static const wxString& TextBoxLabel();
    static const wxString& OutputDirectoryLabel();
    static wxString InputRowName(const wxString& variable) { return "in_" + variable; }
    static wxString OutputRowName(const wxString& result) { return "out_" + result; }

protected:
    vnExportDialog(wxWindow* parent, vnDrawView* view, vnExportSettings* settings, const wxString& title);

    virtual void AddInputs();
    virtual void AddInputRow(const wxString& name);
    virtual void AddOutputs();
    virtual void AddOutputRow(const wxString& caption, const wxString& key);
    virtual void AddSettings() {}
    virtual void LoadOutputDirectory();
    virtual void SaveOutputDirectory();
    // The person's own folder for this export: the one used last when it
    // still exists, else the documents folder, else home.
    wxString GetPersonalOutputDirectory() const;
    // The folder an output directory row names: an empty text is the
    // person's own folder and a relative one lies within it, never in the
    // working folder.
    wxString ResolveOutputDirectory(const wxString& text) const;

    // The pages in the dialog's order, and whether OK stores the inputs.
    virtual void AddPages() = 0;
    virtual bool StoresInputs() const { return true; }

    // The property's text; empty when there is no such row.
    wxString GetRowText(const wxString& name) const;
    // Shows the export error and answers false.
    bool RefuseWith(const wxString& message) const;
    // Asks before the file at the path is replaced; true when it may be.
    bool MayOverwrite(const wxString& path, const wxString& shownName) const;
    // The document's name without its extension.
    wxString DocumentTitle() const;

    wxPropertyGrid* m_grid = nullptr;
    vnDoc* m_doc = nullptr;
    vnDrawView* m_view = nullptr;
    vnExportSettings* m_settings = nullptr;

private:
    bool m_running = false;
};

class vnJavaAppletGeneratorDialog : public vnExportDialog
{
public:
    vnJavaAppletGeneratorDialog(wxWindow* parent, vnDrawView* view, vnExportSettings* settings);

    wxString GetDialogTitle() const override { return Title(); }
    wxString GetConfigName() const override { return "JavaDialog"; }
    // A name, a folder, and no unwanted overwrite; then the name and folder
    // go into the settings.
    bool Validate() override;

    wxString GetAppletName() const;
    wxString GetOutputDirectory() const;
    // The folder joined with the applet name + ".java".
    wxString GetAppletPath() const;

    static wxString Title();

protected:
    void AddSettings() override;
    void AddPages() override;
};

class vnMathematicaAppletGeneratorDialog : public vnExportDialog
{
public:
    vnMathematicaAppletGeneratorDialog(wxWindow* parent, vnDrawView* view, vnExportSettings* settings);

    wxString GetDialogTitle() const override { return Title(); }
    wxString GetConfigName() const override { return "MathematicaDialog"; }

    static wxString Title();

protected:
    void AddPages() override;
};

class vnHtmlExportDialog : public vnExportDialog
{
public:
    vnHtmlExportDialog(wxWindow* parent, vnDrawView* view, vnExportSettings* settings);

    wxString GetDialogTitle() const override { return Title(); }
    wxString GetConfigName() const override { return "HtmlDialog"; }
    // A file name, a folder, a title and no unwanted overwrite; then the
    // page options go into the settings.
    bool Validate() override;

    // "File Name" as a file name: "html" added when it has a name and no
    // extension; the name and extension only.
    wxString GetPageFileName() const;
    wxString GetPageTitle() const;
    wxString GetHeaderText() const;
    wxString GetFooterText() const;
    wxString GetOutputDirectory() const;
    wxString GetPagePath() const;
    wxFileName GetPageFile() const;

    static wxString Title();
    // The check box label of an output form.
    static wxString FormLabel(const wxString& form);

protected:
    void AddSettings() override;
    virtual void AddOutputForms();
    void AddPages() override;
    bool StoresInputs() const override { return false; }

private:
    vnHtmlSettings* HtmlSettings() const;
};
