/*
 * Turns a typed formula into a value that can be evaluated, by putting current results in place of
 * the names it uses. SetExpression stores the entered and simplified forms and marks the item
 * dirty; Update later takes the simplified form, replaces names pass after pass until none can be
 * replaced, and hands the outcome to the result generator. CompileResults caches what one Update
 * reads from the document, and SubstitutionCycles searches that cache to stop replacements that
 * would never end. The annotation part keeps a view position and a model anchor in step; pinning
 * and anchorValid decide which of the two leads.
 */
#include "doc/items/vnExpression.h"

#include <cmath>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include <wx/intl.h>

#include "doc/items/vnItemVisitor.h"
#include "doc/vnDoc.h"
#include "doc/vnVariableContainer.h"
#include "draw/vnZoom.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/OrderedSymScalarList.h"

namespace {

// Names are compared as the variables' texts in this form.
constexpr int kNameTextFlags = 15;

void CollectVariables(const SymExpression& e, OrderedSymScalarSet& variables)
{
    if (!e.IsEmpty())
        e.Get()->GetVariables(variables);
}

// The results a compile uses, each read once from the document's index of
// names; the other results of the document are never read.
class CompileResults
{
public:
    explicit CompileResults(vnDoc& document) { document.IndexExpressionResults(index); }

    bool Has(const std::wstring& name) const { return index.Has(name); }
    // The named result, null when no item has the name.
    const vnResult* Find(const std::wstring& name)
    {
        // A name that is not found gets an entry too, so a miss is looked up only once. The
        // returned pointer leads into the map: further Find calls leave it valid, but ReadReal
        // clears the map and ends it.
        auto [it, added] = cache.try_emplace(name);
        if (added) {
            vnResult result;
            if (index.Find(name, real, result))
                it->second = std::move(result);
        }
        return it->second ? &*it->second : nullptr;
    }
    // From now on the results are read as real values.
    void ReadReal()
    {
        // Results cached so far were read in the other mode and must not mix with real ones; a
        // repeated call keeps the cache.
        if (!real)
            cache.clear();
        real = true;
    }

private:
    vnDoc::ResultIndex index;
    bool real = false;
    std::unordered_map<std::wstring, std::optional<vnResult>> cache;
};

// Finds whether substituting a name's result keeps bringing names back: the
// results, read as name -> names their values use, reach a cycle from it.
// The expression's own name is a leaf; meeting it ends the compile anyway.
class SubstitutionCycles
{
public:
    SubstitutionCycles(CompileResults& results, bool useValue2, const std::wstring& own)
        : results(results), useValue2(useValue2), own(own)
    {
    }

    bool LeadsToCycle(const std::wstring& start)
    {
        if (Decided(start))
            return state[start] == kCyclic;
        // Iterative depth-first search: each frame is a name and the index of
        // the next used name to follow.
        std::vector<std::pair<std::wstring, size_t>> stack;
        stack.emplace_back(start, 0);
        state[start] = kVisiting;
        bool cyclic = false;
        while (!stack.empty()) {
            auto& [name, next] = stack.back();
            const std::vector<std::wstring>& used = Uses(name);
            if (!cyclic && next < used.size()) {
                const std::wstring& d = used[next++];
                const auto it = state.find(d);
                if (it == state.end()) {
                    state[d] = kVisiting;
                    // This may move the stack's storage, so name and next are not used after it; d
                    // lies in uses and is not affected.
                    stack.emplace_back(d, 0);
                } else if (it->second != kAcyclic) {
                    cyclic = true; // on the current path, or known to reach a cycle
                }
                continue;
            }
            // Once cyclic is set, no frame follows further names and the whole path unwinds as
            // kCyclic. With a using b and b using a, the search from a pushes b, meets a as
            // kVisiting, and marks b, then a. A later search from c, which uses a, stops at that
            // mark.
            state[name] = cyclic ? kCyclic : kAcyclic;
            stack.pop_back();
        }
        return cyclic;
    }

private:
    enum { kVisiting = 1, kAcyclic = 2, kCyclic = 3 };

    bool Decided(const std::wstring& name) const
    {
        const auto it = state.find(name);
        return it != state.end() && it->second != kVisiting;
    }

    // The names of the result's value that have results of their own.
    const std::vector<std::wstring>& Uses(const std::wstring& name)
    {
        auto [it, added] = uses.try_emplace(name);
        if (!added || name == own)
            return it->second;
        const vnResult* r = results.Find(name);
        if (r == nullptr)
            return it->second;
        // Has to pick the same value as the substitution in Update, or the search would follow
        // names that never come in.
        const vnValueRef value = useValue2 ? r->GetValue2() : r->GetValue();
        OrderedSymScalarSet variables;
        CollectVariables(value.GetExpression(0), variables);
        SymScalarListIterator walk(variables);
        while (const SymScalar* v = walk.NextScalar()) {
            std::wstring text = v->GetText(kNameTextFlags);
            // Names without a result are dropped: at most a number replaces them, which brings in
            // no further names.
            if (results.Has(text))
                it->second.push_back(std::move(text));
        }
        return it->second;
    }

    CompileResults& results;
    bool useValue2;
    // Held by reference, like results, so the caller's string must outlive this object.
    const std::wstring& own;
    std::unordered_map<std::wstring, int> state;
    std::unordered_map<std::wstring, std::vector<std::wstring>> uses;
};

} // namespace

// ---- vnExpressionAnnotation ----

vnExpressionAnnotation::vnExpressionAnnotation(double x, double y, const MUIObjectRef& formula)
    : frameX(x), frameY(y)
{
    this->formula = formula;
}

void vnExpressionAnnotation::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitExpressionAnnotation(*this, self);
}

wxString vnExpressionAnnotation::GetTypeName() const
{
    return TranslatedTypeName("annotation expression");
}

bool vnExpressionAnnotation::IsEquivalent(const vnItemRef& other) const
{
    const vnItemPtr item = other.lock();
    const auto* expression = dynamic_cast<const vnExpressionAnnotation*>(item.get());
    if (expression == nullptr || expression == this)
        return false;
    // Positions are cut to whole hundredths: 1.234 and 1.238 both give 123 and match, while 1.241
    // gives 124 and does not match 1.238, though it lies nearer.
    auto cell = [](double v) { return std::trunc(v / 0.01); };
    return cell(frameX) == cell(expression->frameX) && cell(frameY) == cell(expression->frameY);
}

void vnExpressionAnnotation::MoveBy(const s_vector& delta, int)
{
    frameX += delta.x.x;
    frameY += delta.y.x;
    // With the old anchor still valid, GetFramePosition would move an unpinned frame back; once
    // cleared, the next call with a zoom takes a new anchor from the moved frame.
    anchorValid = false;
}

void vnExpressionAnnotation::SetAnchor(const s_point& model)
{
    anchor = model;
    anchorValid = true;
}

void vnExpressionAnnotation::AnchorToPosition(const vnZoom* zoom)
{
    if (zoom == nullptr || !anchorValid)
        return;
    const s_point view = zoom->ModelToView(anchor);
    frameX = view.x.x;
    frameY = view.y.x;
}

void vnExpressionAnnotation::PositionToAnchor(const vnZoom* zoom)
{
    if (zoom != nullptr)
        SetAnchor(zoom->ViewToModel(s_point(frameX, frameY)));
}

s_point vnExpressionAnnotation::GetFramePosition(const vnZoom* zoom)
{
    // With a null zoom both branches do nothing, and the last frame position is returned
    // unchanged.
    if (displayProperties.IsPinned(GetDisplayKind()) || !anchorValid)
        PositionToAnchor(zoom);
    else
        AnchorToPosition(zoom);
    return s_point(frameX, frameY);
}

// ---- vnExpression ----

vnExpression::vnExpression(double x, double y, const MUIObjectRef& formula,
                           std::shared_ptr<vnResultGenerator::Manager> manager,
                           std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                           const vnResultSettings& settings, int valueType, const SymExpression* storedValue,
                           bool degrees)
    : vnExpressionAnnotation(x, y, formula),
      vnItemSymbolicResult(std::move(manager), std::move(handler), settings)
{
    SymExpression e = this->formula.ToExpression();
    // Converted before SetExpression, so that the entered and the simplified form are both in
    // radians.
    if (degrees && !e.IsEmpty())
        e = SymExpression(e.Get()->ToRadianTrigs());
    SetExpression(e);
    this->valueType = valueType;
    // Has to come after SetExpression, which sets dirty and would undo the clean state a stored
    // value brings.
    if (storedValue != nullptr) {
        generator.SetResult(vnValueRef(*storedValue, 0));
        dirty = false;
    }
}

void vnExpression::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitExpression(*this, self);
}

void vnExpression::GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const
{
    vnExpressionAnnotation::GetExtraPropertiesMask(added, kept);
    added.set(kDecimalDigitsId);
    added.set(kHideSymbolId);
}

bool vnExpression::GetResultSettings(vnResultSettings& settings) const
{
    settings = generator.GetSettings(true);
    return true;
}

bool vnExpression::SetResultSettings(const vnResultSettings& settings)
{
    generator.SetSettings(settings);
    return true;
}

vnResult vnExpression::GetResult(int index) const
{
    return index <= 0 ? GetCurrentResult() : vnResult();
}

wxString vnExpression::GetTypeName() const
{
    return TranslatedTypeName("expression");
}

vnResult vnExpression::GetCurrentResult() const
{
    if (valueType == 1)
        return vnResult(GetEnteredValue(), kResultComplete);
    vnResult result = generator.GetResult(true);
    // Only the text is replaced; the value stays the generator's latest one.
    if (circular)
        result.text = wxGetTranslation("Circular Reference").ToStdWstring();
    return result;
}

void vnExpression::SetExpression(const SymExpression& e)
{
    expressionValue.Reset(e, 0);
    simplifiedValue.Reset(e.IsEmpty() ? e : e.Get()->Simplified(), 0);
    dirty = true;
}

bool vnExpression::NeedsUpdate() const
{
    // After a compile with real values the item stays due on each call, because the numbers put in
    // are copies that do not follow their sources.
    if (useRealValues || NeedsEvaluation())
        return true;
    // A circular expression without a value is not retried for that reason alone; it waits until
    // the mark is cleared or an evaluation is due.
    return !generator.HasValue() && !circular;
}

bool vnExpression::Update(vnDoc* document, GeometryEngine* engine)
{
    const bool wanted = NeedsEvaluation();
    if (!NeedsUpdate())
        return false;
    // Reset before the early returns below, so that after a failed compile DependsOn answers false
    // instead of using a partial set of names.
    dependsOn.clear();
    compiled = false;
    SymExpression e = GetSimplifiedExpression();
    // A formula that did not read has no value to compile; the last result stays.
    if (e.IsEmpty())
        return false;

    if (document != nullptr && engine != nullptr) {
        const std::wstring own = GetNameText();
        CompileResults results(*document);

        // Only names in the formula itself are looked at here: one result that is not exact
        // switches the whole compile to real values, and names that come in later do not change
        // the choice.
        useRealValues = false;
        {
            OrderedSymScalarSet variables;
            CollectVariables(e, variables);
            SymScalarListIterator walk(variables);
            while (const SymScalar* v = walk.NextScalar()) {
                const vnResult* r = results.Find(v->GetText(kNameTextFlags));
                if (r != nullptr && !r->GetSettings().exact) {
                    useRealValues = true;
                    break;
                }
            }
        }
        if (useRealValues)
            results.ReadReal();

        const vnVariableContainer* variables = document->GetVariableContainer();
        SubstitutionCycles cycles(results, useRealValues, own);
        bool selfReference = false;
        bool endless = false;
        bool substituted = true;
        // Each pass replaces the names collected at its start; names brought in wait for the next
        // pass. For the formula a + 1, with a having the value 2*b and b the value 3, the first
        // pass puts in 2*b, the second puts in 3, and the third finds no name and ends the loop.
        // dependsOn then holds a and b.
        while (substituted && !selfReference) {
            substituted = false;
            OrderedSymScalarSet names;
            CollectVariables(e, names);
            SymScalarListIterator walk(names);
            while (const SymScalar* v = walk.NextScalar()) {
                const std::wstring n = v->GetText(kNameTextFlags);
                if (n == own) {
                    selfReference = true;
                    break;
                }
                // Recorded before the lookup, so dependsOn also holds plain variables and names
                // whose result has no expression.
                dependsOn.insert(n);
                if (const vnResult* r = results.Find(n)) {
                    const vnValueRef x = useRealValues ? r->GetValue2() : r->GetValue();
                    // Such a name stays in the formula as a symbol and does not call for another
                    // pass.
                    if (!x.HasExpression())
                        continue;
                    // A result that leads back to a name it replaced would
                    // bring that name back on every pass.
                    if (cycles.LeadsToCycle(n)) {
                        selfReference = endless = true;
                        break;
                    }
                    e = e.Get()->Substitute(*v, x.GetExpression(0).ToScalar(), 0);
                    substituted = true;
                } else if (useRealValues && variables != nullptr) {
                    // Only a real compile puts in the numbers of variables; otherwise they stay
                    // symbols. A result of the same name takes precedence.
                    vnVariable variable;
                    if (variables->Find(n, variable)) {
                        e = e.Get()->Substitute(*v, SymScalar(variable.value.GetValue()), 0);
                        substituted = true;
                    }
                }
            }
        }
        if (selfReference) {
            // Meeting the own name only ends the compile; the mark is set here just for a cycle
            // among other names. The generator is not touched, so its last value stays.
            if (endless)
                circular = true;
            return false;
        }
    }

    const vnValueRef value(e, 0);
    // wanted was taken before the compile. When only the real mode or a lacking value made the
    // update due, the value is kept without an evaluation and dirty stays as it was.
    if (wanted) {
        generator.Evaluate(value);
        dirty = false;
    } else {
        generator.KeepValue(value);
    }
    compiled = true;
    return true;
}
