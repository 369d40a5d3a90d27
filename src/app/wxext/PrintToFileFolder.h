#pragma once
// The file the toolkit's print dialog proposes for printing to a file. The
// GTK dialog falls back to the working folder when the print settings name
// none; the program names the folder and the file itself.

#include <wx/string.h>

class wxPrintData;

// Proposes the file `baseName` (without extension; "output" when empty) in
// the absolute `folder` for printing to a file, with the extension of the
// output format the settings hold (PDF unless another was chosen). A folder
// that is empty or relative changes nothing.
void SetPrintToFileFolder(wxPrintData& data, const wxString& folder, const wxString& baseName);
// The file a print to file wrote, from the print settings; empty when the
// settings name none.
wxString GetPrintToFilePath(wxPrintData& data);
