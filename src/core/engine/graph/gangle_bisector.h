#pragma once
// The angle bisector relation of two lines and their mid line L: L from the
// two lines, or one line as the other's mirror image in L. An orientation
// flag of -1 takes that line's normal negated. The relation makes L itself
// when it is attached without one.

#include "engine/graph/grelation.h"

class gline;

class gangle_bisector : public grelation
{
public:
    // Throws std::invalid_argument when an input line is null; a null result
    // line is made in attach.
    gangle_bisector(gline* first, gline* second, gline* line, int firstFlag, int secondFlag);

    int type_code() const override { return 64; }
    int first_flag() const { return first_flag_; }
    int second_flag() const { return second_flag_; }

protected:
    std::unique_ptr<construction> build(int target) override;
    grelation* clone_on(gobject* first, gobject* second, gobject* line) const override;
    gobject_ptr create_result(constraint_engine& engine) override;

private:
    int32_t first_flag_;
    int32_t second_flag_;
};
