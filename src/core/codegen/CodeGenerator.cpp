#include "codegen/CodeGenerator.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "algebra/VarListFunctional.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"
#include "expr/names/SymScalarLookupMap.h"
#include "expr/names/VariableConsolidationFunctional.h"
#include "expr/nary/SymScalarComparison.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"

namespace {

// Consolidation as the generators need it: also inside the values of
// intermediate variables, but never their symbols, whose text is the
// intermediate variable's own and would take its place in the map.
class ProgramConsolidationFunctional : public VariableConsolidationFunctional
{
public:
    using VariableConsolidationFunctional::VariableConsolidationFunctional;
    bool EnterIntermediateVariables() const override { return true; }
    bool EnterIntermediateVariableSymbol() const override { return false; }
};

// The handles of a node's direct operands, as the node's own visit hands
// them over (for an intermediate variable: its value, not its symbol).
class OperandHandles : public SymScalarFunctional
{
public:
    explicit OperandHandles(std::vector<SymScalar*>& out) : m_out(&out) {}
    bool EnterIntermediateVariables() const override { return true; }
    void Apply(SymScalar& handle) override { m_out->push_back(&handle); }
    void Visit(SymScalar&) override {}

private:
    std::vector<SymScalar*>* m_out; // not owned
};

// Replaces the variable-like direct operands of one node by the map's
// instances, through the node's own visit, which drops the marks a
// replaced operand makes stale. The replaced nodes are kept alive until
// the walk ends, so that no address in its entered set is reused.
class ShareOperands : public SymScalarFunctional
{
public:
    ShareOperands(ProgramConsolidationFunctional& share, std::vector<SymScalar>& replaced)
        : m_share(&share), m_replaced(&replaced)
    {
    }
    bool EnterIntermediateVariables() const override { return true; }
    void Apply(SymScalar& handle) override { Visit(handle); }
    void Visit(SymScalar& handle) override
    {
        if (handle.GetNode() == nullptr || !handle.GetNode()->IsVariableOrIntermediate())
            return;
        const SymScalar before(handle);
        m_share->Visit(handle);
        if (handle.GetNode() != before.GetNode())
            m_replaced->push_back(before);
    }

private:
    ProgramConsolidationFunctional* m_share; // not owned
    std::vector<SymScalar>* m_replaced;      // not owned
};

// A walk over a tree that visits operands before their node, and the value
// of an intermediate variable before the variable, on a stack of its own:
// the depth of the tree costs heap, not call stack. Each node is entered
// once per walker (the set spans every tree walked with it); a node met
// again gets `done` without being entered.
class PostOrderWalk
{
public:
    template <class Done> void Walk(SymScalar& root, Done&& done)
    {
        m_stack.push_back({&root, false});
        while (!m_stack.empty()) {
            Frame& frame = m_stack.back();
            SymScalar* handle = frame.handle;
            RValue* node = handle->GetNode();
            if (frame.entered || node == nullptr || !m_entered.insert(node).second) {
                m_stack.pop_back();
                if (node != nullptr)
                    done(*handle);
                continue;
            }
            frame.entered = true;
            m_operands.clear();
            OperandHandles operands(m_operands);
            node->VisitOperands(operands);
            for (auto it = m_operands.rbegin(); it != m_operands.rend(); ++it)
                m_stack.push_back({*it, false});
        }
    }

private:
    struct Frame
    {
        SymScalar* handle;
        bool entered;
    };
    std::vector<Frame> m_stack;
    std::vector<SymScalar*> m_operands;
    std::unordered_set<const RValue*> m_entered;
};

bool IsVariableLike(const RValue& node)
{
    const int kind = node.Kind();
    return kind == RValue::kVariable || kind == RValue::kIntermediateVariable;
}

// What canonical equality of two variable-like nodes comes to: the same
// kind and the same name.
std::wstring VariableKey(const RValue& node)
{
    return std::to_wstring(node.Kind()) + L':' + node.GetText(15);
}

// The results as the split step compares with them: variable-like results
// by key, any other result canonically.
class ResultSet
{
public:
    explicit ResultSet(const SymScalarList& results)
    {
        SymScalarListIterator it(results);
        for (SymScalar* result = it.FirstScalar(); result != nullptr; result = it.NextScalar()) {
            if (result->GetNode() == nullptr)
                continue;
            if (IsVariableLike(*result->GetNode()))
                m_keys.insert(VariableKey(*result->GetNode()));
            else
                m_others.push_back(result);
        }
    }
    bool ContainsEqual(const SymScalar& node, const std::wstring& key) const
    {
        if (m_keys.count(key) != 0)
            return true;
        const CanonicalComparison canonical;
        for (const SymScalar* other : m_others)
            if (other->Compare(node, canonical) == kCompareEqual)
                return true;
        return false;
    }

private:
    std::unordered_set<std::wstring> m_keys;
    std::vector<const SymScalar*> m_others;
};

} // namespace

int CodeGenerator::CollectVariables(SymScalarList& results, SymScalarList& parameters,
                                    SymScalarList& intermediates)
{
    return Collect(results, parameters, intermediates, false);
}

int CodeGenerator::Collect(SymScalarList& results, SymScalarList& parameters, SymScalarList& intermediates,
                           bool keepResultIntermediates)
{
    // 1. Share variable instances: the first node met of each name (operands
    // first) stands for all nodes of that name in every result.
    {
        SymScalarLookupMap instances;
        ProgramConsolidationFunctional share(instances);
        std::vector<SymScalar> replaced;
        ShareOperands shareOperands(share, replaced);
        PostOrderWalk walk;
        SymScalarListIterator it(results);
        for (SymScalar* result = it.FirstScalar(); result != nullptr; result = it.NextScalar()) {
            walk.Walk(*result, [&](SymScalar& handle) {
                RValue* node = handle.GetNode();
                // Operands are replaced once their node is done, through the
                // node; a variable-like node is entered in the map when it is
                // done, as a copy, so that the first one met is kept.
                node->VisitOperands(shareOperands);
                if (node->IsVariableOrIntermediate()) {
                    SymScalar copy(handle);
                    share.Visit(copy);
                }
            });
            shareOperands.Visit(*result);
        }
    }

    // 2. Gather every variable-like node in walk order, once each.
    std::vector<SymScalar> scratch;
    {
        std::unordered_set<const RValue*> listed;
        PostOrderWalk walk;
        SymScalarListIterator it(results);
        for (SymScalar* result = it.FirstScalar(); result != nullptr; result = it.NextScalar()) {
            SymScalar walked(*result);
            walk.Walk(walked, [&](SymScalar& handle) {
                const RValue* node = handle.GetNode();
                if (IsVariableLike(*node) && listed.insert(node).second)
                    scratch.push_back(handle);
            });
        }
    }

    // 3. Split into parameters and intermediate variables.
    const ResultSet resultSet(results);
    std::unordered_set<std::wstring> listedKeys;
    for (const SymScalar& node : scratch) {
        const std::wstring key = VariableKey(*node.GetNode());
        const bool isVariable = node.GetNode()->IsVariable();
        if (resultSet.ContainsEqual(node, key) && (isVariable || !keepResultIntermediates))
            continue;
        if (!listedKeys.insert(key).second)
            continue;
        (isVariable ? parameters : intermediates).Append(node);
    }
    return 0;
}

int CodeGenerator::WriteProcedure(const std::wstring& name, SymScalarList& results, std::wstring& out)
{
    SymScalarList parameters;
    SymScalarList intermediates;
    int status = CollectVariables(results, parameters, intermediates);
    if (status == 0)
        status = CheckNames(results, parameters, intermediates);
    if (status != 0)
        return status;
    WriteProcedureHeader(name, results, parameters, intermediates, out);
    WriteDefinitions(intermediates, out);
    WriteProcedureEnd(name, results, out);
    return 0;
}

int CodeGenerator::WriteProgram(const std::wstring& name, const SymScalar& result, std::wstring& out)
{
    SymScalarList results;
    results.Append(result);
    SymScalarList parameters;
    SymScalarList intermediates;
    const int status = Collect(results, parameters, intermediates, true);
    if (status != 0)
        return status;
    WriteFunctionHeader(name, results, parameters, intermediates, out);
    WriteDefinitions(intermediates, out);
    // The consolidated result: its root may have been replaced by an instance.
    WriteScalarResult(name, *results.GetFirst(), out);
    return 0;
}

int CodeGenerator::WriteVectorProgram(const std::wstring& name, const SymVector& result, std::wstring& out)
{
    SymScalarList results;
    results.Append(result.GetX());
    results.Append(result.GetY());
    SymScalarList parameters;
    SymScalarList intermediates;
    const int status = Collect(results, parameters, intermediates, true);
    if (status != 0)
        return status;
    WriteFunctionHeader(name, results, parameters, intermediates, out);
    WriteDefinitions(intermediates, out);
    WriteVectorResult(name, SymVector(*results.GetFirst(), *results.GetSecond()), out);
    return 0;
}

std::wstring CodeGenerator::FormatList(const SymScalarList& list)
{
    std::wstring text(1, OpenBracket());
    SymScalarListIterator it(list);
    bool first = true;
    for (SymScalar* element = it.FirstScalar(); element != nullptr; element = it.NextScalar()) {
        if (!first)
            text += L", ";
        text += element->GetText(15);
        first = false;
    }
    return text + CloseBracket();
}

void CodeGenerator::WriteParameters(const SymScalarList& parameters, const SymScalarList& further,
                                    std::wstring& out)
{
    WriteEachParameter(parameters, out);
    SymScalarListIterator more(further);
    for (SymScalar* p = more.FirstScalar(); p != nullptr; p = more.NextScalar())
        WriteFunctionParameter(*p->GetNode(), out, p == further.GetLast());
}

void CodeGenerator::WriteEachParameter(const SymScalarList& parameters, std::wstring& out)
{
    SymScalarListIterator it(parameters);
    for (SymScalar* p = it.FirstScalar(); p != nullptr; p = it.NextScalar())
        WriteParameter(*p->GetNode(), out, p == parameters.GetLast());
}

void CodeGenerator::WriteLocals(const SymScalarList& list, std::wstring& out)
{
    SymScalarListIterator it(list);
    for (SymScalar* element = it.FirstScalar(); element != nullptr; element = it.NextScalar())
        if (element->GetNode()->Kind() == RValue::kIntermediateVariable)
            DeclareLocal(*element->GetNode(), out);
}

void CodeGenerator::WriteProcedureHeader(const std::wstring& name, const SymScalarList& results,
                                         const SymScalarList& parameters, const SymScalarList& intermediates,
                                         std::wstring& out)
{
    const bool noParameters = results.GetCount() == 0 && parameters.GetCount() == 0;
    WriteProcedureStart(name, out, noParameters);
    WriteParameters(parameters, results, out);
    WriteProcedureBodyStart(results, intermediates, out);
}

void CodeGenerator::WriteProcedureEnd(const std::wstring&, const SymScalarList&, std::wstring&) {}

void CodeGenerator::WriteDefinitions(const SymScalarList& intermediates, std::wstring& out)
{
    SymScalarListIterator it(intermediates);
    for (SymScalar* element = it.FirstScalar(); element != nullptr; element = it.NextScalar())
        WriteDefinition(*element->GetNode(), out);
}

void CodeGenerator::DeclareLocal(const RValue&, std::wstring&) {}

void CodeGenerator::WriteParameter(const RValue&, std::wstring&, bool) {}

void CodeGenerator::WriteFunctionParameter(const RValue& node, std::wstring& out, bool isLast)
{
    WriteParameter(node, out, isLast);
}

void CodeGenerator::WriteProcedureStart(const std::wstring&, std::wstring&, bool) {}

void CodeGenerator::WriteProcedureBodyStart(const SymScalarList&, const SymScalarList& intermediates,
                                            std::wstring& out)
{
    WriteLocals(intermediates, out);
}

void CodeGenerator::WriteFunctionStart(const std::wstring& name, std::wstring& out, bool noParameters)
{
    WriteProcedureStart(name, out, noParameters);
}

void CodeGenerator::WriteFunctionBodyStart(const SymScalarList& results, const SymScalarList& intermediates,
                                           std::wstring& out)
{
    WriteLocals(results, out);
    WriteLocals(intermediates, out);
}

void CodeGenerator::WriteFunctionHeader(const std::wstring& name, const SymScalarList& results,
                                        const SymScalarList& parameters, const SymScalarList& intermediates,
                                        std::wstring& out)
{
    // A vector program without parameters opens no parameter list either.
    const bool noParameters = parameters.GetCount() == 0;
    WriteFunctionStart(name, out, noParameters);
    WriteParameters(parameters, SymScalarList(), out);
    WriteFunctionBodyStart(results, intermediates, out);
}

void CodeGenerator::WriteVectorResult(const std::wstring&, const SymVector&, std::wstring&) {}

void CodeGenerator::WriteScalarResult(const std::wstring&, const SymScalar&, std::wstring&) {}

wchar_t CodeGenerator::OpenBracket()
{
    return L'[';
}

wchar_t CodeGenerator::CloseBracket()
{
    return L']';
}

bool CodeGenerator::IsNameLetter(wchar_t c)
{
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'))
        return true;
    if (c >= 0xC0 && c <= 0x24F)
        return c != 0xD7 && c != 0xF7; // not the multiplication and division signs
    return (c >= 0x386 && c <= 0x3FF && c != 0x387) || (c >= 0x400 && c <= 0x4FF);
}

int CodeGenerator::CheckNames(const SymScalarList&, const SymScalarList&, const SymScalarList&)
{
    return 0;
}

std::wstring CodeGenerator::DefinitionOf(const RValue& node, int syntax)
{
    const auto* intermediate = dynamic_cast<const RVIntermediateVariable*>(&node);
    if (intermediate == nullptr)
        return std::wstring();
    return intermediate->GetDefinitionText(static_cast<RVIntermediateVariable::DefinitionSyntax>(syntax));
}

std::wstring CodeGenerator::VectorText(const SymVector& vector, std::wstring (RValue::*text)(int) const,
                                       const wchar_t* open, const wchar_t* close)
{
    return open + (vector.GetX().GetNode()->*text)(0) + L"," + (vector.GetY().GetNode()->*text)(0) + close;
}
