#pragma once
// The temporary files that saves write through, and what a hard stop in the
// middle of a save leaves of them. A figure or workbook is written to a
// temporary file beside its target and renamed over it when complete; when
// the program is stopped before the rename, that file stays. The temporary
// file carries a name no person would choose and that the clean-up knows
// exactly: hidden, the target's name (cut short when long), then a fixed
// mark and six letters or digits:
//     "saved.cvn" is written through ".saved.cvn.corvane-save-K3xZq1"
// It is never longer than a file name may be, so any name that can be saved
// can be written this way.
//
// Opening or saving a file removes the leftovers of that file, and only
// those it can prove are leftovers: files whose name is exactly the
// temporary name of that file (the same carried name, the mark, six letters
// or digits), regular files (not links) owned by the user running the
// program, older than any save takes (vnSaveLock::kLongestSave), that no
// process of the user holds open, and only while no live writer holds the
// file's save lock (a save in progress holds it from before it creates its
// temporary file until after its rename, also on another computer sharing
// the folder). Leftovers of other files, and every other file, are never
// touched.

#include <string>

#include <wx/string.h>

class vnSaveLock;

class vnSaveLeftovers
{
public:
    // The mark between the carried name and the six unique characters.
    static const char* const kMark;

    // The template of the temporary file for target, its last six
    // characters "XXXXXX" to be replaced by unique ones (mkstemp).
    static wxString TemporaryTemplateFor(const wxString& target);
    // Whether a file name (without folder) has the shape of a temporary
    // file of a save.
    static bool IsTemporaryName(const wxString& name);
    // The hidden file beside target that carries its name (cut short on a
    // whole character when long) and then suffix, never longer than a file
    // name may be: "saved.cvn" with ".x" gives ".saved.cvn.x".
    static std::string HiddenPathBeside(const wxString& target, const std::string& suffix);

    // Removes the leftovers of target (a file opened or about to be
    // written) when no live writer holds its save lock; answers how many
    // were removed. Errors are passed over: the open or save goes on either
    // way.
    static unsigned RemoveBeside(const wxString& target);
    // The same while the caller holds the save lock of target.
    static unsigned RemoveBeside(const wxString& target, const vnSaveLock& held);
};
