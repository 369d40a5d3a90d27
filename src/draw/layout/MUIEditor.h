#pragma once
// The model behind a formula shown or edited in place: it owns one layout
// tree and lays it out and draws it through the current display system.
// Label boxes hold one to measure and draw their formula. The caret, the
// selection and the edit operations are not part of it yet; a new model shows
// neither, so Draw draws the formula alone.

#include "draw/layout/MUIObject.h"

class MUIEditor
{
public:
    explicit MUIEditor(const MUIObjectRef& root) : m_root(root) {}
    MUIEditor(const MUIEditor&) = delete;
    MUIEditor& operator=(const MUIEditor&) = delete;

    const MUIObjectRef& GetRoot() const { return m_root; }

    // Lays the root out at level 0; nothing for an empty root.
    void Layout();
    // Draws the root with its top-left corner at (x, y); nothing for an empty root.
    void Draw(int x, int y);
    // Size of the root as last laid out; 0 for an empty root.
    int GetWidth() const;
    int GetHeight() const;

    bool IsCaretShown() const { return m_caretShown; }
    bool IsSelectionShown() const { return m_selectionShown; }

private:
    MUIObjectRef m_root;
    bool m_caretShown = false;
    bool m_selectionShown = false;
};
