#pragma once
// The application object. For now it carries what resource locations need:
// whether resources come from the archive "res.zip" or the folder "res".

#include <wx/app.h>
#include <wx/string.h>

class vnApp : public wxApp
{
public:
    vnApp();

    // Installs the algebra's cancel hook for background evaluation.
    bool OnInit() override;
    // Removes the cancel hook, last.
    int OnExit() override;

    // <executable folder>res.zip#zip:<name> while the archive is used,
    // <executable folder>res/<name> otherwise.
    wxString GetResourcePath(const wxString& name) const;

    bool UsesResourceArchive() const { return m_useResourceArchive; }
    void SetUseResourceArchive(bool use) { m_useResourceArchive = use; }

private:
    bool m_useResourceArchive = true;
};

// The folder of the running executable with "/" at the end, asked of the
// system once and cached; empty while the current directory is used, so that
// every resource path becomes relative to it.
wxString GetExecutableFolder();
bool UsesCurrentDirectory();
void SetUseCurrentDirectory(bool use);
