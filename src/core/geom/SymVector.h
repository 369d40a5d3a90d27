#pragma once
// Exact plane vector: two SymScalar components in Cartesian, unit or polar
// representation (SymBaseVector). Copies clone the representation; the
// in-place operations keep it, the arithmetic answers Cartesian vectors. It
// is also a symbolic value (type code 2) that a SymExpression can hold.

#include <memory>
#include <string>

#include "expr/core/SymExpressionObject.h"
#include "expr/core/SymScalar.h"
#include "geom/SymBaseVector.h"
#include "geom/SymGeometry.h"

class s_point;
class s_vector;

class SymVector : public SymGeometry, public SymExpressionObject
{
public:
    SymVector(); // Cartesian (0, 0), for reading
    SymVector(const SymScalar& x, const SymScalar& y, bool unit = false);
    // Takes ownership of the representation.
    explicit SymVector(SymBaseVector* representation);
    SymVector(const SymVector& other);
    SymVector& operator=(const SymVector& other);
    ~SymVector() override;

    // Installs a Cartesian representation of (x, y).
    void SetComponents(const SymScalar& x, const SymScalar& y);
    const SymBaseVector& GetRepresentation() const { return *m_representation; }
    SymBaseVector& GetRepresentation() { return *m_representation; }
    int RepresentationKind() const { return m_representation->Kind(); }

    SymScalar GetX() const { return m_representation->X(); }
    SymScalar GetY() const { return m_representation->Y(); }
    SymScalar Length() const { return m_representation->Length(); }
    SymScalar LengthSquared() const { return m_representation->LengthSquared(); }
    SymScalar Angle() const { return m_representation->Angle(); }
    SymVector Negated() const;
    SymVector Perpendicular() const;
    // Perpendicular, then normalised (polar: length 1).
    SymVector UnitPerpendicular() const;
    void Normalize() { m_representation->Normalize(); }
    // x for 0, y for 1, the integer 0 otherwise.
    SymScalar Component(int index) const;
    // |x|, or |y| when its value is greater (ties keep x).
    SymScalar MaxAbsComponent() const;
    // In place; a polar vector stays polar.
    void RotateBy(const SymScalar& angle) { m_representation->RotateBy(angle); }
    // Cached values only (dragging).
    void SetValue(const SCReal& vx, const SCReal& vy) { m_representation->SetValue(vx, vy); }

    SymVector& operator+=(const SymVector& b);
    SymVector& operator-=(const SymVector& b);

    // The cached values of GetX and GetY, nothing re-evaluated.
    s_vector ToNumeric() const;
    s_point ToNumericPoint() const;

    // New objects of the receiver's class (a point makes a point), owned by
    // the caller.
    virtual SymExpressionObject* NewFromRepresentation(SymBaseVector* representation) const;
    virtual SymExpressionObject* NewFromComponents(const SymScalar& x, const SymScalar& y) const;

    // --- As a symbolic value -------------------------------------------------
    // "<vector>" x y "</vector>"
    std::wstring GetMathMLText(const MathMLOptions& options) const override;
    std::wstring GetMathematicaText() const override;
    std::wstring GetMapleText() const override;
    std::wstring GetMupadText() const override;
    std::wstring GetDeriveText() const override;
    std::wstring GetMaximaText() const override;
    std::wstring GetNspireText() const override;
    // A parenthesised column of the two components.
    MUIObjectRef GetDisplay(const DisplayOptions& options) const override;
    int TypeCode() const override { return kVectorType; }
    SymExpression Simplified() const override;
    void GetVariables(SymScalarList& variables) const override;
    SymExpression Substitute(const SymScalar& variable, const SymScalar& value, int option) const override;
    SymVector ToVector() const override;
    // "(" x "," y ")"
    std::wstring GetText(int digits) const override;
    SymExpressionObject* Clone() const override { return new SymVector(*this); }
    void Rebuild() override { m_representation->Rebuild(); }
    SymExpressionObject* ToDegreeTrigs() const override;
    SymExpressionObject* ToRadianTrigs() const override;
    SymExpressionObject* PartialSubstitute(int sizeThreshold, int productThreshold, int flags,
                                           int level) const override;
    void UseVariableInstance(const SymScalar& instance) override
    {
        m_representation->UseVariableInstance(instance);
    }
    // The representation's kind (int32), then its two stored components.
    void Read(SCReadFile& file) override;
    void Write(SCWriteFile& file) const override;
    void PrepareWrite() const override { m_representation->ZeroIndexes(); }

protected:
    // The list text "open x , y close" in one algebra system's syntax.
    std::wstring ListText(std::wstring (RValue::*text)(int) const, const wchar_t* open,
                          const wchar_t* close) const;
    // The display without definitions: the vector's column, the point's row.
    virtual MUIObjectRef ComponentsDisplay(const DisplayOptions& options) const;

private:
    std::unique_ptr<SymBaseVector> m_representation; // never null
};

SymVector operator+(const SymVector& a, const SymVector& b);
SymVector operator-(const SymVector& a, const SymVector& b);
SymVector operator*(const SymScalar& s, const SymVector& v);
SymVector operator*(const SymVector& v, const SymScalar& s);
SymVector operator/(const SymVector& v, const SymScalar& s);

// Two polar vectors combine through their angles, anything else through x, y.
SymScalar DotProduct(const SymVector& a, const SymVector& b);
SymScalar CrossProduct(const SymVector& a, const SymVector& b);
// From a to b: in [0, 2 pi] for two polar vectors, (-pi, pi] otherwise.
SymScalar AngleBetween(const SymVector& a, const SymVector& b);
// The direction in [0, 2 pi).
SymScalar DirectionAngle(const SymVector& v);
// Length of b - a.
SymScalar Distance(const SymVector& a, const SymVector& b);
