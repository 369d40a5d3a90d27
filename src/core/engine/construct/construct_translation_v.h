#pragma once
// A translation takes its vector from a vector object.

#include "engine/construct/construction.h"

class gtranslation;

class construct_translation_v : public construction
{
public:
    construct_translation_v(gobject* vector, gtranslation* target);
    ~construct_translation_v() override;

    bool inputs_ready() const override { return vector_ && vector_->has_value(); }
    // The target's marks only.
    void invalidate() override;
    void construct() override;
    gobject_ptr target() const override;

protected:
    gobject_ptr vector_;
    RefCountPtr<gtranslation> target_;
};
