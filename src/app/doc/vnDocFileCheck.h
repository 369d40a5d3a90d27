#pragma once
// Tells why a figure file cannot be opened, so that the message the user
// sees names the cause: a path that is missing or a folder, a file that
// cannot be read or is empty, bytes that are no figure at all, or a figure
// file that is damaged, with the element where reading stopped. The opening
// document asks before it changes anything and again after a failed read.
// Every check reads the file on its own and changes nothing.

#include <wx/string.h>

class vnDocFileCheck
{
public:
    enum class Problem {
        None,
        Missing,
        Folder,
        Unreadable,
        Empty,
        TooLarge,
        NotFigure,
        Damaged,
    };

    struct Result
    {
        Problem problem = Problem::None;
        // Damaged: the innermost element open where reading stopped (empty
        // when it stopped before the first) and its line in the text.
        wxString element;
        int line = 0;
        // Damaged: set when the compressed data ends before its end mark.
        bool truncated = false;
        // Damaged: the elements are nested deeper than the reader takes.
        bool tooDeep = false;
        // Unreadable: the system's reason.
        wxString reason;
    };

    // What can be told from the path and the first bytes: missing, folder,
    // unreadable, empty, larger than a figure may be, or no figure (a
    // compressed file that is no zlib or gzip stream, text whose first
    // element is not the figure's root).
    static Result CheckBeforeLoad(const wxString& path, bool compressed);
    // After a read that failed: the whole file is read and scanned, and the
    // result says where reading stopped. A file in which no fault is found
    // is reported damaged without an element.
    static Result DiagnoseFailedLoad(const wxString& path, bool compressed);

    // The message: "Sorry, could not open this file.", the path, and the cause.
    static wxString Describe(const Result& result, const wxString& path);
};
