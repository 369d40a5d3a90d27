#pragma once
// The item of an ellipse, hyperbola or parabola given by its foci and a
// perimeter point, or by vertex and focus. It wraps the engine conic and
// reads the defining points and the numeric conic from it.

#include "doc/items/vnItem.h"
#include "geom/s_ellipse.h"
#include "geom/s_region.h"

class vnConic : public vnItem
{
public:
    // The conic type of an item without an engine conic.
    static constexpr int kNoConic = 5;

    explicit vnConic(const SCGObject& conic);
    vnConic(const vnConic& other) = default;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    // 26 ellipse, 28 hyperbola, 27 parabola, 1 otherwise.
    int GetDisplayKind() const override;
    int GetCategory() const override { return 10; }
    int GetDrawLayer() const override { return 6; }
    wxString GetTypeName() const override;
    SCGObject GetSCGObject() const override { return conic; }
    using vnItem::GetPosition;
    bool GetPosition(s_point& position) const override;
    bool GetAxes(s_point& centre, s_vector& first, s_vector& second) const override;
    bool GetPickPoint(s_point& point) const override;

    // The kind word of the numeric conic (0 to 4), 5 without an engine conic.
    int GetConicType() const;
    // The same, read in place.
    int GetStoredConicType() const;

    // First focus (parabola: vertex), second focus (parabola: focus) and
    // perimeter point; null when the object is no central conic.
    gobject* GetFirstDefiningObject() const;
    gobject* GetSecondDefiningObject() const;
    gobject* GetThirdDefiningObject() const;
    gobject* GetParabolaVertexObject() const { return GetFirstDefiningObject(); }
    gobject* GetParabolaFocusObject() const { return GetSecondDefiningObject(); }
    // Numeric locations of the first and third defining objects; the origin
    // when missing.
    s_point GetFirstDefiningPoint() const;
    s_point GetThirdDefiningPoint() const;
    // The numeric conic's centre; the origin without engine conic.
    s_point GetCentre() const;

    // Ellipses and hyperbolas: the defining objects are a, b, c in order.
    bool IsDefinedBy(const gobject* a, const gobject* b, const gobject* c) const;
    // Parabolas: the focus and vertex objects are the given ones.
    bool IsParabolaDefinedBy(const gobject* focus, const gobject* vertex) const;

    // The box of an ellipse; an empty region for every other conic.
    s_region GetExtent() const;

private:
    // The engine's numeric conic; false without an engine conic.
    bool GetEllipse(s_ellipse& out) const;
    const s_ellipse* StoredEllipse() const;

    SCGObject conic;
};
