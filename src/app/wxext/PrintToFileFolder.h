#pragma once
// The folder the toolkit's print dialog proposes for printing to a file. The
// GTK dialog falls back to the working folder when the print settings name
// none; the program names the folder itself.

#include <wx/string.h>

class wxPrintData;

// Proposes `folder` for printing to a file: the output folder of the print
// settings, with any earlier output file forgotten.
void SetPrintToFileFolder(wxPrintData& data, const wxString& folder);
// The file a print to file wrote, from the print settings; empty when the
// settings name none.
wxString GetPrintToFilePath(wxPrintData& data);
