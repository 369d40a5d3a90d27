#pragma once
// Large figures of several shapes built as a person builds them, through the
// document's own operations (points, segments, constraints, vectors,
// transformations, polygons, intersections and measures), for the tests and
// benchmarks of large figures:
//
// - a rhombus tessellation: a tile |AB| = |AC| = a with the angle θ between
//   AB and AC, two vectors DE ∥ AB and FG ∥ AC of length a, the tile's
//   fourth corner X the image of B along FG, a row of tiles made by
//   translating the tile along DE again and again, and rows made by
//   translating the row along FG; results are tile areas, perimeters, far
//   distances from A and node angles;
// - a rosette: a triangular petal O P Q with |OP| = a, |PQ| = b, rotated
//   about O by k 2π/n into a ring and the ring dilated about O by
//   (r + 2)/2 into further rings;
// - a grid of intersections: two families of segments and the point where
//   each pair crosses, with distances between crossing points.
//
// Each builder returns the handles a check needs: the variables, the points,
// the result items with what each measures. Items count every item of the
// document, labels included.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "doc/items/vnItem.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnTransform.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocItemSet.h"
#include "doc/vnDocUndo.h"
#include "draw/vnValueRef.h"
#include "engine/SCGObject.h"
#include "expr/core/SymScalar.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"
#include "geom/vqAngleQuadrant.h"

namespace lattice {

// What a result item measures, by the points it stands on.
struct Result
{
    enum Kind {
        kArea,      // the polygon through `points`
        kPerimeter, // the polygon through `points`
        kDistance,  // points[0] to points[1]
        kAngle,     // the angle at points[1] between rays to points[0] and points[2]
    };
    Kind kind = kDistance;
    std::vector<vnItemRef> points;
    vnItemRef item;
};

// A distance |points[0] points[1]| = value, or the lines through (points[0],
// points[1]) and (points[2], points[3]) parallel, or at angle `value`
// between the rays points[0]->points[1] and points[2]->points[3].
struct Constraint
{
    enum Kind {
        kDistance,
        kParallel,
        kAngle,
    };
    Kind kind = kDistance;
    std::vector<vnItemRef> points;
    std::wstring variable;
};

struct Figure
{
    // The variables and the numbers they were drawn with.
    std::map<std::wstring, double> variables;
    // The point a drag takes (A of the tile, P of the petal, ...).
    vnItemRef dragged;
    std::vector<vnItemRef> points;
    std::vector<Result> results;
    std::vector<Constraint> constraints;
    // Pairs of points that the figure's translations or other
    // constructions keep at the same offset: (p, q) and (r, s) with
    // q - p = s - r.
    struct Offset
    {
        vnItemRef p, q, r, s;
    };
    std::vector<Offset> offsets;
    std::size_t items = 0;
    bool complete = false;
    // What the document refused while the figure was built.
    std::string refused;
};

namespace detail {

inline s_point At(const vnItemRef& point)
{
    const vnItemPtr item = point.lock();
    return item ? item->GetSCGObject()->as_point() : s_point();
}

inline vnValueRef Named(const wchar_t* name, double value)
{
    return vnValueRef(SymExpression(SymScalar(name, SCReal(value))), 0);
}

inline vnValueRef Exact(const SymScalar& value)
{
    return vnValueRef(SymExpression(value), 0);
}

inline vnItemRef NewPoint(vnDoc& doc, double x, double y)
{
    return doc.AddPoint(s_point(SCReal(x), SCReal(y)), SCReal(0));
}

// The angle item's quadrant for the ray r1 along line1 and the ray r2
// along line2.
inline int Quadrant(const vnItemRef& line1, const s_vector& r1, const vnItemRef& line2, const s_vector& r2)
{
    const auto direction = [](const vnItemRef& line) {
        return LineDirection(line.lock()->GetSCGObject().GetNumericLine());
    };
    return QuadrantNumber(vqAngleQuadrant(s_vector::Dot(direction(line1), r1) > SCReal(0),
                                          s_vector::Dot(direction(line2), r2) > SCReal(0)));
}

// Applies the transformation to the items and answers the image of each
// item it has transformed so far: a translation or reflection is shared by
// every application on its vector or line, and an item transformed before
// keeps the image it has.
using Images = std::map<const vnItem*, vnItemRef>;
template <class Apply> Images Transform(vnDoc& doc, const vnItemRefList& items, Apply apply)
{
    // As the transformation tools do: nothing else is selected while the
    // transformation takes the items, and nothing stays selected after.
    doc.ClearSelection();
    const vnItemRef made = apply(items);
    doc.ClearSelection();
    Images images;
    const auto transform = std::dynamic_pointer_cast<vnTransform>(made.lock());
    if (!transform)
        return images;
    const auto& sources = transform->GetSourceItems();
    const auto& targets = transform->GetTransformedItems();
    auto s = sources.begin();
    auto t = targets.begin();
    for (; s != sources.end() && t != targets.end(); ++s, ++t)
        if (const vnItemPtr source = s->item.lock())
            images.insert_or_assign(source.get(), t->item);
    return images;
}

inline vnItemRef ImageOf(const Images& images, const vnItemRef& item)
{
    const vnItemPtr source = item.lock();
    const auto found = source ? images.find(source.get()) : images.end();
    return found == images.end() ? vnItemRef() : found->second;
}

inline std::vector<SCGObject> Objects(const std::vector<vnItemRef>& points)
{
    std::vector<SCGObject> objects;
    for (const vnItemRef& point : points)
        objects.push_back(point.lock()->GetSCGObject());
    return objects;
}

// Whether the item is a live result (an equivalent constraint found in its
// place is none).
inline bool IsResult(const vnItemRef& item)
{
    return dynamic_cast<const vnItemSymbolicResult*>(item.lock().get()) != nullptr;
}

// `count` indexes spread evenly over 0 .. total - 1.
inline std::vector<int> Spread(int total, int count)
{
    std::vector<int> picked;
    if (total <= 0 || count <= 0)
        return picked;
    count = std::min(count, total);
    for (int j = 0; j < count; ++j) {
        const int at =
            count == 1 ? 0 : static_cast<int>(static_cast<long long>(j) * (total - 1) / (count - 1));
        if (picked.empty() || picked.back() != at)
            picked.push_back(at);
    }
    return picked;
}

} // namespace detail

// One tile of the tessellation: corners A, B, X, C counter-clockwise, the
// sides AB, BX, XC, CA and the polygon.
struct Tile
{
    vnItemRef a, b, x, c;
    vnItemRef ab, bx, xc, ca;
    vnItemRef polygon;

    vnItemRefList Items() const { return {a, b, x, c, ab, bx, xc, ca, polygon}; }
};

// The tessellation of columns × rows tiles with up to `results` results. The
// tile's side is a (drawn as `side`), its angle θ (drawn as `angle`).
inline Figure BuildRhombusTessellation(vnDoc& doc, int columns, int rows, int results, double side = 3.0,
                                       double angle = 1.1)
{
    using namespace detail;
    Figure figure;
    figure.variables = {{L"a", side}, {L"\u03b8", angle}};
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    const double cx = side * std::cos(angle);
    const double cy = side * std::sin(angle);

    vnDocUndo undo(&doc, "Build Tessellation");
    vnDocResolveConstraints batch(&doc);
    Tile first;
    first.a = NewPoint(doc, 0, 0);
    first.b = NewPoint(doc, side, 0);
    first.c = NewPoint(doc, cx, cy);
    first.ab = doc.AddLineSegment(first.a, first.b);
    first.ca = doc.AddLineSegment(first.c, first.a);
    if (first.ab.expired() || first.ca.expired()) {
        figure.refused = "a side of the first tile";
        return figure;
    }
    doc.AddDistanceConstraint(first.a, first.b, Named(L"a", side));
    doc.AddDistanceConstraint(first.a, first.c, Named(L"a", side));
    const s_vector alongAB = At(first.b) - At(first.a);
    const s_vector alongAC = At(first.c) - At(first.a);
    doc.AddAngleConstraint(Quadrant(first.ab, alongAB, first.ca, alongAC), first.ab, first.ca,
                           Named(L"\u03b8", angle));
    figure.constraints.push_back({Constraint::kDistance, {first.a, first.b}, L"a"});
    figure.constraints.push_back({Constraint::kDistance, {first.a, first.c}, L"a"});
    figure.constraints.push_back({Constraint::kAngle, {first.a, first.b, first.a, first.c}, L"\u03b8"});

    // The vectors, below and to the left of the tiles.
    const vnItemRef d = NewPoint(doc, 0, -2);
    const vnItemRef e = NewPoint(doc, side, -2);
    const vnItemRef f = NewPoint(doc, -3, 0);
    const vnItemRef g = NewPoint(doc, -3 + cx, cy);
    const vnItemRef de = doc.AddVector(d, e);
    const vnItemRef fg = doc.AddVector(f, g);
    if (de.expired() || fg.expired()) {
        figure.refused = "a vector";
        return figure;
    }
    doc.AddParallelConstraint(first.ab, de, true);
    doc.AddDistanceConstraint(d, e, Named(L"a", side));
    doc.AddParallelConstraint(first.ca, fg, true);
    doc.AddDistanceConstraint(f, g, Named(L"a", side));
    figure.constraints.push_back({Constraint::kDistance, {d, e}, L"a"});
    figure.constraints.push_back({Constraint::kDistance, {f, g}, L"a"});
    figure.constraints.push_back({Constraint::kParallel, {first.a, first.b, d, e}, L""});
    figure.constraints.push_back({Constraint::kParallel, {first.a, first.c, f, g}, L""});
    figure.points = {first.a, first.b, first.c, d, e, f, g};

    // The fourth corner, B along FG.
    const Images corner =
        Transform(doc, {first.b}, [&](const vnItemRefList& items) { return doc.AddTranslation(items, fg); });
    first.x = ImageOf(corner, first.b);
    if (first.x.expired()) {
        figure.refused = "the first tile's fourth corner";
        return figure;
    }
    figure.points.push_back(first.x);
    figure.offsets.push_back({first.a, first.c, first.b, first.x});
    first.bx = doc.AddLineSegment(first.b, first.x);
    first.xc = doc.AddLineSegment(first.x, first.c);
    first.polygon = doc.AddPolygon(Objects({first.a, first.b, first.x, first.c}), {});

    // The tile's images: a translation's image of each of its items.
    const auto translated = [&](const Tile& tile, const Images& images) {
        Tile image;
        image.a = ImageOf(images, tile.a);
        image.b = ImageOf(images, tile.b);
        image.x = ImageOf(images, tile.x);
        image.c = ImageOf(images, tile.c);
        image.ab = ImageOf(images, tile.ab);
        image.bx = ImageOf(images, tile.bx);
        image.xc = ImageOf(images, tile.xc);
        image.ca = ImageOf(images, tile.ca);
        image.polygon = ImageOf(images, tile.polygon);
        return image;
    };
    const auto valid = [](const Tile& tile) {
        return !tile.a.expired() && !tile.b.expired() && !tile.x.expired() && !tile.c.expired();
    };

    std::vector<std::vector<Tile>> grid(static_cast<std::size_t>(rows));
    grid[0].push_back(first);
    for (int j = 1; j < columns; ++j) {
        const Tile& previous = grid[0].back();
        const Images images = Transform(
            doc, previous.Items(), [&](const vnItemRefList& items) { return doc.AddTranslation(items, de); });
        const Tile next = translated(previous, images);
        if (!valid(next)) {
            figure.refused = "a tile's image along DE, tile " + std::to_string(j);
            return figure;
        }
        figure.offsets.push_back({d, e, previous.a, next.a});
        grid[0].push_back(next);
    }
    for (int i = 1; i < rows; ++i) {
        vnItemRefList row;
        for (const Tile& tile : grid[static_cast<std::size_t>(i - 1)])
            for (const vnItemRef& item : tile.Items())
                row.push_back(item);
        const Images images =
            Transform(doc, row, [&](const vnItemRefList& items) { return doc.AddTranslation(items, fg); });
        for (const Tile& tile : grid[static_cast<std::size_t>(i - 1)]) {
            const Tile next = translated(tile, images);
            if (!valid(next)) {
                figure.refused = "a tile's image along FG, row " + std::to_string(i);
                return figure;
            }
            figure.offsets.push_back({f, g, tile.a, next.a});
            grid[static_cast<std::size_t>(i)].push_back(next);
        }
    }
    for (const auto& row : grid)
        for (const Tile& tile : row) {
            if (&tile != &grid[0][0])
                for (const vnItemRef& p : {tile.a, tile.b, tile.x, tile.c})
                    figure.points.push_back(p);
            // Each image tile keeps the first tile's shape.
            figure.offsets.push_back({first.a, first.b, tile.a, tile.b});
            figure.offsets.push_back({first.a, first.c, tile.a, tile.c});
            figure.offsets.push_back({first.a, first.x, tile.a, tile.x});
        }

    // Results spread over the tiles: each tile's area, perimeter, far
    // corner's distance from A and angle at its second corner.
    std::vector<const Tile*> tiles;
    for (const auto& row : grid)
        for (const Tile& tile : row)
            tiles.push_back(&tile);
    for (const int at : Spread(static_cast<int>(tiles.size()) * 4, results)) {
        const Tile& tile = *tiles[static_cast<std::size_t>(at / 4)];
        Result result;
        switch (at % 4) {
        case 0:
            result.kind = Result::kArea;
            result.points = {tile.a, tile.b, tile.x, tile.c};
            result.item = doc.AddAreaMeasure(tile.polygon);
            break;
        case 1:
            result.kind = Result::kPerimeter;
            result.points = {tile.a, tile.b, tile.x, tile.c};
            result.item = doc.AddPerimeterMeasure(tile.polygon);
            break;
        case 2:
            result.kind = Result::kDistance;
            result.points = {first.a, tile.x};
            result.item = doc.AddDistanceMeasure(first.a, tile.x);
            break;
        default: {
            // The angle at B between BA and BX (the first tile's angle at
            // A is its constraint).
            result.kind = Result::kAngle;
            result.points = {tile.a, tile.b, tile.x};
            const s_vector r1 = At(tile.a) - At(tile.b);
            const s_vector r2 = At(tile.x) - At(tile.b);
            result.item = doc.AddAngleMeasure(Quadrant(tile.ab, r1, tile.bx, r2), tile.ab, tile.bx);
            break;
        }
        }
        if (!IsResult(result.item)) {
            figure.refused = "a result (none, or an equivalent item that is no result)";
            return figure;
        }
        figure.results.push_back(result);
    }
    figure.dragged = first.a;
    undo.Commit();
    figure.items = doc.GetItemSet()->Size();
    figure.complete = true;
    return figure;
}

// The tessellation's tile grid for about `items` items with `results`
// results: 13 items a tile (four points with their labels, four sides and
// the polygon) besides the first tile's constraints and the vectors.
inline Figure BuildRhombusTessellationOfSize(vnDoc& doc, int items, int results)
{
    const int tiles = std::max(1, (items - results - 30) / 13);
    const int columns = std::max(1, static_cast<int>(std::lround(std::sqrt(static_cast<double>(tiles)))));
    const int rows = std::max(1, tiles / columns);
    return BuildRhombusTessellation(doc, columns, rows, results);
}

// The rosette: petal O P Q (|OP| = a, |PQ| = b) rotated about O by
// k 2π/petals for each k, and the ring dilated about O by (r + 2)/2 for each
// further ring r. Each image is one transformation away from the first
// petal.
inline Figure BuildRosette(vnDoc& doc, int petals, int rings, int results, double a = 2.0, double b = 1.0)
{
    using namespace detail;
    Figure figure;
    figure.variables = {{L"a", a}, {L"b", b}};
    petals = std::max(2, petals);
    rings = std::max(1, rings);
    const double pi = std::acos(-1.0);
    vnDocUndo undo(&doc, "Build Rosette");
    vnDocResolveConstraints batch(&doc);
    const vnItemRef o = NewPoint(doc, 0, 0);
    const vnItemRef p = NewPoint(doc, a, 0);
    const double turn = pi / petals;
    const vnItemRef q = NewPoint(doc, a + b * std::cos(turn), b * std::sin(turn));
    const vnItemRef op = doc.AddLineSegment(o, p);
    const vnItemRef pq = doc.AddLineSegment(p, q);
    const vnItemRef qo = doc.AddLineSegment(q, o);
    if (op.expired() || pq.expired() || qo.expired()) {
        figure.refused = "a side of the petal";
        return figure;
    }
    doc.AddDistanceConstraint(o, p, Named(L"a", a));
    doc.AddDistanceConstraint(p, q, Named(L"b", b));
    figure.constraints.push_back({Constraint::kDistance, {o, p}, L"a"});
    figure.constraints.push_back({Constraint::kDistance, {p, q}, L"b"});
    const vnItemRef polygon = doc.AddPolygon(Objects({o, p, q}), {});
    figure.points = {o, p, q};

    struct Petal
    {
        vnItemRef p, q, op, pq, qo, polygon;
        vnItemRefList Items() const { return {p, q, op, pq, qo, polygon}; }
    };
    const auto imageOf = [](const Petal& petal, const Images& images) {
        return Petal{ImageOf(images, petal.p),  ImageOf(images, petal.q),  ImageOf(images, petal.op),
                     ImageOf(images, petal.pq), ImageOf(images, petal.qo), ImageOf(images, petal.polygon)};
    };
    std::vector<Petal> all{{p, q, op, pq, qo, polygon}};
    std::vector<Petal> ring = all;
    const SymScalar step = SymScalar(2) * Pi() / SymScalar(petals);
    for (int k = 1; k < petals; ++k) {
        const Petal& first = all.front();
        const Images images = Transform(doc, first.Items(), [&](const vnItemRefList& items) {
            return doc.AddRotation(items, o, Exact(SymScalar(k) * step));
        });
        const Petal next = imageOf(first, images);
        if (next.p.expired() || next.q.expired()) {
            figure.refused = "a petal's image under the rotation";
            return figure;
        }
        ring.push_back(next);
        all.push_back(next);
    }
    vnItemRefList firstRing;
    for (const Petal& petal : ring)
        for (const vnItemRef& item : petal.Items())
            firstRing.push_back(item);
    for (int r = 1; r < rings; ++r) {
        const Images images = Transform(doc, firstRing, [&](const vnItemRefList& list) {
            return doc.AddDilation(list, o, Exact(SymScalar(r + 2) / SymScalar(2)));
        });
        for (const Petal& petal : ring) {
            const Petal image = imageOf(petal, images);
            if (image.p.expired() || image.q.expired()) {
                figure.refused = "a petal's image under the dilation";
                return figure;
            }
            all.push_back(image);
        }
    }
    for (std::size_t i = 1; i < all.size(); ++i) {
        figure.points.push_back(all[i].p);
        figure.points.push_back(all[i].q);
    }
    int kind = 0;
    for (const int at : Spread(static_cast<int>(all.size()), results)) {
        const Petal& petal = all[static_cast<std::size_t>(at)];
        Result result;
        switch (kind++ % 3) {
        case 0:
            result.kind = Result::kArea;
            result.points = {o, petal.p, petal.q};
            result.item = doc.AddAreaMeasure(petal.polygon);
            break;
        case 1:
            result.kind = Result::kPerimeter;
            result.points = {o, petal.p, petal.q};
            result.item = doc.AddPerimeterMeasure(petal.polygon);
            break;
        default:
            result.kind = Result::kDistance;
            result.points = {p, petal.q};
            result.item = doc.AddDistanceMeasure(p, petal.q);
            break;
        }
        if (!IsResult(result.item)) {
            figure.refused = "a result (none, or an equivalent item that is no result)";
            return figure;
        }
        figure.results.push_back(result);
    }
    figure.dragged = p;
    undo.Commit();
    figure.items = doc.GetItemSet()->Size();
    figure.complete = true;
    return figure;
}

// The grid: `across` segments from (0, i) to (W, i + a) — the first one's
// rise is the variable a — and `down` segments from (j, -1) to (j + 1, H),
// with the point where each pair crosses and distances between crossings.
inline Figure BuildIntersectionGrid(vnDoc& doc, int across, int down, int results, double rise = 1.0)
{
    using namespace detail;
    Figure figure;
    figure.variables = {{L"a", rise}};
    across = std::max(1, across);
    down = std::max(1, down);
    const double width = down + 2.0;
    const double height = across + rise + 1.0;
    vnDocUndo undo(&doc, "Build Grid");
    vnDocResolveConstraints batch(&doc);
    std::vector<vnItemRef> horizontal;
    std::vector<vnItemRef> vertical;
    vnItemRef firstLeft;
    for (int i = 0; i < across; ++i) {
        const vnItemRef left = NewPoint(doc, 0, i);
        const vnItemRef right = NewPoint(doc, width, i + rise);
        figure.points.push_back(left);
        figure.points.push_back(right);
        horizontal.push_back(doc.AddLineSegment(left, right));
        if (horizontal.back().expired()) {
            figure.refused = "a segment across";
            return figure;
        }
        if (i == 0) {
            firstLeft = left;
            // The first segment's ends: |LR| = sqrt(W² + a²) is kept
            // through the end's height, a.
            doc.AddDistanceConstraint(left, right, Exact(SymScalar(SCReal(std::hypot(width, rise)))));
        }
    }
    for (int j = 0; j < down; ++j) {
        const vnItemRef bottom = NewPoint(doc, j + 1.0, -1);
        const vnItemRef top = NewPoint(doc, j + 2.0, height);
        figure.points.push_back(bottom);
        figure.points.push_back(top);
        vertical.push_back(doc.AddLineSegment(bottom, top));
        if (vertical.back().expired()) {
            figure.refused = "a segment down";
            return figure;
        }
    }
    std::vector<std::vector<vnItemRef>> crossing(static_cast<std::size_t>(across));
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < down; ++j) {
            const vnItemRef x = doc.AddIntersection(horizontal[static_cast<std::size_t>(i)],
                                                    vertical[static_cast<std::size_t>(j)]);
            if (x.expired()) {
                figure.refused = "an intersection";
                return figure;
            }
            crossing[static_cast<std::size_t>(i)].push_back(x);
            figure.points.push_back(x);
        }
    const int cells = (across - 1) * (down - 1);
    for (const int at : Spread(std::max(1, cells), results)) {
        const int i = cells > 0 ? at / (down - 1) : 0;
        const int j = cells > 0 ? at % (down - 1) : 0;
        const vnItemRef from = crossing[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        const vnItemRef to = crossing[static_cast<std::size_t>(std::min(i + 1, across - 1))]
                                     [static_cast<std::size_t>(std::min(j + 1, down - 1))];
        Result result;
        result.kind = Result::kDistance;
        result.points = {from, to};
        result.item = doc.AddDistanceMeasure(from, to);
        if (!IsResult(result.item)) {
            figure.refused = "a result (none, or an equivalent item that is no result)";
            return figure;
        }
        figure.results.push_back(result);
    }
    figure.dragged = firstLeft;
    undo.Commit();
    figure.items = doc.GetItemSet()->Size();
    figure.complete = true;
    return figure;
}

// Calls f on every item handle of the figure, always in the same order.
template <class F> void ForEachHandle(Figure& figure, F f)
{
    f(figure.dragged);
    for (vnItemRef& point : figure.points)
        f(point);
    for (Result& result : figure.results) {
        f(result.item);
        for (vnItemRef& point : result.points)
            f(point);
    }
    for (Constraint& constraint : figure.constraints)
        for (vnItemRef& point : constraint.points)
            f(point);
    for (Figure::Offset& offset : figure.offsets)
        for (vnItemRef* item : {&offset.p, &offset.q, &offset.r, &offset.s})
            f(*item);
}

// An item's place in a document: its class and its rank among the items
// of that class in the drawing order, which a file keeps.
struct Place
{
    std::string kind;
    std::size_t rank = 0;
};

// Each handle of the figure as its item's place (an empty kind for an item
// not there), in the order of ForEachHandle.
inline std::vector<Place> PlacesOf(vnDoc& doc, const Figure& figure)
{
    std::map<const vnItem*, Place> place;
    std::map<std::string, std::size_t> counts;
    for (const vnItemPtr& item : doc.GetItemSet()->DrawOrder()) {
        const std::string kind = typeid(*item).name();
        place.emplace(item.get(), Place{kind, counts[kind]++});
    }
    std::vector<Place> places;
    Figure copy = figure;
    ForEachHandle(copy, [&](vnItemRef& item) {
        const vnItemPtr known = item.lock();
        const auto found = known ? place.find(known.get()) : place.end();
        places.push_back(found == place.end() ? Place{} : found->second);
    });
    return places;
}

// The figure in a document opened from the file of the one it was built in,
// its items found by their places there (PlacesOf).
inline Figure PlacedIn(vnDoc& opened, const Figure& figure, const std::vector<Place>& places)
{
    std::map<std::string, std::vector<vnItemPtr>> byKind;
    for (const vnItemPtr& item : opened.GetItemSet()->DrawOrder())
        byKind[typeid(*item).name()].push_back(item);
    Figure copy = figure;
    std::size_t next = 0;
    ForEachHandle(copy, [&](vnItemRef& item) {
        const Place place = next < places.size() ? places[next] : Place{};
        ++next;
        const auto found = byKind.find(place.kind);
        item = found != byKind.end() && place.rank < found->second.size()
                   ? vnItemRef(found->second[place.rank])
                   : vnItemRef();
    });
    copy.items = opened.GetItemSet()->Size();
    return copy;
}

// The figure's handles found again in a document opened from the file that
// `built` wrote.
inline Figure Reopened(vnDoc& opened, vnDoc& built, const Figure& figure)
{
    return PlacedIn(opened, figure, PlacesOf(built, figure));
}

// ---- Checks against the coordinates ----

// The value a result should show, from the points as they stand.
inline double Expected(const Result& result)
{
    using detail::At;
    std::vector<s_point> p;
    for (const vnItemRef& point : result.points)
        p.push_back(At(point));
    switch (result.kind) {
    case Result::kArea: {
        double twice = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const s_point& u = p[i];
            const s_point& v = p[(i + 1) % p.size()];
            twice += u.x.x * v.y.x - v.x.x * u.y.x;
        }
        return std::abs(twice) / 2;
    }
    case Result::kPerimeter: {
        double sum = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const s_point& u = p[i];
            const s_point& v = p[(i + 1) % p.size()];
            sum += std::hypot(v.x.x - u.x.x, v.y.x - u.y.x);
        }
        return sum;
    }
    case Result::kDistance:
        return std::hypot(p[1].x.x - p[0].x.x, p[1].y.x - p[0].y.x);
    case Result::kAngle: {
        const double ux = p[0].x.x - p[1].x.x, uy = p[0].y.x - p[1].y.x;
        const double vx = p[2].x.x - p[1].x.x, vy = p[2].y.x - p[1].y.x;
        return std::atan2(std::abs(ux * vy - uy * vx), ux * vx + uy * vy);
    }
    }
    return 0;
}

// How far the constraint is from holding with the variables' values: a
// length or an angle (radians) error.
inline double Miss(const Constraint& constraint, const std::map<std::wstring, double>& values)
{
    using detail::At;
    std::vector<s_point> p;
    for (const vnItemRef& point : constraint.points)
        p.push_back(At(point));
    const auto value = [&] {
        const auto found = values.find(constraint.variable);
        return found == values.end() ? 0.0 : found->second;
    };
    switch (constraint.kind) {
    case Constraint::kDistance:
        return std::abs(std::hypot(p[1].x.x - p[0].x.x, p[1].y.x - p[0].y.x) - value());
    case Constraint::kParallel:
    case Constraint::kAngle: {
        const double ux = p[1].x.x - p[0].x.x, uy = p[1].y.x - p[0].y.x;
        const double vx = p[3].x.x - p[2].x.x, vy = p[3].y.x - p[2].y.x;
        const double between = std::atan2(std::abs(ux * vy - uy * vx), ux * vx + uy * vy);
        if (constraint.kind == Constraint::kParallel)
            return std::min(between, std::acos(-1.0) - between);
        return std::abs(between - value());
    }
    }
    return 0;
}

// How far the offset pair is from equal.
inline double Miss(const Figure::Offset& offset)
{
    using detail::At;
    const s_vector first = At(offset.q) - At(offset.p);
    const s_vector second = At(offset.s) - At(offset.r);
    return std::hypot(first.x.x - second.x.x, first.y.x - second.y.x);
}

// The constraints and offsets that miss by more than the tolerance.
inline int CountMisses(const Figure& figure, const std::map<std::wstring, double>& values, double tolerance)
{
    int misses = 0;
    for (const Constraint& constraint : figure.constraints)
        misses += !(Miss(constraint, values) <= tolerance);
    for (const Figure::Offset& offset : figure.offsets)
        misses += !(Miss(offset) <= tolerance);
    return misses;
}

} // namespace lattice
