#pragma once
// A rotation or dilatation takes its centre from a point, and a point sits at
// the centre of a rotation or dilatation.

#include "engine/construct/point_construction.h"

class gcentral_transform;

class construct_central_transform_p : public construction
{
public:
    construct_central_transform_p(gobject* centre, gcentral_transform* target);
    ~construct_central_transform_p() override;

    bool inputs_ready() const override;
    // The target's marks only: the run's own validity is kept.
    void invalidate() override;
    void construct() override;
    gobject_ptr target() const override;

protected:
    gobject_ptr centre_;
    RefCountPtr<gcentral_transform> target_;
};

class construct_p_central_transform : public point_construction
{
public:
    construct_p_central_transform(gobject* transformation, gbasic_geomobj* target);
    ~construct_p_central_transform() override;

    bool inputs_ready() const override { return transformation_ && transformation_->has_value(); }
    void invalidate() override { invalidate_target_only(*target_); }
    void construct() override;

private:
    gobject_ptr transformation_;
};
