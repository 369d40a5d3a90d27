#pragma once
// A private folder (mode 0700, made with mkdtemp in the system's temporary
// directory) for the files that an import or a save of the figure gallery
// writes in passing. Files in it have fixed names chosen by the program and
// are created exclusively; the folder and everything in it go when the object
// goes, on every path.

#include <string>

#include <wx/string.h>

class RepositoryTempFolder
{
public:
    RepositoryTempFolder();
    ~RepositoryTempFolder();
    RepositoryTempFolder(const RepositoryTempFolder&) = delete;
    RepositoryTempFolder& operator=(const RepositoryTempFolder&) = delete;

    // Whether the folder was made.
    bool IsOk() const { return !m_path.empty(); }
    const wxString& GetPath() const { return m_path; }
    // The path of a file of that fixed name in the folder; empty without a folder.
    wxString PathOf(const char* name) const;
    // Creates the file exclusively and writes the bytes; false when it could
    // not be created or written whole.
    bool WriteFile(const char* name, const std::string& bytes) const;
    // The file's bytes; false when it cannot be read.
    static bool ReadFile(const wxString& path, std::string& bytes);

private:
    wxString m_path;
};
