#pragma once
// A document on the real engine for the document's tests: helpers that make
// points, segments and circles through the engine and the item set, the
// configuration on a temporary file, a recording message sink, and a codec
// that writes points, segments and circles as text and rebuilds them through
// the engine. Later document tests extend this fixture rather than copy it.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <wx/log.h>

#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/eval/vnResultGenerator.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLineCacheItem.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDoc.h"
#include "doc/vnDocCodec.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocResults.h"
#include "doc/vnDocUndo.h"
#include "doc/vnVariableContainer.h"
#include "engine/GeometryEngine.h"
#include "support/WxTestEnvironment.h"
#include "wxext/wxConfigEx.h"

// Writes one line per point ("P draw x y"), then one per segment or circle
// ("S draw i j", "C draw i j": i and j count the points written before) and
// per distance measure between two points when asked ("D draw i j valueType
// name"),
// where draw is the item's drawing-order position. Reading rebuilds them
// through the engine and restores the drawing order.
class TestDocCodec : public vnDocCodec
{
public:
    bool Write(vnDoc& doc, bool snapshot, std::string& bytes) override
    {
        ++writes;
        if (snapshot)
            ++snapshotWrites;
        if (failWrites)
            return false;
        std::map<const vnItem*, int> draw;
        doc.GetDrawOrderIndexes(draw);
        Writer writer(draw);
        writer.measures = writeDistanceMeasures;
        doc.VisitItems(writer, 1); // the points
        writer.pointsDone = true;
        doc.VisitItems(writer, 1); // what refers to them
        bytes = "corvane-test\n" + writer.points.str() + writer.others.str();
        return true;
    }

    bool Read(vnDoc& doc, const std::string& bytes) override
    {
        ++reads;
        std::istringstream in(bytes);
        std::string line;
        if (!std::getline(in, line) || line != "corvane-test")
            return false;
        GeometryEngine* engine = doc.GetGeometryEngine();
        if (!engine)
            return false;
        std::vector<SCGObject> points;
        std::vector<vnItemPtr> pointItems;
        std::map<const vnItem*, int> draw;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            char kind = 0;
            int position = 0;
            if (!(fields >> kind >> position))
                return false;
            vnItemPtr item;
            if (kind == 'P') {
                double x = 0, y = 0;
                if (!(fields >> x >> y))
                    return false;
                const SCGObject object = engine->AddPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y)));
                points.push_back(object);
                item = std::make_shared<vnPoint>(object);
                pointItems.push_back(item);
            } else if (kind == 'D') {
                std::size_t i = 0, j = 0;
                int valueType = 0;
                std::string name;
                if (!(fields >> i >> j >> valueType >> name) || i >= points.size() || j >= points.size())
                    return false;
                vnResultSettings settings;
                settings.name = SCName(std::wstring(name.begin(), name.end()));
                item = std::make_shared<vnDistanceMeasure>(doc.GetResultManager(),
                                                           doc.GetBackgroundEvaluateHandler(), settings,
                                                           pointItems[i], pointItems[j], valueType, nullptr);
            } else if (kind == 'S' || kind == 'C') {
                std::size_t i = 0, j = 0;
                if (!(fields >> i >> j) || i >= points.size() || j >= points.size())
                    return false;
                if (kind == 'S')
                    item = std::make_shared<vnLineSegment>(engine->AddSegment(points[i], points[j], false));
                else
                    item = std::make_shared<vnCircle>(engine->AddCircle(points[i], points[j], false));
            } else {
                return false;
            }
            doc.GetItemSet()->Add(item);
            draw[item.get()] = position;
        }
        doc.SetDrawOrder(draw);
        return true;
    }

    bool failWrites = false;
    bool writeDistanceMeasures = false;
    int writes = 0;
    int snapshotWrites = 0;
    int reads = 0;

private:
    class Writer : public vnItemVisitor
    {
    public:
        explicit Writer(const std::map<const vnItem*, int>& draw) : draw(draw) {}
        void VisitPoint(vnPoint& item, const vnItemRef&) override
        {
            if (pointsDone)
                return;
            const s_point p = GetPointLocation(item.GetSCGObject());
            indexes[item.GetSCGObject().Get()] = count++;
            points << "P " << draw.at(&item) << ' ' << p.x.x << ' ' << p.y.x << '\n';
        }
        void VisitLineSegment(vnLineSegment& item, const vnItemRef&) override
        {
            if (!pointsDone)
                return;
            others << "S " << draw.at(&item) << ' ' << Index(item.GetFirstPointObject()) << ' '
                   << Index(item.GetSecondPointObject()) << '\n';
        }
        void VisitCircle(vnCircle& item, const vnItemRef&) override
        {
            if (!pointsDone)
                return;
            others << "C " << draw.at(&item) << ' ' << Index(item.GetFirstDefiningObject()) << ' '
                   << Index(item.GetSecondDefiningObject()) << '\n';
        }
        void VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef&) override
        {
            if (!pointsDone || !measures)
                return;
            const int i = Index(item.GetAttachedObject(0).Get());
            const int j = Index(item.GetAttachedObject(1).Get());
            const std::wstring name = item.GetResultName().GetText();
            if (i < 0 || j < 0 || name.empty() || name.find(L' ') != std::wstring::npos)
                return;
            others << "D " << draw.at(&item) << ' ' << i << ' ' << j << ' ' << item.GetValueType() << ' '
                   << std::string(name.begin(), name.end()) << '\n';
        }
        int Index(const gobject* object) const
        {
            const auto found = indexes.find(object);
            return found == indexes.end() ? -1 : found->second;
        }

        const std::map<const vnItem*, int>& draw;
        std::map<const gobject*, int> indexes;
        int count = 0;
        bool pointsDone = false;
        bool measures = false;
        std::ostringstream points;
        std::ostringstream others;
    };
};

// Keeps what is logged instead of showing it.
class RecordingLog : public wxLog
{
public:
    std::vector<wxString> texts;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { texts.push_back(text); }
};

// Hands out the requested result name, or m1, m2, ... for none.
class TestNameManager : public vnResultGenerator::Manager
{
public:
    SCName MakeResultName(const SCName& requested, bool) override
    {
        if (!requested.GetText().empty())
            return requested;
        return SCName(L"m" + std::to_wstring(++made));
    }
    bool ReserveName(const SCName&) override { return true; }
    void NoteUsedName(const SCName&) override {}
    int MaxResultWeight() override { return 1000000; }
    int made = 0;
};

// Counts the results reported to it.
class TestResultHandler : public vnBackgroundEvaluate::Handler
{
public:
    void OnResult(int, int, vnResultValue) override { ++results; }
    int results = 0;
};

class DocTestFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = new wxConfigEx("corvane-tests", "corvane", folder / "config.conf");
        previousConfig = wxConfigEx::Set(config);
        vnDoc::SetMessageSink(
            [this](const wxString& message, const wxString&) { messages.push_back(message); });
        log = new RecordingLog;
        previousLog = wxLog::SetActiveTarget(log);
        doc = NewDocument();
        weightInForce = vnDoc::GetMaxDiagramResultWeight();
    }

    void TearDown() override
    {
        // The diagram result weight outlives every document: the next test
        // finds it as this one did.
        if (doc)
            doc->SetMaxDiagramResultWeight(weightInForce);
        delete doc;
        vnDoc::SetMessageSink(nullptr);
        delete wxLog::SetActiveTarget(previousLog);
        wxConfigEx::Set(previousConfig);
        delete config;
    }

    // A document with its command processor and the test codec.
    vnDoc* NewDocument()
    {
        auto* d = new vnDoc;
        d->SetCommandProcessor(d->OnCreateCommandProcessor());
        d->SetCodec(codec);
        return d;
    }

    GeometryEngine& Engine() { return *doc->GetGeometryEngine(); }
    vnDoc::ItemSet& Items() { return *doc->GetItemSet(); }
    vnVariableContainer& Variables() { return *doc->GetVariableContainer(); }
    vnDocXmlCommandProcessor& History()
    {
        return *static_cast<vnDocXmlCommandProcessor*>(doc->GetCommandProcessor());
    }

    std::shared_ptr<vnPoint> Point(double x, double y)
    {
        auto item = std::make_shared<vnPoint>(Engine().AddPoint(SymScalar(SCReal(x)), SymScalar(SCReal(y))));
        Items().Add(item);
        return item;
    }
    // Drawn beneath the first of its end points.
    std::shared_ptr<vnLineSegment> Segment(const vnItemPtr& a, const vnItemPtr& b)
    {
        auto item =
            std::make_shared<vnLineSegment>(Engine().AddSegment(a->GetSCGObject(), b->GetSCGObject(), false));
        Items().AddWithParents(item, {a, b});
        return item;
    }
    std::shared_ptr<vnCircle> Circle(const vnItemPtr& centre, const vnItemPtr& through)
    {
        auto item = std::make_shared<vnCircle>(
            Engine().AddCircle(centre->GetSCGObject(), through->GetSCGObject(), false));
        Items().AddWithParents(item, {centre, through});
        return item;
    }

    // An arc item of the circle from one point to another. The engine has no
    // arc object of its own here: the arc stands on a point of its own.
    std::shared_ptr<vnArc> Arc(const vnItemPtr& circle, const vnItemPtr& from, const vnItemPtr& to)
    {
        const SCGObject stand = Engine().AddPoint(SymScalar(SCReal(0)), SymScalar(SCReal(0)));
        auto item = std::make_shared<vnArc>(stand, circle, from, to);
        Items().Add(item);
        return item;
    }

    // The infinite line a x + b y + c = 0, on top.
    std::shared_ptr<vnLineInfinite> InfiniteLine(double a, double b, double c)
    {
        auto item = std::make_shared<vnLineInfinite>(
            Engine().AddLine(SymScalar(SCReal(a)), SymScalar(SCReal(b)), SymScalar(SCReal(c)), false));
        Items().Add(item);
        return item;
    }

    static void Hide(const vnItemPtr& item)
    {
        vnDisplayProperties properties = *item->GetDisplayProperties();
        properties.SetVisible(false);
        item->SetDisplayProperties(properties);
    }

    // The live items of the class T in drawing order.
    template <class T> std::vector<std::shared_ptr<T>> ItemsOf()
    {
        std::vector<std::shared_ptr<T>> found;
        for (const vnItemPtr& item : Items().DrawOrder())
            if (auto typed = std::dynamic_pointer_cast<T>(item); typed && !item->HasLostParent())
                found.push_back(typed);
        return found;
    }

    // A real distance measure between two items, in the item set.
    std::shared_ptr<vnDistanceMeasure> DistanceMeasure(const vnItemPtr& a, const vnItemPtr& b)
    {
        auto item =
            std::make_shared<vnDistanceMeasure>(names, resultHandler, vnResultSettings(), a, b, 1, nullptr);
        Items().Add(item);
        return item;
    }

    // A distance constraint of the two items with the value, in the item set.
    std::shared_ptr<vnDistanceConstraint> DistanceConstraint(const vnItemPtr& a, const vnItemPtr& b,
                                                             const SymScalar& value)
    {
        auto item = std::make_shared<vnDistanceConstraint>(
            Engine().AddDistance(a->GetSCGObject(), b->GetSCGObject(), value), a, b, vnValueRef());
        Items().Add(item);
        return item;
    }

    // The infinite line a x + b y + c = 0, on top.
    std::shared_ptr<vnLineInfinite> Line(double a, double b, double c)
    {
        auto item = std::make_shared<vnLineInfinite>(
            Engine().AddLine(SymScalar(SCReal(a)), SymScalar(SCReal(b)), SymScalar(SCReal(c)), false));
        Items().Add(item);
        return item;
    }

    // Selects exactly the items and reports the change.
    void Select(const vnItemRefList& items)
    {
        doc->SelectItems(items, true, true);
        doc->SelectionChanged();
    }

    // The name of the history's current entry; empty without one.
    wxString CurrentStepName()
    {
        const wxCommand* current = History().GetCurrentCommand();
        return current ? current->GetName() : wxString();
    }

    // Adds a point the way an edit operation does: in a committed step named
    // "Add Point" and a resolve batch.
    std::shared_ptr<vnPoint> AddPointStep(double x, double y)
    {
        vnDocUndo undo(doc, "Add Point");
        vnDocResolveConstraints batch(doc);
        auto item = Point(x, y);
        doc->Modify(true);
        undo.Commit();
        return item;
    }

    // The snapshot texts of the history, oldest first.
    std::vector<std::string> SnapshotTexts()
    {
        std::vector<std::string> texts;
        for (wxObject* entry : History().GetCommands())
            texts.push_back(static_cast<vnDocXmlCommand*>(entry)->GetText());
        return texts;
    }

    // The current text of the document as the codec writes it.
    std::string Text()
    {
        std::string bytes;
        EXPECT_TRUE(doc->WriteBytes(bytes, false));
        return bytes;
    }

    TempFolder folder;
    wxConfigEx* config = nullptr;
    wxConfigEx* previousConfig = nullptr;
    std::shared_ptr<TestDocCodec> codec = std::make_shared<TestDocCodec>();
    std::shared_ptr<TestNameManager> names = std::make_shared<TestNameManager>();
    std::shared_ptr<TestResultHandler> resultHandler = std::make_shared<TestResultHandler>();
    std::vector<wxString> messages;
    RecordingLog* log = nullptr;
    wxLog* previousLog = nullptr;
    vnDoc* doc = nullptr;
    int weightInForce = 0;
};

// Items of no particular kind for the item set's tests: category, engine
// object and a lost-parent switch as the test sets them, and a count of
// visits.
class TestDocItem : public vnItem
{
public:
    explicit TestDocItem(int category, const SCGObject& object = SCGObject())
        : category(category), object(object)
    {
    }
    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override
    {
        ++visits;
        visitor.VisitItem(*this, self);
    }
    int GetDisplayKind() const override { return 0; }
    int GetCategory() const override { return category; }
    wxString GetTypeName() const override { return "test"; }
    SCGObject GetSCGObject() const override { return object; }
    bool SetSCGObject(const SCGObject& replacement) override
    {
        if (!replacement)
            return false;
        object = replacement;
        return true;
    }
    bool HasLostParent() const override { return lostParent; }

    int category;
    SCGObject object;
    bool lostParent = false;
    int visits = 0;
};
