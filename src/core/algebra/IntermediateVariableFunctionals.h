#pragma once
// Visitors that decide, for each intermediate variable of an expression,
// whether to simplify its definition in place (once, for every holder), to
// substitute its definition where it is used, or to keep it; and the two
// small strategies built on them.
//
// Definitions are shared: rebuilding a tree does not copy intermediate
// variables, so a visitor that changes a definition changes it for every
// expression that uses the variable. Substituting replaces the variable by
// its definition in the tree being walked only.
//
// The done sets hold the intermediate variables already handled in one walk,
// compared by node identity.
//
// Definitions nest, and each level may use the one below several times; a
// walk that entered a definition at every occurrence would grow with the
// product of the uses. The walks below therefore enter each definition once:
// what a second visit of a definition could change, the first one changed in
// place already.

#include <utility>
#include <vector>

#include "algebra/ExpressionMorpher.h"
#include "algebra/SymScalarFunctional.h"
#include "expr/nary/SymScalarList.h"

class RVIntermediateVariable;

// Each definition replaced once by its simplified copy.
class EvaluateIVFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    bool EnterIntermediateVariables() const override { return true; }
    void Visit(SymScalar& handle) override;

private:
    SymScalarList m_done;
};

// Each definition replaced once by the strategy's result for it.
class SimplifyIVFunctional : public OnceIntoEachIVRecurseFirstSymScalarFunctional
{
public:
    explicit SimplifyIVFunctional(ExpressionMorpher& morpher) : m_morpher(&morpher) {}
    bool EnterIntermediateVariables() const override { return true; }
    void Visit(SymScalar& handle) override;

private:
    ExpressionMorpher* m_morpher;
    SymScalarList m_done;
};

// Each substitutable intermediate variable simplified once and replaced by
// its definition wherever it occurs; nested ones are substituted first.
class SimplifyAndSubstituteIVFunctional : public OnceIntoEachIVRecurseFirstSymScalarFunctional
{
public:
    explicit SimplifyAndSubstituteIVFunctional(ExpressionMorpher& morpher) : m_morpher(&morpher) {}
    bool EnterIntermediateVariables() const override { return true; }
    void Visit(SymScalar& handle) override;
    // Every occurrence is substituted, the later ones by the definition that
    // the first one simplified.
    void AlreadyVisited(SymScalar& handle) override { Visit(handle); }
    virtual bool ShouldSubstitute(const RVIntermediateVariable& node);

private:
    ExpressionMorpher* m_morpher;
    SymScalarList m_done;
};

// Intermediate variables whose definition equals (canonically) that of one
// met earlier take that earlier definition node and are added to the
// caller's list of duplicates.
class FindIdenticalIVsFunctional : public OnceIntoEachIVRecurseFirstSymScalarFunctional
{
public:
    explicit FindIdenticalIVsFunctional(SymScalarList& duplicates) : m_duplicates(&duplicates) {}
    bool EnterIntermediateVariables() const override { return true; }
    void Visit(SymScalar& handle) override;

private:
    SymScalarList m_seen;
    SymScalarList* m_duplicates;
};

// Replaces intermediate variables by their definitions where the walk meets
// them first (each node is visited once per pass, so a variable used in
// several places keeps its later occurrences).
class SubstituteIVFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    bool EnterIntermediateVariables() const override { return true; }
    void Visit(SymScalar& handle) override;
    virtual bool ShouldSubstitute(const RVIntermediateVariable& node);
};

// As its base, without entering definitions.
class NonRecursiveSubstituteIVFunctional : public SubstituteIVFunctional
{
public:
    bool EnterIntermediateVariables() const override { return false; }
};

// Substitutes the intermediate variables of a list (node identity).
class SubstituteIVListFunctional : public SubstituteIVFunctional
{
public:
    explicit SubstituteIVListFunctional(const SymScalarList& variables) : m_variables(variables) {}
    bool ShouldSubstitute(const RVIntermediateVariable& node) override;

private:
    SymScalarList m_variables;
};

// Substitutes intermediate variables whose definition has at most the
// threshold of nodes.
class SubstituteSimpleIVFunctional : public SubstituteIVFunctional
{
public:
    explicit SubstituteSimpleIVFunctional(int threshold) : m_threshold(threshold) {}
    bool ShouldSubstitute(const RVIntermediateVariable& node) override;

private:
    int m_threshold;
};

// Substitutes intermediate variables whose definition contains x.
class SubstituteIVContainingFunctional : public SubstituteIVFunctional
{
public:
    explicit SubstituteIVContainingFunctional(const SymScalar& x) : m_x(x) {}
    bool ShouldSubstitute(const RVIntermediateVariable& node) override;

private:
    SymScalar m_x;
};

// Top-down: the intermediate variables that the test selects are simplified
// once and replaced by their definitions, whose operands are walked next.
class SelectivelySimplifyAndSubstituteIVFunctional : public RecurseLastSymScalarFunctional
{
public:
    explicit SelectivelySimplifyAndSubstituteIVFunctional(ExpressionMorpher& morpher) : m_morpher(&morpher) {}
    bool EnterIntermediateVariables() const override { return true; }
    // An intermediate variable met again gets its Visit, without a second
    // walk of its definition.
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;
    virtual bool ShouldSimplifyAndSubstitute(const RVIntermediateVariable&) { return false; }
    virtual void OnSkipped(const RVIntermediateVariable&) {}

private:
    ExpressionMorpher* m_morpher;
    SymScalarList m_done;
    SymScalarList m_entered;
};

// Selects the intermediate variables canonically equal to the target.
class SimplifyAndSubstituteSpecificIVFunctional : public SelectivelySimplifyAndSubstituteIVFunctional
{
public:
    SimplifyAndSubstituteSpecificIVFunctional(ExpressionMorpher& morpher, const SymScalar& target)
        : SelectivelySimplifyAndSubstituteIVFunctional(morpher), m_target(target)
    {
    }
    bool ShouldSimplifyAndSubstitute(const RVIntermediateVariable& node) override;

private:
    SymScalar m_target;
};

// Top-down: definitions that the test selects have the intermediate
// variables directly inside them substituted and are then simplified.
class SelectivelySimplifyAndSubstituteIntoIVFunctional : public RecurseLastSymScalarFunctional
{
public:
    explicit SelectivelySimplifyAndSubstituteIntoIVFunctional(ExpressionMorpher& morpher)
        : m_morpher(&morpher)
    {
    }
    bool EnterIntermediateVariables() const override { return true; }
    // An intermediate variable met again gets its Visit, without a second
    // walk of its definition.
    void Apply(SymScalar& handle) override;
    void Visit(SymScalar& handle) override;
    virtual bool ShouldSimplifyInto(const SymScalar&) { return false; }
    // v with the intermediate variables that occur in it (not inside their
    // own definitions) substituted, then morphed; v itself when the test
    // fails. v's own nodes are not changed.
    SymScalar SimplifyValue(const SymScalar& v);

private:
    ExpressionMorpher* m_morpher;
    SymScalarList m_done;
    SymScalarList m_entered;
};

// Selects definitions that use an intermediate variable and have fewer nodes
// than the threshold.
class SubstituteIntoTooSimpleIVFunctional : public SelectivelySimplifyAndSubstituteIntoIVFunctional
{
public:
    SubstituteIntoTooSimpleIVFunctional(ExpressionMorpher& morpher, int threshold)
        : SelectivelySimplifyAndSubstituteIntoIVFunctional(morpher), m_threshold(threshold)
    {
    }
    bool ShouldSimplifyInto(const SymScalar& e) override;

private:
    int m_threshold;
};

// Counts the uses of each intermediate variable, a node met again included.
class IVUseCountFunctional : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    struct Best
    {
        SymScalar a; // smallest size times uses
        int aProduct = 0;
        SymScalar b; // smallest size
        int bSize = 0;
    };

    bool EnterIntermediateVariables() const override { return true; }
    void Visit(SymScalar& handle) override;
    void AlreadyVisited(SymScalar& handle) override { Visit(handle); }

    // The uses of the node (0 when it was not met).
    int UseCount(const SymScalar& variable) const;
    // False when no intermediate variable was met.
    bool FindBest(Best& best) const;

private:
    std::vector<std::pair<SymScalar, int>> m_counts; // in the order met
};

// The input treated like the definition of an intermediate variable, then
// the definitions below it, by SubstituteIntoTooSimpleIVFunctional.
class SubstituteIntoMorpher : public ExpressionMorpher
{
public:
    SubstituteIntoMorpher(ExpressionMorpher& morpher, int threshold)
        : m_morpher(&morpher), m_threshold(threshold)
    {
    }
    SymScalar Morph(const SymScalar& e) override;

private:
    ExpressionMorpher* m_morpher;
    int m_threshold;
};

// Intermediate variables of equal definition made to share one definition;
// all but the first of them substituted in a copy of x, which is answered
// simplified.
SymScalar SubstituteIdenticalIVs(const SymScalar& x);

// Repeatedly picks the intermediate variable that is cheapest to substitute
// (smallest definition below the size threshold, otherwise smallest size
// times uses below the product threshold), simplifies and substitutes it in
// y; stops when neither threshold is met.
void SubstituteIntermediateVariablesByUse(SymScalar& y, ExpressionMorpher& morpher, int sizeThreshold,
                                          int productThreshold);

// A copy of the value that holds no intermediate variable: each is replaced
// by its definition, in a deep copy, so that the definitions the value shares
// with other trees stay as they are. Marks on variables are copied with them.
SymScalar InlinedCopy(const SymScalar& value);
