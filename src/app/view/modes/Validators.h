#pragma once
// Checks a typed value must pass before the document takes it. Each
// validator tests one property and carries the message shown when it fails;
// a manager runs a list of them in order and stops at the first failure,
// silently or asking the user whether to go back to the input (OK) or give
// up the edit (Cancel).

#include <vector>

#include <wx/string.h>

#include "doc/items/vnItem.h"
#include "expr/core/SymExpression.h"

class vnDoc;

class Validator
{
public:
    virtual ~Validator() = default;

    // Runs the check and keeps its verdict.
    virtual bool Test(const SymExpression& value) = 0;
    bool Passed() const { return passed; }
    virtual wxString GetMessage() const = 0;
    // 0 after a pass; otherwise shows the message in an "Input Error" box
    // and answers 1 for OK, 2 for Cancel.
    int Report() const;
    // Test, then 0 on a pass, else Report.
    int Check(const SymExpression& value);

protected:
    bool passed = false;
};

// Refuses a constant that is infinite.
class IsANumberValidator : public Validator
{
public:
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;
};

class IsScalarValidator : public Validator
{
public:
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;
};

// Refuses an equation.
class IsNotEquality : public Validator
{
public:
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;
};

// Refuses a scalar known to be negative; zero and values of unknown sign
// pass.
class IsPositiveValidator : public Validator
{
public:
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;
};

// Takes a single variable, or a whole number of at least the minimum (the
// vertex count of a regular polygon: 3); everything else fails.
class IsPositiveIntegerValidator : public Validator
{
public:
    explicit IsPositiveIntegerValidator(int minimum = 3) : minimum(minimum) {}
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;

    int minimum;
};

// Refuses constants too small (but not zero) or too large for the
// geometry.
class ScaleValidator : public Validator
{
public:
    static constexpr double kSmallest = 1e-6;
    static constexpr double kLargest = 1e7;

    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;

protected:
    bool tooSmall = false;
    bool tooLarge = false;
};

// Takes constants from 1e-6 to 1e7, both included; values that are not
// constant scalars pass.
class PositiveScaleValidator : public ScaleValidator
{
public:
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;
};

// Refuses a value that names a measurement's or an expression's result.
class ConstraintContentsValidator : public Validator
{
public:
    explicit ConstraintContentsValidator(vnDoc* doc) : m_doc(doc) {}
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;

private:
    vnDoc* m_doc;
};

// Coordinate pairs and implicit equations of curves.
// Takes a vector or a point.
class IsVectorValidator : public Validator
{
public:
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;
};

// The same test, for a point's coordinates.
class IsCoordinateValidator : public IsVectorValidator
{
public:
    wxString GetMessage() const override;
};

// Takes an implicit equation of the kind the edited equation item's curve
// needs (a line, a circle or a conic), as the document's engine judges it.
class IsLineEQValidator : public Validator
{
public:
    IsLineEQValidator(vnDoc* doc, const vnItemRef& item) : m_doc(doc), m_item(item) {}
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;

private:
    wxString m_message;
    vnDoc* m_doc;
    vnItemRef m_item;
};

class ValidatorManager
{
public:
    explicit ValidatorManager(const SymExpression& value) : m_value(value) {}

    // Not owned: validators live beside the manager.
    void Add(Validator* validator) { m_validators.push_back(validator); }
    // 0 when every validator passes; else the first failure's answer: 1
    // without report, 1 (OK) or 2 (Cancel) with it. Later validators are not
    // run.
    int Validate(bool report);

private:
    SymExpression m_value;
    std::vector<Validator*> m_validators;
};
