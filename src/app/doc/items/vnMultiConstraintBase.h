#pragma once
// Groups of congruent segments and of parallel lines. The engine knows only
// pairwise relations (a congruence of two segments, an angle edge of value 0
// between two lines); a group item gathers the pairwise objects of one group,
// joined as a chain, and answers for the whole group. Each part (segment or
// line) has a selection flag of its own. The document's managers replace a
// group's members; the items never add or drop one themselves.
//
// Beside them stand the congruence and parallel annotations: tics or arrows
// on one item that constrain nothing, with a tic count shared by the new
// annotations of each class.

#include <cstdint>
#include <vector>

#include "doc/items/vnItem.h"

using SCGObjectList = std::vector<SCGObject>;

class vnMultiConstraintBase : public vnItem
{
public:
    // A group of one member.
    explicit vnMultiConstraintBase(const SCGObject& object);

    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 1; }
    // True while any part flag is set.
    bool IsSelected() const override;
    // The items of the parts, in part order.
    vnItemRefList GetParentItems(const ItemLookup& lookup) const override;
    bool IsMultiConstraint() const override { return true; }
    // Sets the flags of parts 0 to the member count (one more than there are
    // members).
    void SetSelected(bool on) override;
    int GetConstraintKind() const override { return kConstraintWithoutValue; }

    // Whether a member's first or second segment or line is the object.
    virtual bool ContainsObject(const SCGObject& object) const = 0;
    // Appends the parts: each member's first then second segment or line,
    // each once. Without append the list is emptied first.
    virtual void GetObjects(SCGObjectList& list, bool append) const = 0;
    // The first member's first segment or line; empty without one.
    virtual SCGObject GetFirstObject() const = 0;

    // Appends the members; without append the list is emptied first.
    void GetItems(SCGObjectList& list, bool append) const;
    // Takes the members and clears the part flags.
    void SetItems(const SCGObjectList& list);
    // Empties the part flags and takes the engine's mark off every member.
    void ClearParts();
    // False for an index outside the flags.
    bool IsPartSet(int index) const;
    // Grows the flags as needed; a negative index changes nothing.
    void SetPartSet(int index, bool value);
    int GetPartFlagCount() const { return static_cast<int>(partFlags.size()); }

    int32_t order = 0;

protected:
    // The two parts of a member; false when the member is of another kind.
    virtual bool GetMemberParts(const SCGObject& member, gobject*& first, gobject*& second) const = 0;
    bool ContainsPart(const SCGObject& object) const;
    void AppendParts(SCGObjectList& list, bool append) const;
    SCGObject FirstPart() const;

    SCGObjectList members;
    std::vector<bool> partFlags;
};

class vnCongruenceConstraint : public vnMultiConstraintBase
{
public:
    explicit vnCongruenceConstraint(const SCGObject& congruence);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;
    bool ContainsObject(const SCGObject& object) const override { return ContainsPart(object); }
    void GetObjects(SCGObjectList& list, bool append) const override { AppendParts(list, append); }
    SCGObject GetFirstObject() const override { return FirstPart(); }

protected:
    // The congruence's two segments.
    bool GetMemberParts(const SCGObject& member, gobject*& first, gobject*& second) const override;
};

class vnParallelConstraint : public vnMultiConstraintBase
{
public:
    explicit vnParallelConstraint(const SCGObject& angle);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;
    bool ContainsObject(const SCGObject& object) const override { return ContainsPart(object); }
    void GetObjects(SCGObjectList& list, bool append) const override { AppendParts(list, append); }
    SCGObject GetFirstObject() const override { return FirstPart(); }

protected:
    // The angle edge's two lines.
    bool GetMemberParts(const SCGObject& member, gobject*& first, gobject*& second) const override;
};

// The mark of one item in a congruence or parallel group. Each class keeps
// the tic count its new marks start with, which the last mark given a style
// sets.
class vnGroupMarkAnnotation : public vnItem, public vnAnnotation
{
public:
    // The record's tic count becomes the one new marks of the class start with.
    void ApplySharedMarkStyle(const vnDisplayProperties& properties) override;
    int GetDisplayKind() const override { return 25; }
    // Adds the tic count; drops the text colour and font.
    void GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const override;
    int GetCategory() const override { return 8; }
    bool IsSelected() const override { return selected; }
    void SetSelected(bool on) override { selected = on; }
    vnResult GetCurrentResult() const { return vnResult(); }

    vnItemRef GetTarget() const { return target; }

protected:
    // Starts with the class's shared tic count, which stays where it is.
    vnGroupMarkAnnotation(const vnItemRef& target, int32_t* sharedTicCount);

private:
    int32_t* sharedTicCount;
    bool selected = false;
    vnItemRef target;
};

class vnCongruenceAnnotation : public vnGroupMarkAnnotation
{
public:
    explicit vnCongruenceAnnotation(const vnItemRef& target) : vnGroupMarkAnnotation(target, &sharedTicCount)
    {
    }

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;

    static int GetSharedTicCount() { return sharedTicCount; }

private:
    static int32_t sharedTicCount;
};

class vnParallelAnnotation : public vnGroupMarkAnnotation
{
public:
    explicit vnParallelAnnotation(const vnItemRef& target) : vnGroupMarkAnnotation(target, &sharedTicCount) {}

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;

    static int GetSharedTicCount() { return sharedTicCount; }

private:
    static int32_t sharedTicCount;
};
