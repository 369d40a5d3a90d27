/*
 * Draws random lessons, runs their checks and reduces the failures to short, distinct reports.
 * Explore takes one lesson after another from a single random engine, writes it down, runs it, and
 * hands a failing one to Shrink, which reruns shorter copies as long as the same check fails. The
 * shrunk lesson is run once more, and KeyOf names its way of failing, so that repeats and already
 * known failures are dropped. Generator builds a lesson step by step, remembering the names made
 * so far so that later steps can refer to them. Meanwhile a Watchdog thread, told of progress
 * through the onStep callback, ends the process when a step hangs.
 */
#include "support/lesson/Explorer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <fstream>
#include <iomanip>
#include <set>
#include <sstream>

namespace lesson {

namespace {

// Writes a number with at most three decimals and no needless zeros: 2.5 gives "2.500" and then
// "2.5", 3 gives "3.000", "3." and then "3".
std::string Fixed(double x)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(3) << x;
    std::string s = text.str();
    // Three decimals are always written, so the loop stops at the decimal point at the latest and
    // the zeros of 100 survive.
    while (s.size() > 1 && s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    // A tiny negative number rounds to a signed zero: -0.0001 becomes "-0.000", is trimmed to "-0"
    // and is returned as "0".
    return s == "-0" ? "0" : s;
}

// What the generator knows of the figure it draws: the names made so far by
// kind, and the places it drew its points at.
class Generator
{
public:
    explicit Generator(std::mt19937_64& random) : random(random) {}

    // Starts with three or four free points, so that the constructions have something to build on,
    // then fills up with Next. With count 24 and four points, Next gives the other 20 steps; a
    // count below three still yields the opening points.
    Lesson Make(std::size_t count)
    {
        Lesson lesson;
        lesson.title = "explored";
        const std::size_t firstPoints = 3 + Below(2);
        for (std::size_t i = 0; i < firstPoints; ++i)
            lesson.steps.push_back(NewPoint());
        while (lesson.steps.size() < count)
            lesson.steps.push_back(Next());
        return lesson;
    }

private:
    // Where a free point was first drawn. Later drags are not recorded here, so it serves only to
    // suggest plausible distances.
    struct Place
    {
        double x, y;
    };

    // A random index from 0 to n - 1. The distribution's upper bound is inclusive, hence n - 1,
    // and the test for zero keeps that subtraction from wrapping round.
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random); }
    double Between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
    // The list must not be empty, so callers test that first. The result refers into the list:
    // copy it before adding to the same list, which may move its strings.
    const std::string& Pick(const std::vector<std::string>& from) { return from[Below(from.size())]; }
    std::string Name(const char* prefix) { return prefix + std::to_string(++made); }

    // Callers draw their random words inside the braced list, which C++ evaluates from left to
    // right. This keeps the order of draws, and so the lesson a seed gives, fixed; separate
    // function arguments would not promise that.
    Step Make(std::string verb, std::vector<std::string> words) { return Step{std::move(verb), std::move(words), 0}; }

    Step NewPoint()
    {
        const std::string name = Name("P");
        const Place place{Between(-8, 8), Between(-6, 6)};
        places[name] = place;
        points.push_back(name);
        return Make("point", {name, Fixed(place.x), Fixed(place.y)});
    }
    // Two different points.
    bool TwoPoints(std::string& a, std::string& b)
    {
        // With fewer than two points the loop below could never find a second one. With two or
        // more it ends, because no name is listed twice.
        if (points.size() < 2)
            return false;
        a = Pick(points);
        do
            b = Pick(points);
        while (b == a);
        return true;
    }
    // The distance between two points as first drawn, so that a distance step asks for something
    // near the figure. Points made by a construction have no recorded place and get a random value
    // from 1 to 8. The floor of 0.1 keeps nearly coinciding points from asking for zero.
    double Apart(const std::string& a, const std::string& b)
    {
        const auto p = places.find(a), q = places.find(b);
        if (p == places.end() || q == places.end())
            return Between(1, 8);
        return std::max(0.1, std::hypot(p->second.x - q->second.x, p->second.y - q->second.y));
    }
    // A named value near the one drawn, or a plain number.
    std::string Value(double drawn, bool angle)
    {
        // One value in five is a bare number such as "3.5"; the others are named, such as "a=3.5",
        // which gives later set and play steps a variable to change.
        if (Chance(0.2))
            return Fixed(drawn);
        static const char* const lengths[] = {"a", "b", "c", "d", "L", "r", "s", "t"};
        static const char* const angles[] = {"\u03b8", "\u03c6", "\u03b1", "\u03b2"};
        // The bounds 4 and 8 are the lengths of the two arrays and must change with them. The
        // arrays share no name, so a variable is either an angle or a length.
        const std::string name = angle ? angles[Below(4)] : lengths[Below(8)];
        // A name may be drawn again for another dimension, but is listed once, so that Pick
        // favours no variable.
        if (std::find(variables.begin(), variables.end(), name) == variables.end()) {
            variables.push_back(name);
            if (angle)
                angleVariables.insert(name);
        }
        return name + "=" + Fixed(drawn);
    }
    // A value for a variable: on both sides of its branches, now and then
    // one the figure cannot take.
    std::string NewValueOf(const std::string& name)
    {
        // About one value in twelve is zero or lies between -3 and -0.1, whatever the kind of
        // variable.
        if (Chance(0.08))
            return Fixed(Chance(0.5) ? 0 : -Between(0.1, 3));
        // Three angles in ten go past a half turn, between pi and two pi; the rest stay from 0.05
        // up to pi.
        if (angleVariables.count(name) != 0)
            return Fixed(Chance(0.3) ? Between(M_PI, 2 * M_PI) : Between(0.05, M_PI));
        return Fixed(Between(0.3, 12));
    }

    // Draws a kind of step and returns it if the figure has what it needs; otherwise it breaks out
    // of the switch and draws again. Each case label has one chance in 30, so the number of labels
    // on a branch is its weight: segments have three, circles one. After 50 vain draws it adds a
    // point, which needs nothing.
    Step Next()
    {
        std::string a, b;
        for (int attempt = 0; attempt < 50; ++attempt) {
            switch (Below(30)) {
            case 0:
            case 1:
                return NewPoint();
            case 2:
            case 3:
            case 4:
                if (TwoPoints(a, b)) {
                    const std::string name = Name("S");
                    segments.push_back({name, a, b});
                    // A segment also counts as a line, so angles, parallels, reflections and the
                    // like can use it.
                    lines.push_back(name);
                    return Make("segment", {name, a, b});
                }
                break;
            case 5:
                if (TwoPoints(a, b)) {
                    const std::string name = Name("C");
                    // Listed twice on purpose: circles serves the steps that need a radius, curves
                    // those that take any conic.
                    circles.push_back(name);
                    curves.push_back(name);
                    return Make("circle", {name, a, b});
                }
                break;
            case 6:
                // Three distinct points let the loop below end and make TwoPoints certain to
                // succeed, so its result is not tested. With three or more points the split is 36%
                // ellipse, 24% hyperbola and 40% parabola; with just two, it is a parabola.
                if (points.size() >= 3 && Chance(0.6)) {
                    TwoPoints(a, b);
                    std::string c;
                    do
                        c = Pick(points);
                    while (c == a || c == b);
                    const bool ellipse = Chance(0.6);
                    const std::string name = Name(ellipse ? "E" : "H");
                    curves.push_back(name);
                    return Make(ellipse ? "ellipse" : "hyperbola", {name, a, b, c});
                }
                if (TwoPoints(a, b)) {
                    const std::string name = Name("Q");
                    curves.push_back(name);
                    return Make("parabola", {name, a, b});
                }
                break;
            case 7:
                if (TwoPoints(a, b)) {
                    const std::string name = Name("V");
                    vectors.push_back(name);
                    return Make("vector", {name, a, b});
                }
                break;
            case 8:
                if (!curves.empty() || !lines.empty()) {
                    // Prefers curves with a chance of 0.6 when there are any, and otherwise takes
                    // lines unless there are none. The reference stays valid because only points
                    // grows before it is used.
                    const std::string& curve = Pick(!curves.empty() && Chance(0.6) ? curves : lines.empty() ? curves : lines);
                    const std::string name = Name("P");
                    // The new point can be used like the others, but has no entry in places, since
                    // the curve decides where it ends up.
                    points.push_back(name);
                    return Make("on", {name, curve, Fixed(Between(-6, 6)), Fixed(Between(-5, 5))});
                }
                break;
            case 9:
            case 10:
                if (TwoPoints(a, b))
                    return Make("distance", {a, b, Value(Apart(a, b), false)});
                break;
            case 11:
                if (lines.size() >= 2) {
                    a = Pick(lines);
                    do
                        b = Pick(lines);
                    while (b == a);
                    // The drawn angle stays clear of 0 and of pi, where the two lines would be
                    // parallel.
                    return Make("angle", {a, b, Value(Between(0.2, 2.9), true)});
                }
                break;
            case 12:
                if (!circles.empty())
                    return Make("radius", {Pick(circles), Value(Between(0.5, 5), false)});
                break;
            case 13:
                if (lines.size() >= 2) {
                    a = Pick(lines);
                    do
                        b = Pick(lines);
                    while (b == a);
                    return Make(Chance(0.5) ? "perpendicular" : "parallel", {a, b});
                }
                break;
            case 14:
                if (!points.empty() && (!curves.empty() || !lines.empty()))
                    return Make("incidence", {Pick(points), Pick(!curves.empty() && Chance(0.5) ? curves : lines.empty() ? curves : lines)});
                break;
            case 15:
                if (TwoPoints(a, b)) {
                    const std::string name = Name("M");
                    points.push_back(name);
                    return Make("midpoint", {name, a, b});
                }
                break;
            case 16:
                if (TwoPoints(a, b)) {
                    const std::string name = Name("L");
                    lines.push_back(name);
                    return Make("bisector", {name, a, b});
                }
                break;
            case 17:
                if (!lines.empty() && !points.empty()) {
                    const std::string name = Name("L");
                    const std::string verb = Chance(0.5) ? "perpline" : "parline";
                    // Copied rather than held by reference, because the next statement adds to the
                    // same list.
                    const std::string line = Pick(lines);
                    lines.push_back(name);
                    return Make(verb, {name, line, Pick(points)});
                }
                break;
            case 18:
                if (lines.size() + circles.size() >= 2) {
                    // Lines and circles are joined in a copy so that any pairing can come up.
                    // Names are unique across both lists, so two entries are enough for the loop
                    // to find a different one.
                    std::vector<std::string> all = lines;
                    all.insert(all.end(), circles.begin(), circles.end());
                    a = Pick(all);
                    do
                        b = Pick(all);
                    while (b == a);
                    const std::string name = Name("X");
                    points.push_back(name);
                    return Make("intersect", {name, a, b});
                }
                break;
            case 19:
                if (!curves.empty() && !points.empty()) {
                    const std::string name = Name("T");
                    const std::string curve = Pick(curves);
                    lines.push_back(name);
                    return Make("tangent", {name, curve, Pick(points)});
                }
                break;
            case 20:
                if (points.size() >= 2 && (!lines.empty() || !points.empty())) {
                    const std::size_t how = Below(4);
                    const std::string source = Chance(0.5) && !lines.empty() ? Pick(lines) : Pick(points);
                    // The image is of the same kind as its source: a line gives a line and a point
                    // gives a point, and the name goes into the matching list.
                    const bool isLine = std::find(lines.begin(), lines.end(), source) != lines.end();
                    const std::string name = Name(isLine ? "L" : "P");
                    (isLine ? lines : points).push_back(name);
                    if (how == 0)
                        return Make("rotate", {name, source, Pick(points), Value(Between(0.2, 5.5), true)});
                    if (how == 1)
                        return Make("dilate", {name, source, Pick(points), Fixed(Between(-2, 2.5))});
                    if (how == 2 && lines.size() >= 2)
                        return Make("reflect", {name, source, Pick(lines)});
                    // Reached for the last kind, and also for a reflection when there are fewer
                    // than two lines. Without a vector no step is made, so the name listed above
                    // is taken out again; otherwise later steps would refer to something never
                    // constructed. Its number stays used, which leaves a harmless gap.
                    if (!vectors.empty())
                        return Make("translate", {name, source, Pick(vectors)});
                    (isLine ? lines : points).pop_back();
                }
                break;
            case 21:
            case 22:
            case 23:
                return MeasureStep();
            case 24:
            case 25:
                if (!variables.empty()) {
                    const std::string name = Pick(variables);
                    return Make("set", {name, NewValueOf(name)});
                }
                break;
            case 26:
            case 27:
                if (!points.empty())
                    return Make("drag", {Pick(points), Fixed(Between(-4, 4)), Fixed(Between(-4, 4))});
                break;
            case 28:
                if (!variables.empty()) {
                    const std::string name = Pick(variables);
                    const bool angle = angleVariables.count(name) != 0;
                    // An angle's 6.0 lies past a half turn, so the play crosses pi. The last word
                    // is a whole number from 3 to 7.
                    return Make("play", {name, Fixed(angle ? 0.2 : 0.5), Fixed(angle ? 6.0 : 9.0), std::to_string(3 + Below(5))});
                }
                break;
            default:
                // Undo comes up half the time, redo and save-open a quarter each. The generator's
                // lists do not follow an undo, so later steps may still name what it took away.
                return Make(Chance(0.5) ? "undo" : Chance(0.5) ? "redo" : "save-open", {});
            }
        }
        return NewPoint();
    }

    // Chooses a measurement the figure allows, in the same draw-again manner as Next but with 20
    // attempts, then falls back on the distance between two points. The measurement's name goes
    // into no list, so later steps do not refer to it.
    Step MeasureStep()
    {
        const std::string name = Name("m");
        std::string a, b;
        for (int attempt = 0; attempt < 20; ++attempt) {
            switch (Below(9)) {
            case 0:
                if (TwoPoints(a, b))
                    return Make("measure", {name, "distance", a, b});
                break;
            case 1:
                if (lines.size() >= 2) {
                    a = Pick(lines);
                    do
                        b = Pick(lines);
                    while (b == a);
                    return Make("measure", {name, "angle", a, b});
                }
                break;
            case 2:
                if (!circles.empty())
                    return Make("measure", {name, "radius", Pick(circles)});
                break;
            case 3:
                if (!points.empty())
                    return Make("measure", {name, "coords", Pick(points)});
                break;
            case 4:
            case 5:
                if (!lines.empty())
                    return Make("measure", {name, Chance(0.5) ? "direction" : "slope", Pick(lines)});
                break;
            case 6:
                if (!curves.empty() || !lines.empty())
                    return Make("measure", {name, "equation", Pick(!curves.empty() && Chance(0.6) ? curves : lines.empty() ? curves : lines)});
                break;
            case 7:
                if (!circles.empty())
                    return Make("measure", {name, Chance(0.5) ? "area" : "perimeter", Pick(circles)});
                break;
            default:
                // A segment is listed among the lines as well, so a segment's existence guarantees
                // that Pick has a line to return.
                if (!segments.empty() && TwoPoints(a, b))
                    return Make("measure", {name, "distance", a, Pick(lines)});
                break;
            }
        }
        if (TwoPoints(a, b))
            return Make("measure", {name, "distance", a, b});
        return NewPoint();
    }

    struct Segment
    {
        std::string name, a, b;
    };

    // The caller's engine, not a copy: each draw advances it, so the next lesson made from it is a
    // different one.
    std::mt19937_64& random;
    // One counter for all kinds: after points P1 to P3 the first segment is S4. That makes every
    // name unique, which the loops that draw until two names differ rely on.
    int made = 0;
    std::map<std::string, Place> places;
    std::vector<std::string> points, lines, curves, circles, vectors, variables;
    std::vector<Segment> segments;
    std::set<std::string> angleVariables;
};

// Compares the check alone. Removing steps shifts the index of the failing step and may change the
// detail, so comparing those would reject good reductions.
bool SameFailure(const Finding& a, const Finding& b)
{
    return a.check == b.check;
}

} // namespace

std::string KeyOf(const Lesson& lesson, const Finding& finding)
{
    // A finding whose step lies beyond the last one has no verb and is keyed as "end".
    return finding.check + " at " + (finding.step < lesson.steps.size() ? lesson.steps[finding.step].verb : "end");
}

Lesson RandomLesson(std::mt19937_64& random, std::size_t steps)
{
    Generator generator(random);
    return generator.Make(steps);
}

// Cuts off ever smaller runs of steps and keeps each cut after which the same check still fails.
// Take ten steps: chunk 5 tries without steps 5 to 9, then without 0 to 4. If the second cut
// holds, five steps remain; the next pass finds nothing more to remove at that size, and chunk
// drops to 2.
Lesson Shrink(const Lesson& failing, const Finding& finding, const DocumentFactory& factory,
              const Options& options, std::size_t maxRuns)
{
    Lesson best = failing;
    // Steps after the failing one play no part.
    if (finding.step + 1 < best.steps.size())
        best.steps.resize(finding.step + 1);
    std::size_t runs = 0;
    // Counts each run against maxRuns. A candidate that fails a different check is refused, or the
    // result would show another problem than the one found.
    const auto stillFails = [&](const Lesson& candidate) {
        ++runs;
        const Finding again = Run(candidate, factory, options);
        return again.Failed() && SameFailure(again, finding);
    };
    for (std::size_t chunk = std::max<std::size_t>(1, best.steps.size() / 2); chunk >= 1 && runs < maxRuns;) {
        bool removed = false;
        // Walks from the end towards the start; the last window may be shorter than chunk, as from
        // stops at 0.
        for (std::size_t start = best.steps.size(); start > 0 && runs < maxRuns;) {
            const std::size_t from = start >= chunk ? start - chunk : 0;
            Lesson candidate = best;
            candidate.steps.erase(candidate.steps.begin() + static_cast<std::ptrdiff_t>(from),
                                  candidate.steps.begin() + static_cast<std::ptrdiff_t>(start));
            // An empty lesson is passed over without spending a run.
            if (!candidate.steps.empty() && stillFails(candidate)) {
                best = std::move(candidate);
                removed = true;
                start = std::min(from, best.steps.size());
            } else {
                start = from;
            }
        }
        // A size is tried again as long as it removes something, since one removal can make
        // another possible. Only a fruitless pass halves it, and a fruitless pass with single
        // steps ends the search.
        if (!removed) {
            if (chunk == 1)
                break;
            chunk /= 2;
        }
    }
    return best;
}

namespace {

// Ends the process when no step has started for longer than the limit.
class Watchdog
{
public:
    Watchdog(std::chrono::seconds limit, std::filesystem::path folder)
        : limit(limit), folder(std::move(folder)), thread([this] { Watch(); })
    {
    }
    ~Watchdog()
    {
        {
            // Set under the lock so that Watch cannot test the flag and then miss the wake-up. The
            // join must follow, because destroying a running std::thread ends the program.
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }
    // Restarts the clock and copies the text, so the watching thread never reads a string that
    // Explore is changing.
    void Beat(const std::string& lessonText, std::size_t step)
    {
        std::lock_guard<std::mutex> lock(mutex);
        last = std::chrono::steady_clock::now();
        text = lessonText;
        current = step;
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!stopping) {
            // Releases the mutex while waiting, which lets Beat in. Waking each second means a
            // hang is noticed about a second after the limit at the latest; an early wake-up does
            // no harm, since the time is checked again.
            wake.wait_for(lock, std::chrono::seconds(1));
            if (stopping || std::chrono::steady_clock::now() - last < limit)
                continue;
            // Steps are counted from one here: index 4 is reported as step 5.
            const std::string note = "# expect: slow\n# step " + std::to_string(current + 1) +
                                     " still running after " + std::to_string(limit.count()) + " s\n";
            std::fprintf(stderr, "explorer: step %zu has run for %lld s; the lesson:\n%s%s", current + 1,
                         static_cast<long long>(limit.count()), note.c_str(), text.c_str());
            if (!folder.empty())
                std::ofstream(folder / "current.lesson") << note << text;
            std::fflush(stderr);
            // Leaves at once without running destructors, which could wait for the stuck step.
            // Buffers are not sure to be flushed this way, so stderr is flushed first, and the
            // temporary file stream has already closed.
            std::_Exit(3);
        }
    }

    const std::chrono::seconds limit;
    const std::filesystem::path folder;
    // Guards stopping, last, text and current, which both threads use; limit and folder do not
    // change after construction.
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    std::string text;
    std::size_t current = 0;
    // Declared last because members are initialised in order of declaration: the thread starts
    // running Watch at once and needs the mutex, the flag and the clock ready.
    std::thread thread;
};

} // namespace

ExploreReport Explore(const ExploreOptions& options, const DocumentFactory& factory)
{
    ExploreReport report;
    Watchdog watchdog(options.hangLimit, options.folder);
    Options checks = options.checks;
    std::string running;
    // Wraps the caller's own callback instead of replacing it. The runs below are given checks,
    // not options.checks, so that shrinking and the repeat run are watched too.
    checks.onStep = [&](std::size_t step) {
        watchdog.Beat(running, step);
        if (options.checks.onStep)
            options.checks.onStep(step);
    };
    // One engine serves the whole run, and shrinking takes nothing from it, so a lesson depends on
    // the seed, its number and the steps per lesson, not on earlier failures.
    std::mt19937_64 random(options.seed);
    const auto end = std::chrono::steady_clock::now() + options.budget;
    if (!options.folder.empty())
        std::filesystem::create_directories(options.folder);
    std::set<std::string> seen;
    // The budget is tested between lessons only, so the last one, with its shrinking, may run past
    // it.
    while (report.lessons < options.lessons && std::chrono::steady_clock::now() < end) {
        Lesson lesson = RandomLesson(random, options.stepsPerLesson);
        lesson.title = "explored, seed " + std::to_string(options.seed) + " lesson " + std::to_string(report.lessons);
        running = Write(lesson);
        // Written before the run, so that the lesson is still on disk if the program crashes in
        // it.
        if (!options.folder.empty())
            std::ofstream(options.folder / "current.lesson") << running;
        ++report.lessons;
        // Only this first run is given report.steps; the runs for shrinking and the repeat are
        // left out of the figures.
        const Finding finding = Run(lesson, factory, checks, &report.steps);
        if (!finding.Failed())
            continue;
        Found found;
        found.lesson = Shrink(lesson, finding, factory, checks);
        // Run again because shrinking moves the failing step and may change the detail. If the
        // failure does not show up this time, the first finding is kept.
        found.finding = Run(found.lesson, factory, checks);
        if (!found.finding.Failed())
            found.finding = finding;
        // One lesson for each way of failing: the check and the failing
        // step's verb.
        const std::string key = KeyOf(found.lesson, found.finding);
        // The key is taken after shrinking, since that may change the failing step's verb. A key
        // met before in this run, or listed as known, is not reported again.
        if (!seen.insert(key).second || options.known.count(key) != 0)
            continue;
        found.lesson.notes = {"expect: " + key, found.finding.detail};
        if (!options.folder.empty()) {
            // Numbered by what has been reported so far: a first finding of the check "exact" goes
            // to found-1-exact.lesson. Without a folder, file stays empty.
            found.file = options.folder / ("found-" + std::to_string(report.found.size() + 1) + "-" +
                                           found.finding.check + ".lesson");
            std::ofstream(found.file) << Write(found.lesson);
        }
        report.found.push_back(std::move(found));
    }
    // Left behind, it would read as the lesson of a run that never ended.
    if (!options.folder.empty())
        std::filesystem::remove(options.folder / "current.lesson");
    return report;
}

} // namespace lesson
