/*
 * Keeps an expression in a radians and a degrees form and fills in the missing one on request.
 * Handles pass their calls to a shared value object, so a form derived through one handle is ready
 * for the others, and an angle flag set through one shows in all of them. Reset gives the handle a
 * new object and leaves the old one to its other holders.
 */
#include "doc/eval/vnValueRef.h"

#include <atomic>

#include "expr/core/SymExpressionObject.h"
#include "expr/core/SymScalar.h"

namespace {

// Value objects are made on the interface thread and on evaluation workers.
std::atomic<int> g_nextSerial{0};

} // namespace

vnValueObject::vnValueObject(const SymExpression& expression, bool isAngle, int mode)
    : m_isAngle(isAngle), m_serial(g_nextSerial++)
{
    // Any mode but 1 is stored as radians here, whereas GetExpression answers modes other than 0
    // and 1 with an empty expression.
    if (mode == 1)
        m_degrees = expression;
    else
        m_radians = expression;
}

vnValueObject::vnValueObject(const SymExpression& radians, const SymExpression& degrees, bool isAngle)
    : m_isAngle(isAngle), m_radians(radians), m_degrees(degrees), m_serial(g_nextSerial++)
{
}

SymExpression vnValueObject::Convert(const SymExpression& from, bool isAngle, bool toDegrees)
{
    // Values that are not angles, and expressions that are not plain scalars, pass unchanged, so
    // both forms are then the same.
    if (!isAngle || !from.IsScalar())
        return from;
    const SymScalar scalar = from.ToScalar();
    return SymExpression(toDegrees ? RadiansToDegrees(scalar) : DegreesToRadians(scalar));
}

SymExpression vnValueObject::GetExpression(int mode)
{
    if (mode == 1) {
        if (m_degrees.IsEmpty() && !m_radians.IsEmpty()) {
            m_degrees = Convert(m_radians, m_isAngle, true);
            // The mark tells SetIsAngle that this form may be dropped and worked out again.
            m_degreesDerived = true;
        }
        return m_degrees;
    }
    if (mode == 0) {
        if (m_radians.IsEmpty() && !m_degrees.IsEmpty()) {
            m_radians = Convert(m_degrees, m_isAngle, false);
            m_radiansDerived = true;
        }
        return m_radians;
    }
    return SymExpression();
}

void vnValueObject::SetIsAngle(bool isAngle)
{
    if (isAngle == m_isAngle)
        return;
    m_isAngle = isAngle;
    // Given 180 as degrees with the flag off, the derived radians form is 180 too. Turning the
    // flag on clears it, and the next request converts 180 degrees to pi.
    if (m_radiansDerived) {
        m_radians.Clear();
        m_radiansDerived = false;
    }
    if (m_degreesDerived) {
        m_degrees.Clear();
        m_degreesDerived = false;
    }
}

vnValueRef::vnValueRef(const SymExpression& expression, int mode)
{
    Reset(expression, mode);
}

void vnValueRef::Reset(const SymExpression& expression, int mode)
{
    // The flag is read from the old object before that is replaced; an empty handle starts as not
    // an angle.
    m_value = std::make_shared<vnValueObject>(expression, IsAngle(), mode);
}

void vnValueRef::ResetFromObject(const SymExpressionObject& object)
{
    Reset(SymExpression(object), 0);
}

SymExpression vnValueRef::GetExpression(int mode) const
{
    return m_value ? m_value->GetExpression(mode) : SymExpression();
}

void vnValueRef::SetIsAngle(bool isAngle) const
{
    if (m_value)
        m_value->SetIsAngle(isAngle);
}
