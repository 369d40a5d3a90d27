#pragma once
// A result's value: one expression kept in its radians form (in which the
// algebra works) and its degrees form (in which it is shown in degree mode).
// A missing form is derived from the other on first use. vnValueRef is the
// shared handle through which results, measures and expressions hold values;
// an empty handle means no value. A value object is used only by the thread
// that made it: values cross threads as vnResultValue bytes.

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "algebra/SymScalarFunctional.h"
#include "expr/base/RefCountPtr.h"
#include "expr/core/SCBufObject.h"
#include "expr/core/SymExpression.h"

class RValue;
class SymExpressionObject;
class vnValueRef;

// Told the serial of a value object that is being destroyed, so that caches
// keyed by serial can drop their entry.
class vnValueHandler
{
public:
    virtual ~vnValueHandler() = default;
    virtual void OnValueDestroyed(int serial) = 0;
};

// A value as bytes: the is-angle flag and the serialised forms the value held
// when the record was made. The one form in which a value crosses threads,
// and the form in which finished results are kept.
class vnResultValue
{
public:
    vnResultValue() = default;
    // Empty when nothing is held; forms are not derived for this.
    explicit vnResultValue(const vnValueRef& value);

    bool IsEmpty() const { return !radians && !degrees; }
    void Clear();
    // Gives the record buffers of its own (copies of the same bytes).
    void MakePrivate();

    bool isAngle = false;
    RefCountPtr<SCBufObject> radians;
    RefCountPtr<SCBufObject> degrees;
};

class vnValueObject
{
public:
    // mode 0: the expression is the radians form; 1: the degrees form.
    vnValueObject(const SymExpression& expression, bool isAngle, int mode);
    vnValueObject(const SymExpression& radians, const SymExpression& degrees, bool isAngle);
    explicit vnValueObject(const vnResultValue& record);
    // Parsed in the input syntax, simplified; a text that does not parse gives
    // a value with no form, serial -1 and size 0.
    vnValueObject(const std::wstring& text, bool isAngle, int mode);
    vnValueObject(const vnValueObject&) = delete;
    vnValueObject& operator=(const vnValueObject& other);
    // Tells every live listener the serial.
    virtual ~vnValueObject();

    // The form of the mode (0 radians, 1 degrees), derived when missing;
    // empty for any other mode.
    SymExpression GetExpression(int mode);
    bool HasForm() const { return !m_radians.IsEmpty() || !m_degrees.IsEmpty(); }
    bool IsAngle() const { return m_isAngle; }
    // A change drops the derived forms; given forms stay.
    void SetIsAngle(bool isAngle);
    int GetSerial() const { return m_serial; }
    int GetSize() const { return m_size; }
    // The forms as they are, nothing derived; either output may be null.
    void GetStoredForms(SymExpression* radians, SymExpression* degrees) const;
    // Replaces both forms; derived marks, serial and size stay.
    void SetForms(const SymExpression& radians, const SymExpression& degrees);
    void AddListener(const std::weak_ptr<vnValueHandler>& listener);

private:
    static SymExpression Convert(const SymExpression& from, bool isAngle, bool toDegrees);
    static int TakeSerial();
    void ComputeSize();

    bool m_isAngle = false;
    std::vector<std::weak_ptr<vnValueHandler>> m_listeners;
    SymExpression m_radians;
    bool m_radiansDerived = false;
    SymExpression m_degrees;
    bool m_degreesDerived = false;
    int m_serial;
    int m_size = 0;
};

class vnValueRef
{
public:
    vnValueRef() = default;
    vnValueRef(const SymExpression& expression, int mode);
    explicit vnValueRef(const vnResultValue& record);
    vnValueRef(const std::wstring& text, int mode);

    // Holds a new value object, keeping the is-angle flag of the value held so far.
    void Reset(const SymExpression& expression, int mode = 0);
    void ResetFromObject(const SymExpressionObject& object);
    void ResetFromText(const std::wstring& text, int mode);
    // Empty when nothing is held.
    SymExpression GetExpression(int mode) const;
    bool HasExpression() const { return m_value && m_value->HasForm(); }
    // Nothing when the handle is empty.
    void SetIsAngle(bool isAngle) const;
    bool IsAngle() const { return m_value && m_value->IsAngle(); }
    // flags with the low byte replaced by the is-angle flag (cleared when empty).
    int GetIsAngleFlags(int flags) const { return (flags & ~0xFF) | (IsAngle() ? 1 : 0); }
    int GetSerial() const { return m_value ? m_value->GetSerial() : -1; }
    int GetSize() const { return m_value ? m_value->GetSize() : 0; }
    // Both outputs emptied when nothing is held.
    void GetStoredForms(SymExpression* radians, SymExpression* degrees) const;
    // On an empty handle: holds a new value with both forms, not an angle.
    void SetForms(const SymExpression& radians, const SymExpression& degrees);
    void AddListener(const std::weak_ptr<vnValueHandler>& listener) const;

    bool IsEmpty() const { return !m_value; }
    const vnValueObject* Get() const { return m_value.get(); }
    bool operator==(const vnValueRef& other) const { return m_value == other.m_value; }

private:
    std::shared_ptr<vnValueObject> m_value;
};

// The display cost of an expression: what makes a result too big for the
// drawing. Each intermediate variable's definition is measured once.
class SizeNumberFunctional : public SymScalarFunctional
{
public:
    bool EnterIntermediateVariables() const override { return true; }
    bool EnterIntermediateVariableSymbol() const override { return true; }
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;

    // Past this the count stops: every limit a size is compared with is far
    // below it, and a tree that shares its operands can be far larger
    // written out than the memory it takes.
    static constexpr int kMostCounted = 1 << 20;

    int GetSize() const { return m_size; }

private:
    std::unordered_set<const RValue*> m_entered;
    int m_size = 0;
};

int ExpressionSize(const SymScalar& scalar);
// 0 when empty; a vector or point measures both coordinates.
int ExpressionSize(const SymExpression& expression);
