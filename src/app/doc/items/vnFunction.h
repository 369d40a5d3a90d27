#pragma once
// The items of curves the engine keeps with exact formulas: graphs y = f(x)
// (vnCartesianFunction), curves (x(t), y(t)) (vnParametricCurve) and polar
// curves r(theta) (vnPolarFunction). The item reads the formulas from its
// engine object, adds the drawn parameter domain, builds the graph the image
// samples and keeps a position on the curve for labels and equations.

#include <memory>

#include "doc/items/vnLineCacheItem.h"
#include "engine/graph/gobject.h"
#include "expr/numbers/SCRealRange.h"

class SCFunction;

class vnFunction : public vnLineCacheItem
{
public:
    // Function kinds.
    enum : int {
        kCartesian = 0,
        kPolar = 1,
        kParametric = 2,
        kLocus = 3,
        kNone = 4,
    };

    vnFunction(const SCGObject& engineObject, const SCReal& domainStart, const SCReal& domainEnd);
    vnFunction(const vnFunction& other) = default;

    int GetDisplayKind() const override { return 18; }
    int GetCategory() const override { return 6; }
    SCGObject GetSCGObject() const override { return engineObject; }
    wxString GetTypeName() const override;
    using vnItem::GetPosition;
    bool GetPosition(s_point& position) const override;
    // Where a click last selected the graph; false before the first.
    bool GetPickPoint(s_point& point) const override;
    // Not shown when the last walk left nothing to draw.
    bool IsShown(const ItemLookup& lookup, bool ignoreVisibility) const override;
    // A simple graph of y in the parameter.
    std::unique_ptr<Graph> CreateGraph() const override;

    virtual void InvalidatePosition() { positionValid = false; }
    virtual int GetFunctionKind() const = 0;
    // The curve point nearest to the origin, searched over the domain.
    virtual void LocateDefaultPosition(s_point& point) const;
    virtual bool FindExtremum(s_point& point, const SCRealRange& range, bool minimum) const;
    // (start, end) when they differ, else (0, 0).
    virtual SCRealRange GetDomain() const;

    // The formulas of the engine curve; false (output untouched) without one.
    bool GetParameter(SymScalar& parameter) const;
    bool GetXExpression(SymScalar& x) const;
    bool GetYExpression(SymScalar& y) const;
    // r(theta) of a polar curve object only.
    bool GetPolarRadius(SymScalar& r) const;
    bool ContainsFunctionApplication() const;

    const SCReal& GetStart() const { return domainStart; }
    const SCReal& GetEnd() const { return domainEnd; }
    void SetDomain(const SCReal& start, const SCReal& end);
    bool IsTransformed() const { return isTransformed; }
    void SetTransformed(bool transformed) { isTransformed = transformed; }
    bool IsPositionPinned() const { return positionPinned; }
    void SetPositionPinned(bool pinned) { positionPinned = pinned; }
    // Stores a position (as a reader or an attached equation places it).
    void SetStoredPosition(const s_point& point, bool valid);

    // value unless indeterminate, else the expression just beside t.
    static SCReal ValueNear(const SCReal& value, const SCReal& t, const SymScalar& expression,
                            const SymScalar& variable, const SCReal& delta);
    // For a function undefined at an end of (lo, hi): the point just inside
    // its defined part (or the curve point projected from the origin when
    // both ends are undefined); false when both ends are defined.
    bool PlaceAtDefinedEnd(const SCRealRange& range, SCFunction& f, s_point& point) const;

protected:
    // Whether the domain ends are usable numbers (finite).
    bool HasFiniteDomain() const;
    // The position at the domain start, or just inside the defined part.
    bool PositionAtStart(s_point& point) const;
    std::unique_ptr<Graph> ParametricGraphOver(const SymScalar& x, const SymScalar& y,
                                               const SymScalar& t) const;
    // The three formulas, integer 0 for any that cannot be read.
    void ReadFormulas(SymScalar& x, SymScalar& y, SymScalar& t) const;

    SCReal domainStart;
    SCReal domainEnd;
    mutable bool positionValid = false;
    mutable s_point position;
    bool positionPinned = false;
    SCGObject engineObject;
    bool isTransformed = false;
};

class vnCartesianFunction : public vnFunction
{
public:
    using vnFunction::vnFunction;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;
    int GetFunctionKind() const override { return kCartesian; }
    using vnItem::GetPosition;
    bool GetPosition(s_point& position) const override;
    std::unique_ptr<Graph> CreateGraph() const override;
    std::unique_ptr<Graph> CreateGraphWithValue(const SymScalar& variable,
                                                const SCReal& value) const override;
    bool FindExtremum(s_point& point, const SCRealRange& range, bool minimum) const override;
};

class vnParametricCurve : public vnFunction
{
public:
    using vnFunction::vnFunction;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;
    int GetFunctionKind() const override { return kParametric; }
    using vnItem::GetPosition;
    bool GetPosition(s_point& position) const override;
    std::unique_ptr<Graph> CreateGraph() const override;
    std::unique_ptr<Graph> CreateGraphWithValue(const SymScalar& variable,
                                                const SCReal& value) const override;
};

class vnPolarFunction : public vnParametricCurve
{
public:
    using vnParametricCurve::vnParametricCurve;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;
    int GetFunctionKind() const override { return kPolar; }
    using vnItem::GetPosition;
    // The curve point at the middle of the domain.
    bool GetPosition(s_point& position) const override;
    bool GetAngleVariable(SymScalar& theta) const { return GetParameter(theta); }
};

// Told by the engine about every curve whose domain it changed while passing
// a curve's domain on to its transformed images; copies the new domain into
// the item of each parametric or polar curve. The document supplies the
// lookup from engine objects to its items.
class CurveDomainUpdatedNotificationHandler : public image_collector
{
public:
    explicit CurveDomainUpdatedNotificationHandler(std::shared_ptr<const vnItem::ItemLookup> lookup);

    void Notify(const SCGObject& object);
    // The engine's report of one image: the image is the curve that changed.
    void collect(const gobject_ptr& image, const gobject_ptr& source, int value) override;

private:
    std::shared_ptr<const vnItem::ItemLookup> lookup;
};
