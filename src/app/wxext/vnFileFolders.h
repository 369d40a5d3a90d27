#pragma once
// The folder a file chooser opens in: the folder last used for that kind of
// file (remembered in the configuration under /Folders), else the user's
// documents folder, else the home folder. The program's own folder, which is
// its working folder, is never proposed unless the user chose it.

#include <wx/string.h>

class vnFileFolders
{
public:
    // Kinds of file with a folder of their own.
    static constexpr const char* kFigure = "Figure";
    static constexpr const char* kWorkbook = "Workbook";
    static constexpr const char* kImage = "Image";
    static constexpr const char* kEps = "EPS";
    static constexpr const char* kSvg = "SVG";
    static constexpr const char* kPrint = "Print";
    static constexpr const char* kExport = "Export";
    static constexpr const char* kCode = "Code";

    // The remembered folder of the kind when it still exists, else
    // DefaultFolder().
    static wxString Get(const wxString& kind);
    // Remembers the folder of a chosen file (a path ending in a separator is
    // taken as a folder); an empty path changes nothing.
    static void Remember(const wxString& kind, const wxString& chosenPath);
    // The user's documents folder when it exists, else the home folder.
    static wxString DefaultFolder();
};
