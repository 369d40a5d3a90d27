#pragma once
// Display properties of an item: each property is either defined by the record
// itself (its bit in the presence set) or falls back to the default record of a
// display kind, and then to a built-in value. One default record per display
// kind exists while the program runs.
//
// So far the record carries the angle mode only; the other properties of the id
// table join it with the item types that use them.

#include <bitset>

constexpr int kDisplayKindCount = 33; // kinds 0..32
constexpr int kDisplayPropertyIdCount = 39;
constexpr int kMathDisplayKind = 16; // result output options

using vnPropertyMask = std::bitset<kDisplayPropertyIdCount>;

// Fixed property ids; ids 30..38 carry no property of the record.
enum vnDisplayPropertyId {
    kFillColourId = 0,
    kFillStyleId = 1,
    kLineColourId = 2,
    kLineStyleId = 3,
    kLineWidthId = 4,
    kArrowPlacementId = 5,
    kArrowheadId = 6,
    kPointColourId = 7,
    kPointSizeId = 8,
    kTextColourId = 9,
    kTextFontId = 10,
    kVisibleId = 11,
    kAxisSubdivisionsId = 12,
    kAngleModeDegreesId = 13,
    kLineEquationStyleId = 14,
    kPinnedId = 15,
    kIntermediateVariableComplexityId = 16,
    kDecimalDigitsId = 17,
    kAngleDegreesId = 18,
    kTransparencyId = 19,
    kHideDuringDragId = 20,
    kPermanentId = 21,
    kPlotStyleId = 22,
    kTableStyleId = 23,
    kSmartBoardModeId = 24,
    kTicCountId = 25,
    kHideSymbolId = 26,
    kShowArrowheadsId = 27,
    kAngleCongruenceStyleId = 28,
    kAxisUnitsId = 29,
};

vnPropertyMask PropertyMask(vnDisplayPropertyId id);

class vnDisplayProperties
{
public:
    vnDisplayProperties() = default;

    bool HasProperty(const vnPropertyMask& mask) const { return (m_present & mask).any(); }

    // Angle mode: 0 radians, 1 degrees; any value is kept as given.
    void SetAngleModeDegrees(int mode);
    // Sets the angle mode of the kind's default record; nothing while the default
    // records do not exist.
    static void SetDefaultAngleModeDegrees(int mode, int kind);
    // Own value, else the kind's default record's, else 0.
    int IsAngleModeDegrees(int kind) const;

private:
    int m_angleMode = 0;
    vnPropertyMask m_present;
};

// The default records of all kinds. Create does nothing when they exist,
// Destroy nothing when they do not.
void CreateDefaultDisplayProperties();
void DestroyDefaultDisplayProperties();
// The default record of a kind; null while none exist or for a kind outside 0..32.
vnDisplayProperties* GetDefaultDisplayProperties(int kind);
