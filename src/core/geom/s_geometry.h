#pragma once

// Common base of the numeric geometric values (vectors, points, lines, circles,
// boxes, conics, transforms). The values are plain copyable types; the base
// exists so that they form one family, and carries no data.
class s_geometry
{
public:
    s_geometry() = default;
    s_geometry(const s_geometry&) = default;
    s_geometry& operator=(const s_geometry&) = default;
    virtual ~s_geometry() = default;
};
