#pragma once
// Central conics from their foci and points on them, exactly. Each is its
// numeric construction with the symbolic mix-in: built from the formulas
// object and then the numeric arguments; each starts the context's
// parameters again before its refresh and records nothing after a run. Its
// exact step is still to come, so a run places the conic numerically and
// leaves exact_done clear.

#include "engine/construct/construct_central_conic_focus.h"
#include "engine/symbolic/SymConstruction.h"

class SymConstructCentralConicFocus : public SymConstructionOn<construct_central_conic_focus, false, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructCentralConicFocusFocus
    : public SymConstructionOn<construct_central_conic_focus_focus, false, true>
{
public:
    // image: the image edge the conic's rule set aside (a parabola's), or
    // null; the exact step may take the conic as that image.
    SymConstructCentralConicFocusFocus(SymConstructionFormulas* formulas, gellipse* target, edge* first,
                                       edge* second, int kind, edge* image = nullptr)
        : SymConstructionOn(formulas, target, first, second, kind), image_(image)
    {
    }

    edge* image_link() const { return image_.Get(); }

private:
    edge_ptr image_;
};

class SymConstructCentralConicOncurve : public SymConstructionOn<construct_central_conic_oncurve, false, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructCentralConicOncurve2
    : public SymConstructionOn<construct_central_conic_oncurve2, false, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructCentralConicOncurve3
    : public SymConstructionOn<construct_central_conic_oncurve3, false, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructCentralConicOncurve4
    : public SymConstructionOn<construct_central_conic_oncurve4, false, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructCentralConicOncurve5
    : public SymConstructionOn<construct_central_conic_oncurve5, false, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructCentralConicOncurveFocus
    : public SymConstructionOn<construct_central_conic_oncurve_focus, false, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
};

class SymConstructCentralConicOncurveFocusFocus
    : public SymConstructionOn<construct_central_conic_oncurve_focus_focus, false, true>
{
public:
    // image: the image edge the conic's rule set aside, or null.
    SymConstructCentralConicOncurveFocusFocus(SymConstructionFormulas* formulas, gellipse* target,
                                              edge* on_curve, edge* first, edge* second, int kind,
                                              edge* image = nullptr)
        : SymConstructionOn(formulas, target, on_curve, first, second, kind), image_(image)
    {
    }

    edge* image_link() const { return image_.Get(); }

private:
    edge_ptr image_;
};
