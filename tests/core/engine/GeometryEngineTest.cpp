/*
 * Drives the engine through its public calls and checks the state it leaves behind: flags, names,
 * object positions, solved values and what it reports to its listeners. Many tests build a small
 * figure by handing numeric objects straight to add_gobject and keep raw pointers to them, while
 * the engine holds the objects. Resolving such a figure answers 0 on success and 1 when it is
 * over-determined. Two recording helpers stand at the receiving end, one counting the objects
 * reported as removed and one storing the codes sent when variables or functions change.
 */
#include "engine/GeometryEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/RemovedObjectCollector.h"
#include "engine/VariableValueArray.h"
#include "engine/graph/gcircle.h"
#include "engine/graph/gdistance.h"
#include "engine/graph/gpoint.h"
#include "engine/graph/gsegment.h"

namespace {

SCName Name(const wchar_t* text)
{
    return SCName(std::wstring(text));
}

// Counts by address and holds no handle, so recording an object does not keep it alive. An object
// reported twice shows up as a count of 2.
struct CountingCollector : RemovedObjectCollector
{
    void Collect(const gobject_ptr& object) override { ++seen[object.Get()]; }
    std::map<const gobject*, int> seen;
};

// The engine takes ownership of the handler, so the records go to a vector that belongs to the
// test and can be read without a pointer to the handler. The tests declare that vector after the
// engine, so it is destroyed first; the destructor here must therefore leave codes alone.
struct RecordingHandler : SCVariableChangeHandler
{
    explicit RecordingHandler(std::vector<int>& codes, bool* deleted = nullptr)
        : codes(codes), deleted(deleted)
    {
    }
    ~RecordingHandler() override
    {
        if (deleted != nullptr)
            *deleted = true;
    }
    void OnVariablesChanged(int code) override { codes.push_back(code); }
    std::vector<int>& codes;
    bool* deleted;
};

// A figure built from the engine's numeric kinds: free points and what is
// added between them.
struct Figure
{
    // The result is a plain pointer, good only as long as the engine or some handle holds the
    // point. The check is an EXPECT because a gtest ASSERT can be used only in functions returning
    // void.
    gpoint* Point(double x, double y)
    {
        auto* p = new gpoint(s_point(x, y));
        EXPECT_TRUE(engine.add_gobject(p));
        return p;
    }
    template <class T> T* Add(T* object)
    {
        EXPECT_TRUE(engine.add_gobject(object));
        return object;
    }

    GeometryEngine engine;
};

} // namespace

TEST(GeometryEngine, NewEngineFlagsAndAboutText)
{
    GeometryEngine engine;
    // A new engine already counts its variables as changed; the first resolution that really runs
    // clears the flag.
    EXPECT_TRUE(engine.VariablesChanged());
    EXPECT_FALSE(engine.ValuesDirty());
    EXPECT_FALSE(engine.SymbolicResultsChanged());
    EXPECT_FALSE(engine.ResolveSuspended());
    EXPECT_EQ(engine.GetVariableChangeHandler(), nullptr);
    EXPECT_EQ(engine.symbolic_context(), &engine.GetContext());
    const std::wstring about = GeometryEngine::GetAboutText();
    // Compares the first line only. Without a line break, find gives npos and the whole text is
    // compared.
    EXPECT_EQ(about.substr(0, about.find(L'\n')), L"Quorrel Engine v2.2.5");
}

TEST(GeometryEngine, ParameterNamePools)
{
    GeometryEngine engine;
    SCName name;
    EXPECT_EQ(engine.NextParameterName(&name, 0, true)->GetText(), L"a");
    // A variable named a makes the pool skip it.
    SymScalar a(std::wstring(L"a"), SCReal(1));
    engine.GetVariableEngine().Consolidate(a);
    EXPECT_EQ(engine.NextParameterName(&name, 0, true)->GetText(), L"b");

    EXPECT_EQ(engine.NextParameterName(&name, 2, false)->GetText(), L"r");
    // No variable was made since the last call, yet the name moves from r to s: this pool advances
    // by being asked.
    EXPECT_EQ(engine.NextParameterName(&name, 2, false)->GetText(), L"s");
    // The name is left as it was, so it still shows the s from the call before.
    EXPECT_EQ(engine.NextParameterName(&name, 5, true)->GetText(), L"s"); // no scalar pool of kind 5

    SCName pair[2];
    // Kind 4 writes two names, so the array needs room for both. Asking again gives the same pair,
    // unlike the pool above.
    engine.NextParameterNames(4, pair);
    SCName again[2];
    engine.NextParameterNames(4, again);
    const std::wstring x = pair[0].GetText(), y = pair[1].GetText();
    ASSERT_GT(x.size(), 3u);
    EXPECT_EQ(x.substr(0, 2), L"x[");
    EXPECT_EQ(y.substr(0, 2), L"y[");
    // From the second character on, both names are just the bracketed subscript, which x and y
    // must share.
    EXPECT_EQ(x.substr(1), y.substr(1)); // one subscript
    EXPECT_EQ(again[0].GetText(), pair[0].GetText());
    EXPECT_EQ(again[1].GetText(), pair[1].GetText());

    SCName untouched = Name(L"q");
    // Kind 3 writes nothing, which is why a single name is enough here.
    engine.NextParameterNames(3, &untouched);
    EXPECT_EQ(untouched.GetText(), L"q");
}

TEST(GeometryEngine, SecondHandlerDeletesTheFirst)
{
    GeometryEngine engine;
    std::vector<int> codes;
    bool firstDeleted = false;
    engine.SetVariableChangeHandler(std::make_unique<RecordingHandler>(codes, &firstDeleted));
    engine.SetVariableChangeHandler(std::make_unique<RecordingHandler>(codes));
    // Checked while the engine is still alive, so the deletion comes from the replacement and not
    // from the engine's own end.
    EXPECT_TRUE(firstDeleted);
}

TEST(GeometryEngine, NamingAndTheLookupMap)
{
    Figure f;
    gpoint* centre = f.Point(0, 0);
    gpoint* through = f.Point(1, 0);
    gcircle* circle = f.Add(new gcircle(centre, through));
    // A handle may be made from the raw pointer at any time, since the object carries its own
    // reference count.
    EXPECT_TRUE(f.engine.SetObjectName(gobject_ptr(circle), Name(L"c")));
    EXPECT_EQ(f.engine.FindObjectByName(L"c").Get(), circle);
    // Circles are not reserved in the generators: the circle sequence goes on
    // as in a fresh engine.
    GeometryEngine fresh;
    EXPECT_EQ(f.engine.GetObjectNameGenerator().NextNameForKind(GeometryNameGenerator::kCircles).GetText(),
              fresh.GetObjectNameGenerator().NextNameForKind(GeometryNameGenerator::kCircles).GetText());

    // Two live objects with one text: the first keeps the entry.
    f.engine.SetObjectName(gobject_ptr(centre), Name(L"P"));
    f.engine.SetObjectName(gobject_ptr(through), Name(L"P"));
    EXPECT_EQ(f.engine.FindObjectByName(L"P").Get(), centre);
    // Renaming drops the entry under the old text.
    f.engine.SetObjectName(gobject_ptr(centre), Name(L"Q"));
    EXPECT_EQ(f.engine.FindObjectByName(L"Q").Get(), centre);
    // The point named second still has the text P, but it never got an entry, and renaming the
    // first does not look for another holder.
    EXPECT_FALSE(f.engine.FindObjectByName(L"P"));
}

TEST(GeometryEngine, RemovingAPointTakesItsDependentsAndFreesItsName)
{
    // A carries a segment AB, a circle about C through A and a distance AB;
    // the segment BC keeps B and C in the figure.
    Figure f;
    gpoint* a = f.Point(0, 0);
    gpoint* b = f.Point(3, 4);
    gpoint* c = f.Point(6, 0);
    // Keeps A in memory through its removal, so that the engine can be asked for its index
    // afterwards.
    gobject_ptr keepA(a);
    gsegment* ab = f.Add(new gsegment(a, b));
    gsegment* bc = f.Add(new gsegment(b, c));
    gcircle* circle = f.Add(new gcircle(c, a));
    // Agrees with the coordinates, as 3 * 3 + 4 * 4 = 5 * 5, so the figure is already solved as
    // drawn.
    gdistance* distance = f.Add(new gdistance(a, b, SCReal(5)));
    // Taking the name from the generator matters: the last check expects the same name to be
    // offered again once A is gone.
    const SCName name = f.engine.GetObjectNameGenerator().NextNameForKind(GeometryNameGenerator::kPoints);
    f.engine.SetObjectName(keepA, name);
    EXPECT_EQ(f.engine.ResolveConstraints(), 0);

    CountingCollector collector;
    f.engine.RemoveObject(keepA, &collector, true);
    for (const gobject* removed : {static_cast<gobject*>(a), static_cast<gobject*>(ab),
                                   static_cast<gobject*>(circle), static_cast<gobject*>(distance)})
        EXPECT_EQ(collector.seen[removed], 1);
    for (const auto& [object, count] : collector.seen)
        EXPECT_EQ(count, 1); // the parts' own edges come once each too
    EXPECT_EQ(f.engine.IndexOfObject(keepA), -1);
    for (gobject* kept : {static_cast<gobject*>(b), static_cast<gobject*>(c), static_cast<gobject*>(bc)}) {
        EXPECT_GE(f.engine.IndexOfObject(gobject_ptr(kept)), 0);
        // Uses count() because seen[kept] would insert an entry for an object that was never
        // reported.
        EXPECT_EQ(collector.seen.count(kept), 0u);
    }
    EXPECT_FALSE(f.engine.FindObjectByName(name.GetText()));
    EXPECT_FALSE(f.engine.ValuesDirty()); // the resolution bound the values again
    EXPECT_EQ(f.engine.result(), 0);
    EXPECT_EQ(f.engine.GetObjectNameGenerator().NextNameForKind(GeometryNameGenerator::kPoints).GetText(),
              name.GetText());
}

TEST(GeometryEngine, RemoveSelectedAndEdgesBetween)
{
    Figure f;
    gpoint* a = f.Point(0, 0);
    gpoint* b = f.Point(3, 4);
    f.Add(new gdistance(a, b, SCReal(5)));
    f.Add(new gsegment(a, b));
    CountingCollector none;
    // Nothing is selected, so the answer is 0 and the collector is not called.
    EXPECT_EQ(f.engine.RemoveSelected(&none, true), 0);
    EXPECT_TRUE(none.seen.empty());

    CountingCollector between;
    f.engine.RemoveEdgesBetween(gobject_ptr(a), gobject_ptr(b), &between);
    EXPECT_EQ(between.seen.size(), 1u); // the distance; the segment is an object
    EXPECT_GE(f.engine.IndexOfObject(gobject_ptr(a)), 0);
    EXPECT_GE(f.engine.IndexOfObject(gobject_ptr(b)), 0);
    // The point has no such incidence to remove, and the call says so by returning false.
    EXPECT_FALSE(f.engine.RemoveAxisIncidences(gobject_ptr(a), &between));
}

TEST(GeometryEngine, DistanceFigureResolvesAndRefusesASecondDistance)
{
    Figure f;
    gpoint* a = f.Point(0, 0);
    gpoint* b = f.Point(3, 4);
    f.Add(new gdistance(a, b, SCReal(5)));
    EXPECT_EQ(f.engine.ResolveConstraints(), 0);
    gdistance* second = new gdistance(a, b, SCReal(7));
    // The engine is going to refuse this object, so the test needs a handle of its own to hold it.
    gobject_ptr hold(second);
    EXPECT_FALSE(f.engine.add_gobject(second));
    EXPECT_EQ(f.engine.ResolveConstraints(), 0);
    // The refused distance of 7 must leave no trace: the figure still resolves, and to the first
    // distance.
    EXPECT_NEAR(s_vector::Distance(a->as_point(), b->as_point()).x, 5, 1e-9);
}

TEST(GeometryEngine, SuspendedResolutionDoesNothing)
{
    Figure f;
    f.Point(0, 0);
    f.engine.SetResolveSuspended(true);
    // A suspended call answers 0 just as a successful one does. Only the flag, which stays set,
    // shows that nothing was resolved.
    EXPECT_EQ(f.engine.ResolveConstraints(), 0);
    EXPECT_TRUE(f.engine.VariablesChanged());
    f.engine.SetResolveSuspended(false);
    EXPECT_EQ(f.engine.ResolveConstraints(), 0);
    EXPECT_FALSE(f.engine.VariablesChanged());
}

TEST(GeometryEngine, VariableUpdatesTellTheHandler)
{
    GeometryEngine engine;
    // Without a handler nothing is called and nothing fails.
    VariableValueArray empty;
    engine.SetVariableValues(empty);
    SymFunctionArray functions;
    engine.SetFunctions(functions);

    std::vector<int> codes;
    engine.SetVariableChangeHandler(std::make_unique<RecordingHandler>(codes));
    SymScalar a(std::wstring(L"a"), SCReal(2));
    SymScalar e = SymScalar(3) * a;
    engine.GetVariableEngine().Consolidate(e);
    gobject_ptr made;
    // The node is made after the expression was consolidated, so it is bound to the engine's own
    // variable a and follows its changes.
    ASSERT_TRUE(engine.GetVariableEngine().MakeValueNode(e, made));
    auto* node = static_cast<gexpression*>(made.Get());
    VariableValueArray values;
    engine.GetVariableEngine().GetVariables(values);
    // Index 0 is a, the only variable this engine has been given.
    values.SetValueAt(0, SCReal(5));
    // Drops codes recorded during the set-up, so that those found below come from the next call
    // alone.
    codes.clear();
    engine.SetVariableValues(values);
    ASSERT_FALSE(codes.empty());
    // Only the last code is checked, which leaves room for others before it. New values end with
    // 1, new functions with 2.
    EXPECT_EQ(codes.back(), 1);
    // The expression is 3a, so 3 * 5 = 15. No resolution was asked for: setting the values is
    // enough to update the node.
    EXPECT_DOUBLE_EQ(node->value().GetValue().x, 15);
    codes.clear();
    engine.SetFunctions(functions);
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.back(), 2);
}

TEST(GeometryEngine, SwapAndVisitFollowTheObjectList)
{
    Figure f;
    gpoint* a = f.Point(0, 0);
    gpoint* b = f.Point(1, 0);
    const int ia = f.engine.IndexOfObject(gobject_ptr(a));
    const int ib = f.engine.IndexOfObject(gobject_ptr(b));
    ASSERT_NE(ia, ib);
    // The call names one object and a target index; whatever stood there moves to the place left
    // free.
    f.engine.SwapObjectPosition(gobject_ptr(a), ib);
    EXPECT_EQ(f.engine.IndexOfObject(gobject_ptr(a)), ib);
    EXPECT_EQ(f.engine.IndexOfObject(gobject_ptr(b)), ia);

    struct Counter : gobjectVisitor
    {
        void Visit(gobject&) override { ++count; }
        int count = 0;
    } counter;
    f.engine.VisitObjects(counter);
    EXPECT_EQ(counter.count, 2);
    EXPECT_FALSE(f.engine.TestPlan());
}

TEST(GeometryEngine, OverDeterminedFigureAnswersOneAndKeepsPositions)
{
    // C at given distances from A and B, and from D as well: one constraint
    // too many for a point.
    Figure f;
    gpoint* a = f.Point(0, 0);
    gpoint* b = f.Point(4, 0);
    gpoint* d = f.Point(2, -5);
    gpoint* c = f.Point(2, 3);
    // Passes false for both placement flags, so that C is not held where it was drawn.
    c->set_placement(gobject::kHeld | gobject::kMayHold, false);
    f.Add(new gdistance(a, c, SCReal(4)));
    f.Add(new gdistance(b, c, SCReal(4)));
    // Together with the other distances this cannot be met. C lies sqrt(12), about 3.46, off the
    // line AB and D sqrt(32), about 5.66, so C and D are about 2.19 or 9.12 apart, never 1.
    f.Add(new gdistance(d, c, SCReal(1)));
    f.Add(new gdistance(a, b, SCReal(4)));
    f.Add(new gdistance(a, d, SCReal(6)));
    f.Add(new gdistance(b, d, SCReal(6)));
    const s_point before = c->as_point();
    // Starts at a value that is neither answer, so a call that throws cannot be taken for a
    // result.
    int result = -1;
    EXPECT_NO_THROW(result = f.engine.ResolveConstraints());
    EXPECT_EQ(result, 1);
    // Compared exactly and without a tolerance: a failed resolution must leave C at the very same
    // coordinates.
    EXPECT_EQ(c->as_point().x.x, before.x.x);
    EXPECT_EQ(c->as_point().y.x, before.y.x);
}

TEST(GeometryEngine, ResolutionClosesAnOpenTentativeChange)
{
    Figure f;
    gpoint* a = f.Point(0, 0);
    gpoint* b = f.Point(3, 4);
    f.Add(new gdistance(a, b, SCReal(5)));
    ASSERT_EQ(f.engine.ResolveConstraints(), 0);
    // Must succeed, or the check after the resolution would hold without anything having been
    // closed.
    ASSERT_TRUE(f.engine.begin_tentative());
    EXPECT_EQ(f.engine.ResolveConstraints(), 0);
    EXPECT_FALSE(f.engine.tentative_open());
    // Structural operations close one too.
    ASSERT_TRUE(f.engine.begin_tentative());
    f.engine.ClearSelection();
    EXPECT_FALSE(f.engine.tentative_open());
}
