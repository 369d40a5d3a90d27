/*
 * Flattens a document into a list of entries and finds the first place where two such lists
 * differ. Describe writes the variables first and then the items in drawing order, and uses
 * ValuesAt to turn a result's formula into numbers. FirstDifference walks two descriptions in
 * step, so both must come from Describe for their positions to correspond. Each entry is compared
 * by key, then text, then numbers, and the first mismatch is returned as a sentence.
 */
#include "support/lesson/LessonState.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include <wx/string.h>

#include "doc/eval/vnResult.h"
#include "doc/items/vnItem.h"
#include "doc/items/vnLine.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocResults.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "geom/s_line.h"
#include "geom/s_point.h"

namespace lesson {

namespace {

// Relative for expected values above 1 in size, absolute below: an expected 2000 may be off by
// 2e-4, an expected 0.001 by 1e-7.
constexpr double kTolerance = 1e-7;

std::string Narrow(const wxString& text)
{
    return text.utf8_string();
}

} // namespace

// Evaluates each component on its own, with just the variables it holds. When this returns false,
// numbers may already contain the components before the failing one, so use it only after true.
bool ValuesAt(const SymExpression& value, const std::map<std::wstring, double>& values,
              std::vector<double>& numbers)
{
    numbers.clear();
    SymScalarList components(value);
    SymScalarListIterator it(components);
    for (SymScalar* c = it.FirstScalar(); c != nullptr; c = it.NextScalar()) {
        SymScalarList used;
        c->GetVariables(used);
        std::vector<SymScalar> variables;
        std::vector<SCReal> at;
        SymScalarListIterator u(used);
        for (SymScalar* v = u.FirstScalar(); v != nullptr; v = u.NextScalar()) {
            // Describe asks for names with the same argument, so both spell a variable alike.
            const auto found = values.find(v->GetText(15));
            if (found == values.end())
                return false;
            // The two vectors grow together: the value at an index belongs to the variable at that
            // index.
            variables.push_back(*v);
            at.push_back(SCReal(found->second));
        }
        SCReal number;
        // With no variables there is nothing to substitute, so a copy is reevaluated and the
        // component in the list stays untouched.
        if (variables.empty()) {
            SymScalar copy(*c);
            copy.Reevaluate();
            number = copy.GetValue();
        } else {
            number = c->ValueAt(variables.data(), at.data(), static_cast<int>(variables.size()));
        }
        // NaN marks every result that is not finite, so FirstDifference can match two of them.
        numbers.push_back(number.IsFinite() ? number.x : std::nan(""));
    }
    // A value without components counts as having no numbers.
    return !numbers.empty();
}

FigureDescription Describe(vnDoc& doc)
{
    FigureDescription description;
    // Two maps with different jobs: values feeds the evaluation of formulas, variables decides
    // which names are listed.
    const std::map<std::wstring, double> values = doc.GetResultManager()->VariableValues();
    const std::map<std::wstring, double> variables = doc.GetVariableValueMap();
    for (const auto& [name, value] : variables)
        description.entries.push_back({"variable " + Narrow(name), {}, {value}});
    // The index is part of the key, so an item gone from the middle shifts the keys of all items
    // after it.
    std::size_t index = 0;
    for (const vnItemPtr& item : doc.GetItemSet()->DrawOrder()) {
        FigureDescription::Entry entry;
        entry.key = "item " + std::to_string(index++) + " " + Narrow(item->GetTypeName());
        if (item->HasLostParent())
            entry.text = "lost";
        s_point position;
        // Dividing by the length of the normal makes proportional coefficients read the same: 3,
        // 4, 10 and 6, 8, 20 both give 0.6, 0.8, 2. The sign is kept, so negated coefficients
        // count as different. A zero normal leaves the numbers empty.
        if (const auto* line = dynamic_cast<const vnLine*>(item.get())) {
            const s_line numeric = line->GetNumericLine();
            const double scale = std::hypot(numeric.n.x.x, numeric.n.y.x);
            if (scale > 0)
                entry.numbers = {numeric.n.x.x / scale, numeric.n.y.x / scale, numeric.c.x / scale};
        } else if (item->GetPosition(position)) {
            entry.numbers = {position.x.x, position.y.x};
        }
        // Separate from the branches above: an item may have a position and a result, and the
        // result's numbers then follow the position's.
        if (const auto* holder = dynamic_cast<const vnItemSymbolicResult*>(item.get())) {
            const vnResult result = holder->GetCurrentResult();
            entry.text += Narrow(holder->GetNameText()) + " kind " + std::to_string(result.kind);
            // A result of another kind is described by its name and kind alone.
            if (result.kind == kResultComplete) {
                const SymExpression formula = result.value2.GetExpression(0);
                if (!formula.IsEmpty()) {
                    // The document's own variables it holds, by name.
                    std::set<std::string> held;
                    SymScalarList components(formula);
                    SymScalarListIterator it(components);
                    for (SymScalar* c = it.FirstScalar(); c != nullptr; c = it.NextScalar()) {
                        SymScalarList used;
                        c->GetVariables(used);
                        SymScalarListIterator u(used);
                        for (SymScalar* v = u.FirstScalar(); v != nullptr; v = u.NextScalar())
                            if (variables.count(v->GetText(15)) != 0)
                                held.insert(Narrow(v->GetText(15)));
                    }
                    entry.text += " in";
                    for (const std::string& name : held)
                        entry.text += " " + name;
                    // Filled apart from the entry, so a partial list from a failed ValuesAt is
                    // dropped.
                    std::vector<double> numbers;
                    // A formula in the engine's own parameters that no
                    // longer have a number is not compared by value.
                    if (ValuesAt(formula, values, numbers))
                        entry.numbers.insert(entry.numbers.end(), numbers.begin(), numbers.end());
                }
            }
        }
        description.entries.push_back(std::move(entry));
    }
    return description;
}

std::string FirstDifference(const FigureDescription& expected, const FigureDescription& actual)
{
    // Only the shared length is walked; a surplus at the end is reported after the loop.
    const std::size_t n = std::min(expected.entries.size(), actual.entries.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto& e = expected.entries[i];
        const auto& a = actual.entries[i];
        if (e.key != a.key)
            return "expected " + e.key + ", found " + a.key;
        if (e.text != a.text)
            return e.key + ": expected \"" + e.text + "\", found \"" + a.text + "\"";
        // The sizes are compared first, which keeps the loop inside both vectors. NaN needs its
        // own test because any comparison with it is false; NaN against a number is a difference.
        bool same = e.numbers.size() == a.numbers.size();
        for (std::size_t k = 0; same && k < e.numbers.size(); ++k)
            same = (std::isnan(e.numbers[k]) && std::isnan(a.numbers[k])) ||
                   std::fabs(e.numbers[k] - a.numbers[k]) <= kTolerance * std::max(1.0, std::fabs(e.numbers[k]));
        if (!same) {
            std::ostringstream text;
            // The default of six digits could print two numbers alike that differ by just over the
            // tolerance.
            text.precision(12);
            text << e.key << ": expected";
            for (double x : e.numbers)
                text << ' ' << x;
            text << ", found";
            for (double x : a.numbers)
                text << ' ' << x;
            return text.str();
        }
    }
    // Everything up to n matched, so entry n of the longer list is the first surplus: with 5
    // expected and 4 found, expected.entries[4] is named.
    if (expected.entries.size() != actual.entries.size())
        return expected.entries.size() > actual.entries.size() ? "missing " + expected.entries[n].key
                                                                : "extra " + actual.entries[n].key;
    return {};
}

} // namespace lesson
