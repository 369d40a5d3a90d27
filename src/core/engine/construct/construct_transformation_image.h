#pragma once
// The image of an object under a transformation, placed from its source, or
// the source placed from its image through the inverse map.

#include "engine/construct/construction.h"

class construct_transformation_image : public construction
{
public:
    // With inverse the target is the source side and is placed through the
    // inverse map.
    construct_transformation_image(gobject* transformation, gobject* source, gobject* target, bool inverse);
    ~construct_transformation_image() override;

    bool inputs_ready() const override { return ready(source_, transformation_); }
    void invalidate() override { invalidate_with_target(*target_); }
    void set_target_freedom() override { set_freedom(*target_, 0); }
    // A line source: keeps the orientation the target line shows now.
    void refresh() override;
    void construct() override;
    gobject_ptr target() const override { return target_; }
    bool inverse() const { return inverse_ != 0; }
    int sign() const { return sign_; }

protected:
    gobject_ptr transformation_;
    gobject_ptr source_;
    gobject_ptr target_;
    int32_t inverse_;
    int32_t sign_ = 1;
};

// What the image rule of an object reads from its image link: the
// transformation, the other object of the pair and whether the link is on the
// source side. False when the edge is not an image link with a partner.
bool image_link_parts(const edge* link, gobject*& transformation, gobject*& other, bool& sourceSide);
// For a link on the source side: whether the image at its other end can be
// placed from the pair alone (nothing else left to build it from, not held).
// A source is then not placed from its image: the planner builds the image
// from the source, and the object the person drew stays where it is.
bool image_placed_from_source(const edge* link);
