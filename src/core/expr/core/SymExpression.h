#pragma once
// Owning holder of one symbolic value of any kind (scalar, vector, point), or
// of nothing. Copies clone the held value. The arithmetic below is what the
// algebra parser needs on values whose kind is known only at run time: it
// computes on scalars and otherwise answers a copy of its first operand.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "expr/base/RefCountPtr.h"
#include "expr/core/SCBufObject.h"

#include "expr/core/SymExpressionObject.h"

class SCReadFile;
class SCWriteFile;
class SymScalar;
class SymVector;
struct MathMLOptions;

class SymExpression
{
public:
    SymExpression() = default;
    // Each holds a Clone of the value.
    explicit SymExpression(const SymExpressionObject& value);
    SymExpression(const SymScalar& value);
    SymExpression(const SymVector& value);
    // Takes ownership of a value made on the heap (null: empty).
    explicit SymExpression(SymExpressionObject* value) : m_value(value) {}
    SymExpression(const SymExpression& other);
    SymExpression(SymExpression&& other) noexcept = default;
    SymExpression& operator=(const SymExpression& other);
    SymExpression& operator=(SymExpression&& other) noexcept = default;
    virtual ~SymExpression();

    void Clear() { m_value.reset(); }
    bool IsEmpty() const { return m_value == nullptr; }
    // Null when empty.
    const SymExpressionObject* Get() const { return m_value.get(); }
    SymExpressionObject* Get() { return m_value.get(); }
    // The held value's type code; 0 when empty.
    int TypeCode() const { return m_value == nullptr ? 0 : m_value->TypeCode(); }
    bool IsScalar() const { return m_value != nullptr && m_value->IsScalar(); }
    bool IsVector() const { return m_value != nullptr && m_value->IsVector(); }
    // The held value as a scalar: the integer 0 when empty or not a scalar.
    SymScalar ToScalar() const;
    // The held scalar's node kind; 0 when nothing scalar is held.
    int ScalarKind() const;

    // The held value's text; empty when nothing is held.
    std::wstring GetText(int digits) const;
    std::wstring GetMathMLText(const MathMLOptions& options) const;

    // The type code (int32, 0 when empty), then the value, after the value's
    // PrepareWrite.
    void Write(SCWriteFile& file) const;
    // Reads a type code and a value of that kind; answers 0. Any code but 1, 2
    // and 5 leaves the holder empty, reads nothing more and answers the code
    // minus 5. A stream that fails while the value is read (malformed or
    // truncated input) also leaves the holder empty and answers kReadFailed.
    int Read(SCReadFile& file);

    static constexpr int kReadFailed = -1000;

    // The binary form in memory: the 8-byte header (total size, object table
    // size) and what Write writes, made in a counting and a writing pass so
    // that the buffer is exactly as large as needed. Writing twice gives the
    // same bytes.
    RefCountPtr<SCBufObject> WriteToBuffer() const;
    // Read over the bytes with the node factory; the header is checked against
    // the real length. Answers as Read.
    int ReadFromBuffer(const uint8_t* bytes, size_t size);
    int ReadFromBuffer(const SCBufObject& buffer);

    // The held value's PartialSubstitute; an unchanged copy when that gives up
    // with AlgebraException. Other exceptions (cancelling) pass through.
    SymExpression SubstituteGuarded(int sizeThreshold, int productThreshold, int flags, int level) const;

    // A vector of two scalars; otherwise a copy of a.
    static SymExpression MakeVector(const SymExpression& a, const SymExpression& b);
    // A scalar whose node is a new list holding a; a copy of a when a is not a scalar.
    static SymExpression MakeList(const SymExpression& a);
    // Appends b in place to a's list node when both are scalars and a is a
    // list; answers a copy of a in every case.
    static SymExpression AppendToList(const SymExpression& a, const SymExpression& b);

private:
    std::unique_ptr<SymExpressionObject> m_value;
};

SymExpression operator+(const SymExpression& a, const SymExpression& b);
SymExpression operator-(const SymExpression& a, const SymExpression& b);
SymExpression operator*(const SymExpression& a, const SymExpression& b);
SymExpression operator/(const SymExpression& a, const SymExpression& b);
SymExpression operator-(const SymExpression& a);
SymExpression Pow(const SymExpression& a, const SymExpression& b);
