/*
 * Looks up the angle mode through the record, the default record of a display kind and the
 * built-in value, with the presence bit deciding at each record. The default records live from
 * CreateDefaultDisplayProperties to DestroyDefaultDisplayProperties, and pointers to them must not
 * be kept beyond that.
 */
#include "doc/items/vnDisplayProperties.h"

#include <array>
#include <memory>

namespace {

// Built-in value of the angle mode: radians.
constexpr int kBuiltInAngleMode = 0;

std::unique_ptr<std::array<vnDisplayProperties, kDisplayKindCount>> g_defaults;

} // namespace

vnPropertyMask PropertyMask(vnDisplayPropertyId id)
{
    vnPropertyMask mask;
    mask.set(static_cast<size_t>(id));
    return mask;
}

void vnDisplayProperties::SetAngleModeDegrees(int mode)
{
    m_angleMode = mode;
    // The bit makes an explicit 0 count as set, so an item in radians overrides a default of 1.
    m_present.set(kAngleModeDegreesId);
}

void vnDisplayProperties::SetDefaultAngleModeDegrees(int mode, int kind)
{
    if (vnDisplayProperties* defaults = GetDefaultDisplayProperties(kind))
        defaults->SetAngleModeDegrees(mode);
}

int vnDisplayProperties::IsAngleModeDegrees(int kind) const
{
    if (m_present.test(kAngleModeDegreesId))
        return m_angleMode;
    const vnDisplayProperties* defaults = GetDefaultDisplayProperties(kind);
    if (defaults != nullptr && defaults->m_present.test(kAngleModeDegreesId))
        return defaults->m_angleMode;
    return kBuiltInAngleMode;
}

void CreateDefaultDisplayProperties()
{
    // A second call must not replace the records, or defaults set since the first would be lost.
    if (!g_defaults)
        g_defaults = std::make_unique<std::array<vnDisplayProperties, kDisplayKindCount>>();
}

void DestroyDefaultDisplayProperties()
{
    g_defaults.reset();
}

vnDisplayProperties* GetDefaultDisplayProperties(int kind)
{
    if (!g_defaults || kind < 0 || kind >= kDisplayKindCount)
        return nullptr;
    return &(*g_defaults)[static_cast<size_t>(kind)];
}
