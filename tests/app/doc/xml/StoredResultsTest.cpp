// Results that travel through the document text: a figure's exact results,
// after an undo and redo, a save and reopen, or a drag undone or dragged back
// after a reopen, read exactly as those of the same figure built fresh; and
// a stored result that cannot be trusted is evaluated anew.

#include "doc/xml/DocXmlElementsFixture.h"

#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/items/vnAngle.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnExpression.h"
#include "doc/items/vnPolygon.h"
#include "doc/vnDocResults.h"
#include "expr/core/RValue.h"
#include "expr/core/SymExpressionObject.h"
#include "expr/core/SymScalar.h"
#include "expr/nary/SymScalarList.h"
#include "layout/MUIString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <regex>
#include <tuple>
#include <utility>

namespace {

// The algebra's five substitute-and-simplify passes, run at once on the
// calling thread, as the worker runs them.
class AlgebraNowEvaluator : public vnBackgroundEvaluate::Evaluator
{
public:
    vnResult Start(const vnValueRef& value, const vnSubstituteOptions& options) override
    {
        SymExpression e = value.GetExpression(0);
        const int flags = (options.useAssumptions ? 1 : 0) | (options.substituteAll ? 1 << 8 : 0);
        for (int pass = 0; pass < 5 && !e.IsEmpty(); ++pass) {
            e.Get()->Rebuild();
            e = e.SubstituteGuarded(options.firstLimit, options.secondLimit, flags, pass);
        }
        vnResult result(kResultComplete);
        result.value = value;
        result.value2 = vnValueRef(e, 0);
        result.AssignNewId();
        ++started;
        return result;
    }
    int started = 0;
};

// What a person reads off one result: whose it is, its formula and its number.
struct Reading
{
    std::wstring name;
    std::wstring formula;
    double number = 0;
};

// The number the program shows: the formula at the figure's values of its
// variables, the engine's own parameters included (a formula kept from an
// earlier run holds their numbers from then).
double NumberOf(const SymExpression& value, const std::map<std::wstring, double>& values)
{
    if (!value.IsScalar())
        return NAN;
    SymScalar copy(value.ToScalar());
    SymScalarList variables;
    copy.GetVariables(variables);
    SymScalarListIterator it(variables);
    for (SymScalar* v = it.FirstScalar(); v != nullptr; v = it.NextScalar())
        if (const auto found = values.find(v->GetText(15)); found != values.end())
            copy = copy.GetNode()->Substitute(*v, SymScalar(SCReal(found->second)), 0);
    copy.Reevaluate();
    return copy.GetValue().x;
}

std::wstring FormulaOf(const SymExpression& value)
{
    return value.IsScalar() ? value.ToScalar().GetText(15) : std::wstring(L"(not a scalar)");
}

// The results of the measurements, expressions and valued distance
// constraints, in the document's order.
class ReadResults : public vnItemVisitor
{
public:
    explicit ReadResults(std::map<std::wstring, double> values) : values(std::move(values)) {}
    void VisitItem(vnItem& item, const vnItemRef&) override
    {
        if (auto* result = dynamic_cast<vnItemSymbolicResult*>(&item)) {
            const vnResult current = result->GetCurrentResult();
            const SymExpression value = current.value2.GetExpression(0);
            readings.push_back({result->GetNameText() + (current.kind == kResultComplete ? L"" : L" (open)"),
                                FormulaOf(value), NumberOf(value, values)});
        }
    }
    void VisitDistanceConstraint(vnDistanceConstraint& item, const vnItemRef&) override
    {
        const SymExpression value = item.GetValue().GetExpression(0);
        readings.push_back({L"constraint", FormulaOf(value), NumberOf(value, values)});
    }
    std::vector<Reading> readings;
    std::map<std::wstring, double> values;
};

// A figure: built through the document's own operations; the point it drags.
struct Figure
{
    const char* name;
    std::function<void(vnDoc&)> build;
    s_point dragged;
};

// The point item at a place; empty when there is none.
class FindPointAt : public vnItemVisitor
{
public:
    explicit FindPointAt(const s_point& at) : at(at) {}
    void VisitPoint(vnPoint& item, const vnItemRef& self) override
    {
        const s_point p = GetPointLocation(item.GetSCGObject());
        if (std::hypot(p.x.x - at.x.x, p.y.x - at.y.x) < 1e-6)
            found = self;
    }
    s_point at;
    vnItemRef found;
};

vnItemRef PointAt(vnDoc& doc, const s_point& at)
{
    FindPointAt find(at);
    doc.Accept(find, false);
    return find.found;
}

s_point Shifted(const s_point& p, const s_vector& by)
{
    return s_point(p.x.x + by.x.x, p.y.x + by.y.x);
}

vnItemRef At(vnDoc& doc, double x, double y)
{
    return doc.AddPoint(s_point(x, y), SCReal(0));
}

std::wstring NameOf(const vnItemRef& item)
{
    const auto result = std::dynamic_pointer_cast<vnItemSymbolicResult>(item.lock());
    return result ? result->GetNameText() : std::wstring();
}

const std::vector<Figure>& Figures()
{
    static const std::vector<Figure> figures = {
        {"distance to a midpoint in a right-angle figure",
         [](vnDoc& doc) {
             const vnItemRef a = At(doc, 0, 0);
             const vnItemRef b = At(doc, 5.2, 1);
             const vnItemRef c = At(doc, -0.5, 3);
             const vnItemRef ab = doc.AddLineSegment(a, b);
             const vnItemRef ac = doc.AddLineSegment(a, c);
             doc.AddPerpendicularConstraint(ab, ac);
             doc.AddDistanceConstraint(a, b, vnValueRef(L"a", 0));
             doc.AddMidpoint(a, b);
             doc.UpdateAll(false);
             doc.AddDistanceMeasure(a, PointAt(doc, s_point(2.6, 0.5)));
         },
         s_point(5.2, 1)},
        {"distance between free points",
         [](vnDoc& doc) { doc.AddDistanceMeasure(At(doc, 1, 2), At(doc, 4, 6)); }, s_point(4, 6)},
        {"angle",
         [](vnDoc& doc) {
             const vnItemRef o = At(doc, 0, 0);
             const vnItemRef p = At(doc, 4, 1);
             const vnItemRef q = At(doc, 1, 3);
             doc.AddAngleMeasure(1, doc.AddLineSegment(o, p), doc.AddLineSegment(o, q));
         },
         s_point(1, 3)},
        {"area of a triangle",
         [](vnDoc& doc) {
             const vnItemRef a = At(doc, 0, 0);
             const vnItemRef b = At(doc, 4, 0);
             const vnItemRef c = At(doc, 1, 3);
             const auto object = [](const vnItemRef& point) { return point.lock()->GetSCGObject(); };
             doc.AddAreaMeasure(doc.AddPolygon({object(a), object(b), object(c)}, {a, b, c}));
         },
         s_point(1, 3)},
        {"area of a triangle made from its selected corners",
         [](vnDoc& doc) {
             const vnItemRefList corners = {At(doc, 0, 0), At(doc, 4, 0), At(doc, 1, 3)};
             doc.SelectItems(corners, true, true);
             doc.SelectionChanged();
             const vnItemRef triangle = doc.AddPolygon(corners);
             doc.ClearSelection();
             doc.AddAreaMeasure(triangle);
         },
         s_point(1, 3)},
        {"radius of a circle through three points",
         [](vnDoc& doc) {
             const vnItemRef circle = doc.AddCircle(At(doc, 0, 0), At(doc, 2, 0));
             doc.AddIncidence(At(doc, 0, 2), circle);
             doc.AddIncidence(At(doc, -2, 0.1), circle);
             doc.AddCircleRadiusMeasure(circle);
         },
         s_point(0, 0)},
        {"expression of two measurements",
         [](vnDoc& doc) {
             const vnItemRef a = At(doc, 0, 0);
             const vnItemRef b = At(doc, 3, 0);
             const vnItemRef c = At(doc, 0, 2);
             const std::wstring first = NameOf(doc.AddDistanceMeasure(a, b));
             const std::wstring second = NameOf(doc.AddDistanceMeasure(a, c));
             doc.AddExpression(s_point(5, 5), MUIString::CreateFromText(first + L"+2*" + second), 0, nullptr,
                               nullptr, false);
         },
         s_point(3, 0)},
        {"constraint with a typed value",
         [](vnDoc& doc) {
             const vnItemRef a = At(doc, 0, 0);
             const vnItemRef b = At(doc, 2, 1);
             doc.AddDistanceConstraint(a, b, vnValueRef(L"2*b+1", 0));
             doc.AddDistanceMeasure(a, b);
         },
         s_point(2, 1)},
    };
    return figures;
}

// The whole document text, without the numbers of the results' runs, which
// differ from write to write.
std::string WithoutRunNumbers(const std::string& utf16)
{
    std::string narrow;
    for (std::size_t i = 0; i < utf16.size(); i += 2)
        narrow += utf16[i];
    return std::regex_replace(narrow, std::regex("value_id=\"-?[0-9]+\""), "value_id=\"\"");
}

class StoredResultsTest : public DocXmlElementsFixture
{
protected:
    void SetUp() override
    {
        DocXmlElementsFixture::SetUp();
        vnBackgroundEvaluate::SetEvaluator(evaluator);
    }
    void TearDown() override
    {
        for (vnDoc* document : documents)
            delete document;
        vnBackgroundEvaluate::SetEvaluator(nullptr);
        DocXmlElementsFixture::TearDown();
    }

    // A document that writes and reads itself, undo snapshots included, in
    // the file format.
    vnDoc* FileDocument()
    {
        vnDoc* document = NewDocument();
        document->SetCodec(io);
        documents.push_back(document);
        return document;
    }

    vnDoc* Built(const Figure& figure)
    {
        vnDoc* document = FileDocument();
        figure.build(*document);
        document->UpdateAll(false);
        return document;
    }

    std::vector<Reading> Read(vnDoc& document)
    {
        document.UpdateAll(false);
        ReadResults read(document.GetResultManager()->VariableValues());
        document.Accept(read, false);
        // By name: a reloaded document may list its items in another order.
        std::stable_sort(read.readings.begin(), read.readings.end(),
                         [](const Reading& a, const Reading& b) { return a.name < b.name; });
        return read.readings;
    }

    // Read, with the results of one name (the constraints all read
    // "constraint") ordered by their formulas too.
    std::vector<Reading> ReadByFormula(vnDoc& document)
    {
        std::vector<Reading> readings = Read(document);
        std::stable_sort(readings.begin(), readings.end(), [](const Reading& a, const Reading& b) {
            return std::tie(a.name, a.formula) < std::tie(b.name, b.formula);
        });
        return readings;
    }

    static std::string Bytes(vnDoc& document)
    {
        std::string bytes;
        EXPECT_TRUE(document.WriteBytes(bytes, false));
        return bytes;
    }

    vnDoc* Reopened(vnDoc& document)
    {
        vnDoc* reopened = FileDocument();
        EXPECT_TRUE(reopened->ReadBytes(Bytes(document)));
        return reopened;
    }

    // Drags the point at `from` by the offset, as a person drags it.
    static void Drag(vnDoc& document, const s_point& from, const s_vector& by)
    {
        const vnItemRef point = PointAt(document, from);
        ASSERT_FALSE(point.expired());
        document.SelectItems({point}, true, true);
        document.SelectionChanged();
        const s_point to = Shifted(from, by);
        document.DragSelection(from, to, from, to);
        document.ClearSelection();
    }

    static void ExpectSame(const std::vector<Reading>& fresh, const std::vector<Reading>& seen,
                           const std::string& what)
    {
        ASSERT_EQ(fresh.size(), seen.size()) << what;
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_EQ(seen[i].name, fresh[i].name) << what;
            EXPECT_EQ(seen[i].formula, fresh[i].formula) << what << ", result " << i;
            EXPECT_NEAR(seen[i].number, fresh[i].number, 1e-9) << what << ", result " << i;
        }
    }

    std::shared_ptr<AlgebraNowEvaluator> evaluator = std::make_shared<AlgebraNowEvaluator>();
    std::shared_ptr<vnDocIO> io = std::make_shared<vnDocIO>();
    std::vector<vnDoc*> documents;
};

const s_vector kDrag(0.75, -0.5);

} // namespace

TEST_F(StoredResultsTest, ResultsReadAsInTheFreshFigureAfterEveryWayBack)
{
    for (const Figure& figure : Figures()) {
        SCOPED_TRACE(figure.name);
        const std::vector<Reading> fresh = Read(*Built(figure));
        ASSERT_FALSE(fresh.empty());
        for (const Reading& reading : fresh)
            ASSERT_EQ(reading.name.find(L"(open)"), std::wstring::npos);

        vnDoc* undone = Built(figure);
        vnDocXmlCommandProcessor& history =
            *static_cast<vnDocXmlCommandProcessor*>(undone->GetCommandProcessor());
        ASSERT_TRUE(history.Undo());
        ASSERT_TRUE(history.Redo());
        ExpectSame(fresh, Read(*undone), "undo, redo");

        vnDoc* saved = Built(figure);
        const int evaluations = evaluator->started;
        vnDoc* reopened = Reopened(*saved);
        const std::vector<Reading> reread = Read(*reopened);
        EXPECT_EQ(evaluator->started, evaluations) << "a reopened figure evaluates nothing";
        ExpectSame(fresh, reread, "save, reopen");
        // Saving the reopened figure gives the text it was read from, and so
        // does a second round; only the numbers of the results' runs differ.
        const std::string savedText = WithoutRunNumbers(Bytes(*saved));
        EXPECT_EQ(WithoutRunNumbers(Bytes(*reopened)), savedText);
        EXPECT_EQ(WithoutRunNumbers(Bytes(*Reopened(*reopened))), savedText);

        vnDoc* dragged = Built(figure);
        Drag(*dragged, figure.dragged, kDrag);
        ASSERT_TRUE(static_cast<vnDocXmlCommandProcessor*>(dragged->GetCommandProcessor())->Undo());
        ExpectSame(fresh, Read(*dragged), "drag, undo");

        vnDoc* away = Built(figure);
        Drag(*away, figure.dragged, kDrag);
        vnDoc* back = Reopened(*away);
        Drag(*back, Shifted(figure.dragged, kDrag), -kDrag);
        ExpectSame(fresh, Read(*back), "drag, save, reopen, drag back");
    }
}

TEST_F(StoredResultsTest, StoredNumericEquationsReadBackInTheirOwnVariables)
{
    vnDoc& doc = *FileDocument();
    const vnItemRef circle = doc.AddCircle(At(doc, 0, 0), At(doc, 3, 0));
    ASSERT_FALSE(circle.expired());
    doc.ResolveAndUpdate();
    for (const int form : {vnEquation::kImplicit, vnEquation::kParametric}) {
        SCOPED_TRACE(form);
        const auto equation =
            std::dynamic_pointer_cast<vnEquationMeasure>(doc.AddEquationMeasure(circle, form, 1).lock());
        ASSERT_TRUE(equation);
        doc.ResolveAndUpdate();
        const vnResult written = equation->GetCurrentResult();
        ASSERT_EQ(written.kind, kResultComplete);

        log->texts.clear();
        vnDoc* reopened = Reopened(doc);
        EXPECT_TRUE(log->texts.empty()) << log->texts.front();
        struct Equations : vnItemVisitor
        {
            void VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef&) override
            {
                results.push_back(item.GetCurrentResult());
            }
            std::vector<vnResult> results;
        } read;
        reopened->Accept(read, false);
        ASSERT_EQ(read.results.size(), 1u);
        EXPECT_EQ(read.results[0].kind, kResultComplete);
        EXPECT_EQ(read.results[0].value2.GetExpression(0).GetText(15),
                  written.value2.GetExpression(0).GetText(15));
        doc.DeleteItemsKeepingSelection({equation});
    }
}

TEST_F(StoredResultsTest, UntrustedStoredResultsAreEvaluatedAnewAndReported)
{
    // Three distance measures: one stores a value that does not read, one a
    // value in a variable the figure lacks, one a plain number. The first two
    // are evaluated again (both distances are 5); the load says so. The
    // number, 7, is read as it stands, and then derived anew when read: the
    // figure's distance is 10.
    const auto measure = [](const wchar_t* name, const wchar_t* parents, const std::wstring& body) {
        return std::wstring(L"<distance_measure id=\"1") + name + L"\" name=\"" + name +
               L"\" type=\"0\" value_is_valid=\"1\" value_id=\"-1\">" + parents +
               L"<symscalar name=\"value\" evaluate=\"0\"><![CDATA[" + body +
               L"]]></symscalar></distance_measure>";
    };
    const std::wstring text =
        L"<vn><document><point id=\"1\" x=\"0\" y=\"0\"/><point id=\"2\" x=\"3\" y=\"4\"/>"
        L"<point id=\"3\" x=\"6\" y=\"8\"/>" +
        measure(L"p", L"<parent id=\"1\"/><parent id=\"2\"/>", L"<math><apply><plus/><ci>") +
        measure(L"q", L"<parent id=\"2\"/><parent id=\"3\"/>", L"<math><ci>zz</ci></math>") +
        measure(L"r", L"<parent id=\"1\"/><parent id=\"3\"/>", L"<math><cn>7</cn></math>") +
        L"</document></vn>";
    const std::string bytes(text.begin(), text.end());
    vnDoc* document = FileDocument();
    log->texts.clear();
    ASSERT_TRUE(io->Read(*document, bytes));

    std::vector<std::wstring> warnings;
    for (const wxString& logged : log->texts)
        warnings.push_back(logged.ToStdWstring());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(L"2 stored results"), std::wstring::npos) << warnings[0];

    const std::vector<Reading> readings = Read(*document);
    ASSERT_EQ(readings.size(), 3u);
    EXPECT_EQ(readings[0].name, L"p");
    EXPECT_EQ(readings[1].name, L"q");
    EXPECT_NEAR(readings[0].number, 5, 1e-12);
    EXPECT_NEAR(readings[1].number, 5, 1e-12);
    EXPECT_EQ(readings[2].name, L"r");
    EXPECT_NEAR(readings[2].number, 10, 1e-12);
}

namespace {

// The distance constraint whose value reads as the text; empty when none does.
class FindConstraintValued : public vnItemVisitor
{
public:
    explicit FindConstraintValued(std::wstring text) : text(std::move(text)) {}
    void VisitDistanceConstraint(vnDistanceConstraint& item, const vnItemRef& self) override
    {
        if (item.GetValueText() == text)
            found = self;
    }
    std::wstring text;
    vnItemRef found;
};

vnItemRef ConstraintValued(vnDoc& doc, const wchar_t* text)
{
    FindConstraintValued find(text);
    doc.Accept(find, false);
    return find.found;
}

// The measurement of the name; empty when there is none.
class FindMeasurementNamed : public vnItemVisitor
{
public:
    explicit FindMeasurementNamed(std::wstring name) : name(std::move(name)) {}
    void VisitItem(vnItem& item, const vnItemRef& self) override
    {
        if (auto* result = dynamic_cast<vnItemSymbolicResult*>(&item); result && result->GetNameText() == name)
            found = self;
    }
    std::wstring name;
    vnItemRef found;
};

std::wstring ResultNameOf(const vnItemRef& item)
{
    return NameOf(item);
}

vnItemRef MeasurementNamed(vnDoc& doc, const wchar_t* name)
{
    FindMeasurementNamed find(name);
    doc.Accept(find, false);
    return find.found;
}

// A right triangle A B C with the right angle at A, AB = a and AC = b as the
// distance tools make them (a fresh parameter that the figure values).
struct RightTriangle
{
    vnItemRef a, b, c;
};

RightTriangle BuildRightTriangle(vnDoc& doc)
{
    RightTriangle t{At(doc, 0, 0), At(doc, 3, 0), At(doc, 0, 4)};
    const vnItemRef ab = doc.AddLineSegment(t.a, t.b);
    doc.AddLineSegment(t.b, t.c);
    const vnItemRef ca = doc.AddLineSegment(t.c, t.a);
    doc.AddPerpendicularConstraint(ab, ca);
    doc.AddDistanceConstraint(t.a, t.b, vnValueRef(SymScalar(SCName(L"a"), SCReal(0)), 0));
    doc.AddDistanceConstraint(t.a, t.c, vnValueRef(SymScalar(SCName(L"b"), SCReal(0)), 0));
    doc.UpdateAll(false);
    return t;
}

// The document text (UTF-16) with every stored result marked as not to be
// trusted, so that a load evaluates each one afresh.
std::string WithNoResultTrusted(const std::string& utf16)
{
    std::wstring text;
    for (std::size_t i = 0; i + 1 < utf16.size(); i += 2)
        text += static_cast<wchar_t>(static_cast<unsigned char>(utf16[i]) |
                                     (static_cast<unsigned char>(utf16[i + 1]) << 8));
    text = std::regex_replace(text, std::wregex(L"value_is_valid=\"1\""), L"value_is_valid=\"0\"");
    text = std::regex_replace(text, std::wregex(L"value_id=\"-?[0-9]+\""), L"value_id=\"-1\"");
    std::string bytes;
    for (const wchar_t ch : text) {
        bytes += static_cast<char>(ch & 0xff);
        bytes += static_cast<char>((ch >> 8) & 0xff);
    }
    return bytes;
}

// An edit of a built figure, as a person makes it, and the formula one
// result reads afterwards.
struct EditedFigure
{
    const char* name;
    std::function<void(vnDoc&)> edit;
    const wchar_t* result;
    const wchar_t* formula;
};

} // namespace

TEST_F(StoredResultsTest, TypedValuesRebuildResultsAsAFreshLoadOfTheFigure)
{
    const std::vector<EditedFigure> figures = {
        {"hypotenuse measured, made a constraint relaxing a leg, then typed",
         [](vnDoc& doc) {
             const RightTriangle t = BuildRightTriangle(doc);
             vnItemRef hypotenuse = doc.AddDistanceMeasure(t.b, t.c);
             const std::wstring name = ResultNameOf(hypotenuse);
             doc.ConvertMeasurement(hypotenuse);
             hypotenuse = MeasurementNamed(doc, name.c_str());
             doc.ConvertMeasurement(hypotenuse);
             hypotenuse = MeasurementNamed(doc, name.c_str());
             ASSERT_TRUE(doc.ConvertMeasurementToConstraint(hypotenuse));
             // The conflict: keep the new constraint, relax b.
             const auto conflict = doc.TakeConflictReport();
             ASSERT_TRUE(conflict);
             doc.RelaxItem(vnItemRefList{ConstraintValued(doc, L"b")});
             conflict->undo.reset();
             doc.UpdateAll(false);
             const vnItemRef c = ConstraintValued(doc, L"c");
             ASSERT_FALSE(c.expired());
             ASSERT_TRUE(doc.SetItemText(c, "10", true));
         },
         L"b", L"((100+((a)^(2)*(-1))))^(1/2)"},
        {"a leg typed with the hypotenuse measured",
         [](vnDoc& doc) {
             const RightTriangle t = BuildRightTriangle(doc);
             doc.AddDistanceMeasure(t.b, t.c);
             ASSERT_TRUE(doc.SetItemText(ConstraintValued(doc, L"b"), "3", true));
         },
         L"z[0]", L"((9+(a)^(2)))^(1/2)"},
    };
    for (const EditedFigure& figure : figures) {
        SCOPED_TRACE(figure.name);
        vnDoc* edited = FileDocument();
        figure.edit(*edited);
        const auto read = [this](vnDoc& document) { return ReadByFormula(document); };
        const std::vector<Reading> seen = read(*edited);
        // The same figure resolved afresh: its text with no result trusted.
        vnDoc* fresh = FileDocument();
        ASSERT_TRUE(fresh->ReadBytes(WithNoResultTrusted(Bytes(*edited))));
        const std::vector<Reading> expected = read(*fresh);
        ExpectSame(expected, seen, "typed value");
        ExpectSame(expected, read(*Reopened(*edited)), "typed value, save, reopen");
        bool shown = false;
        for (const Reading& reading : seen)
            if (reading.name == figure.result) {
                shown = true;
                EXPECT_EQ(reading.formula, figure.formula);
            }
        EXPECT_TRUE(shown) << "no result " << wxString(figure.result);
    }
}

namespace {

// The names of the points of a document, in priority order.
class PointNames : public vnItemVisitor
{
public:
    void VisitPoint(vnPoint& item, const vnItemRef&) override
    {
        names.push_back(item.GetSCGObject()->name().GetText());
    }
    std::vector<std::wstring> names;
};

std::vector<std::wstring> SortedPointNames(vnDoc& doc)
{
    PointNames points;
    doc.Accept(points, false);
    std::sort(points.names.begin(), points.names.end());
    return points.names;
}

} // namespace

TEST_F(StoredResultsTest, ImagesOfOnePointTakeNamesOfTheirOwnThatAReopenKeeps)
{
    vnDoc& doc = *FileDocument();
    const vnItemRef a = At(doc, 0, 0);
    const vnItemRef b = At(doc, 4, 0);
    const vnItemRef c = At(doc, 1, 3);
    const vnItemRef ab = doc.AddLineSegment(a, b);
    ASSERT_FALSE(doc.AddReflection({c}, ab).expired());
    ASSERT_FALSE(doc.AddRotation({c}, b, vnValueRef(L"1", 0)).expired());
    ASSERT_FALSE(doc.AddReflection({c}, doc.AddLineSegment(b, c)).expired());
    const std::vector<std::wstring> names = SortedPointNames(doc);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A", L"B", L"C", L"C'", L"C''", L"C'''"}));
    EXPECT_EQ(SortedPointNames(*Reopened(doc)), names);
}

TEST_F(StoredResultsTest, AReopenKeepsEveryStoredPointName)
{
    // Names a label edit gave twice, and a file of an older program whose
    // two images of C are both C'.
    vnDoc& edited = *FileDocument();
    At(edited, 0, 0);
    const vnItemRef b = At(edited, 4, 0);
    At(edited, 1, 3);
    ASSERT_TRUE(edited.SetObjectName(b.lock()->GetSCGObject(), "A", true));
    EXPECT_EQ(SortedPointNames(*Reopened(edited)), (std::vector<std::wstring>{L"A", L"A", L"C"}));

    const std::wstring text = L"<vn><document><point id=\"1\" name=\"C\" x=\"1\" y=\"3\"/>"
                              L"<point id=\"2\" name=\"C'\" x=\"1\" y=\"-3\"/>"
                              L"<point id=\"3\" name=\"C'\" x=\"3\" y=\"1\"/></document></vn>";
    vnDoc& old = *FileDocument();
    ASSERT_TRUE(io->Read(old, std::string(text.begin(), text.end())));
    EXPECT_EQ(SortedPointNames(old), (std::vector<std::wstring>{L"C", L"C'", L"C'"}));
}

TEST_F(StoredResultsTest, ImpossibleTypedValueLeavesFigureAndFormulasAndSaysWhy)
{
    // The hypotenuse c made a constraint in place of the leg b (a = 3, c = 5),
    // then one value typed; then a hypotenuse shorter than the leg a.
    const struct
    {
        const wchar_t* typed;
        const char* value;
        const wchar_t* hypotenuse;
    } figures[] = {{L"a", "3", L"c"}, {L"c", "10", L"10"}};
    for (const auto& figure : figures) {
        SCOPED_TRACE(std::string(wxString(figure.typed).utf8_str()) + " = " + figure.value);
        vnDoc& doc = *FileDocument();
        const RightTriangle t = BuildRightTriangle(doc);
        doc.AddDistanceMeasure(t.b, t.c);
        ASSERT_TRUE(doc.ConvertMeasurementToConstraint(MeasurementNamed(doc, L"z[0]")));
        const auto conflict = doc.TakeConflictReport();
        ASSERT_TRUE(conflict);
        doc.RelaxItem(vnItemRefList{ConstraintValued(doc, L"b")});
        conflict->undo.reset();
        doc.UpdateAll(false);
        ASSERT_TRUE(doc.SetItemText(ConstraintValued(doc, figure.typed), figure.value, true));

        ASSERT_FALSE(ConstraintValued(doc, figure.hypotenuse).expired());
        const std::vector<Reading> before = ReadByFormula(doc);
        // The figure as the file has it; a zero's sign is no difference.
        const auto file = [](vnDoc& document) {
            return std::regex_replace(WithoutRunNumbers(Bytes(document)), std::regex("\"-(0\\.0+\")"), "\"$1");
        };
        const std::string text = file(doc);
        vnDocXmlCommandProcessor& history =
            *static_cast<vnDocXmlCommandProcessor*>(doc.GetCommandProcessor());
        const std::size_t entries = history.GetCount();
        messages.clear();

        doc.SetItemText(ConstraintValued(doc, figure.hypotenuse), "2", true);
        ExpectSame(before, ReadByFormula(doc), "refused value");
        EXPECT_EQ(file(doc), text);
        EXPECT_EQ(history.GetCount(), entries);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("no solution"), wxString::npos) << messages[0];

        // The figure still takes a value it has a solution with.
        ASSERT_TRUE(doc.SetItemText(ConstraintValued(doc, figure.hypotenuse), "4", true));
        EXPECT_EQ(history.GetCount(), entries + 1);
        EXPECT_EQ(messages.size(), 1u);
    }
}
