#pragma once
// The links of a transformation: gimage ties a transformation (first) to an
// object it maps, on the source side or the image side, and knows its
// partner on the other side; gtransform_definition ties it to an object that
// defines it. Neither is copied.

#include "engine/graph/gobject.h"

class gimage : public edge
{
public:
    // weight 2, or 0 at a central conic (the engine decides).
    gimage(gobject* transformation, gobject* object, bool source_side, int weight);
    ~gimage() override;

    int type_code() const override { return 60; }
    int solver_category() const override { return 29; }

    // A removed link takes its partner along; a removed link on the image
    // side also removes an image that is a curve.
    bool mark_parts_for_removal() override;
    // Leaves the partner without a partner, then both endpoints' lists.
    void detach() override;

    bool source_side() const { return source_side_; }
    gimage* partner() const { return partner_; }
    // Makes a and b each other's partner (link_to both ways).
    static void pair(gimage& a, gimage& b);
    // Records the partner and enters it into this edge's own edge list, so
    // that consuming this link consumes its partner too. detach undoes it.
    void link_to(gimage& partner);
    // Undoes pair: both links lose their partner and drop each other from
    // their own edge lists; the endpoints keep both links.
    void unpair();
    // The object at the other link of the pair, or null.
    gobject* partner_object() const { return partner_ != nullptr ? partner_->second() : nullptr; }

private:
    bool source_side_;
    // Not counted; the partner's handle is in this edge's own edge list
    // until detach.
    gimage* partner_ = nullptr;
};

class gtransform_definition : public edge
{
public:
    gtransform_definition(gobject* transformation, gobject* defining);
    int type_code() const override { return 61; }
    int solver_category() const override { return 30; }
};
