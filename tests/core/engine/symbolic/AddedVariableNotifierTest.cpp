/*
 * Checks how stored facts about distances, directions, radii, coordinates and line equations are
 * played back to a receiver. The receiver first names the variables it cares about; Replay then
 * passes on the stored facts whose value contains one of them, and the receiver logs each as text.
 * The facts come either from a context placing two free points or from direct calls on a store.
 */
#include "engine/symbolic/AddedVariableNotifier.h"

#include <gtest/gtest.h>

#include "SymbolicTestKinds.h"
#include "engine/symbolic/SymbolicConstructionContext.h"

namespace {

// A receiver that writes down what it is told.
class Recorder : public AddedVariableInExpressionNotifier
{
public:
    void OnDistance(gobject_ptr, gobject_ptr, SymScalar value) override { Note(L"distance", value); }
    void OnDirectionBetweenPoints(gobject_ptr, gobject_ptr, SymScalar value) override
    {
        Note(L"direction", value);
    }
    void OnRadius(gobject_ptr, SymScalar value) override { Note(L"radius", value); }
    // Logs the second coordinate alone, so a pair accepted because of u[0] still shows up as v[0].
    void OnCoordinates(gobject_ptr, SymVector value) override { Note(L"coordinates", value.GetY()); }
    void OnLineEquation(gobject_ptr, SymScalar value) override { Note(L"line", value); }

    std::vector<std::wstring> heard;

private:
    void Note(const wchar_t* what, const SymScalar& value)
    {
        heard.push_back(what + (L" " + value.GetText(6)));
    }
};

// The number is 1.0 for each variable, so telling θ[0] from θ[1] has to rest on the name.
SymScalar Var(const wchar_t* name)
{
    return SymScalar(std::wstring(name), SCReal(1.0));
}

// Two free points placed by a context: (u[0], v[0]) and d[0], θ[0] from it.
struct Figure
{
    // The default initialisers of a and b run before this body, so both points exist when they are
    // placed. Graph access is set first because a store without it drops distances.
    Figure()
    {
        context.SetGraphAccess(&access);
        context.PlaceFreePoint(a);
        context.PlaceFreePoint(b);
    }

    sym_test::graph_access access;
    SymbolicConstructionContext context;
    gobject_ptr a = new sym_test::point(s_point(0.0, 0.0));
    gobject_ptr b = new sym_test::point(s_point(3.0, 4.0));
};

} // namespace

TEST(AddedVariableNotifier, ReplayReportsWhatTheReceiverAccepts)
{
    Figure figure;
    Recorder receiver;
    receiver.AddVariablesOf(Var(L"v[0]"));
    figure.context.Notifier().Replay(receiver);
    EXPECT_EQ(receiver.heard, (std::vector<std::wstring>{L"coordinates v[0]"}));

    Recorder all;
    // Three variables in one expression are registered together: u[0] brings in the coordinates,
    // θ[0] the direction and d[0] the distance. The expected list also fixes their order.
    all.AddVariablesOf(Var(L"d[0]") * Cos(Var(L"\u03B8[0]")) + Var(L"u[0]"));
    figure.context.Notifier().Replay(all);
    EXPECT_EQ(all.heard,
              (std::vector<std::wstring>{L"coordinates v[0]", L"direction \u03B8[0]", L"distance d[0]"}));

    // Replaying into the store itself does nothing.
    figure.context.Notifier().Replay(figure.context.Notifier());
    EXPECT_EQ(figure.context.Notifier().StoredEdges().count_all(), 3);

    // Restarting the parameters also empties what can be replayed: v[0] was heard above and is not
    // heard now.
    figure.context.RestartParameters();
    Recorder after;
    after.AddVariablesOf(Var(L"v[0]"));
    figure.context.Notifier().Replay(after);
    EXPECT_TRUE(after.heard.empty());
}

TEST(AddedVariableNotifier, AcceptsByTheVariablesOfTheValue)
{
    Recorder receiver;
    receiver.AddVariablesOf(Var(L"\u03B8[0]"));
    // One shared variable is enough; d[0] was never registered.
    EXPECT_TRUE(receiver.Accepts(Var(L"d[0]") * Cos(Var(L"\u03B8[0]"))));
    EXPECT_TRUE(receiver.Accepts(Var(L"\u03B8[0]")));
    EXPECT_FALSE(receiver.Accepts(Var(L"\u03B8[1]")));
    EXPECT_FALSE(receiver.Accepts(SymScalar(2)));
    EXPECT_FALSE(receiver.Accepts(SymScalar(2) * Var(L"d[0]")));
    Recorder empty;
    EXPECT_FALSE(empty.Accepts(Var(L"\u03B8[0]")));
}

TEST(AddedVariableNotifier, StoreKeepsLineEquationsOfLinesOnly)
{
    sym_test::graph_access access;
    StoreAddedVariablesNotifier store(&access);
    gobject_ptr p = new sym_test::point(s_point(0.0, 0.0));
    // The object is a point, so its line equation is dropped, while the radius reported for the
    // same point below is kept.
    store.OnLineEquation(p, Var(L"c[0]"));
    EXPECT_EQ(store.StoredEdges().count_all(), 0);
    store.OnRadius(p, Var(L"r[0]"));
    Recorder receiver;
    receiver.AddVariablesOf(Var(L"r[0]"));
    store.Replay(receiver);
    EXPECT_EQ(receiver.heard, (std::vector<std::wstring>{L"radius r[0]"}));

    // Without access only directions between points are kept.
    StoreAddedVariablesNotifier bare;
    bare.OnDistance(p, p, Var(L"d[0]"));
    bare.OnDirectionBetweenPoints(p, p, Var(L"\u03B8[0]"));
    EXPECT_EQ(bare.StoredEdges().count_all(), 1);
}
