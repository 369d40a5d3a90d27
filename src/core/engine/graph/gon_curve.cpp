/*
 * Ties a point object to a curve object and, for the animated kind, keeps the curve parameter that
 * matches the point's place beside a start and an end. A new range arrives as two texts, passes
 * through parse_number, and once stored is followed by a fresh projection of the point onto the
 * curve. The curve may be null: has_value then asks only the point, and the projection is skipped.
 */
#include "engine/graph/gon_curve.h"

#include <cwchar>
#include <cwctype>

namespace {

// A whole text that is a decimal number (white space around it allowed).
bool parse_number(const std::wstring& text, SCReal& out)
{
    const wchar_t* begin = text.c_str();
    wchar_t* end = nullptr;
    const double value = std::wcstod(begin, &end);
    if (end == begin)
        return false;
    while (*end != L'\0' && std::iswspace(static_cast<wint_t>(*end)))
        ++end;
    if (*end != L'\0')
        return false;
    // The double above only checks the form of the text; the number handed out is made from the
    // text itself.
    out = SCReal(text);
    if (!out.IsFinite() || value != value)
        return false;
    return true;
}

} // namespace

gon_curve::gon_curve(gobject* point, gobject* curve, int mode) : edge(point, curve), mode_(mode) {}

bool gon_curve::has_value() const
{
    return first()->has_value() && (second() == nullptr || second()->has_value());
}

ganimation::ganimation(gobject* point, gobject* curve, const SCReal& current, const SCReal& start,
                       const SCReal& end)
    : gon_curve(point, curve, kDefaultMode), current_(current), start_(start), end_(end)
{
    refresh_parameter();
}

void ganimation::refresh_parameter()
{
    if (second() == nullptr)
        return;
    SCReal parameter = current_;
    second()->nearest_point(first()->as_point(), parameter);
    current_ = parameter;
}

bool ganimation::set_range(const std::wstring& start_text, const std::wstring& end_text)
{
    SCReal start;
    SCReal end;
    if (!parse_number(start_text, start) || !parse_number(end_text, end))
        return false;
    const SCReal limit(kRangeLimit);
    // Both ends are tested before either is stored, so a refusal leaves the old range whole. The
    // limit itself is refused: 999999 passes, 1000000 does not.
    if (!(Fabs(start) < limit) || !(Fabs(end) < limit))
        return false;
    start_ = start;
    end_ = end;
    refresh_parameter();
    return true;
}

gcurve_approximation_point::gcurve_approximation_point(gobject* point, gobject* approximation, int node)
    : edge(point, approximation), node_(node)
{
}
