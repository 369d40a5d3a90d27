#pragma once
// The empty mode: it has no kind of its own (-1), no status text and the
// standard cursor, and every operation does nothing.

#include "view/modes/vnDrawViewMode.h"

class vnDrawView::NullMode : public vnDrawView::Mode
{
public:
    static constexpr int kKind = -1;
    int GetKind() const override { return kKind; }
};
