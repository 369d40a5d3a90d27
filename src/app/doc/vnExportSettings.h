#pragma once
// The export settings a document keeps for its applet and HTML page exports:
// which variables become inputs and which results outputs, under which
// captions, with which title and into which file. Plain values: the document
// owns one record of each kind, the exporters work on copies.

#include <map>
#include <set>
#include <string>

#include <wx/filename.h>
#include <wx/string.h>

#include "expr/numbers/SCReal.h"

class vnExportSettings
{
public:
    // One chosen input or output.
    struct Entry
    {
        std::wstring name;  // the variable's or result's plain name, the key
        std::wstring label; // the caption the export shows
        int kind = 0;       // inputs: 1 slider, 2 text field; outputs ignore it
        bool chosen = true; // only chosen entries are exported
    };
    using EntryMap = std::map<std::wstring, Entry>;

    virtual ~vnExportSettings() = default;

    // Enter the entry under its name, replacing one of that name.
    virtual void SetOutput(const Entry& entry) { m_outputs[entry.name] = entry; }
    virtual void SetInput(const Entry& entry) { m_inputs[entry.name] = entry; }
    virtual void Clear();

    const EntryMap& GetOutputs() const { return m_outputs; }
    const EntryMap& GetInputs() const { return m_inputs; }
    const wxString& GetTitle() const { return m_title; }
    void SetTitle(const wxString& title) { m_title = title; }

    // The output file. One read from a document file is only a suggestion:
    // the exporter shows it and writes there only after the user confirms.
    wxFileName GetFile() const { return m_file; }
    bool IsFileSuggested() const { return m_fileSuggested; }
    void SetFile(const wxFileName& file, bool suggested = false);
    // Takes a path read from a document as a suggestion; a path that is not
    // absolute, or has ".." parts, is dropped (the file becomes empty).
    void SuggestFile(const wxString& path);

private:
    EntryMap m_outputs;
    EntryMap m_inputs;
    wxString m_title;
    wxFileName m_file;
    bool m_fileSuggested = false;
};

class vnAppletSettings : public vnExportSettings
{
public:
    void Clear() override;

    // Whether the text can name the applet: a Java identifier that is no
    // keyword, literal or restricted type name. The name becomes the class
    // and the file name (name + ".java"), so nothing else may pass.
    static bool IsValidAppletName(const std::wstring& name);

    // The part of the drawing the applet shows, model coordinates.
    double regionX = 0;
    double regionY = 0;
    double regionWidth = 0;
    double regionHeight = 0;
    // The view's zoom for one model unit when the export ran.
    SCReal scale{0};
};

class vnHtmlSettings : public vnExportSettings
{
public:
    // Every default output form on, texts empty.
    vnHtmlSettings();

    // "Derive", "Maple", "MathML", "Mathematica", "Maxima", "Mupad",
    // "TI-Nspire", "text".
    static std::set<std::wstring> GetDefaultOutputForms();

    const std::map<std::wstring, bool>& GetOutputForms() const { return m_forms; }
    void SetOutputForm(const std::wstring& form, bool shown) { m_forms[form] = shown; }
    wxString GetPageTitle() const { return m_pageTitle; }
    void SetPageTitle(const wxString& text) { m_pageTitle = text; }
    wxString GetHeaderText() const { return m_header; }
    void SetHeaderText(const wxString& text) { m_header = text; }
    wxString GetFooterText() const { return m_footer; }
    void SetFooterText(const wxString& text) { m_footer = text; }

private:
    std::map<std::wstring, bool> m_forms;
    wxString m_pageTitle;
    wxString m_header;
    wxString m_footer;
};
