#include "algebra/TrigCombinationBound.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "algebra/ExpressionMorpher.h"
#include "expr/core/RValue.h"
#include "expr/nary/NaryRValue.h"

namespace {

// Powers of sines and cosines are rewritten up to this degree; beyond it the
// combination leaves them as they are.
constexpr int kMaxTrigDegree = 9;
constexpr std::size_t kMaxAtoms = 512;
constexpr std::size_t kMaxTerms = 40000;
// A coefficient this small beside the sizes of what was added into it may
// have cancelled exactly.
constexpr double kCancelled = 1e-9;

enum Trig : int { kNone = 0, kSine = 1, kCosine = 2 };

// (atom, exponent) or (atom, multiple), sorted by atom, no zero entries.
using AtomInts = std::vector<std::pair<int, int>>;

struct Monomial
{
    int trig = kNone;
    AtomInts argument; // of the sine or cosine
    AtomInts factors;  // the product of atoms beside it

    bool operator==(const Monomial& other) const
    {
        return trig == other.trig && argument == other.argument && factors == other.factors;
    }
};

struct MonomialHash
{
    std::size_t operator()(const Monomial& m) const
    {
        std::size_t h = static_cast<std::size_t>(m.trig) * 0x9E3779B97F4A7C15ULL;
        for (const AtomInts* part : {&m.argument, &m.factors}) {
            for (const auto& [atom, n] : *part)
                h = (h ^ (static_cast<std::size_t>(atom) * 0x100000001B3ULL + static_cast<std::size_t>(n))) *
                    0xBF58476D1CE4E5B9ULL;
            h ^= h >> 29;
        }
        return h;
    }
};

struct Coefficient
{
    double value = 0;
    double magnitude = 0; // the sum of the sizes of what was added in
};

struct Polynomial
{
    std::unordered_map<Monomial, Coefficient, MonomialHash> terms;
    int degree = 0; // in sines and cosines, as written
};

int FunctionFactor(int trig, int atom);

// a + sign * b, entry by entry.
AtomInts Combined(const AtomInts& a, const AtomInts& b, int sign)
{
    AtomInts out;
    out.reserve(a.size() + b.size());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size()) {
        if (j == b.size() || (i < a.size() && a[i].first < b[j].first)) {
            out.push_back(a[i++]);
        } else if (i == a.size() || b[j].first < a[i].first) {
            out.emplace_back(b[j].first, sign * b[j].second);
            ++j;
        } else {
            const int sum = a[i].second + sign * b[j].second;
            if (sum != 0)
                out.emplace_back(a[i].first, sum);
            ++i;
            ++j;
        }
    }
    return out;
}

bool IsAtom(const RValue& node)
{
    return node.Kind() == RValue::kVariable || node.Kind() == RValue::kIntermediateVariable;
}

bool IsNumber(const RValue& node)
{
    const int kind = node.Kind();
    if (kind == RValue::kInteger || kind == RValue::kRational)
        return true;
    if (kind != RValue::kPower)
        return false;
    const RValue* base = node.GetFirstOperand().GetNode();
    const RValue* exponent = node.GetSecondOperand().GetNode();
    return base != nullptr && exponent != nullptr &&
           (base->Kind() == RValue::kInteger || base->Kind() == RValue::kRational) &&
           exponent->Kind() == RValue::kInteger && exponent->IsSmallInteger();
}

// A number, a leaf, a sine or cosine of a leaf, or a product of those with
// at most one sine or cosine; trigs counts the sines and cosines.
bool IsPlainTerm(const RValue& node, int& trigs)
{
    const int kind = node.Kind();
    if (IsNumber(node) || IsAtom(node))
        return true;
    if (kind == RValue::kSin || kind == RValue::kCos) {
        const RValue* argument = node.GetFirstOperand().GetNode();
        return argument != nullptr && IsAtom(*argument) && ++trigs <= 1;
    }
    if (kind != RValue::kProduct)
        return false;
    SymScalarListIterator it(static_cast<const NaryRValue&>(node).GetOperands());
    for (const SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        if (s->GetNode() == nullptr || !IsPlainTerm(*s->GetNode(), trigs))
            return false;
    }
    return true;
}

bool IsPlainTerm(const RValue& node)
{
    int trigs = 0;
    return IsPlainTerm(node, trigs);
}

// A sum of plain terms (sums within it flattened) with at least two terms.
bool IsPlainSum(const RValue& node, int& terms)
{
    if (node.Kind() != RValue::kSum) {
        ++terms;
        return IsPlainTerm(node);
    }
    SymScalarListIterator it(static_cast<const NaryRValue&>(node).GetOperands());
    for (const SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        if (s->GetNode() == nullptr || !IsPlainSum(*s->GetNode(), terms))
            return false;
    }
    return true;
}

// A plain term, or the square of a plain sum of two or more terms: the
// square multiplies out into a sum, each of whose products and squares of
// sines and cosines the combination rewrites.
bool IsCoveredItem(const RValue& node)
{
    if (node.Kind() != RValue::kPower)
        return IsPlainTerm(node);
    if (IsNumber(node))
        return true;
    const RValue* base = node.GetFirstOperand().GetNode();
    const RValue* exponent = node.GetSecondOperand().GetNode();
    int terms = 0;
    return base != nullptr && exponent != nullptr && exponent->Kind() == RValue::kInteger &&
           exponent->NumericValue().x == 2 && base->Kind() == RValue::kSum && IsPlainSum(*base, terms) &&
           terms >= 2;
}

// A sum of covered items (sums within it flattened), or one item.
bool IsCovered(const RValue& node)
{
    if (node.Kind() != RValue::kSum)
        return IsCoveredItem(node);
    SymScalarListIterator it(static_cast<const NaryRValue&>(node).GetOperands());
    for (const SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        if (s->GetNode() == nullptr || !IsCovered(*s->GetNode()))
            return false;
    }
    return true;
}

class Model
{
public:
    // With combine false, sines and cosines are factors like any leaf and
    // products of them are left as they are.
    explicit Model(bool combine) : m_combine(combine) {}

    // False where the tree lies outside the polynomials the bound covers.
    bool Build(const RValue& node, Polynomial& out)
    {
        if (node.Kind() == RValue::kProduct) {
            Monomial m;
            double value = 1;
            int degree = 0;
            if (Single(node, m, value, degree)) {
                if (value != 0)
                    Add(out, std::move(m), value, value);
                out.degree = degree;
                return true;
            }
        }
        switch (node.Kind()) {
        case RValue::kInteger:
        case RValue::kRational:
            return Number(node, out);
        case RValue::kVariable:
        case RValue::kIntermediateVariable:
            return Atom(node, out);
        case RValue::kSin:
        case RValue::kCos:
            return Function(node, out);
        case RValue::kSum:
            return Sum(static_cast<const NaryRValue&>(node), out);
        case RValue::kProduct:
            return Product(static_cast<const NaryRValue&>(node), out);
        case RValue::kPower:
            return IsNumber(node) ? Number(node, out) : Power(node, out);
        default:
            return false;
        }
    }

private:
    bool Number(const RValue& node, Polynomial& out)
    {
        const double value = node.NumericValue().x;
        if (!std::isfinite(value))
            return false;
        if (value != 0)
            out.terms[Monomial()] = {value, std::fabs(value)};
        return true;
    }

    bool Atom(const RValue& node, Polynomial& out)
    {
        const int index = AtomIndex(node);
        if (index < 0)
            return false;
        Monomial m;
        m.factors.emplace_back(index, 1);
        out.terms[m] = {1, 1};
        return true;
    }

    bool Function(const RValue& node, Polynomial& out)
    {
        const SymScalar argument = node.GetFirstOperand();
        const RValue* a = argument.GetNode();
        if (a == nullptr || (a->Kind() != RValue::kVariable && a->Kind() != RValue::kIntermediateVariable))
            return false;
        const int index = AtomIndex(*a);
        if (index < 0)
            return false;
        Monomial m;
        const int trig = node.Kind() == RValue::kSin ? kSine : kCosine;
        if (m_combine) {
            m.trig = trig;
            m.argument.emplace_back(index, 1);
            out.degree = 1;
        } else {
            m.factors.emplace_back(FunctionFactor(trig, index), 1);
        }
        out.terms[m] = {1, 1};
        return true;
    }

    // A number, a leaf, a sine or cosine of a leaf, or a product of those
    // (with one sine or cosine at most where they are combined) multiplied
    // into m, value and degree; false for anything else.
    bool Single(const RValue& node, Monomial& m, double& value, int& degree)
    {
        switch (node.Kind()) {
        case RValue::kInteger:
        case RValue::kRational:
        case RValue::kPower: {
            if (!IsNumber(node))
                return false;
            value *= node.NumericValue().x;
            return std::isfinite(value);
        }
        case RValue::kVariable:
        case RValue::kIntermediateVariable: {
            const int index = AtomIndex(node);
            if (index < 0)
                return false;
            m.factors = Combined(m.factors, AtomInts{{index, 1}}, 1);
            return true;
        }
        case RValue::kSin:
        case RValue::kCos: {
            const RValue* a = node.GetFirstOperand().GetNode();
            if (a == nullptr || !IsAtom(*a))
                return false;
            const int index = AtomIndex(*a);
            if (index < 0)
                return false;
            const int trig = node.Kind() == RValue::kSin ? kSine : kCosine;
            if (!m_combine) {
                m.factors = Combined(m.factors, AtomInts{{FunctionFactor(trig, index), 1}}, 1);
                return true;
            }
            if (m.trig != kNone)
                return false;
            m.trig = trig;
            m.argument.emplace_back(index, 1);
            degree = 1;
            return true;
        }
        case RValue::kProduct: {
            SymScalarListIterator it(static_cast<const NaryRValue&>(node).GetOperands());
            for (const SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
                if (s->GetNode() == nullptr || !Single(*s->GetNode(), m, value, degree))
                    return false;
            }
            return true;
        }
        default:
            return false;
        }
    }

    bool Sum(const NaryRValue& node, Polynomial& out)
    {
        SymScalarListIterator it(node.GetOperands());
        for (const SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
            if (s->GetNode() == nullptr)
                return false;
            Monomial m;
            double value = 1;
            int degree = 0;
            if (s->GetNode()->Kind() != RValue::kSum && Single(*s->GetNode(), m, value, degree)) {
                if (value != 0)
                    Add(out, std::move(m), value, value);
                out.degree = std::max(out.degree, degree);
                if (out.terms.size() > kMaxTerms)
                    return false;
                continue;
            }
            Polynomial term;
            if (s->GetNode() == nullptr || !Build(*s->GetNode(), term))
                return false;
            for (const auto& [m, c] : term.terms)
                Add(out, m, c.value, c.magnitude);
            out.degree = std::max(out.degree, term.degree);
            if (out.terms.size() > kMaxTerms)
                return false;
        }
        return true;
    }

    bool Product(const NaryRValue& node, Polynomial& out)
    {
        out.terms[Monomial()] = {1, 1};
        SymScalarListIterator it(node.GetOperands());
        for (const SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
            Polynomial factor;
            if (s->GetNode() == nullptr || !Build(*s->GetNode(), factor))
                return false;
            if (!MultiplyInto(out, factor))
                return false;
        }
        return true;
    }

    bool Power(const RValue& node, Polynomial& out)
    {
        const SymScalar exponent = node.GetSecondOperand();
        const RValue* x = exponent.GetNode();
        if (x == nullptr || x->Kind() != RValue::kInteger || !x->IsSmallInteger())
            return false;
        const double n = x->NumericValue().x;
        if (n < 1 || n > kMaxTrigDegree)
            return false;
        const SymScalar base = node.GetFirstOperand();
        Polynomial b;
        if (base.GetNode() == nullptr || !Build(*base.GetNode(), b))
            return false;
        out.terms[Monomial()] = {1, 1};
        for (int i = 0; i < static_cast<int>(n); ++i) {
            if (!MultiplyInto(out, b))
                return false;
        }
        return true;
    }

    // out := out * factor, every product of sines and cosines turned into a
    // sum.
    bool MultiplyInto(Polynomial& out, const Polynomial& factor)
    {
        const int degree = out.degree + factor.degree;
        if (m_combine && degree > kMaxTrigDegree)
            return false;
        Polynomial product;
        product.degree = degree;
        product.terms.reserve(
            std::min(out.terms.size() * factor.terms.size() * (m_combine ? 2 : 1), kMaxTerms));
        for (const auto& [a, ca] : out.terms) {
            for (const auto& [b, cb] : factor.terms) {
                Multiply(product, a, b, ca.value * cb.value, ca.magnitude * cb.magnitude);
                if (product.terms.size() > kMaxTerms)
                    return false;
            }
        }
        out = std::move(product);
        return true;
    }

    static void Multiply(Polynomial& out, const Monomial& a, const Monomial& b, double value,
                         double magnitude)
    {
        Monomial m;
        m.factors = Combined(a.factors, b.factors, 1);
        if (a.trig == kNone || b.trig == kNone) {
            const Monomial& t = a.trig == kNone ? b : a;
            m.trig = t.trig;
            m.argument = t.argument;
            Add(out, std::move(m), value, magnitude);
            return;
        }
        // sin a sin b = (cos(a-b) - cos(a+b))/2, cos a cos b = (cos(a-b) +
        // cos(a+b))/2, sin a cos b = (sin(a+b) + sin(a-b))/2,
        // cos a sin b = (sin(a+b) - sin(a-b))/2.
        const double half = value / 2;
        const double halfMagnitude = magnitude / 2;
        Monomial sum = m;
        Monomial difference = std::move(m);
        sum.argument = Combined(a.argument, b.argument, 1);
        difference.argument = Combined(a.argument, b.argument, -1);
        double sumSign = 1;
        double differenceSign = 1;
        if (a.trig == b.trig) {
            sum.trig = difference.trig = kCosine;
            if (a.trig == kSine)
                sumSign = -1;
        } else {
            sum.trig = difference.trig = kSine;
            if (a.trig == kCosine)
                differenceSign = -1;
        }
        AddFunction(out, std::move(sum), sumSign * half, halfMagnitude);
        AddFunction(out, std::move(difference), differenceSign * half, halfMagnitude);
    }

    // A sine or cosine with its argument brought to a leading positive
    // multiple: cos is even, sin odd, cos 0 = 1 and sin 0 = 0.
    static void AddFunction(Polynomial& out, Monomial m, double value, double magnitude)
    {
        if (m.argument.empty()) {
            if (m.trig == kSine)
                return;
            m.trig = kNone;
        } else if (m.argument.front().second < 0) {
            for (auto& entry : m.argument)
                entry.second = -entry.second;
            if (m.trig == kSine)
                value = -value;
        }
        Add(out, std::move(m), value, magnitude);
    }

    static void Add(Polynomial& out, Monomial m, double value, double magnitude)
    {
        Coefficient& c = out.terms[std::move(m)];
        c.value += value;
        c.magnitude += std::fabs(magnitude);
    }

    int AtomIndex(const RValue& node)
    {
        if (const auto seen = m_seen.find(&node); seen != m_seen.end())
            return seen->second;
        const int index = NewAtomIndex(node);
        if (index >= 0)
            m_seen.emplace(&node, index);
        return index;
    }

    int NewAtomIndex(const RValue& node)
    {
        const SymScalar atom(const_cast<RValue*>(&node));
        for (std::size_t i = 0; i < m_atoms.size(); ++i) {
            if (m_atoms[i].GetNode() == &node || CanonicallyEqual(m_atoms[i], atom))
                return static_cast<int>(i);
        }
        if (m_atoms.size() >= kMaxAtoms)
            return -1;
        m_atoms.push_back(atom);
        return static_cast<int>(m_atoms.size() - 1);
    }

    std::vector<SymScalar> m_atoms;
    std::unordered_map<const RValue*, int> m_seen;
    bool m_combine;
};

// Whether node is a sum, product or power of exponent 1 to kMaxTrigDegree
// over numbers, leaves and sines and cosines of leaves; if so, upper
// estimates of its multiplied-out form: the number of terms, the nodes of
// one term (2 for a sine or cosine, 1 for a leaf) and the degree of a term
// in sines and cosines.
struct Estimate
{
    double terms = 1;
    double nodes = 0;
    double degree = 0;
};

bool IsPolynomialShape(const RValue& node, Estimate& estimate)
{
    const int kind = node.Kind();
    estimate = Estimate();
    if (IsNumber(node))
        return true;
    if (IsAtom(node)) {
        estimate.nodes = 1;
        return true;
    }
    if (kind == RValue::kSin || kind == RValue::kCos) {
        const RValue* argument = node.GetFirstOperand().GetNode();
        estimate.nodes = 2;
        estimate.degree = 1;
        return argument != nullptr && IsAtom(*argument);
    }
    if (kind == RValue::kPower) {
        const RValue* base = node.GetFirstOperand().GetNode();
        const RValue* exponent = node.GetSecondOperand().GetNode();
        if (base == nullptr || exponent == nullptr || exponent->Kind() != RValue::kInteger ||
            !exponent->IsSmallInteger())
            return false;
        const double n = exponent->NumericValue().x;
        if (n < 1 || n > kMaxTrigDegree || !IsPolynomialShape(*base, estimate))
            return false;
        estimate.terms = std::pow(estimate.terms, n);
        estimate.nodes *= n;
        estimate.degree *= n;
        return true;
    }
    if (kind != RValue::kSum && kind != RValue::kProduct)
        return false;
    estimate.terms = kind == RValue::kSum ? 0 : 1;
    SymScalarListIterator it(static_cast<const NaryRValue&>(node).GetOperands());
    for (const SymScalar* s = it.FirstScalar(); s != nullptr; s = it.NextScalar()) {
        Estimate operand;
        if (s->GetNode() == nullptr || !IsPolynomialShape(*s->GetNode(), operand))
            return false;
        if (kind == RValue::kSum) {
            estimate.terms += operand.terms;
            estimate.nodes = std::max(estimate.nodes, operand.nodes);
            estimate.degree = std::max(estimate.degree, operand.degree);
        } else {
            estimate.terms *= operand.terms;
            estimate.nodes += operand.nodes;
            estimate.degree += operand.degree;
        }
    }
    return true;
}

// The factor that stands for sin or cos of the atom: below the atoms.
int FunctionFactor(int trig, int atom)
{
    return -(2 * atom + trig);
}

bool Survives(const Coefficient& c)
{
    return std::isfinite(c.value) && std::isfinite(c.magnitude) &&
           std::fabs(c.value) > kCancelled * c.magnitude;
}

} // namespace

int TrigCombinationBound::LowerBound(const SymScalar& e)
{
    const RValue* root = e.GetNode();
    if (root == nullptr)
        return -1;
    // A power that is not multiplied out keeps the combined base under it.
    if (root->Kind() == RValue::kPower) {
        const RValue* exponent = root->GetSecondOperand().GetNode();
        const bool multipliedOut =
            exponent != nullptr && exponent->Kind() == RValue::kInteger && exponent->NumericValue().x >= 1;
        if (!multipliedOut) {
            // Sines and cosines raised to other powers are rewritten there.
            const SymScalar base = root->GetFirstOperand();
            const RValue* b = base.GetNode();
            if (b == nullptr || b->Kind() == RValue::kSin || b->Kind() == RValue::kCos)
                return -1;
            return LowerBound(base);
        }
    }
    Model model(true);
    Polynomial p;
    if (!IsCovered(*root) || !model.Build(*root, p))
        return -1;
    std::set<std::pair<int, AtomInts>> functions;
    int terms = 0;
    for (const auto& [m, c] : p.terms) {
        if (!Survives(c))
            continue;
        ++terms;
        if (m.trig != kNone)
            functions.emplace(m.trig, m.argument);
    }
    int bound = terms >= 2 ? 1 : 0;
    for (const auto& f : functions) {
        const int leaves = static_cast<int>(f.second.size());
        bound += 1 + leaves + (leaves >= 2 ? 1 : 0);
    }
    return bound >= 1 ? bound : 1;
}

namespace {

// p with every power of the function `rewritten` (kSine or kCosine) above
// the first written through its partner: s^2 = 1 - c^2.
Polynomial Reduced(const Polynomial& p, int rewritten, bool& fits)
{
    const int partner = rewritten == kSine ? kCosine : kSine;
    Polynomial out;
    std::vector<std::pair<Monomial, Coefficient>> work(p.terms.begin(), p.terms.end());
    while (!work.empty()) {
        auto [m, c] = std::move(work.back());
        work.pop_back();
        auto power = m.factors.begin();
        while (power != m.factors.end() && !(power->first < 0 && (-power->first - rewritten) % 2 == 0 &&
                                             (-power->first - rewritten) >= 0 && power->second >= 2))
            ++power;
        if (power == m.factors.end()) {
            Coefficient& into = out.terms[std::move(m)];
            into.value += c.value;
            into.magnitude += c.magnitude;
            if (out.terms.size() > kMaxTerms) {
                fits = false;
                return out;
            }
            continue;
        }
        // f^n = f^(n-2) - f^(n-2) g^2.
        const int atom = (-power->first - rewritten) / 2;
        Monomial lower = m;
        AtomInts square;
        square.emplace_back(power->first, -2);
        lower.factors = Combined(m.factors, square, 1);
        Monomial withPartner = lower;
        AtomInts partnerSquare;
        partnerSquare.emplace_back(FunctionFactor(partner, atom), 2);
        withPartner.factors = Combined(lower.factors, partnerSquare, 1);
        work.emplace_back(std::move(lower), c);
        work.emplace_back(std::move(withPartner), Coefficient{-c.value, c.magnitude});
        if (work.size() > kMaxTerms) {
            fits = false;
            return out;
        }
    }
    return out;
}

} // namespace

namespace {
int ExpansionCount(const RValue& root, int rewrittenKind);
} // namespace

int TrigCombinationBound::ExpansionLowerBound(const SymScalar& e, int rewrittenKind)
{
    const RValue* root = e.GetNode();
    Estimate estimate;
    if (root == nullptr || (rewrittenKind != RValue::kSin && rewrittenKind != RValue::kCos) ||
        !IsPolynomialShape(*root, estimate))
        return -1;
    return ExpansionCount(*root, rewrittenKind);
}

bool TrigCombinationBound::ExpansionReaches(const SymScalar& e, int rewrittenKind, int bound)
{
    const RValue* root = e.GetNode();
    Estimate estimate;
    if (root == nullptr || (rewrittenKind != RValue::kSin && rewrittenKind != RValue::kCos) ||
        !IsPolynomialShape(*root, estimate))
        return false;
    // Writing the powers of a term of degree d through the partner makes at
    // most 2^(d/2) terms of it; when even that many could not reach the
    // bound, nothing is built.
    const double most =
        estimate.terms * std::pow(2.0, std::floor(estimate.degree / 2)) * std::max(1.0, estimate.nodes) + 1;
    if (most < bound)
        return false;
    return ExpansionCount(*root, rewrittenKind) >= bound;
}

namespace {

int ExpansionCount(const RValue& root, int rewrittenKind)
{
    Model model(false);
    Polynomial p;
    if (!model.Build(root, p))
        return -1;
    bool fits = true;
    const Polynomial reduced = Reduced(p, rewrittenKind == RValue::kSin ? kSine : kCosine, fits);
    if (!fits)
        return -1;
    int terms = 0;
    int bound = 0;
    for (const auto& [m, c] : reduced.terms) {
        if (!Survives(c))
            continue;
        ++terms;
        // A sine or cosine is a node over its leaf; a variable is a leaf.
        int nodes = 0;
        for (const auto& factor : m.factors)
            nodes += factor.first < 0 ? 2 : 1;
        bound += nodes >= 1 ? nodes : 1;
    }
    if (terms >= 2)
        ++bound;
    return bound >= 1 ? bound : 1;
}

} // namespace
