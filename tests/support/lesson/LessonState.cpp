#include "support/lesson/LessonState.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <wx/string.h>

#include "doc/eval/vnResult.h"
#include "doc/items/vnItem.h"
#include "doc/items/vnLine.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemSet.h"
#include "expr/core/SymExpression.h"
#include "geom/s_line.h"
#include "geom/s_point.h"

namespace lesson {

namespace {

constexpr double kTolerance = 1e-7;

std::string Narrow(const wxString& text)
{
    return text.utf8_string();
}

} // namespace

FigureDescription Describe(vnDoc& doc)
{
    FigureDescription description;
    for (const auto& [name, value] : doc.GetVariableValueMap())
        description.entries.push_back({"variable " + Narrow(name), {}, {value}});
    std::size_t index = 0;
    for (const vnItemPtr& item : doc.GetItemSet()->DrawOrder()) {
        FigureDescription::Entry entry;
        entry.key = "item " + std::to_string(index++) + " " + Narrow(item->GetTypeName());
        if (item->HasLostParent())
            entry.text = "lost";
        s_point position;
        if (const auto* line = dynamic_cast<const vnLine*>(item.get())) {
            const s_line numeric = line->GetNumericLine();
            const double scale = std::hypot(numeric.n.x.x, numeric.n.y.x);
            if (scale > 0)
                entry.numbers = {numeric.n.x.x / scale, numeric.n.y.x / scale, numeric.c.x / scale};
        } else if (item->GetPosition(position)) {
            entry.numbers = {position.x.x, position.y.x};
        }
        if (const auto* holder = dynamic_cast<const vnItemSymbolicResult*>(item.get())) {
            const vnResult result = holder->GetCurrentResult();
            entry.text += Narrow(holder->GetNameText()) + " kind " + std::to_string(result.kind);
            if (result.kind == kResultComplete) {
                const SymExpression formula = result.value2.GetExpression(0);
                if (!formula.IsEmpty())
                    entry.text += " = " + Narrow(formula.GetText(10));
            }
        }
        description.entries.push_back(std::move(entry));
    }
    return description;
}

std::string FirstDifference(const FigureDescription& expected, const FigureDescription& actual)
{
    const std::size_t n = std::min(expected.entries.size(), actual.entries.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto& e = expected.entries[i];
        const auto& a = actual.entries[i];
        if (e.key != a.key)
            return "expected " + e.key + ", found " + a.key;
        if (e.text != a.text)
            return e.key + ": expected \"" + e.text + "\", found \"" + a.text + "\"";
        bool same = e.numbers.size() == a.numbers.size();
        for (std::size_t k = 0; same && k < e.numbers.size(); ++k)
            same = (std::isnan(e.numbers[k]) && std::isnan(a.numbers[k])) ||
                   std::fabs(e.numbers[k] - a.numbers[k]) <= kTolerance * std::max(1.0, std::fabs(e.numbers[k]));
        if (!same) {
            std::ostringstream text;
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
    if (expected.entries.size() != actual.entries.size())
        return expected.entries.size() > actual.entries.size() ? "missing " + expected.entries[n].key
                                                                : "extra " + actual.entries[n].key;
    return {};
}

} // namespace lesson
