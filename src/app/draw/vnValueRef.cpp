/*
 * Holds a value as an algebraic expression in up to two forms, one for radians and one for
 * degrees. When only one is given, GetExpression derives the other on first request and keeps it,
 * and SetIsAngle drops what was derived. vnValueRef shares the object through a shared pointer and
 * copes with having none, while vnResultValue carries the forms as buffers. An object also has a
 * serial number, passed to its listeners on destruction, and a size summed from the weights of its
 * expression nodes.
 */
#include "draw/vnValueRef.h"

#include <algorithm>
#include <atomic>

#include "expr/core/AlgebraException.h"
#include "expr/core/RValue.h"
#include "expr/core/SymExpressionObject.h"
#include "expr/core/SymScalar.h"
#include "geom/SymVector.h"
#include "parse/AlgebraParser.h"

namespace {

// Value objects are made on the interface thread and on evaluation workers.
std::atomic<int> g_nextSerial{0};

SymExpression ReadForm(const RefCountPtr<SCBufObject>& buffer)
{
    SymExpression form;
    if (buffer)
        form.ReadFromBuffer(*buffer);
    return form;
}

// The weight of one node without its operands. A kind that gets 0 here counts only through its
// operands; a division of two variables comes to 5 + 1 + 1 = 7.
int SizeOfNodeKind(int kind)
{
    switch (kind) {
    case RValue::kInteger:
    case RValue::kRational:
    case 5: // the two infinities
    case 6:
    case RValue::kVariable:
    case RValue::kIntermediateVariable:
    case RValue::kEqual:
    case RValue::kUMinus:
    case RValue::kFabs:
    case 50:
    case RValue::kScalarPlusCount:
        return 1;
    case RValue::kReal:
    case RValue::kDivide:
    case RValue::kEvaluateAt:
    case RValue::kAssumption:
        return 5;
    case RValue::kDerivative:
    case RValue::kSignum:
    case RValue::kSqrt:
    case RValue::kATan2:
        return 3;
    default:
        // Log to ATan and the three kinds after them.
        return kind >= RValue::kLog && kind <= 38 ? 3 : 0;
    }
}

} // namespace

// GetStoredForms converts nothing, so a form not derived yet gets no buffer here, and ReadForm
// later turns the missing buffer back into an empty expression.
vnResultValue::vnResultValue(const vnValueRef& value)
{
    const vnValueObject* object = value.Get();
    if (object == nullptr)
        return;
    isAngle = object->IsAngle();
    SymExpression radiansForm;
    SymExpression degreesForm;
    object->GetStoredForms(&radiansForm, &degreesForm);
    if (!radiansForm.IsEmpty())
        radians = radiansForm.WriteToBuffer();
    if (!degreesForm.IsEmpty())
        degrees = degreesForm.WriteToBuffer();
}

void vnResultValue::Clear()
{
    radians.Reset();
    degrees.Reset();
}

void vnResultValue::MakePrivate()
{
    MakeUniqueBuffer(radians);
    MakeUniqueBuffer(degrees);
}

int vnValueObject::TakeSerial()
{
    // Only the uniqueness of the number matters, not its order relative to other memory accesses,
    // so a relaxed atomic increment is enough.
    return g_nextSerial.fetch_add(1, std::memory_order_relaxed);
}

vnValueObject::vnValueObject(const SymExpression& expression, bool isAngle, int mode)
    : m_isAngle(isAngle), m_serial(TakeSerial())
{
    // Any mode other than 1 is stored as radians, although GetExpression answers only modes 0 and
    // 1.
    if (mode == 1)
        m_degrees = expression;
    else
        m_radians = expression;
    ComputeSize();
}

vnValueObject::vnValueObject(const SymExpression& radians, const SymExpression& degrees, bool isAngle)
    : m_isAngle(isAngle), m_radians(radians), m_degrees(degrees), m_serial(TakeSerial())
{
    ComputeSize();
}

vnValueObject::vnValueObject(const vnResultValue& record)
    : m_isAngle(record.isAngle), m_radians(ReadForm(record.radians)), m_degrees(ReadForm(record.degrees)),
      m_serial(TakeSerial())
{
    ComputeSize();
}

// A text that does not parse leaves both forms empty and the serial at -1, without using up a
// number. Otherwise a temporary is built and assigned, which hands over its serial; the temporary
// has no listeners, so its destruction notifies nobody.
vnValueObject::vnValueObject(const std::wstring& text, bool isAngle, int mode)
    : m_isAngle(isAngle), m_serial(-1)
{
    AlgebraParser parser;
    const SymExpression parsed = parser.Parse(text, true);
    if (parsed.IsEmpty() || parser.GetLastErrorCode() != 0 || parsed.ScalarKind() == RValue::kError)
        return;
    *this = vnValueObject(parsed, isAngle, mode);
}

// Copies the serial and the derived flags too, so the target takes on the source's identity
// instead of drawing a new number.
vnValueObject& vnValueObject::operator=(const vnValueObject& other)
{
    m_isAngle = other.m_isAngle;
    m_listeners = other.m_listeners;
    m_radians = other.m_radians;
    m_radiansDerived = other.m_radiansDerived;
    m_degrees = other.m_degrees;
    m_degreesDerived = other.m_degreesDerived;
    m_serial = other.m_serial;
    m_size = other.m_size;
    return *this;
}

vnValueObject::~vnValueObject()
{
    // Locking keeps a handler alive during its call and skips those already gone.
    for (const std::weak_ptr<vnValueHandler>& listener : m_listeners)
        if (const std::shared_ptr<vnValueHandler> live = listener.lock())
            live->OnValueDestroyed(m_serial);
}

// Takes the smaller of the two sizes, where 0 means that there is no form to measure: radians 9
// and degrees 7 give 7, radians 9 and degrees 0 give 9.
void vnValueObject::ComputeSize()
{
    const int radiansSize = ExpressionSize(m_radians);
    const int degreesSize = ExpressionSize(m_degrees);
    m_size = degreesSize != 0 && (radiansSize == 0 || radiansSize > degreesSize) ? degreesSize : radiansSize;
}

// Two separate steps: a scalar that is itself an angle is first converted as a quantity, then the
// trigonometric functions inside the result are rewritten for the target unit. A value that is not
// an angle gets only the second step.
SymExpression vnValueObject::Convert(const SymExpression& from, bool isAngle, bool toDegrees)
{
    SymExpression converted(from);
    if (isAngle && from.IsScalar()) {
        SymScalar scalar = toDegrees ? RadiansToDegrees(from.ToScalar()) : DegreesToRadians(from.ToScalar());
        if (scalar.GetNode() != nullptr) {
            try {
                scalar = scalar.Expand();
            } catch (const AlgebraException&) {
                // Too large to multiply out: kept as it is.
            }
        }
        converted = SymExpression(scalar);
    }
    // An empty expression must leave here, because the object behind it is dereferenced next.
    if (converted.IsEmpty())
        return converted;
    const SymExpressionObject& object = *converted.Get();
    return SymExpression(toDegrees ? object.ToDegreeTrigs() : object.ToRadianTrigs());
}

SymExpression vnValueObject::GetExpression(int mode)
{
    if (mode == 1) {
        // The conversion runs only while the wanted form is empty and the other is not; the flag
        // marks the result as replaceable, unlike a form that was given.
        if (m_degrees.IsEmpty() && !m_radians.IsEmpty()) {
            m_degrees = Convert(m_radians, m_isAngle, true);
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

// Derived forms were converted under the old flag, so they are cleared and GetExpression makes
// them again; the form they came from stays.
void vnValueObject::SetIsAngle(bool isAngle)
{
    if (isAngle == m_isAngle)
        return;
    m_isAngle = isAngle;
    if (m_radiansDerived) {
        m_radians.Clear();
        m_radiansDerived = false;
    }
    if (m_degreesDerived) {
        m_degrees.Clear();
        m_degreesDerived = false;
    }
}

void vnValueObject::GetStoredForms(SymExpression* radians, SymExpression* degrees) const
{
    if (radians != nullptr)
        *radians = m_radians;
    if (degrees != nullptr)
        *degrees = m_degrees;
}

void vnValueObject::SetForms(const SymExpression& radians, const SymExpression& degrees)
{
    m_radians = radians;
    m_degrees = degrees;
}

void vnValueObject::AddListener(const std::weak_ptr<vnValueHandler>& listener)
{
    std::sort(m_listeners.begin(), m_listeners.end(),
              [](const auto& a, const auto& b) { return a.owner_before(b); });
    const auto firstLive = std::find_if(m_listeners.begin(), m_listeners.end(),
                                        [](const auto& entry) { return !entry.expired(); });
    m_listeners.erase(m_listeners.begin(), firstLive);
    if (!listener.expired())
        m_listeners.push_back(listener);
}

vnValueRef::vnValueRef(const SymExpression& expression, int mode)
{
    Reset(expression, mode);
}

vnValueRef::vnValueRef(const vnResultValue& record) : m_value(std::make_shared<vnValueObject>(record)) {}

vnValueRef::vnValueRef(const std::wstring& text, int mode)
{
    ResetFromText(text, mode);
}

// Makes a new object with a new serial instead of changing the shared one, so other references
// keep the old value. The angle flag is read from the old object before it is replaced.
void vnValueRef::Reset(const SymExpression& expression, int mode)
{
    m_value = std::make_shared<vnValueObject>(expression, IsAngle(), mode);
}

void vnValueRef::ResetFromObject(const SymExpressionObject& object)
{
    Reset(SymExpression(object), 0);
}

void vnValueRef::ResetFromText(const std::wstring& text, int mode)
{
    m_value = std::make_shared<vnValueObject>(text, IsAngle(), mode);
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

void vnValueRef::GetStoredForms(SymExpression* radians, SymExpression* degrees) const
{
    if (m_value) {
        m_value->GetStoredForms(radians, degrees);
        return;
    }
    // Without a value the outputs are cleared, so that a caller's earlier contents are not taken
    // for an answer.
    if (radians != nullptr)
        radians->Clear();
    if (degrees != nullptr)
        degrees->Clear();
}

// An existing object is changed in place and keeps its serial, so every reference sharing it sees
// the new forms.
void vnValueRef::SetForms(const SymExpression& radians, const SymExpression& degrees)
{
    if (m_value)
        m_value->SetForms(radians, degrees);
    else
        m_value = std::make_shared<vnValueObject>(radians, degrees, false);
}

void vnValueRef::AddListener(const std::weak_ptr<vnValueHandler>& listener) const
{
    if (m_value)
        m_value->AddListener(listener);
}

void SizeNumberFunctional::Apply(SymScalar& handle)
{
    RValue* node = handle.GetNode();
    // The limit is tested before a node is added, so the total can end somewhat above
    // kMostCounted; it serves to stop the walk through huge expressions.
    if (node == nullptr || m_size > kMostCounted)
        return;
    Visit(handle);
    if (node->Kind() == RValue::kIntermediateVariable) {
        // An intermediate variable's operands are counted only at the first meeting, which keeps
        // shared parts from being walked repeatedly. With operands weighing 4, the first meeting
        // adds 1 + 5 + 4 = 10 and a later one adds 1.
        if (!m_entered.insert(node).second)
            return;
        m_size += 5;
    }
    node->VisitOperands(*this);
}

void SizeNumberFunctional::Visit(SymScalar& handle)
{
    m_size += SizeOfNodeKind(handle.GetNode()->Kind());
}

int ExpressionSize(const SymScalar& scalar)
{
    SizeNumberFunctional size;
    SymScalar handle(scalar);
    size.Apply(handle);
    return size.GetSize();
}

// A vector's size is the sum of its components, each counted with its own limit. Anything neither
// scalar nor vector gives 0, which ComputeSize treats as an absent form.
int ExpressionSize(const SymExpression& expression)
{
    if (expression.IsScalar())
        return ExpressionSize(expression.ToScalar());
    if (expression.IsVector()) {
        const SymVector vector = expression.Get()->ToVector();
        return ExpressionSize(vector.GetX()) + ExpressionSize(vector.GetY());
    }
    return 0;
}
