#include "algebra/IntermediateVariableFunctionals.h"

#include "algebra/ContainsFunctional.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"

namespace {

RVIntermediateVariable* AsIntermediate(const SymScalar& handle)
{
    RValue* node = handle.GetNode();
    if (node == nullptr || node->Kind() != RValue::kIntermediateVariable)
        return nullptr;
    return static_cast<RVIntermediateVariable*>(node);
}

// Intermediate variables carry no numeric id beyond their flag, so every one
// passes the test that keeps numbered ones (id 100 and above) in place.
bool HasSubstitutableId(const RVIntermediateVariable&)
{
    return true;
}

// Appends the handle's node to the done list; false when it was there.
bool MarkDone(SymScalarList& done, const SymScalar& handle)
{
    if (done.Contains(handle))
        return false;
    done.Append(handle);
    return true;
}

} // namespace

void EvaluateIVFunctional::Visit(SymScalar& handle)
{
    RVIntermediateVariable* iv = AsIntermediate(handle);
    if (iv != nullptr && MarkDone(m_done, handle))
        iv->SetDefinition(SimplifiedCopyOf(iv->GetDefinition()));
}

void SimplifyIVFunctional::Visit(SymScalar& handle)
{
    RVIntermediateVariable* iv = AsIntermediate(handle);
    if (iv != nullptr && MarkDone(m_done, handle))
        iv->MorphDefinition(*m_morpher);
}

bool SimplifyAndSubstituteIVFunctional::ShouldSubstitute(const RVIntermediateVariable& node)
{
    return HasSubstitutableId(node);
}

void SimplifyAndSubstituteIVFunctional::Visit(SymScalar& handle)
{
    RVIntermediateVariable* iv = AsIntermediate(handle);
    if (iv == nullptr || !ShouldSubstitute(*iv))
        return;
    if (MarkDone(m_done, handle))
        iv->MorphDefinition(*m_morpher);
    handle = iv->GetDefinition();
}

void FindIdenticalIVsFunctional::Visit(SymScalar& handle)
{
    RVIntermediateVariable* iv = AsIntermediate(handle);
    if (iv == nullptr || m_seen.Contains(handle))
        return;
    for (SymScalarListIterator it(m_seen); SymScalar* seen = it.NextScalar();) {
        const RVIntermediateVariable* earlier = AsIntermediate(*seen);
        const SymScalar& value = earlier->GetDefinition();
        if (CanonicallyEqual(value, iv->GetDefinition())) {
            iv->SetDefinition(value);
            if (!m_duplicates->Contains(handle))
                m_duplicates->Append(handle);
            break;
        }
    }
    m_seen.Append(handle);
}

bool SubstituteIVFunctional::ShouldSubstitute(const RVIntermediateVariable& node)
{
    return HasSubstitutableId(node);
}

void SubstituteIVFunctional::Visit(SymScalar& handle)
{
    RVIntermediateVariable* iv = AsIntermediate(handle);
    if (iv != nullptr && ShouldSubstitute(*iv))
        handle = iv->GetDefinition();
}

bool SubstituteIVListFunctional::ShouldSubstitute(const RVIntermediateVariable& node)
{
    for (SymScalarListIterator it(m_variables); SymScalar* v = it.NextScalar();)
        if (v->GetNode() == &node)
            return true;
    return false;
}

bool SubstituteSimpleIVFunctional::ShouldSubstitute(const RVIntermediateVariable& node)
{
    return node.GetDefinition().NodeCount() <= m_threshold;
}

bool SubstituteIVContainingFunctional::ShouldSubstitute(const RVIntermediateVariable& node)
{
    return node.GetDefinition().Contains(m_x);
}

void SelectivelySimplifyAndSubstituteIVFunctional::Apply(SymScalar& handle)
{
    if (AsIntermediate(handle) != nullptr && !MarkDone(m_entered, handle)) {
        Visit(handle);
        return;
    }
    RecurseLastSymScalarFunctional::Apply(handle);
}

void SelectivelySimplifyAndSubstituteIVFunctional::Visit(SymScalar& handle)
{
    RVIntermediateVariable* iv = AsIntermediate(handle);
    if (iv == nullptr)
        return;
    if (ShouldSimplifyAndSubstitute(*iv)) {
        if (MarkDone(m_done, handle))
            iv->MorphDefinition(*m_morpher);
        handle = iv->GetDefinition();
    } else if (!m_done.Contains(handle)) {
        OnSkipped(*iv);
    }
}

bool SimplifyAndSubstituteSpecificIVFunctional::ShouldSimplifyAndSubstitute(
    const RVIntermediateVariable& node)
{
    // Between intermediate variables the root comparison is the whole one:
    // it compares their symbols.
    return node.CompareCanonical(*m_target.GetNode()) == 0;
}

void SelectivelySimplifyAndSubstituteIntoIVFunctional::Apply(SymScalar& handle)
{
    if (AsIntermediate(handle) != nullptr && !MarkDone(m_entered, handle)) {
        Visit(handle);
        return;
    }
    RecurseLastSymScalarFunctional::Apply(handle);
}

void SelectivelySimplifyAndSubstituteIntoIVFunctional::Visit(SymScalar& handle)
{
    RVIntermediateVariable* iv = AsIntermediate(handle);
    if (iv == nullptr || !ShouldSimplifyInto(iv->GetDefinition()) || !MarkDone(m_done, handle))
        return;
    iv->SetDefinition(SimplifyValue(iv->GetDefinition()));
}

SymScalar SelectivelySimplifyAndSubstituteIntoIVFunctional::SimplifyValue(const SymScalar& v)
{
    if (!ShouldSimplifyInto(v))
        return v;
    SymScalar w = RebuiltCopy(v);
    NonRecursiveSubstituteIVFunctional substitute;
    substitute.Apply(w);
    return m_morpher->Morph(w);
}

bool SubstituteIntoTooSimpleIVFunctional::ShouldSimplifyInto(const SymScalar& e)
{
    return e.ContainsType(RValue::kIntermediateVariable) && e.NodeCount() < m_threshold;
}

void IVUseCountFunctional::Visit(SymScalar& handle)
{
    if (AsIntermediate(handle) == nullptr)
        return;
    for (auto& entry : m_counts)
        if (entry.first.GetNode() == handle.GetNode()) {
            ++entry.second;
            return;
        }
    m_counts.emplace_back(handle, 1);
}

int IVUseCountFunctional::UseCount(const SymScalar& variable) const
{
    for (const auto& entry : m_counts)
        if (entry.first.GetNode() == variable.GetNode())
            return entry.second;
    return 0;
}

bool IVUseCountFunctional::FindBest(Best& best) const
{
    bool found = false;
    for (const auto& [variable, uses] : m_counts) {
        const int size = AsIntermediate(variable)->GetDefinition().NodeCount();
        if (!found || size * uses < best.aProduct) {
            best.a = variable;
            best.aProduct = size * uses;
        }
        if (!found || size < best.bSize) {
            best.b = variable;
            best.bSize = size;
        }
        found = true;
    }
    return found;
}

SymScalar SubstituteIntoMorpher::Morph(const SymScalar& e)
{
    SubstituteIntoTooSimpleIVFunctional into(*m_morpher, m_threshold);
    SymScalar y = into.SimplifyValue(e);
    into.Apply(y);
    return y;
}

SymScalar SubstituteIdenticalIVs(const SymScalar& x)
{
    SymScalar y = RebuiltCopy(x);
    SymScalarList duplicates;
    FindIdenticalIVsFunctional find(duplicates);
    find.Apply(y);
    if (duplicates.GetCount() > 0) {
        SubstituteIVListFunctional substitute(duplicates);
        substitute.Apply(y);
        y = SimplifiedCopyOf(y);
    }
    return y;
}

void SubstituteIntermediateVariablesByUse(SymScalar& y, ExpressionMorpher& morpher, int sizeThreshold,
                                          int productThreshold)
{
    // A variable that survives its own substitution (it is the whole
    // definition of another one) would be picked forever: stop instead.
    SymScalarList substituted;
    for (;;) {
        IVUseCountFunctional count;
        count.Apply(y);
        IVUseCountFunctional::Best best;
        if (!count.FindBest(best))
            return;
        SymScalar target;
        if (best.bSize < sizeThreshold)
            target = best.b;
        else if (best.aProduct < productThreshold)
            target = best.a;
        else
            return;
        if (!MarkDone(substituted, target))
            return;
        SimplifyAndSubstituteSpecificIVFunctional substitute(morpher, target);
        substitute.Apply(y);
    }
}

namespace {

// Replaces every occurrence of every intermediate variable by its
// definition in one walk. The walk enters each node once: a variable's
// definition is made free of variables the first time the variable is met,
// and each later occurrence takes that same definition. A walk that only
// replaced the occurrences it entered would leave one occurrence of a
// variable per walk, and a definition shared along a long chain would take
// as many walks over the whole tree as it has uses.
class InlineEveryIVFunctional : public SubstituteIVFunctional
{
public:
    void Visit(SymScalar& handle) override
    {
        RVIntermediateVariable* iv = AsIntermediate(handle);
        if (iv != nullptr && ShouldSubstitute(*iv)) {
            handle = iv->GetDefinition();
            ++replaced;
        }
    }
    void AlreadyVisited(SymScalar& handle) override { Visit(handle); }

    int replaced = 0;
};

} // namespace

SymScalar InlinedCopy(const SymScalar& value)
{
    SymScalar copy(value);
    copy.DeepCopy();
    // One walk leaves no variable; another runs only if a definition
    // brought in one the walk did not reach, and stops once none is left.
    // A walk that replaced nothing found none, so the tree is searched for
    // a variable only after a walk that replaced some.
    for (int pass = 0; pass < 64; ++pass) {
        InlineEveryIVFunctional substitute;
        substitute.Apply(copy);
        if (substitute.replaced == 0 || !copy.ContainsType(RValue::kIntermediateVariable))
            break;
    }
    return copy;
}
