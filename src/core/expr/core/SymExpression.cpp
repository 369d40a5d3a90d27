/*
 * Holds one symbolic value behind a common interface and gives it copying, storage and arithmetic.
 * Storing writes a type code and then the value; reading uses that code to make an object of the
 * right class and lets it read its own body. WriteToBuffer and ReadFromBuffer wrap this pair
 * around the in-memory streams. The arithmetic and list helpers first test that their operands are
 * scalars, then work on the held SymScalar directly, and fall back to their first operand
 * otherwise.
 */
#include "expr/core/SymExpression.h"

#include <limits>

#include "expr/core/AlgebraException.h"
#include "expr/core/RValue.h"
#include "expr/core/RValueFactory.h"
#include "expr/core/SCMemReadFile.h"
#include "expr/core/SCMemWriteFile.h"
#include "expr/core/SCReadFile.h"
#include "expr/core/SCWriteFile.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/ListRValue.h"
#include "geom/SymPoint.h"
#include "geom/SymVector.h"

SymExpression::SymExpression(const SymExpressionObject& value) : m_value(value.Clone()) {}

SymExpression::SymExpression(const SymScalar& value) : m_value(value.Clone()) {}

SymExpression::SymExpression(const SymVector& value) : m_value(value.Clone()) {}

SymExpression::SymExpression(const SymExpression& other)
    : m_value(other.m_value == nullptr ? nullptr : other.m_value->Clone())
{
}

SymExpression& SymExpression::operator=(const SymExpression& other)
{
    // Equal pointers mean self-assignment or two empty holders; neither needs work.
    if (m_value.get() == other.m_value.get())
        return *this;
    // Clone before releasing: the other's value may live inside ours.
    std::unique_ptr<SymExpressionObject> copy(other.m_value == nullptr ? nullptr : other.m_value->Clone());
    m_value = std::move(copy);
    return *this;
}

SymExpression::~SymExpression() = default;

SymScalar SymExpression::ToScalar() const
{
    return m_value == nullptr ? SymScalar(0) : m_value->ToScalar();
}

int SymExpression::ScalarKind() const
{
    if (!IsScalar())
        return 0;
    // The cast relies on the IsScalar test above: type code 1 belongs to SymScalar.
    const RValue* node = static_cast<const SymScalar&>(*m_value).GetNode();
    return node == nullptr ? 0 : node->Kind();
}

std::wstring SymExpression::GetText(int digits) const
{
    return m_value == nullptr ? std::wstring() : m_value->GetText(digits);
}

std::wstring SymExpression::GetMathMLText(const MathMLOptions& options) const
{
    return m_value == nullptr ? std::wstring() : m_value->GetMathMLText(options);
}

void SymExpression::Write(SCWriteFile& file) const
{
    file.WriteInt(TypeCode());
    if (m_value == nullptr)
        return;
    m_value->PrepareWrite();
    m_value->Write(file);
}

int SymExpression::Read(SCReadFile& file)
{
    const int code = file.ReadInt();
    // Done before the failure test, so a stream that ends inside the type code also leaves the
    // holder empty rather than with its old value.
    Clear();
    if (file.Failed())
        return kReadFailed;
    switch (code) {
    case SymExpressionObject::kScalarType:
        // The zeros here and in the cases below are placeholders: an object of the right class
        // must exist before its virtual Read can replace them.
        m_value = std::make_unique<SymScalar>(0);
        break;
    case SymExpressionObject::kVectorType:
        m_value = std::make_unique<SymVector>(SymScalar(0), SymScalar(0));
        break;
    case SymExpressionObject::kPointType:
        m_value = std::make_unique<SymPoint>(SymScalar(0), SymScalar(0));
        break;
    default:
        // Far below every code in use, where code - 5 would overflow.
        if (code < std::numeric_limits<int>::min() + 5)
            return kReadFailed;
        // Code 5 has its own case, so this never answers 0, the success result. An empty holder,
        // stored as code 0, comes back as -5.
        return code - 5;
    }
    m_value->Read(file);
    // Short reads yield zeros instead of stopping, so the value may be half filled with them; it
    // is dropped whole.
    if (file.Failed()) {
        Clear();
        return kReadFailed;
    }
    return 0;
}

RefCountPtr<SCBufObject> SymExpression::WriteToBuffer() const
{
    SCMemWriteFile out;
    // Both passes must make identical calls, because the buffer is sized from what this first one
    // counts.
    Write(out);
    out.BeginWriting();
    Write(out);
    return out.GetBuffer();
}

int SymExpression::ReadFromBuffer(const uint8_t* bytes, size_t size)
{
    RValueFactory factory;
    // The factory is declared before the reader, so it outlives the reader that keeps a plain
    // pointer to it.
    SCMemReadFile in(bytes, size, &factory);
    return Read(in);
}

int SymExpression::ReadFromBuffer(const SCBufObject& buffer)
{
    return ReadFromBuffer(buffer.GetBytes(), buffer.GetSize());
}

SymExpression SymExpression::SubstituteGuarded(int sizeThreshold, int productThreshold, int flags,
                                               int level) const
{
    if (m_value == nullptr)
        return SymExpression();
    try {
        // PartialSubstitute answers a new object, and the pointer constructor takes it over
        // without another Clone.
        return SymExpression(m_value->PartialSubstitute(sizeThreshold, productThreshold, flags, level));
    } catch (const AlgebraException&) {
        return *this;
    }
}

namespace {

// Precondition: e.IsScalar(). An empty holder would dereference null and another kind would make
// the cast invalid, so callers test first.
const SymScalar& HeldScalar(const SymExpression& e)
{
    return static_cast<const SymScalar&>(*e.Get());
}

bool BothScalars(const SymExpression& a, const SymExpression& b)
{
    return a.IsScalar() && b.IsScalar();
}

} // namespace

SymExpression SymExpression::MakeVector(const SymExpression& a, const SymExpression& b)
{
    if (!BothScalars(a, b))
        return a;
    return SymExpression(SymVector(HeldScalar(a), HeldScalar(b)));
}

SymExpression SymExpression::MakeList(const SymExpression& a)
{
    if (!a.IsScalar())
        return a;
    auto* list = new ListRValue();
    list->Append(HeldScalar(a));
    return SymExpression(SymScalar(list));
}

SymExpression SymExpression::AppendToList(const SymExpression& a, const SymExpression& b)
{
    if (BothScalars(a, b)) {
        // Although a is const, its node is changed through this pointer, so the caller's own list
        // grows too. The copy answered below is made after the append and therefore includes b.
        RValue* node = HeldScalar(a).GetNode();
        if (node != nullptr && node->Kind() == RValue::kList)
            static_cast<ListRValue*>(node)->Append(HeldScalar(b));
    }
    return a;
}

// With a vector and a scalar the answer is the vector unchanged, with no error raised; callers
// that must tell the cases apart have to check the kinds themselves. The operators below and Pow
// follow the same rule.
SymExpression operator+(const SymExpression& a, const SymExpression& b)
{
    return BothScalars(a, b) ? SymExpression(HeldScalar(a) + HeldScalar(b)) : a;
}

SymExpression operator-(const SymExpression& a, const SymExpression& b)
{
    return BothScalars(a, b) ? SymExpression(HeldScalar(a) - HeldScalar(b)) : a;
}

SymExpression operator*(const SymExpression& a, const SymExpression& b)
{
    return BothScalars(a, b) ? SymExpression(HeldScalar(a) * HeldScalar(b)) : a;
}

SymExpression operator/(const SymExpression& a, const SymExpression& b)
{
    return BothScalars(a, b) ? SymExpression(HeldScalar(a) / HeldScalar(b)) : a;
}

SymExpression operator-(const SymExpression& a)
{
    return a.IsScalar() ? SymExpression(-HeldScalar(a)) : a;
}

SymExpression Pow(const SymExpression& a, const SymExpression& b)
{
    return BothScalars(a, b) ? SymExpression(Pow(HeldScalar(a), HeldScalar(b))) : a;
}
