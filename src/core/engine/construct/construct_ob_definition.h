#pragma once
// An object whose value a defining edge holds outright: the edge's numeric
// record becomes the object's current one.

#include "engine/construct/construction.h"
#include "engine/graph/gbasic_geomobj.h"

// An edge that carries the numeric record of the object it defines.
class defining_record
{
public:
    virtual ~defining_record() = default;
    virtual numeric_point_state record() const = 0;
};

class construct_ob_definition : public construction
{
public:
    construct_ob_definition(edge* definition, gbasic_geomobj* target);
    ~construct_ob_definition() override;

    void invalidate() override { invalidate_with_target(*target_); }
    // An edge that holds no record invalidates.
    void construct() override;
    gobject_ptr target() const override { return gobject_ptr(target_.Get()); }

private:
    edge_ptr definition_;
    RefCountPtr<gbasic_geomobj> target_;
};
