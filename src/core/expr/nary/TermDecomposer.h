#pragma once
// What makes two neighbouring operands of a sum or product alike, and how one
// splits into a numeric part and the rest, for NaryRValue::CollectWithDecomposer:
//   NumberTimesExpressionDecomposer  terms of a sum: 3·x + 5·x = 8·x
//   NumericPowerDecomposer           factors of a product: x²·x³ = x⁵
//   CollectDecomposer                terms with the same power of one
//                                    variable: 3·x² + y·x² = (3 + y)·x²
// The operands must already stand in the order that makes like operands
// neighbours (canonical, reverse canonical, CollectComparison).

#include <cstdint>

#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarComparison.h"

class TermDecomposer
{
public:
    virtual ~TermDecomposer() = default;
    // The numeric part of term (returned) and the rest (out).
    virtual SymScalar Split(const SymScalar& term, SymScalar& rest) const = 0;
    // The numeric part alone.
    virtual SymScalar GetCoefficient(const SymScalar& term) const = 0;
    // Whether two neighbouring operands are alike.
    virtual bool Matches(const SymScalar& a, const SymScalar& b) const = 0;
};

class NumberTimesExpressionDecomposer : public TermDecomposer
{
public:
    SymScalar Split(const SymScalar& term, SymScalar& rest) const override;
    SymScalar GetCoefficient(const SymScalar& term) const override;
    bool Matches(const SymScalar& a, const SymScalar& b) const override;
};

// An integer factor is never merged into a power (2^x and 2 stay apart).
class NumericPowerDecomposer : public TermDecomposer
{
public:
    SymScalar Split(const SymScalar& term, SymScalar& rest) const override;
    SymScalar GetCoefficient(const SymScalar& term) const override;
    bool Matches(const SymScalar& a, const SymScalar& b) const override;
};

// Coefficients of the powers of one variable v. Terms free of v compare equal
// under CollectComparison but are never merged.
class CollectDecomposer : public TermDecomposer
{
public:
    explicit CollectDecomposer(const SymScalar& variable) : m_variable(variable), m_comparison(variable) {}

    SymScalar Split(const SymScalar& term, SymScalar& rest) const override;
    SymScalar GetCoefficient(const SymScalar& term) const override;
    bool Matches(const SymScalar& a, const SymScalar& b) const override;

    // The coefficient of a term and its degree in v (0 when the term's last
    // factor is not v or a positive power of v that fits 16 bits).
    SymScalar SplitDegree(const SymScalar& term, std::uint16_t& degree) const;

    const CollectComparison& GetComparison() const { return m_comparison; }

private:
    SymScalar m_variable;
    CollectComparison m_comparison;
};
