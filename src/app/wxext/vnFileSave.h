#pragma once
// The one way the program writes a figure or workbook file, whatever the
// command (Save, Save As, Save Workbook, Save Workbook As, the save at quit,
// the algebra link's Save File As). Before anything is written it looks
// whether the file changed on disk since this window read or last wrote it
// (the caller's stamp) and, when it did, asks what to do; the person's
// choice is never taken by Enter alone. Then the file is written to a
// temporary file beside it (vnSaveLeftovers names it) and renamed over the
// target only when complete, and the stamp is taken anew.
//
// The look at the disk, the writing (a workbook's merge reads the file
// there) and the rename are one step against every other writer: they run
// while the save holds the file's save lock (vnSaveLock), and the file's
// identity is compared once more just before the rename; when a writer
// that takes no lock came between, the save looks again (and merges again,
// or asks). The question itself is asked without the lock held.
//
// A file the person may not write is not written: an existing file that is
// read-only or not theirs to write, a name too long for its folder and a
// folder that takes no new file fail before anything is written, with the
// reason.

#include <cstddef>
#include <functional>

#include <wx/string.h>

class vnFileStamp;
class wxWindow;

class vnFileSave
{
public:
    // What is written, which decides the question's wording and its first
    // choice: a figure file is overwritten; a workbook is merged (the
    // caller's writer keeps what the other program changed).
    enum class Kind { kFigure, kWorkbook };
    // How a write ended. kSaveElsewhere: nothing was written, the person
    // chose to save under another name (the caller asks for it).
    enum class Result { kWritten, kFailed, kCancelled, kSaveElsewhere };

    using Sink = std::function<bool(const char* bytes, std::size_t length)>;
    // Writes the file's bytes into the sink; false when they could not all
    // be made.
    using Writer = std::function<bool(const Sink& sink)>;

    // Takes the save lock, checks the stamp, asks when the file changed,
    // removes the file's leftovers, writes through a temporary file and
    // renames it over path; on success the stamp is of the file written. A
    // failed write leaves the file as it was and no temporary file behind,
    // and says why in *reason (a sentence for the person). write may be
    // called more than once: each call reads what it carries over anew.
    static Result Write(const wxString& path, vnFileStamp& stamp, Kind kind, wxWindow* parent,
                        const Writer& write, wxString* reason = nullptr);

    // Whether a file can be written at path the way Write writes it: an
    // existing file there may be written, the name fits its folder and the
    // folder takes a new file. When not, *reason says why.
    static bool CanCreate(const wxString& path, wxString* reason = nullptr);

    // The reason, for the person, that a system error gives: of the file
    // itself (inFile) or of making a file in its folder.
    static wxString DescribeError(int error, bool inFile);

    // The question before writing over a file another program changed, on
    // the window that asks (centred on its top-level window): Overwrite (a
    // figure) or Merge (a workbook), Save As..., and Cancel, which is the
    // default. kWritten stands for the first choice.
    static Result Ask(const wxString& path, Kind kind, wxWindow* parent);
};
