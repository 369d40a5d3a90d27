#pragma once
// Files that a hard stop in the middle of a save leaves behind. A figure or
// workbook is written to a temporary file beside its target and renamed over
// it when complete; the toolkit names that file after the target without its
// extension plus six letters or digits ("saved.cvn" is written as
// "savedK3xZq1"). When the program is stopped before the rename, that file
// stays. Each save removes such leftovers from the folder it writes into.
//
// A file counts as a leftover only when all of these hold, so that nothing
// of the user's is taken for one:
// - its name is a stem and exactly six ASCII letters or digits, where the
//   stem is the target's name without extension or the name of a figure or
//   workbook in the folder (stem.cvn, stem.cvnw or stem.xml is there);
// - it is a regular file (not a link) owned by the user running the program;
// - it is empty or begins as the program's files do (a zlib stream, a zip
//   archive, UTF-16 text with its byte-order mark);
// - no process of the user has it open (a save in progress in this or
//   another instance holds it open until its rename); where the open files
//   of processes cannot be listed, it must be an hour old instead.

#include <wx/string.h>

class vnSaveLeftovers
{
public:
    // Removes the leftovers beside target (a file about to be written);
    // answers how many were removed. Errors are passed over: the save goes
    // on either way.
    static unsigned RemoveBeside(const wxString& target);
};
