#pragma once
// Interface of every symbolic value the program passes around whole: a
// scalar, a vector or a point. `SymExpression` holds one of them when the kind
// is decided at run time (parser results, stored values, background results).

#include <string>

class SymExpression;
class SymScalar;
struct MathMLOptions;

class SymExpressionObject
{
public:
    // Type codes answered by TypeCode; streams store them, so they are fixed.
    enum TypeCodeId : int {
        kScalarType = 1,
        kVectorType = 2,
        kPointType = 5,
    };

    virtual ~SymExpressionObject() = default;

    // The value's content MathML (without the <math> envelope).
    virtual std::wstring GetMathMLText(const MathMLOptions& options) const = 0;
    virtual int TypeCode() const = 0;
    virtual SymExpression Simplified() const = 0;
    // The value as a scalar; the integer 0 for kinds that are not scalars.
    virtual SymScalar ToScalar() const;
    // The linear text in the program's own syntax.
    virtual std::wstring GetText(int digits) const = 0;
    // A new copy that the caller owns.
    virtual SymExpressionObject* Clone() const = 0;

    bool IsScalar() const { return TypeCode() == kScalarType; }
    bool IsVector() const { return TypeCode() == kVectorType || TypeCode() == kPointType; }

protected:
    SymExpressionObject() = default;
    SymExpressionObject(const SymExpressionObject&) = default;
    SymExpressionObject& operator=(const SymExpressionObject&) = default;
};
