#include "support/FigureState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <wx/filename.h>

#include "algebra/NodeCountFunctional.h"
#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnItem.h"
#include "doc/items/vnTangency.h"
#include "doc/items/vnTransform.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemLookup.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnVariableContainer.h"
#include "engine/SCGObject.h"
#include "engine/VariableValueArray.h"
#include "engine/graph/gobject.h"
#include "expr/core/RValue.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "geom/SymVector.h"
#include "geom/s_circle.h"
#include "geom/s_line.h"
#include "geom/s_point.h"

namespace figure_state {

namespace {

// Where the curves are sampled: parameters inside the usual ranges of
// functions, conics and parametric curves, none at a symmetric place.
constexpr double kSamples[] = {-1.3, 0.4, 2.1};

std::string Narrow(const std::wstring& text)
{
    return wxString(text).ToStdString(wxConvUTF8);
}

// The nodes of the expression's formula written out, over its components.
double WrittenOutNodes(const SymExpression& e)
{
    if (e.IsScalar())
        return WrittenOutNodeCount(e.ToScalar());
    double nodes = 0;
    SymScalarList components(e);
    SymScalarListIterator it(components);
    for (SymScalar* c = it.FirstScalar(); c != nullptr; c = it.NextScalar())
        nodes += WrittenOutNodeCount(*c);
    return nodes;
}

// All the digits of a number, so that a value that drifts in its last
// places reads differently.
std::string Exact(double value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

class Builder
{
public:
    explicit Builder(vnDoc& doc) : doc(doc), values(doc.GetVariableValueMap())
    {
        // The numbers the engine holds, read from the engine itself: a drift
        // between the document's record and the engine shows at once.
        if (doc.HasGeometryEngine()) {
            VariableValueArray held;
            doc.GetEngineVariables(held);
            for (int i = 0; i < held.Count(); ++i)
                engineValues[held.NameAt(i).GetText()] = held.NumericValueAt(i).x;
        }
    }

    Entry& Add(const std::string& key)
    {
        lines.push_back(Entry{key, {}});
        return lines.back();
    }
    static void Text(Entry& entry, const std::string& name, const std::string& text)
    {
        entry.fields.push_back(Field{name, text, 0, false});
    }
    void Number(Entry& entry, const std::string& name, double number) const
    {
        entry.fields.push_back(Field{name, std::string(), number, true, unplaced});
    }
    void Point(Entry& entry, const std::string& name, const s_point& p) const
    {
        Number(entry, name + ".x", p.x.x);
        Number(entry, name + ".y", p.y.x);
    }

    // The formula's value with each variable of the document put in by its
    // value, whatever numbers the formula's nodes kept from when they were
    // made.
    double ValueNow(const SymScalar& formula) const
    {
        SymScalar e = formula;
        SymScalarList variables;
        formula.GetVariables(variables);
        SymScalarListIterator it(variables);
        for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar())
            if (const auto found = values.find(v->GetText(15)); found != values.end())
                e = e.GetNode()->Substitute(*v, SymScalar(SCReal(found->second)), 0).ToScalar();
        e.Reevaluate();
        return e.GetValue().x;
    }

    // An expression's text, and its value (or its coordinates' values) now.
    void Expression(Entry& entry, const std::string& name, const SymExpression& e) const
    {
        if (e.IsEmpty()) {
            Text(entry, name, "(none)");
            return;
        }
        // A formula too large for the program to evaluate is written out
        // by nothing, and here by its size alone: written out, each look
        // at it would cost millions of nodes. Its being too large is
        // compared (the part's name: a result rebuilt small enough to write
        // out has a form in its place); its size is a form, kept for reading:
        // the same formula derived again may carry a sign on another factor
        // of a product, a few nodes more or fewer.
        if (const double nodes = WrittenOutNodes(e);
            nodes > static_cast<double>(vnBackgroundEvaluate::GetLimits().nodes)) {
            Text(entry, name + " too large to write out form", Exact(nodes) + " nodes");
            return;
        }
        // The form the formula is written in and the document's variables
        // it holds are kept for reading, not compared: the same formula
        // derived again may be written another way, and may hold the
        // engine's placement parameters in place of a variable that
        // cancels. Its value is compared only where it holds nothing but
        // the document's variables: the placement parameters' numbers
        // depend on how the figure was last placed, not on the figure.
        Text(entry, name + " form", Narrow(e.GetText(15)));
        std::set<std::string> held;
        bool placed = false;
        SymScalarList components(e);
        SymScalarListIterator it(components);
        for (SymScalar* c = it.FirstScalar(); c != nullptr; c = it.NextScalar()) {
            SymScalarList used;
            c->GetVariables(used);
            SymScalarListIterator u(used);
            for (SymScalar* v = u.FirstScalar(); v != nullptr; v = u.NextScalar()) {
                if (values.count(v->GetText(15)) != 0)
                    held.insert(Narrow(v->GetText(15)));
                else
                    placed = true;
            }
        }
        std::string names;
        for (const std::string& held_name : held)
            names += (names.empty() ? "" : " ") + held_name;
        Text(entry, name + " holds", names);
        if (placed) {
            // No value to compare: the parts stand, so that the lines of
            // two descriptions keep the same parts.
            const double none = std::nan("");
            if (e.IsScalar()) {
                Number(entry, name + " now", none);
            } else if (dynamic_cast<const SymVector*>(e.Get()) != nullptr) {
                Number(entry, name + " now.x", none);
                Number(entry, name + " now.y", none);
            }
            return;
        }
        if (e.IsScalar()) {
            Number(entry, name + " now", ValueNow(e.ToScalar()));
        } else if (const auto* v = dynamic_cast<const SymVector*>(e.Get())) {
            Number(entry, name + " now.x", ValueNow(v->GetX()));
            Number(entry, name + " now.y", ValueNow(v->GetY()));
        }
    }

    void Document()
    {
        Entry& entry = Add("document");
        const wxString path = doc.GetFilename();
        Text(entry, "name", path.empty() ? std::string() : wxFileName(path).GetFullName().ToStdString(wxConvUTF8));
        Text(entry, "title", doc.GetTitle().ToStdString(wxConvUTF8));
    }

    void Variables()
    {
        if (const vnVariableContainer* container = doc.GetVariableContainer())
            for (const auto& [name, record] : container->GetEntries()) {
                Entry& entry = Add("variable " + Narrow(name));
                Text(entry, "value", Narrow(record.value.GetText(15)));
                Text(entry, "number", Exact(record.value.GetValue().x));
                const auto engine = engineValues.find(name);
                Text(entry, "engine", engine == engineValues.end() ? "(none)" : Exact(engine->second));
                Text(entry, "minimum", Exact(record.minimum.x));
                Text(entry, "maximum", Exact(record.maximum.x));
                Text(entry, "locked", record.locked ? "yes" : "no");
                Text(entry, "animation", std::to_string(record.animationMode) + "/" +
                                             std::to_string(record.animationDuration));
            }
        // Engine values that have no record.
        const vnVariableContainer* container = doc.GetVariableContainer();
        for (const auto& [name, value] : engineValues)
            if (!container || container->GetEntries().count(name) == 0)
                Text(Add("engine variable " + Narrow(name)), "value", Exact(value));
        if (const vnFunctionContainer* functions = doc.GetFunctionContainer())
            for (const auto& [name, record] : functions->GetEntries())
                Text(Add("function variable " + Narrow(name)), "definition", Narrow(record.GetValueText()));
    }

    // The label of an item in the description: its place in the drawing
    // order, or for an item that is not drawn its kind and engine name.
    std::string Label(const vnItemRef& item) const
    {
        const vnItemPtr locked = item.lock();
        if (!locked)
            return "(none)";
        if (const auto found = drawn.find(locked.get()); found != drawn.end())
            return "#" + std::to_string(found->second);
        const SCGObject object = locked->GetSCGObject();
        return "~" + locked->GetTypeName().ToStdString(wxConvUTF8) +
               (object ? "(" + Narrow(object->name().GetText()) + ")" : std::string());
    }
    std::string ObjectLabel(const SCGObject& object) const
    {
        if (!object)
            return "(none)";
        return Label(doc.FindItem(object));
    }

    void Geometry(Entry& entry, const gobject& object) const
    {
        const int code = object.type_code();
        if (code == gobject::kCodePoint) {
            Point(entry, "at", object.as_point());
        } else if (code == gobject::kCodeLine || code == gobject::kCodeSegment || code == gobject::kCodeVector) {
            const s_line line = object.as_line();
            Number(entry, "a", line.n.x.x);
            Number(entry, "b", line.n.y.x);
            Number(entry, "c", line.c.x);
            for (int i = 0; i < 2; ++i)
                if (const gobject* end = object.part(i))
                    Point(entry, "end" + std::to_string(i), end->as_point());
        } else if (code == gobject::kCodeCircle) {
            const s_circle circle = object.as_circle();
            Point(entry, "centre", circle.centre);
            Number(entry, "radius", circle.radius.x);
        }
        if (object.conic_kind() >= 0)
            Text(entry, "conic kind", std::to_string(object.conic_kind()));
        if (code != gobject::kCodeCircle && (object.is_curve_like() || object.conic_kind() >= 0))
            for (const double t : kSamples)
                Point(entry, "at t=" + Exact(t), object.point_at(SCReal(t)));
    }

    void Item(const vnItemPtr& item, Entry& entry)
    {
        const SCGObject object = item->GetSCGObject();
        if (object) {
            Text(entry, "object", std::to_string(object->type_code()) + " " + Narrow(object->name().GetText()));
            if (!object->is_edge()) {
                // Not drawn: what the solve could not place keeps the
                // numbers it was last given.
                unplaced = !object->has_value();
                Geometry(entry, *object);
                unplaced = false;
            }
        }
        std::string parents;
        for (const vnItemRef& parent : item->GetParentItems(*lookup))
            parents += (parents.empty() ? "" : " ") + Label(parent);
        Text(entry, "parents", parents);
        // A constraint's stored values; a measure's result stands below.
        if (item->IsConstraint())
            for (int i = 0; i < item->GetSymbolicValueCount(); ++i)
                Expression(entry, "value" + std::to_string(i), item->GetSymbolicValue(i));
        if (const auto* function = dynamic_cast<const vnFunction*>(item.get())) {
            Text(entry, "function kind", std::to_string(function->GetFunctionKind()));
            SymScalar part;
            if (function->GetParameter(part))
                Text(entry, "parameter", Narrow(part.GetText(15)));
            if (function->GetXExpression(part))
                Expression(entry, "x", SymExpression(part));
            if (function->GetYExpression(part))
                Expression(entry, "y", SymExpression(part));
            if (function->GetPolarRadius(part))
                Expression(entry, "r", SymExpression(part));
            Text(entry, "range", Exact(function->GetStart().x) + " " + Exact(function->GetEnd().x));
        }
        if (const auto* tangency = dynamic_cast<const vnTangency*>(item.get())) {
            Text(entry, "curves",
                 ObjectLabel(tangency->GetFirstCurve()) + " " + ObjectLabel(tangency->GetSecondCurve()));
            Text(entry, "contact", ObjectLabel(tangency->GetPointObject()));
        }
        if (const auto* transform = dynamic_cast<const vnTransform*>(item.get())) {
            std::string pairs;
            auto image = transform->GetTransformedItems().begin();
            for (const vnTransform::Entry& source : transform->GetSourceItems()) {
                pairs += (pairs.empty() ? "" : ", ") + Label(source.item) + "->";
                if (image != transform->GetTransformedItems().end())
                    pairs += Label((image++)->item);
            }
            Text(entry, "images", pairs);
            if (const auto* central = dynamic_cast<const vnCentralTransform*>(item.get()))
                Expression(entry, "transform value", central->GetValue().GetExpression(0));
        }
        if (const auto* annotation = dynamic_cast<const vnAnnotation*>(item.get()))
            Text(entry, "formula", Narrow(annotation->GetFormulaText()));
        if (const auto* result = dynamic_cast<const vnItemSymbolicResult*>(item.get())) {
            const vnResult current = result->GetCurrentResult();
            Text(entry, "result name", Narrow(current.name.GetText()));
            Expression(entry, "result", current.value.GetExpression(0));
            SymExpression measured;
            if (result->MeasureOnFigure(measured))
                Expression(entry, "measured", measured);
        }
    }

    void Items()
    {
        const vnDoc::ItemSet* set = doc.GetItemSet();
        if (!set)
            return;
        lookup = doc.CreateItemLookup();
        int index = 0;
        for (const vnItemPtr& item : set->DrawOrder())
            drawn[item.get()] = index++;
        // Every item of the document, in priority order.
        class Collect : public vnItemVisitor
        {
        public:
            void VisitItem(vnItem&, const vnItemRef& self) override { items.push_back(self.lock()); }
            std::vector<vnItemPtr> items;
        } all;
        doc.Accept(all, false);
        std::vector<Entry> drawnLines(static_cast<std::size_t>(index));
        std::vector<Entry> others;
        for (const vnItemPtr& item : all.items) {
            if (!item)
                continue;
            Entry entry{Label(item) + " " + item->GetTypeName().ToStdString(wxConvUTF8), {}};
            Item(item, entry);
            if (const auto found = drawn.find(item.get()); found != drawn.end())
                drawnLines[static_cast<std::size_t>(found->second)] = entry;
            else
                others.push_back(entry);
        }
        // Drawn items that the walk skipped (a lost parent) keep their place.
        for (Entry& entry : drawnLines)
            if (!entry.key.empty())
                lines.push_back(entry);
        std::sort(others.begin(), others.end(),
                  [](const Entry& a, const Entry& b) { return a.Text() < b.Text(); });
        lines.insert(lines.end(), others.begin(), others.end());
    }

    vnDoc& doc;
    std::map<std::wstring, double> values;
    std::map<std::wstring, double> engineValues;
    std::map<const vnItem*, int> drawn;
    std::shared_ptr<vnDoc::ItemLookup> lookup;
    std::vector<Entry> lines;
    // The object being described has no place: its numbers say so.
    bool unplaced = false;
};

// A part as the messages show it: long formulas cut short.
std::string FieldText(const Field& field)
{
    constexpr std::size_t kShown = 160;
    if (!field.isNumber)
        return field.text.size() <= kShown
                   ? field.text
                   : field.text.substr(0, kShown) + "...(" + std::to_string(field.text.size()) + " characters)";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.10g", field.number);
    return field.unplaced ? std::string(buffer) + "(unplaced)" : std::string(buffer);
}

bool SameNumber(double a, double b, double tolerance)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    if (a == b)
        return true;
    return std::abs(a - b) <= tolerance * std::max({1.0, std::abs(a), std::abs(b)});
}

} // namespace

std::string Entry::Text() const
{
    std::string text = key;
    for (const Field& field : fields)
        text += " " + field.name + "=" + FieldText(field);
    return text;
}

std::string State::Text() const
{
    std::string text;
    for (const Entry& entry : entries)
        text += entry.Text() + "\n";
    return text;
}

State Describe(vnDoc& doc)
{
    doc.GetGeometryEngine();
    Builder builder(doc);
    builder.Document();
    builder.Variables();
    builder.Items();
    return State{std::move(builder.lines)};
}

std::string Compare(const State& expected, const State& actual, double tolerance)
{
    const std::size_t common = std::min(expected.entries.size(), actual.entries.size());
    for (std::size_t i = 0; i < common; ++i) {
        const Entry& a = expected.entries[i];
        const Entry& b = actual.entries[i];
        if (a.key != b.key)
            return "line " + std::to_string(i) + ": expected \"" + a.Text() + "\", found \"" + b.Text() + "\"";
        const std::size_t fields = std::min(a.fields.size(), b.fields.size());
        for (std::size_t j = 0; j < fields; ++j) {
            const Field& f = a.fields[j];
            const Field& g = b.fields[j];
            const auto endsWith = [&f](const char* tail) {
                const std::string t(tail);
                return f.name.size() > t.size() && f.name.compare(f.name.size() - t.size(), t.size(), t) == 0;
            };
            const bool form = !f.isNumber && (endsWith(" form") || endsWith(" holds"));
            // A formula in placement parameters on either side has no value
            // to compare.
            const bool unvalued = f.isNumber && g.isNumber && f.name.find(" now") != std::string::npos &&
                                  (std::isnan(f.number) || std::isnan(g.number));
            // Numbers of an object without a place on both sides: not drawn.
            const bool unplaced = f.unplaced && g.unplaced;
            const bool same = f.name == g.name && f.isNumber == g.isNumber && f.unplaced == g.unplaced &&
                              (f.isNumber ? unvalued || unplaced || SameNumber(f.number, g.number, tolerance)
                                          : form || f.text == g.text);
            if (!same)
                return a.key + ": " + f.name + " was " + FieldText(f) + ", is " + g.name + "=" + FieldText(g) +
                       "\n  was: " + a.Text() + "\n  is:  " + b.Text();
        }
        if (a.fields.size() != b.fields.size())
            return a.key + ": parts differ\n  was: " + a.Text() + "\n  is:  " + b.Text();
    }
    if (expected.entries.size() > common)
        return "missing: " + expected.entries[common].Text();
    if (actual.entries.size() > common)
        return "added: " + actual.entries[common].Text();
    return std::string();
}

} // namespace figure_state
