#pragma once
// The item of a circle given by its centre and a point on it. It wraps the
// engine circle and reads the defining points and the radius from it.

#include "doc/items/vnItem.h"

class vnCircle : public vnItem
{
public:
    explicit vnCircle(const SCGObject& circle);
    vnCircle(const vnCircle& other) = default;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 29; }
    int GetCategory() const override { return 10; }
    int GetDrawLayer() const override { return 6; }
    wxString GetTypeName() const override;
    SCGObject GetSCGObject() const override { return circle; }
    using vnItem::GetPosition;
    // The point diametrically opposite the circle point.
    bool GetPosition(s_point& position) const override;
    // The centre and the axes (r, 0) and (0, r).
    bool GetAxes(s_point& centre, s_vector& first, s_vector& second) const override;
    bool GetPickPoint(s_point& point) const override;

    // The centre and circle-point objects; null when the object is no circle.
    gobject* GetFirstDefiningObject() const;
    gobject* GetSecondDefiningObject() const;
    // Their numeric locations; the origin when missing.
    s_point GetFirstDefiningPoint() const;
    s_point GetSecondDefiningPoint() const;
    // Whether a is the centre and b the circle point (in this order).
    bool IsDefinedBy(const gobject* a, const gobject* b) const;

private:
    SCGObject circle;
};
