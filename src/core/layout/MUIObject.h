#pragma once
// Base of the formula layout objects: a tree that measures itself (Layout),
// fixes the absolute position of every node (SetPosition) and draws itself
// (Draw), all through the current MathDisplaySystem. Trees are built from
// expressions, from presentation markup and by the formula editor; objects
// are shared between trees through MUIObjectRef and never change once built
// (edits build new objects), except for the layout state in their boxes.
//
// A caller lays out the root at level 0, positions it when caret or hit
// questions follow, and draws it; the root's box then gives the formula's
// size and axis. A shared subtree carries the box of the tree laid out last,
// so every caller lays out the tree it is about to position or draw.
//
// The same tree answers the formula editor's questions: which positions an
// object offers (GetLength), where the caret of a position stands, which
// position a point hits, how a cursor steps, which selection two cursors span,
// and how the object is cut and joined at a position. Cursor operations read
// the absolute boxes, so they need a laid-out and positioned tree.

#include <string>

#include "expr/base/RefCountObject.h"
#include "layout/MUIBox.h"

class MUICursor;
class MUIFunctional;
class MUIObjectRef;
class MUISelection;

// What GetType answers; the abstract bases with children answer kMUINone.
enum MUIType : int {
    kMUINone = 0,
    kMUIString = 1,
    kMUISqrt = 2,
    kMUIDivide = 3,
    kMUISuperscript = 4,
    kMUISubscript = 5,
    kMUIParentheses = 6,
    kMUIArray = 7,
    kMUILinear = 8,
    kMUIAbs = 9,
    kMUISummation = 10,
    kMUIIntegration = 11,
    kMUIPiecewise = 12,
};

class MUIObject : public RefCountObject
{
public:
    MUIObject() = default;
    MUIObject(const MUIObject&) = delete;
    MUIObject& operator=(const MUIObject&) = delete;
    virtual ~MUIObject() = default;

    virtual int GetType() const = 0;
    // The positions before position (a new layout, or this object when
    // nothing has to be cut off).
    virtual MUIObjectRef Left(int position) const;
    // Measures the children and sets this object's size and axis; the
    // object's own offsets become 0 (its parent moves it afterwards).
    virtual void Layout(int level) = 0;
    // Absolute corner := (x, y) + offsets, passed on as the children's origin.
    virtual void SetPosition(int level, int x, int y);
    virtual void Draw(int level, int x, int y) = 0;

    // Joins; each returns a new layout (or one of its inputs when nothing has
    // to change) and leaves this object and its argument as they are. A
    // "text run" argument is an MUIString.
    virtual MUIObjectRef AppendString(const MUIObjectRef& run) const;
    virtual MUIObjectRef PrependString(const MUIObjectRef& run) const;
    // A row of this object followed (preceded) by other; rows are not nested
    // when this object is no row itself.
    virtual MUIObjectRef Append(const MUIObjectRef& other) const;
    virtual MUIObjectRef Prepend(const MUIObjectRef& other) const;
    // This object in parentheses.
    virtual MUIObjectRef Parenthesize() const;

    // Steps the cursor once in direction (kCursorUp .. kCursorRight). Answers
    // kCursorMoved, kCursorAtEdge (the parent decides what comes next) or
    // kCursorNotInside, which leaves the cursor as it was. With descend set, a
    // cursor on a row's own positions steps inside the child at that position.
    virtual int MoveCursor(MUICursor& cursor, int direction, bool descend) const;
    // The selection the two cursors span; fractions, roots and scripts that
    // are only partly covered are selected whole.
    virtual MUISelection GetSelection(const MUICursor& first, const MUICursor& second) const;
    // Moves a cursor that lies inside a child onto this object's own
    // positions; nothing when it is on this object or not inside it.
    virtual void LiftCursor(MUICursor& cursor, int direction) const;

    // True when obj is this object or lies anywhere below it (identity).
    virtual bool Contains(const MUIObject* obj) const;
    // The cursor for the surface point (x, y).
    virtual MUICursor CursorAt(int x, int y) const;
    // Caret point of a position of this object; y is the middle of the box.
    virtual void GetCursorPosition(int position, int& x, int& y) const;
    // Hands a copy of each child reference, in child order, to the
    // functional's Apply. When Apply replaced any of them, answers a new
    // object of this class holding the replacements and sharing the other
    // children; otherwise an empty reference. This object never changes.
    virtual MUIObjectRef VisitChildren(MUIFunctional& functional) const;
    // Highest cursor position inside the object.
    virtual int GetLength() const;
    // This object followed by other, merging adjacent text runs.
    virtual MUIObjectRef Concat(const MUIObjectRef& other) const;
    // The positions after position.
    virtual MUIObjectRef Right(int position) const;

    // Linear text in the program's input syntax.
    virtual std::wstring GetLinearText() const;
    // Presentation MathML, without a math root element.
    virtual std::wstring GetMathML() const;
    // True only for a text run without characters.
    virtual bool IsEmpty() const;

    // The text shown by the layout, as one line.
    std::wstring GetPlainText() const { return GetLinearText(); }

    const MUIBox& GetBox() const { return m_box; }
    // Parents write their children's offsets through this during Layout.
    MUIBox& GetBox() { return m_box; }
    // Level of the last SetPosition.
    int GetLevel() const { return m_level; }

protected:
    // A counted reference to this object; the count lives in the object, so
    // this is how a const operation returns or shares itself.
    MUIObjectRef Self() const;
    // Sets the offsets to 0, as every Layout does first.
    void ResetOffsets();
    // Stores the absolute corner for the parent origin (x, y).
    void PlaceAt(int x, int y);
    // LiftCursor of the objects with length 1: a cursor inside a child goes
    // before this object for a step left, after it otherwise.
    void LiftOntoSelf(MUICursor& cursor, int direction) const;
    // Middle of the box, the y of every caret point.
    int MiddleY() const { return (m_box.height + 2 * m_box.absoluteY) / 2; }

    // Set by SetPosition; Draw of fractions and big operators sets it too.
    int m_level = 0;
    MUIBox m_box;
};

// Returns ref, or a new empty text run when ref holds nothing: an empty text
// run is the layout of "nothing" and keeps a visible, clickable slot.
MUIObjectRef MUIOrEmpty(const MUIObjectRef& ref);

// The reference type is completed here so that either header may come first.
#include "layout/MUIObjectRef.h"
