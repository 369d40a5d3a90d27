#include "expr/nary/SparsePowerExpander.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "expr/core/AlgebraException.h"
#include "expr/core/ExpansionBudget.h"
#include "expr/core/RValue.h"
#include "expr/nary/ProductRValue.h"
#include "expr/nary/SumRValue.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/nary/SymScalarList.h"
#include "expr/numbers/BigInteger.h"
#include "expr/numbers/BigRational.h"
#include "expr/numbers/RVInteger.h"
#include "expr/numbers/RVRational.h"
#include "expr/operators/PowerRValue.h"

namespace {

// Kinds whose products and powers simplify by exponent arithmetic alone: a
// power of one of them stays a power node, and equal ones merge by adding
// exponents.
bool IsAtomKind(int kind)
{
    switch (kind) {
    case RValue::kVariable:
    case RValue::kIntermediateVariable:
    case RValue::kLog:
    case RValue::kExp:
    case RValue::kSin:
    case RValue::kCos:
    case RValue::kTan:
    case RValue::kSinh:
    case RValue::kCosh:
    case RValue::kTanh:
    case RValue::kASin:
    case RValue::kACos:
    case RValue::kATan:
        return true;
    default:
        return false;
    }
}

bool ToInt64(const BigInteger& v, std::int64_t& out)
{
    if (v.IsOverflow() || v.GetLength() > 3)
        return false;
    std::uint64_t magnitude = 0;
    for (int i = v.GetLength() - 1; i >= 0; --i)
        magnitude = (magnitude << 16) | v.GetLimb(i);
    out = v.IsNegative() ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

BigInteger FromInt64(std::int64_t v)
{
    if (v >= INT32_MIN && v <= INT32_MAX)
        return BigInteger(static_cast<std::int32_t>(v));
    const bool negative = v < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    const BigInteger radix(static_cast<std::int32_t>(65536));
    BigInteger result;
    for (int shift = 48; shift >= 0; shift -= 16) {
        result *= radix;
        result += BigInteger(static_cast<std::int32_t>((magnitude >> shift) & 0xFFFF));
    }
    if (negative)
        result.Negate();
    return result;
}

// Coefficient arithmetic: machine words that report overflow, or BigInteger.
struct WordArithmetic
{
    using Value = std::int64_t;
    static bool MultiplyAdd(Value& sum, const Value& a, const Value& b)
    {
        Value product = 0;
        return !__builtin_mul_overflow(a, b, &product) && !__builtin_add_overflow(sum, product, &sum);
    }
    static bool IsZero(const Value& v) { return v == 0; }
    static BigInteger ToBig(const Value& v) { return FromInt64(v); }
};

struct BigArithmetic
{
    using Value = BigInteger;
    static bool MultiplyAdd(Value& sum, const Value& a, const Value& b)
    {
        sum += a * b;
        return !sum.IsOverflow();
    }
    static bool IsZero(const Value& v) { return v.IsZero(); }
    static BigInteger ToBig(const Value& v) { return v; }
};

// A term's exponents packed in fields of equal width, atom i at bit
// i·width: one machine word, or two where the atoms need more bits.
using WideKey = unsigned __int128;

struct KeyHash
{
    std::size_t operator()(std::uint64_t key) const { return std::hash<std::uint64_t>()(key); }
    std::size_t operator()(WideKey key) const
    {
        const auto low = static_cast<std::uint64_t>(key);
        const auto high = static_cast<std::uint64_t>(key >> 64);
        return std::hash<std::uint64_t>()(low ^ (high * 0x9E3779B97F4A7C15ULL));
    }
};

template <class Key> constexpr int kKeyBits = static_cast<int>(sizeof(Key)) * 8;

template <class Key> std::uint32_t FieldOf(Key key, int atom, int width)
{
    const Key mask = (Key{1} << width) - 1;
    return static_cast<std::uint32_t>((key >> (atom * width)) & mask);
}

template <class Key, class Arithmetic>
using SparseTerms = std::vector<std::pair<Key, typename Arithmetic::Value>>;

// a·b over packed exponent vectors (no field overflows: the widths hold the
// final degrees). False when a coefficient overflows.
template <class Key, class Arithmetic>
bool Multiply(const SparseTerms<Key, Arithmetic>& a, const SparseTerms<Key, Arithmetic>& b,
              SparseTerms<Key, Arithmetic>& out)
{
    out.clear();
    ExpansionBudget::Charge(static_cast<std::int64_t>(a.size() * b.size()));
    std::unordered_map<Key, std::size_t, KeyHash> index;
    index.reserve(a.size() * b.size());
    for (const auto& [keyA, coefficientA] : a) {
        for (const auto& [keyB, coefficientB] : b) {
            const auto [it, inserted] = index.try_emplace(keyA + keyB, out.size());
            if (inserted)
                out.emplace_back(keyA + keyB, typename Arithmetic::Value{});
            if (!Arithmetic::MultiplyAdd(out[it->second].second, coefficientA, coefficientB))
                return false;
        }
    }
    out.erase(
        std::remove_if(out.begin(), out.end(), [](const auto& t) { return Arithmetic::IsZero(t.second); }),
        out.end());
    return true;
}

// The product of the factors taken in `sequence` order, each partial product
// of two or more factors checked against the term limit as the step-by-step
// product checks it. False when a coefficient overflows.
template <class Key, class Arithmetic>
bool MultiplyInOrder(const std::vector<SparseTerms<Key, Arithmetic>>& factors,
                     const std::vector<std::size_t>& sequence, SparseTerms<Key, Arithmetic>& out)
{
    SparseTerms<Key, Arithmetic> current = factors[sequence.front()];
    for (std::size_t i = 1; i < sequence.size(); ++i) {
        if (i > 1 && current.size() > static_cast<std::size_t>(kMaxExpansionOperands))
            throw AlgebraException();
        SparseTerms<Key, Arithmetic> next;
        if (!Multiply<Key, Arithmetic>(current, factors[sequence[i]], next))
            return false;
        current.swap(next);
    }
    out.swap(current);
    return true;
}

using TermFactors = std::vector<std::pair<int, std::uint32_t>>;
using DecomposedTerms = std::vector<std::pair<BigRational, TermFactors>>;

struct Decomposition
{
    std::vector<SymScalar> atoms;
    // Per factor, per term: coefficient and (atom, exponent) factors.
    std::vector<DecomposedTerms> factors;
};

int FindOrAddAtom(std::vector<SymScalar>& atoms, const SymScalar& atom)
{
    const CanonicalComparison canonical;
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        if (canonical.Compare(*atoms[i].GetNode(), *atom.GetNode()) == kCompareEqual)
            return static_cast<int>(i);
    }
    const int kind = atom.GetNode()->Kind();
    if (kind != RValue::kVariable) {
        // Merged terms are rebuilt through simplification; an atom that
        // simplification would change is left to the step-by-step product.
        const SymScalar simplified = atom.GetNode()->SimplifiedCopy();
        if (simplified.GetNode()->Kind() != kind ||
            canonical.Compare(*simplified.GetNode(), *atom.GetNode()) != kCompareEqual)
            return -1;
    }
    atoms.push_back(atom);
    return static_cast<int>(atoms.size()) - 1;
}

bool AddFactor(const SymScalar& factor, Decomposition& d, std::vector<std::pair<int, std::uint32_t>>& factors)
{
    const RValue* node = factor.GetNode();
    SymScalar atom = factor;
    std::uint32_t exponent = 1;
    if (node->Kind() == RValue::kPower) {
        const auto* power = static_cast<const PowerRValue*>(node);
        const RValue* e = power->Exponent().GetNode();
        if (e->Kind() != RValue::kInteger)
            return false;
        const BigInteger& value = static_cast<const RVInteger*>(e)->GetValue();
        if (!value.FitsInShort() || value.ToShort() < 1)
            return false;
        exponent = static_cast<std::uint32_t>(value.ToShort());
        atom = power->Base();
    }
    if (!IsAtomKind(atom.GetNode()->Kind()))
        return false;
    const int index = FindOrAddAtom(d.atoms, atom);
    if (index < 0)
        return false;
    for (auto& f : factors) {
        if (f.first == index) {
            f.second += exponent;
            return true;
        }
    }
    factors.emplace_back(index, exponent);
    return true;
}

bool NumberValue(const RValue* node, BigRational& value)
{
    if (node->Kind() == RValue::kInteger) {
        const BigInteger& integer = static_cast<const RVInteger*>(node)->GetValue();
        value = BigRational(integer, BigInteger(static_cast<std::int16_t>(1)));
        return !integer.IsOverflow();
    }
    if (node->Kind() == RValue::kRational) {
        value = static_cast<const RVRational*>(node)->GetValue();
        return !value.Denominator().IsZero() && !value.Numerator().IsOverflow() &&
               !value.Denominator().IsOverflow();
    }
    return false;
}

bool DecomposeTerm(const SymScalar& term, Decomposition& d, DecomposedTerms& terms)
{
    const RValue* node = term.GetNode();
    BigRational coefficient(1, 1);
    TermFactors factors;
    if (node->IsNumeric()) {
        if (!NumberValue(node, coefficient))
            return false;
    } else if (node->Kind() == RValue::kProduct) {
        SymScalarListIterator fit(static_cast<const ProductRValue*>(node)->GetOperands());
        for (SymScalar* f = fit.FirstScalar(); f != nullptr; f = fit.NextScalar()) {
            if (f->GetNode()->IsNumeric()) {
                BigRational number;
                if (!NumberValue(f->GetNode(), number))
                    return false;
                coefficient = BigRational::Multiply(coefficient, number);
            } else if (!AddFactor(*f, d, factors)) {
                return false;
            }
        }
    } else if (!AddFactor(term, d, factors)) {
        return false;
    }
    terms.emplace_back(coefficient, std::move(factors));
    return true;
}

bool DecomposeSum(const SumRValue& sum, Decomposition& d, DecomposedTerms& terms)
{
    SymScalarListIterator it(sum.GetOperands());
    for (SymScalar* term = it.FirstScalar(); term != nullptr; term = it.NextScalar()) {
        if (!DecomposeTerm(*term, d, terms))
            return false;
    }
    return true;
}

// Packs the terms of one factor: numerators over its common denominator,
// exponents in fields of `width` bits per atom (atom i at bit i·width).
template <class Key, class Arithmetic>
bool Pack(const DecomposedTerms& terms, const BigInteger& denominator, int width,
          SparseTerms<Key, Arithmetic>& packed)
{
    std::unordered_map<Key, std::size_t, KeyHash> index;
    for (const auto& [coefficient, factors] : terms) {
        BigInteger numerator = coefficient.Numerator() * (denominator / coefficient.Denominator());
        typename Arithmetic::Value value{};
        if constexpr (std::is_same_v<typename Arithmetic::Value, BigInteger>) {
            value = numerator;
        } else {
            if (!ToInt64(numerator, value))
                return false;
        }
        Key key = 0;
        for (const auto& [atom, exponent] : factors)
            key += static_cast<Key>(exponent) << (atom * width);
        const auto [it, inserted] = index.try_emplace(key, packed.size());
        if (inserted) {
            packed.emplace_back(key, value);
        } else {
            typename Arithmetic::Value one{};
            if constexpr (std::is_same_v<typename Arithmetic::Value, BigInteger>)
                one = BigInteger(static_cast<std::int16_t>(1));
            else
                one = 1;
            if (!Arithmetic::MultiplyAdd(packed[it->second].second, value, one))
                return false;
        }
    }
    packed.erase(std::remove_if(packed.begin(), packed.end(),
                                [](const auto& t) { return Arithmetic::IsZero(t.second); }),
                 packed.end());
    return true;
}

SymScalar CoefficientNode(const BigInteger& numerator, const BigInteger& denominator)
{
    if (denominator.CompareToInt(1) == 0)
        return SymScalar(new RVInteger(numerator));
    return RVRational::MakeNumber(BigRational(numerator, denominator));
}

// One final term: its factors in reverse canonical order (the atoms are
// sorted canonically), the number last unless it is 1. The powers of the
// atoms are built once and shared by the terms.
class TermBuilder
{
public:
    TermBuilder(const std::vector<SymScalar>& atoms, int width)
        : m_atoms(atoms), m_width(width), m_powers(atoms.size())
    {
    }

    template <class Key> SymScalar Build(Key key, const SymScalar& coefficient)
    {
        const bool unit = coefficient.GetNode()->IsOne();
        int count = 0;
        const SymScalar* single = nullptr;
        for (int a = static_cast<int>(m_atoms.size()) - 1; a >= 0; --a) {
            const std::uint32_t exponent = FieldOf(key, a, m_width);
            if (exponent != 0) {
                single = &Factor(static_cast<std::size_t>(a), exponent);
                ++count;
            }
        }
        if (count == 0)
            return coefficient;
        if (count == 1 && unit)
            return *single;
        auto* product = new ProductRValue();
        for (int a = static_cast<int>(m_atoms.size()) - 1; a >= 0; --a) {
            const std::uint32_t exponent = FieldOf(key, a, m_width);
            if (exponent != 0)
                product->AppendOperand(Factor(static_cast<std::size_t>(a), exponent));
        }
        if (!unit)
            product->AppendOperand(coefficient);
        product->MarkSimplifiedForm();
        return SymScalar(product);
    }

private:
    const SymScalar& Factor(std::size_t atom, std::uint32_t exponent)
    {
        if (exponent == 1)
            return m_atoms[atom];
        std::vector<SymScalar>& powers = m_powers[atom];
        if (powers.size() <= exponent)
            powers.resize(exponent + 1, SymScalar());
        SymScalar& power = powers[exponent];
        if (power.GetNode()->Kind() != RValue::kPower) {
            power = Pow(m_atoms[atom], SymScalar(static_cast<int>(exponent)));
            power.GetNode()->MarkSimplifiedForm();
        }
        return power;
    }

    const std::vector<SymScalar>& m_atoms;
    int m_width;
    std::vector<std::vector<SymScalar>> m_powers; // by atom, then exponent
};

// The product of the factors in `sequence` order over their common
// denominators, whose product is `scale`.
template <class Key, class Arithmetic>
bool ExpandWith(const Decomposition& d, const std::vector<BigInteger>& denominators, const BigInteger& scale,
                int width, const std::vector<std::size_t>& sequence, SymScalar& result)
{
    std::vector<SparseTerms<Key, Arithmetic>> packed(d.factors.size());
    for (std::size_t f = 0; f < d.factors.size(); ++f) {
        if (!Pack<Key, Arithmetic>(d.factors[f], denominators[f], width, packed[f]))
            return false;
    }
    SparseTerms<Key, Arithmetic> power;
    if (!MultiplyInOrder<Key, Arithmetic>(packed, sequence, power))
        return false;
    const bool integral = scale.CompareToInt(1) == 0;
    const std::vector<SymScalar>& atoms = d.atoms;
    TermBuilder builder(atoms, width);
    std::vector<SymScalar> terms;
    terms.reserve(power.size());
    for (const auto& [key, value] : power) {
        SymScalar coefficient;
        if constexpr (std::is_same_v<typename Arithmetic::Value, std::int64_t>) {
            if (integral && value >= INT32_MIN && value <= INT32_MAX)
                coefficient = SymScalar(static_cast<int>(value));
            else
                coefficient = CoefficientNode(Arithmetic::ToBig(value), scale);
        } else {
            coefficient = CoefficientNode(value, scale);
        }
        terms.push_back(builder.Build(key, coefficient));
    }
    if (terms.empty()) {
        result = SymScalar(0);
        return true;
    }
    if (terms.size() == 1) {
        result = terms.front();
        return true;
    }
    // Canonical order of the terms: a term stands as the sequence of its
    // factors (atoms from the last in canonical order down, a power right
    // after its atom's lower powers, the number last), and sequences compare
    // element by element, a shorter one first; numbers come before any
    // factor. The sequences are compared as packed codes, and the order is
    // confirmed pair by pair with the canonical comparison itself.
    const std::size_t atomCount = atoms.size();
    std::vector<std::uint64_t> codes(power.size() * atomCount);
    for (std::size_t t = 0; t < power.size(); ++t) {
        std::size_t position = 0;
        for (std::size_t a = atomCount; a-- > 0;) {
            const std::uint64_t exponent = FieldOf(power[t].first, static_cast<int>(a), width);
            if (exponent != 0)
                codes[t * atomCount + position++] = ((a + 1) << 33) | exponent;
        }
    }
    std::vector<std::size_t> order(terms.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::lexicographical_compare(codes.begin() + static_cast<std::ptrdiff_t>(a * atomCount),
                                            codes.begin() + static_cast<std::ptrdiff_t>((a + 1) * atomCount),
                                            codes.begin() + static_cast<std::ptrdiff_t>(b * atomCount),
                                            codes.begin() + static_cast<std::ptrdiff_t>((b + 1) * atomCount));
    });
    const CanonicalComparison canonical;
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (canonical.Compare(*terms[order[i - 1]].GetNode(), *terms[order[i]].GetNode()) != kCompareBefore) {
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return canonical.Compare(*terms[a].GetNode(), *terms[b].GetNode()) == kCompareBefore;
            });
            break;
        }
    }
    auto* sum = new SumRValue();
    for (const std::size_t i : order)
        sum->AppendOperand(terms[i]);
    sum->MarkSimplifiedForm();
    result = SymScalar(sum);
    return true;
}

// Machine-word coefficients first, BigInteger ones when a word overflows.
template <class Key>
bool ExpandWithKey(const Decomposition& d, const std::vector<BigInteger>& denominators,
                   const BigInteger& scale, int width, const std::vector<std::size_t>& sequence,
                   SymScalar& result)
{
    if (ExpandWith<Key, WordArithmetic>(d, denominators, scale, width, sequence, result))
        return true;
    return ExpandWith<Key, BigArithmetic>(d, denominators, scale, width, sequence, result);
}

// Sorts the atoms canonically, fixes the field width from the degree bound
// and multiplies the factors out in `sequence` order.
bool ExpandDecomposition(Decomposition& d, const std::vector<std::size_t>& sequence, SymScalar& result)
{
    // Atoms in canonical order; factors of a term then stand in reverse order.
    std::vector<int> order(d.atoms.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    const CanonicalComparison canonical;
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return canonical.Compare(*d.atoms[static_cast<std::size_t>(a)].GetNode(),
                                 *d.atoms[static_cast<std::size_t>(b)].GetNode()) == kCompareBefore;
    });
    std::vector<int> rank(order.size());
    std::vector<SymScalar> sorted;
    for (std::size_t r = 0; r < order.size(); ++r) {
        rank[static_cast<std::size_t>(order[r])] = static_cast<int>(r);
        sorted.push_back(d.atoms[static_cast<std::size_t>(order[r])]);
    }
    d.atoms.swap(sorted);
    // A bound on every exponent of the result: the sum over the sequence of
    // each factor's largest exponent.
    std::vector<std::uint64_t> factorDegree(d.factors.size(), 0);
    std::vector<BigInteger> denominators(d.factors.size(), BigInteger(static_cast<std::int16_t>(1)));
    for (std::size_t f = 0; f < d.factors.size(); ++f) {
        for (auto& [coefficient, factors] : d.factors[f]) {
            for (auto& factor : factors) {
                factor.first = rank[static_cast<std::size_t>(factor.first)];
                factorDegree[f] = std::max<std::uint64_t>(factorDegree[f], factor.second);
            }
            denominators[f] = LCM(denominators[f], coefficient.Denominator());
        }
        if (denominators[f].IsOverflow())
            return false;
    }
    std::uint64_t maxDegree = 0;
    BigInteger scale(static_cast<std::int16_t>(1));
    for (const std::size_t f : sequence) {
        maxDegree += factorDegree[f];
        if (denominators[f].CompareToInt(1) != 0)
            scale *= denominators[f];
    }
    int width = 1;
    while ((std::uint64_t{1} << width) <= maxDegree)
        ++width;
    const int bits = width * static_cast<int>(d.atoms.size());
    if (maxDegree > 0xFFFFFFFFu || bits > kKeyBits<WideKey> || scale.IsOverflow())
        return false;
    if (bits <= kKeyBits<std::uint64_t>)
        return ExpandWithKey<std::uint64_t>(d, denominators, scale, width, sequence, result);
    return ExpandWithKey<WideKey>(d, denominators, scale, width, sequence, result);
}

} // namespace

bool SparsePowerExpander::Expand(const SumRValue& base, std::uint16_t n, SymScalar& result)
{
    if (n < 2)
        return false;
    if (base.OperandCount() > kMaxExpansionOperands)
        throw AlgebraException();
    Decomposition d;
    d.factors.emplace_back();
    if (!DecomposeSum(base, d, d.factors.back()))
        return false;
    return ExpandDecomposition(d, std::vector<std::size_t>(n, 0), result);
}

bool SparsePowerExpander::ExpandProduct(const ProductRValue& product, SymScalar& result)
{
    int sums = 0;
    SymScalarListIterator counting(product.GetOperands());
    for (SymScalar* f = counting.FirstScalar(); f != nullptr; f = counting.NextScalar()) {
        if (f->GetNode()->Kind() == RValue::kSum)
            ++sums;
    }
    if (sums == 0 || product.OperandCount() < 2)
        return false;
    // Every operand takes part in a step of the step-by-step product, and a
    // sum holding too many terms stops that step.
    SymScalarListIterator checking(product.GetOperands());
    for (SymScalar* f = checking.FirstScalar(); f != nullptr; f = checking.NextScalar()) {
        if (f->GetNode()->Kind() == RValue::kSum && f->GetNode()->OperandCount() > kMaxExpansionOperands)
            throw AlgebraException();
    }
    Decomposition d;
    SymScalarListIterator it(product.GetOperands());
    for (SymScalar* f = it.FirstScalar(); f != nullptr; f = it.NextScalar()) {
        d.factors.emplace_back();
        const bool decomposed =
            f->GetNode()->Kind() == RValue::kSum
                ? DecomposeSum(*static_cast<const SumRValue*>(f->GetNode()), d, d.factors.back())
                : DecomposeTerm(*f, d, d.factors.back());
        if (!decomposed)
            return false;
    }
    std::vector<std::size_t> sequence(d.factors.size());
    for (std::size_t i = 0; i < sequence.size(); ++i)
        sequence[i] = i;
    return ExpandDecomposition(d, sequence, result);
}
