#pragma once
// Regular polygons with their exact values: placed from the centre, from one
// or two vertices, from the centre and a vertex or a side, and the point at a
// vertex of a placed polygon. Each is its numeric construction with the
// symbolic mix-in; built from the formulas object and then the numeric
// arguments. After the numeric step each stores the exact centre and first
// vertex (a point at a vertex: its exact point), vertex k being the first
// vertex turned by -2 pi k / n about the centre; an open place becomes a
// free point of the context.

#include "engine/construct/construct_ngon.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructNgonCenter : public SymConstructionOn<construct_ngon_center, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructNgonP : public SymConstructionOn<construct_ngon_p, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructNgonCenterP : public SymConstructionOn<construct_ngon_center_p, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructNgonCenterSide : public SymConstructionOn<construct_ngon_center_side, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructNgonPP : public SymConstructionOn<construct_ngon_p_p, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};

class SymConstructCNgonSpecialPoint : public SymConstructionOn<construct_c_ngon_special_point, true, false>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
};
