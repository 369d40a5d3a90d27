#pragma once
// What the selection-driven generators share: the selection-type codes they
// accept, the look-ups of the selected items under those codes, and the
// factory step that builds a generator with its default flags and hands it
// on.

#include <initializer_list>

#include "doc/items/vnItem.h"
#include "doc/vnDoc.h"
#include "doc/vnSelectionType.h"
#include "view/generators/ItemGenerator.h"

namespace GeneratorSelection {

// Selection-type codes.
inline constexpr int kOnePoint = 2;
inline constexpr int kOneLine = 3;
inline constexpr int kOneCircle = 4;
inline constexpr int kOneConic = 5;
inline constexpr int kOneLocus = 6;
inline constexpr int kOnePolygon = 8;
inline constexpr int kOneCurve = 9;
inline constexpr int kOneArc = 10;
inline constexpr int kTwoPoints = 11; // also the last code of one segment or vector
inline constexpr int kTwoLines = 12;
inline constexpr int kTwoSegments = 13;
inline constexpr int kTwoCircles = 14;
inline constexpr int kThreeLines = 17;
inline constexpr int kThreeSegments = 18;
inline constexpr int kPointAndLine = 19;
inline constexpr int kPointAndCurve = 20;
inline constexpr int kPointAndCircle = 21;
inline constexpr int kSegmentsAndApproximations = 24;
inline constexpr int kSegmentsAndNgons = 25;
inline constexpr int kLineAndCircle = 26;
inline constexpr int kLineAndConic = 27;
inline constexpr int kOneApproximation = 32;
inline constexpr int kOneNgon = 33;

// Quadrant flags (1, 1): the choice that stays when every angle is taken.
inline constexpr int kLastQuadrant = 3;

// Whether the selection carries one of the codes.
inline bool Accepts(vnDoc& doc, std::initializer_list<int> codes)
{
    return HasAnyCode(doc.GetSelectionInfo(), codes);
}

// The single selected item when the selection carries one of the codes;
// empty otherwise.
inline vnItemRef SingleSelected(vnDoc& doc, std::initializer_list<int> codes)
{
    vnItemRef item;
    if (!Accepts(doc, codes) || !doc.GetSelectedItem(item))
        return {};
    return item;
}

// The two selected items (or one segment's end points) when the selection
// carries one of the codes.
inline bool SelectedPair(vnDoc& doc, std::initializer_list<int> codes, vnItemRef& first, vnItemRef& second)
{
    return Accepts(doc, codes) && doc.GetTwoSelectedItems(first, second);
}

// Builds a generator with its default flags and hands it to `use`.
template <class Generator> void UseNew(const GeneratorUse& use)
{
    Generator generator;
    use(generator);
}

} // namespace GeneratorSelection
