#pragma once
// A result's value: one expression kept in its radians form (in which the
// algebra works) and its degrees form (in which it is shown in degree mode).
// A missing form is derived from the other on first use. vnValueRef is the
// shared handle through which results, measures and expressions hold values;
// an empty handle means no value.
//
// Only the radians/degrees conversion of angle values is done here; the
// rewriting of trigonometric calls, listeners and the display size come with
// the background evaluation.

#include <memory>

#include "expr/core/SymExpression.h"

class SymExpressionObject;

class vnValueObject
{
public:
    // mode 0: the expression is the radians form; 1: the degrees form.
    vnValueObject(const SymExpression& expression, bool isAngle, int mode);
    vnValueObject(const SymExpression& radians, const SymExpression& degrees, bool isAngle);
    virtual ~vnValueObject() = default;

    // The form of the mode (0 radians, 1 degrees), derived when missing;
    // empty for any other mode.
    SymExpression GetExpression(int mode);
    bool HasForm() const { return !m_radians.IsEmpty() || !m_degrees.IsEmpty(); }
    bool IsAngle() const { return m_isAngle; }
    // A change drops the derived forms; given forms stay.
    void SetIsAngle(bool isAngle);
    int GetSerial() const { return m_serial; }

private:
    static SymExpression Convert(const SymExpression& from, bool isAngle, bool toDegrees);

    bool m_isAngle = false;
    SymExpression m_radians;
    bool m_radiansDerived = false;
    SymExpression m_degrees;
    bool m_degreesDerived = false;
    int m_serial;
};

class vnValueRef
{
public:
    vnValueRef() = default;
    vnValueRef(const SymExpression& expression, int mode);

    // Holds a new value object, keeping the is-angle flag of the value held so far.
    void Reset(const SymExpression& expression, int mode = 0);
    void ResetFromObject(const SymExpressionObject& object);
    // Empty when nothing is held.
    SymExpression GetExpression(int mode) const;
    bool HasExpression() const { return m_value && m_value->HasForm(); }
    // Nothing when the handle is empty.
    void SetIsAngle(bool isAngle) const;
    bool IsAngle() const { return m_value && m_value->IsAngle(); }
    int GetSerial() const { return m_value ? m_value->GetSerial() : -1; }

    bool IsEmpty() const { return !m_value; }
    const vnValueObject* Get() const { return m_value.get(); }
    bool operator==(const vnValueRef& other) const { return m_value == other.m_value; }

private:
    std::shared_ptr<vnValueObject> m_value;
};
