#pragma once
// Whether a window of the program is working modally right now, so that work
// reaching the program from elsewhere (a request of the algebra link) does not
// pull a figure away from under it. A window counts from the moment it opens
// until it has finished:
// - every modal dialog, the program's own, the toolkit's and the native ones
//   (message boxes, file choosers, the print and page-setup dialogs), seen
//   through the toolkit's modal-dialog hook: a dialog added later is covered
//   without a line of its own;
// - every question, chooser or dialog asked through the prompts (scripted
//   answerers included: vnPrompts::Get marks each call);
// - a window that took the input from all others (a print preview, a
//   progress or network wait): a shown top-level window is disabled;
// - an event loop run inside the program's main loop.

class vnModalWindows
{
public:
    // Starts watching the toolkit's modal dialogs; later calls do nothing.
    // The application calls it at start-up, before the first dialog opens.
    static void Watch();
    // Whether any such window is open now.
    static bool AnyOpen();

    // Marks a modal window open for its lifetime.
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};
