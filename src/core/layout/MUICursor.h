#pragma once
// Caret and selection inside a formula layout tree, as the formula editor
// keeps them. A cursor is a layout object and a position on that object's own
// positions (see MUIObject::GetLength): inside a text run, or on the
// positions of a row, a fraction or an array themselves. A selection is an
// object and a range of its own positions. Both hold their object counted, so
// a cursor or selection left behind by an edit elsewhere keeps its old object
// alive and simply no longer lies in the tree.

#include "layout/MUIObject.h"
#include "layout/MUIObjectRef.h"

// Directions of a cursor step.
constexpr int kCursorUp = 0;
constexpr int kCursorDown = 1;
constexpr int kCursorLeft = 2;
constexpr int kCursorRight = 3;

// Results of MUIObject::MoveCursor.
constexpr int kCursorMoved = 0;
constexpr int kCursorAtEdge = 1;
constexpr int kCursorNotInside = 2;

class MUICursor
{
public:
    MUICursor() = default;
    MUICursor(const MUIObjectRef& object, int position) : m_object(object), m_position(position) {}

    const MUIObjectRef& GetObject() const { return m_object; }
    int GetPosition() const { return m_position; }
    void Set(const MUIObjectRef& object, int position)
    {
        m_object = object;
        m_position = position;
    }
    void SetPosition(int position) { m_position = position; }
    bool IsOn(const MUIObject* object) const { return m_object.Get() == object; }
    // The position within 0 .. the object's length.
    int ClampedPosition() const;

    // Caret line: x of the position, and the top and bottom of the object
    // that holds it. All 0 without an object.
    void GetCaret(int& x, int& top, int& bottom) const;

    // Same object (identity) and same position.
    friend bool operator==(const MUICursor& a, const MUICursor& b)
    {
        return a.m_object == b.m_object && a.m_position == b.m_position;
    }

private:
    MUIObjectRef m_object;
    int m_position = 0;
};

class MUISelection
{
public:
    MUISelection() = default;
    // The positions are ordered: start is never after end.
    MUISelection(const MUIObjectRef& object, int first, int second);

    const MUIObjectRef& GetObject() const { return m_object; }
    int GetStart() const { return m_start; }
    int GetEnd() const { return m_end; }
    bool IsEmpty() const { return m_start == m_end; }

    // Highlight box: x of the start and of the end position, top and bottom
    // of the object. All 0 without an object.
    void GetBounds(int& startX, int& top, int& endX, int& bottom) const;
    MUICursor StartCursor() const { return MUICursor(m_object, m_start); }
    MUICursor EndCursor() const { return MUICursor(m_object, m_end); }
    // The selected part as a new layout; an empty text run without an object.
    MUIObjectRef Extract() const;

    friend bool operator==(const MUISelection& a, const MUISelection& b)
    {
        return a.m_object == b.m_object && a.m_start == b.m_start && a.m_end == b.m_end;
    }

private:
    MUIObjectRef m_object;
    int m_start = 0;
    int m_end = 0;
};
