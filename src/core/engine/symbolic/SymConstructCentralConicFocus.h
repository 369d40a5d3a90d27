#pragma once
// Central conics from their foci and points on them, exactly. Each is its
// numeric construction with the symbolic mix-in: built from the formulas
// object and then the numeric arguments; each starts the context's
// parameters again before its refresh and records nothing after a run. After
// the numeric step it stores the exact conic (exact_done stays as the run
// left it); whatever the placed inputs leave open becomes new parameters
// valued at the drawn conic. A conic the numeric step invalidated gets no
// exact value.

#include "engine/construct/construct_central_conic_focus.h"
#include "engine/symbolic/SymConstruction.h"

class SymEllipse;

class SymConstructCentralConicFocus : public SymConstructionOn<construct_central_conic_focus, false, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    // The exact conic from the inputs and the drawn conic: 0 and out written,
    // nonzero when the drawn kind has no exact rule.
    int BuildSymbolicConic(SymEllipse& out);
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
    void construct() override;
    // The exact conic from the inputs and the drawn conic: 0 and out written,
    // nonzero when the drawn kind has no exact rule.
    int BuildSymbolicConic(SymEllipse& out);

private:
    edge_ptr image_;
};

class SymConstructCentralConicOncurve : public SymConstructionOn<construct_central_conic_oncurve, false, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    // The exact conic from the inputs and the drawn conic: 0 and out written,
    // nonzero when the drawn kind has no exact rule.
    int BuildSymbolicConic(SymEllipse& out);
};

class SymConstructCentralConicOncurve2
    : public SymConstructionOn<construct_central_conic_oncurve2, false, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    // The exact conic from the inputs and the drawn conic: 0 and out written,
    // nonzero when the drawn kind has no exact rule.
    int BuildSymbolicConic(SymEllipse& out);
};

class SymConstructCentralConicOncurve3
    : public SymConstructionOn<construct_central_conic_oncurve3, false, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    // The exact conic from the inputs and the drawn conic: 0 and out written,
    // nonzero when the drawn kind has no exact rule.
    int BuildSymbolicConic(SymEllipse& out);
};

class SymConstructCentralConicOncurve4
    : public SymConstructionOn<construct_central_conic_oncurve4, false, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    // The exact conic from the inputs and the drawn conic: 0 and out written,
    // nonzero when the drawn kind has no exact rule.
    int BuildSymbolicConic(SymEllipse& out);
};

class SymConstructCentralConicOncurve5
    : public SymConstructionOn<construct_central_conic_oncurve5, false, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    // The exact conic from the inputs and the drawn conic: 0 and out written,
    // nonzero when the drawn kind has no exact rule.
    int BuildSymbolicConic(SymEllipse& out);
};

class SymConstructCentralConicOncurveFocus
    : public SymConstructionOn<construct_central_conic_oncurve_focus, false, true>
{
public:
    using SymConstructionOn::SymConstructionOn;
    void construct() override;
    // The exact conic from the inputs and the drawn conic: 0 and out written,
    // nonzero when the drawn kind has no exact rule.
    int BuildSymbolicConic(SymEllipse& out);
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
    void construct() override;
    // The exact conic from the inputs and the drawn conic: 0 and out written,
    // nonzero when the drawn kind has no exact rule.
    int BuildSymbolicConic(SymEllipse& out);

private:
    edge_ptr image_;
};
