#pragma once
// The straight items of a figure: segments, infinite lines, vectors and the
// two coordinate axes. vnLine holds the engine line object and answers the
// numeric line, its direction, its end points and the queries that angles,
// directions and the other line-based items ask.

#include "doc/items/vnItem.h"
#include "geom/s_line.h"

class vnLine : public vnItem
{
public:
    explicit vnLine(const SCGObject& line);
    vnLine(const vnLine& other) = default;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 1; }
    int GetCategory() const override { return 6; }
    void GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const override;
    SCGObject GetSCGObject() const override { return line; }
    using vnItem::GetPosition;
    bool GetPosition(s_point& position) const override;

    // The end point objects of a segment or vector; null for other lines.
    virtual gobject* GetFirstPointObject() const;
    virtual gobject* GetSecondPointObject() const;

    // The engine object's numeric line; the zero line without a line object.
    s_line GetNumericLine() const;
    // (b, -a) of the numeric line a x + b y + c = 0.
    s_vector GetDirection() const;
    // The numeric locations of the end objects; false when there is none.
    bool GetStartPoint(s_point& point) const;
    bool GetEndPoint(s_point& point) const;
    // The one end object both lines share; false with none or both shared.
    bool GetSharedEndPoint(const vnLine& other, s_point& point) const;
    // The shared end point, else the intersection; false for parallel lines.
    bool GetCommonPoint(const vnLine& other, s_point& point) const;
    // Where p lies against the ends: 0 between (or no ends), 1 at the end,
    // 2 at the start, 3 beyond the end, 4 before the start.
    int ClassifyPoint(const s_point& p, const SCReal& tolerance) const;

protected:
    SCGObject line;
};

class vnLineSegment : public vnLine
{
public:
    explicit vnLineSegment(const SCGObject& segment);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;
    gobject* GetFirstPointObject() const override;
    gobject* GetSecondPointObject() const override;

    // Whether the engine segment's ends are the point objects a and b, in
    // either order.
    bool HasEndObjects(const gobject* a, const gobject* b) const;
    // HasEndObjects with the ends of the other item's engine segment.
    bool HasSameEnds(const vnItem& other) const;
};

class vnVector : public vnLineSegment
{
public:
    explicit vnVector(const SCGObject& vector);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 32; }
    wxString GetTypeName() const override;
    gobject* GetFirstPointObject() const override;
    gobject* GetSecondPointObject() const override;

    // Whether the engine vector's ends are a and b, in either order.
    bool HasEndObjects(const gobject* a, const gobject* b) const;
};

class vnLineInfinite : public vnLine
{
public:
    explicit vnLineInfinite(const SCGObject& line);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;
    void GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const override;
    bool GetPickPoint(s_point& point) const override;
    // Another infinite line on the same numeric line (either orientation).
    bool IsEquivalent(const vnItemRef& other) const override;
};

class vnLineAxis : public vnLine
{
public:
    // axisKind 1 is the axis x = 0, any other value the axis y = 0.
    vnLineAxis(const SCGObject& line, int axisKind);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 11; }
    int GetCategory() const override { return 13; }
    wxString GetTypeName() const override;
    void GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const override;
    int GetAxisKind() const { return axisKind; }

private:
    int32_t axisKind;
};
