#pragma once
// Interface of every symbolic value the program passes around whole: a
// scalar, a vector or a point. `SymExpression` holds one of them when the kind
// is decided at run time (parser results, stored values, background results).
// Operations without a default are implemented by every value class.

#include <string>

class MUIObjectRef;
class SCReadFile;
class SCWriteFile;
class SymExpression;
class SymScalar;
class SymScalarList;
class SymVector;
class SymVector3D;
struct DisplayOptions;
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

    // --- Texts (the algebra systems' syntaxes with intermediate definitions) --
    // Content MathML, without the <math> envelope.
    virtual std::wstring GetMathMLText(const MathMLOptions& options) const = 0;
    virtual std::wstring GetMathematicaText() const = 0;
    virtual std::wstring GetMapleText() const = 0;
    virtual std::wstring GetMupadText() const = 0;
    virtual std::wstring GetDeriveText() const = 0;
    virtual std::wstring GetMaximaText() const = 0;
    virtual std::wstring GetNspireText() const = 0;
    // The given MathML text with the definitions of intermediate variables
    // appended; the base has none and answers the text.
    virtual std::wstring GetMathMLWithDefinitions(const std::wstring& text,
                                                  const MathMLOptions& options) const;
    virtual MUIObjectRef GetDisplay(const DisplayOptions& options) const = 0;
    // The plain text of the display object; empty when there is none.
    std::wstring GetDisplayText(const DisplayOptions& options) const;

    // --- Kind and conversions -------------------------------------------------
    virtual int TypeCode() const = 0;
    virtual SymExpression Simplified() const = 0;
    // Appends the variables of the value that the list does not hold yet.
    virtual void GetVariables(SymScalarList& variables) const = 0;
    virtual SymExpression Substitute(const SymScalar& variable, const SymScalar& value, int option) const = 0;
    // The value as a scalar; the integer 0 for kinds that are not scalars.
    virtual SymScalar ToScalar() const;
    // The value as a vector; (0, 0) for kinds that are not vectors.
    virtual SymVector ToVector() const;
    virtual SymVector3D ToVector3D() const;
    // The linear text in the program's own syntax.
    virtual std::wstring GetText(int digits) const = 0;
    // A new copy that the caller owns.
    virtual SymExpressionObject* Clone() const = 0;
    // Fresh operator nodes over the same leaves, in place.
    virtual void Rebuild() = 0;
    // New objects (caller owns) with trigonometric functions in degree or
    // radian form; the base answers an unchanged copy.
    virtual SymExpressionObject* ToDegreeTrigs() const;
    virtual SymExpressionObject* ToRadianTrigs() const;
    // The value with known values substituted and simplified; `flags` holds
    // the assumptions flag in its low byte and the full flag in the next. A
    // new object (caller owns); the base answers an unchanged copy.
    virtual SymExpressionObject* PartialSubstitute(int sizeThreshold, int productThreshold, int flags,
                                                   int level) const;
    // Makes the occurrences of the instance's variable use the instance's node.
    virtual void UseVariableInstance(const SymScalar& instance) = 0;

    virtual ~SymExpressionObject() = default;

    // --- Streams ----------------------------------------------------------------
    virtual void Read(SCReadFile& file) = 0;
    virtual void Write(SCWriteFile& file) const = 0;
    // Called once before Write (a scalar resets the serialisation indexes of
    // its tree); the base does nothing.
    virtual void PrepareWrite() const {}

    bool IsScalar() const { return TypeCode() == kScalarType; }
    bool IsVector() const { return TypeCode() == kVectorType || TypeCode() == kPointType; }

protected:
    SymExpressionObject() = default;
    SymExpressionObject(const SymExpressionObject&) = default;
    SymExpressionObject& operator=(const SymExpressionObject&) = default;
};
