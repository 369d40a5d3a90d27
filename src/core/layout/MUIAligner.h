#pragma once
// Box joins used by Layout: each places a second box against a first and
// writes the joined extent into a result box. Only the fields named in each
// rule are written. "Half" is an int division by 2 (toward zero).

#include "layout/MUIBox.h"

class MUIAligner
{
public:
    // param is a gap or an overlap in pixels, as each aligner says.
    explicit MUIAligner(int param) : m_param(param) {}
    virtual ~MUIAligner() = default;

    virtual void Align(MUIBox& first, MUIBox& second, MUIBox& result) const = 0;

protected:
    int m_param;
};

// Second right of first, gap pixels apart.
class RowAligner : public MUIAligner
{
public:
    using MUIAligner::MUIAligner;
    void Align(MUIBox& first, MUIBox& second, MUIBox& result) const override;
};

// Second below first, gap pixels apart; the result's axis is the middle of
// the gap.
class ColumnAligner : public MUIAligner
{
public:
    using MUIAligner::MUIAligner;
    void Align(MUIBox& top, MUIBox& bottom, MUIBox& result) const override;
};

// Script above the base, overlapping it by the parameter.
class SuperscriptAligner : public MUIAligner
{
public:
    using MUIAligner::MUIAligner;
    void Align(MUIBox& base, MUIBox& script, MUIBox& result) const override;
};

// Script below the base, overlapping it by the parameter.
class SubscriptAligner : public MUIAligner
{
public:
    using MUIAligner::MUIAligner;
    void Align(MUIBox& base, MUIBox& script, MUIBox& result) const override;
};

// Second lined up on first's axis; its offset y may become negative, and the
// caller shifts afterwards.
void JoinOnAxis(MUIBox& first, MUIBox& second, MUIBox& result);
// The lower of the two is centred against the taller.
void CentreVertically(MUIBox& first, MUIBox& second, MUIBox& result);
// The narrower of the two is centred against the wider.
void CentreHorizontally(MUIBox& first, MUIBox& second, MUIBox& result);
