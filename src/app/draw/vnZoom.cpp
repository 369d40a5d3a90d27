/*
 * Keeps the mappings between model units, page millimetres and device pixels for one drawing
 * surface, and converts points, vectors, rectangles and lengths between them. Page-to-device and
 * model-to-page are stored with their inverses; a change edits one of these four, refreshes its
 * partner and the composites, then the visible region, and conversions only read the results.
 * Change batches live on the stack and close after those steps, so listeners see the finished
 * state. A nested batch merges its bits into the outer one, which is how SetScaleAndPan runs a
 * zoom and two pans yet tells listeners once.
 */
#include "draw/vnZoom.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include <wx/dc.h>
#include <wx/window.h>

#include "draw/RealRect.h"
#include "draw/RectGeometry.h"
#include "geom/Units.h"

namespace {

// Half an inch: at 96 pixels per inch and a zoom of 1, one model unit as set by Reset covers 48
// pixels.
constexpr double kMillimetresPerModelUnit = 12.7;
constexpr double kReferencePpi = 96;
// Below this model width of one pixel, lengths are not converted.
constexpr double kSmallestPixelWidth = 1e-8;
// SetScaleAndPan refuses a smaller zoom.
constexpr double kSmallestZoom = 1e-6;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2 * kPi;

const double kZoomOutStep = 1 / std::sqrt(2.0);
// The reciprocal of the step out, so a step in undoes a step out up to rounding, and two steps in
// double the size.
const double kZoomInStep = 1 / kZoomOutStep;

// Tests both the kind and the double it carries, so a value tagged finite whose double is an
// infinity or NaN fails too.
bool IsFiniteValue(const SCReal& v)
{
    return v.IsFinite() && std::isfinite(v.x);
}

bool IsFiniteVector(const s_vector& v)
{
    return IsFiniteValue(v.x) && IsFiniteValue(v.y);
}

// Declared ahead because the extended-real overload calls it before its definition; that call has
// to find the version taking a double.
int PixelCoordinate(double c);

// A device coordinate as a whole pixel: clamped to the int range first, then
// rounded half away from zero; infinities give the ends of the range.
int PixelCoordinate(const SCReal& c)
{
    switch (c.kind) {
    case SCReal::kPlusInfinity:
        return INT_MAX;
    case SCReal::kMinusInfinity:
        return INT_MIN;
    case SCReal::kFinite:
        break;
    default:
        return 0;
    }
    return PixelCoordinate(c.x);
}

// PixelCoordinate of a finite value.
int PixelCoordinate(double c)
{
    // NaN compares false with both limits below, so it has to be caught before them. The limits
    // are then tested as doubles, because converting a double outside the int range to int is
    // undefined.
    if (std::isnan(c))
        return 0;
    if (c > static_cast<double>(INT_MAX))
        return INT_MAX;
    if (c < static_cast<double>(INT_MIN))
        return INT_MIN;
    return RoundSCReal(SCReal(c));
}

int ClampToInt(std::int64_t v)
{
    // A span between opposite ends of the int range reaches 4294967296 pixels once both ends are
    // counted, so it is cut to INT_MAX here.
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

// The toolkit's two-point rectangle (both corner pixels inside), computed
// without overflow for corners at the ends of the int range.
wxRect TwoPointRect(const wxPoint& a, const wxPoint& b)
{
    // The differences are taken in 64 bits because they may not fit an int. Corners at x 10 and 4
    // give a width of -6, so the left edge is 4 and the rectangle is 7 pixels wide, both ends
    // counted.
    const std::int64_t width = std::int64_t(b.x) - a.x, height = std::int64_t(b.y) - a.y;
    return wxRect(width < 0 ? b.x : a.x, height < 0 ? b.y : a.y, ClampToInt(std::abs(width) + 1),
                  ClampToInt(std::abs(height) + 1));
}

// 10 to the power e, multiplied out (the reciprocal for negative e).
double PowerOfTen(int e)
{
    // Multiplying up and taking one reciprocal at the end keeps small negative powers to a single
    // rounding, where repeated division by ten would gather errors.
    double p = 1;
    for (int i = 0; i < std::abs(e); ++i)
        p *= 10;
    return e < 0 ? 1 / p : p;
}

s_point PixelPoint(const wxPoint& pixel)
{
    return s_point(SCReal(pixel.x), SCReal(pixel.y));
}

s_vector PixelVector(const wxPoint& pixels)
{
    return s_vector(SCReal(pixels.x), SCReal(pixels.y));
}

// A device vector rounded to whole pixels.
wxPoint RoundedPixels(const s_vector& device)
{
    return wxPoint(RoundSCReal(device.x), RoundSCReal(device.y));
}

} // namespace

SCReal RoundHalfUp(const SCReal& v)
{
    if (!v.IsFinite())
        return v;
    // For -2.5 the floor is -3 and the distance 0.5, so the ceiling -2 is taken; a whole number
    // has distance 0 and stays as it is.
    const double below = std::floor(v.x);
    return SCReal(std::fabs(v.x - below) >= 0.5 ? std::ceil(v.x) : below);
}

// ---------------------------------------------------------------------------
// Change batches and listeners

vnZoom::ChangeBatch::ChangeBatch(vnZoom* zoom, unsigned bits) : m_zoom(zoom)
{
    if (!m_zoom)
        return;
    // The outermost batch overwrites the pending bits, so those of an operation already told do
    // not leak into this one; inner batches only add theirs.
    if (m_zoom->m_batchDepth == 0) {
        m_zoom->m_batchDepth = 1;
        m_zoom->m_pendingChanges = bits;
    } else {
        m_zoom->m_pendingChanges |= bits;
        ++m_zoom->m_batchDepth;
    }
}

vnZoom::ChangeBatch::~ChangeBatch()
{
    // The depth drops to 0 before the listeners are called, so a listener that changes the zoom
    // opens an outermost batch of its own and causes a separate round of calls.
    if (m_zoom && --m_zoom->m_batchDepth == 0)
        m_zoom->Notify(m_zoom->m_pendingChanges);
}

void vnZoom::AddHandler(const std::weak_ptr<Handler>& handler)
{
    std::erase_if(m_handlers, [](const std::weak_ptr<Handler>& h) { return h.expired(); });
    if (!handler.expired())
        m_handlers.push_back(handler);
}

void vnZoom::Notify(unsigned bits)
{
    // A listener may add listeners or change the zoom (which tells everyone
    // again, separately): walk a copy.
    const std::vector<std::weak_ptr<Handler>> handlers = m_handlers;
    bool metExpired = false;
    for (const auto& weak : handlers) {
        // The lock holds the listener alive for the length of its call, even if its owner lets go
        // of it meanwhile.
        if (const std::shared_ptr<Handler> handler = weak.lock())
            handler->OnZoomChanged(bits);
        else
            metExpired = true;
    }
    if (metExpired)
        std::erase_if(m_handlers, [](const std::weak_ptr<Handler>& h) { return h.expired(); });
}

// ---------------------------------------------------------------------------
// Construction

vnZoom::vnZoom(wxWindow* window) : m_window(window)
{
    Reset();
}

// The composites and the plain rows are copied too, so the copy converts at once without a
// refresh. Batch depth and pending bits start at 0: a copy taken inside an open batch would
// otherwise never get back to depth 0 and never tell its own listeners.
vnZoom::vnZoom(const vnZoom& other)
    : m_window(nullptr), m_resolutionSet(other.m_resolutionSet), m_modelToPage(other.m_modelToPage),
      m_pageToDevice(other.m_pageToDevice), m_deviceToPage(other.m_deviceToPage),
      m_pageToModel(other.m_pageToModel), m_modelToDevice(other.m_modelToDevice),
      m_deviceToModel(other.m_deviceToModel), m_region(other.m_region),
      m_pixelsPerMillimetre(other.m_pixelsPerMillimetre), m_pan(other.m_pan),
      m_plainModelToDevice(other.m_plainModelToDevice)
{
}

void vnZoom::UpdateComposites()
{
    // The right-hand factor acts first: model to page, then page to device. The inverse composite
    // therefore multiplies the inverses in the opposite order.
    m_modelToDevice = m_pageToDevice * m_modelToPage;
    m_deviceToModel = m_pageToModel * m_deviceToPage;
    const transform::Matrix& m = m_modelToDevice.GetForward();
    m_plainModelToDevice.valid = true;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            m_plainModelToDevice.valid = m_plainModelToDevice.valid && m[row][column].IsFinite();
    // The doubles are copied even when an entry is not finite; ToPixel reads them only while valid
    // is set.
    m_plainModelToDevice.m00 = m[0][0].x;
    m_plainModelToDevice.m01 = m[0][1].x;
    m_plainModelToDevice.m02 = m[0][2].x;
    m_plainModelToDevice.m10 = m[1][0].x;
    m_plainModelToDevice.m11 = m[1][1].x;
    m_plainModelToDevice.m12 = m[1][2].x;
}

// For use after editing a forward mapping only. Called after an edit to an inverse, it would
// overwrite that edit with the inverse of the unchanged forward mapping; UpdateFromInverses has
// the mirrored rule.
void vnZoom::UpdateFromForwards()
{
    m_deviceToPage = m_pageToDevice.Inverse();
    m_pageToModel = m_modelToPage.Inverse();
    UpdateComposites();
}

void vnZoom::UpdateFromInverses()
{
    m_pageToDevice = m_deviceToPage.Inverse();
    m_modelToPage = m_pageToModel.Inverse();
    UpdateComposites();
}

// ---------------------------------------------------------------------------
// Conversions

wxPoint vnZoom::ToPixel(const s_point& model) const
{
    const PlainAffine& a = m_plainModelToDevice;
    // The quick path for ordinary points. An infinite point or matrix entry goes through the
    // extended-real transform below, which keeps track of the kinds.
    if (a.valid && model.x.IsFinite() && model.y.IsFinite()) {
        const double x = model.x.x, y = model.y.x;
        return wxPoint(PixelCoordinate((a.m00 * x + a.m01 * y) + a.m02),
                       PixelCoordinate((a.m10 * x + a.m11 * y) + a.m12));
    }
    const s_point q = transform::ApplyToPoint(m_modelToDevice, model);
    return wxPoint(PixelCoordinate(q.x), PixelCoordinate(q.y));
}

// Halves go upward here but away from zero in ToPixel, so a device coordinate of -2.5 becomes -2
// here and -3 there.
s_point vnZoom::ToDevice(const s_point& model) const
{
    const s_point q = transform::ApplyToPoint(m_modelToDevice, model);
    return s_point(RoundHalfUp(q.x), RoundHalfUp(q.y));
}

s_point vnZoom::FromPixel(const wxPoint& pixel) const
{
    return transform::ApplyToPoint(m_deviceToModel, PixelPoint(pixel));
}

wxPoint vnZoom::ToPixelBase(const s_point& page) const
{
    const s_point q = transform::ApplyToPoint(m_pageToDevice, page);
    return wxPoint(PixelCoordinate(q.x), PixelCoordinate(q.y));
}

s_point vnZoom::FromPixelBase(const wxPoint& pixel) const
{
    return transform::ApplyToPoint(m_deviceToPage, PixelPoint(pixel));
}

s_point vnZoom::ModelToPage(const s_point& model) const
{
    return transform::ApplyToPoint(m_modelToPage, model);
}

s_point vnZoom::PageToModel(const s_point& page) const
{
    return transform::ApplyToPoint(m_pageToModel, page);
}

s_point vnZoom::GetGeometryOrigin() const
{
    return ModelToPage(s_point(SCReal(0), SCReal(0)));
}

s_vector vnZoom::VectorToDevice(const s_vector& model) const
{
    return transform::ApplyToVector(m_modelToDevice, model);
}

wxPoint vnZoom::VectorToPixels(const s_vector& model) const
{
    return RoundedPixels(VectorToDevice(model));
}

s_vector vnZoom::DeviceVectorToModel(const s_vector& device) const
{
    return transform::ApplyToVector(m_deviceToModel, device);
}

s_vector vnZoom::PixelVectorToModel(const wxPoint& pixels) const
{
    return DeviceVectorToModel(PixelVector(pixels));
}

wxPoint vnZoom::PageVectorToPixels(const s_vector& page) const
{
    return RoundedPixels(transform::ApplyToVector(m_pageToDevice, page));
}

s_vector vnZoom::PixelVectorToPage(const wxPoint& pixels) const
{
    return transform::ApplyToVector(m_deviceToPage, PixelVector(pixels));
}

s_vector vnZoom::ModelVectorToPage(const s_vector& model) const
{
    return transform::ApplyToVector(m_modelToPage, model);
}

s_vector vnZoom::PageVectorToModel(const s_vector& page) const
{
    return transform::ApplyToVector(m_pageToModel, page);
}

wxRect vnZoom::ToPixelRect(const s_region& model) const
{
    return TwoPointRect(ToPixel(model.GetCorner1()), ToPixel(model.GetCorner2()));
}

s_region vnZoom::FromPixelRect(const wxRect& rect) const
{
    auto at = [this](std::int64_t x, std::int64_t y) {
        return transform::ApplyToPoint(m_deviceToModel, s_point(SCReal(x), SCReal(y)));
    };
    // The corners are the bottom-left and top-right pixels inside the rectangle, the first having
    // the lower model y because y is flipped. A rectangle at (10, 20) sized 5 by 4 gives pixels
    // (10, 23) and (14, 20), from which TwoPointRect gets back 5 by 4. The sums are 64-bit so that
    // a far edge cannot overflow.
    return s_region(at(rect.x, std::int64_t(rect.y) + rect.height - 1),
                    at(std::int64_t(rect.x) + rect.width - 1, rect.y));
}

wxRect vnZoom::ToPixelRectBase(const RealRect& page) const
{
    // The far corner is converted as a point, not reduced by one pixel: at 1 pixel per millimetre
    // a box 10 mm wide at 0 covers pixels 0 to 10, a width of 11.
    return TwoPointRect(ToPixelBase(s_point(page.x, page.y)),
                        ToPixelBase(s_point(page.x + page.width, page.y + page.height)));
}

s_point vnZoom::GetRegionCentre() const
{
    const SCReal half(0.5);
    return s_point((m_region.minX + m_region.maxX) * half, (m_region.minY + m_region.maxY) * half);
}

wxPoint vnZoom::GetWindowCentre() const
{
    return m_window ? GetCentre(m_window->GetRect()) : wxPoint(0, 0);
}

s_point vnZoom::GetPageCentre() const
{
    return FromPixelBase(GetWindowCentre());
}

wxRect vnZoom::GetPixelRect() const
{
    return m_window ? m_window->GetRect() : ToPixelRect(m_region);
}

s_vector vnZoom::GetPixelSize() const
{
    // Subtracting two converted points cancels the translation, and Fabs removes the sign that the
    // y flip gives the height. After Reset a pixel is 1 / 12.7, about 0.079 model units.
    const s_vector d = FromPixel(wxPoint(1, 1)) - FromPixel(wxPoint(0, 0));
    return s_vector(Fabs(d.x), Fabs(d.y));
}

SCReal vnZoom::ModelToPixels(const SCReal& length) const
{
    const SCReal w = GetPixelSize().x;
    // Guards the reciprocal below against a zero, tiny or non-finite pixel width.
    if (!(IsFiniteValue(w) && std::fabs(w.x) >= kSmallestPixelWidth))
        return SCReal(0);
    return length * w.Reciprocal();
}

int vnZoom::LengthToPixels(const SCReal& length) const
{
    const SCReal w = GetPixelSize().x;
    if (!(IsFiniteValue(w) && std::fabs(w.x) >= kSmallestPixelWidth))
        return 0;
    const SCReal pixels = length * w.Reciprocal();
    switch (pixels.kind) {
    case SCReal::kPlusInfinity:
        return INT_MAX;
    case SCReal::kMinusInfinity:
        return INT_MIN;
    case SCReal::kFinite:
        break;
    default:
        return 0;
    }
    if (std::isnan(pixels.x))
        return 0;
    // Clamped while still a double, since the cast is undefined outside the int range. After Reset
    // a length of 2 spans 25.4 pixels and gives 25.
    return static_cast<int>(std::clamp(std::trunc(pixels.x), double(INT_MIN), double(INT_MAX)));
}

SCReal vnZoom::PixelsToLength(int pixels) const
{
    return GetPixelSize().x * SCReal(pixels);
}

s_region vnZoom::GetPickRegion(const s_point& p, int n) const
{
    const s_vector v = GetPixelSize() * SCReal(n);
    return s_region(s_point(p + v), s_point(p - v));
}

SCReal vnZoom::GetScale() const
{
    // Dividing by the resolution leaves the zoom alone: at 96 pixels per inch, 7.56 device pixels
    // per page millimetre over 3.78 is a scale of 2.
    return m_pageToDevice.GetScale() * SCReal(m_pixelsPerMillimetre).Reciprocal();
}

double vnZoom::GetGeometryScale() const
{
    return m_modelToPage.GetScale().x;
}

SCReal vnZoom::AxisTickSpacing(int a, int b, int kind) const
{
    const SCReal length = PixelsToLength(std::max(a, b));
    // The target is about ten steps along the longer side. A zero target is refused below because
    // its logarithm would be minus infinity, which cannot be cast to an int.
    const double t = length.x / 10;
    if (!IsFiniteValue(length) || !std::isfinite(t) || t == 0)
        return SCReal(0);
    if (kind == 1) {
        // Splits the target into a power of ten and a factor from 1 up to 10, then takes the
        // nearest of 1, 2, 5 and 10. A target of 0.37 gives 0.1 and 3.7, nearest to 5, so the step
        // is 0.5; a factor of 8 is nearer to 10 than to 5.
        const double p = PowerOfTen(static_cast<int>(std::floor(std::log10(std::fabs(t)))));
        const double r = t / p;
        const double d1 = std::fabs(r - 1), d2 = std::fabs(r - 2), d5 = std::fabs(r - 5),
                     d10 = std::fabs(r - 10);
        // Ties go to the smaller candidate.
        double choice = 1;
        if (d10 < d5 && d10 < d2 && d10 < d1)
            choice = 10;
        else if (d5 < d2 && d5 < d1)
            choice = 5;
        else if (d2 < d1)
            choice = 2;
        return SCReal(choice * p);
    }
    if (kind == 0) {
        // The smallest of these angles that reaches the target wins: 1 gives pi / 2. Beyond them
        // the step is pi up to a full turn, then whole turns rounded down, so 15 gives two turns,
        // about 12.57.
        for (double step : {kPi / 8, kPi / 4, kPi / 2})
            if (step >= t)
                return SCReal(step);
        if (t < kTwoPi)
            return SCReal(kPi);
        return SCReal(std::trunc(t / kTwoPi) * kTwoPi);
    }
    return SCReal(0);
}

// ---------------------------------------------------------------------------
// Changes

void vnZoom::Reset()
{
    ChangeBatch batch(this, ZoomMoved | ZoomScaled | ZoomGeometryScaled);
    // The negative y factor turns the model's upward y into the page's downward y.
    m_modelToPage = transform::Scaling(SCReal(kMillimetresPerModelUnit), SCReal(-kMillimetresPerModelUnit));
    m_pixelsPerMillimetre = 1;
    m_pageToDevice = transform::Scaling(SCReal(1), SCReal(1));
    UpdateFromForwards();
    UpdateRegion();
    m_resolutionSet = false;
}

void vnZoom::SetResolution(int horizontalPpi, int /*verticalPpi*/)
{
    if (horizontalPpi <= 0)
        return;
    ChangeBatch batch(this, ZoomMoved | ZoomScaled | ZoomGeometryScaled);
    m_pixelsPerMillimetre = horizontalPpi / kMillimetresPerInch;
    // Replaces the whole mapping, earlier zoom included, so GetScale gives 1 afterwards.
    m_pageToDevice = transform::UniformScaling(SCReal(m_pixelsPerMillimetre));
    UpdateFromForwards();
    UpdateRegion();
    m_resolutionSet = true;
}

void vnZoom::InitResolution(wxDC& dc)
{
    const wxSize ppi = dc.GetPPI();
    SetResolution(ppi.x, ppi.y);
    // Has to follow SetResolution, which would wipe the zoom. A device of 192 pixels per inch both
    // ways ends at a scale of 0.5, so a page millimetre covers as many pixels as on a 96 one. A
    // vertical value of 0 makes the factor infinite, which ZoomBy refuses.
    ZoomBy(kReferencePpi / ppi.y);
}

void vnZoom::Translate(const s_vector& page)
{
    if (!IsFiniteVector(page))
        return;
    ChangeBatch batch(this, ZoomMoved);
    // On the right, so the shift is in page millimetres and acts before the zoom. Zooms multiply
    // on the left and page shifts commute, so a shift by -m_pan still undoes the pan after later
    // zooms.
    m_pageToDevice = m_pageToDevice * transform::Translation(page);
    UpdateFromForwards();
    UpdateRegion();
    m_pan += page;
}

void vnZoom::ResetPan()
{
    ChangeBatch batch(this, ZoomMoved);
    Translate(-m_pan);
    m_pan = s_vector(SCReal(0), SCReal(0));
}

void vnZoom::SetPan(const s_vector& page)
{
    if (!IsFiniteVector(page))
        return;
    // The old pan is taken off first because Translate adds to it. Without a batch of its own this
    // tells the listeners twice, or not until the end when the caller holds a batch.
    ResetPan();
    Translate(page);
}

void vnZoom::SetPanX(double x)
{
    if (!std::isfinite(x))
        return;
    // Copied before ResetPan clears it, so that the other coordinate survives.
    s_vector pan = m_pan;
    ResetPan();
    pan.x = SCReal(x);
    Translate(pan);
}

void vnZoom::SetPanY(double y)
{
    if (!std::isfinite(y))
        return;
    s_vector pan = m_pan;
    ResetPan();
    pan.y = SCReal(y);
    Translate(pan);
}

void vnZoom::ApplyZoom(double factor)
{
    const s_point before = GetPageCentre();
    m_pageToDevice = transform::UniformScaling(SCReal(factor)) * m_pageToDevice;
    UpdateFromForwards();
    const s_point after = GetPageCentre();
    // Put the page point that was under the window's centre back there; this
    // move is no pan of the user's.
    m_pageToDevice = m_pageToDevice * transform::Translation(after - before);
    UpdateFromForwards();
    UpdateRegion();
}

void vnZoom::ZoomBy(double factor)
{
    if (!std::isfinite(factor) || factor <= 0)
        return;
    ChangeBatch batch(this, ZoomScaled);
    ApplyZoom(factor);
}

void vnZoom::ZoomIn()
{
    ZoomBy(kZoomInStep);
}

void vnZoom::ZoomOut()
{
    ZoomBy(kZoomOutStep);
}

void vnZoom::SetScaleAndPan(const SCReal& zoom, const s_vector& pan)
{
    if (!IsFiniteValue(zoom) || zoom.x < kSmallestZoom || !IsFiniteVector(pan))
        return;
    // ZoomBy multiplies the current zoom, so the wanted one is turned into a ratio: 2 from a
    // current 0.5 is a factor of 4. The checks come before the first change, so a refusal leaves
    // both zoom and pan as they were.
    const double factor = (zoom * GetScale().Reciprocal()).x;
    if (!std::isfinite(factor) || factor <= 0)
        return;
    ChangeBatch batch(this, ZoomMoved | ZoomScaled);
    ZoomBy(factor);
    SetPan(pan);
}

void vnZoom::ApplyGeometryMove(const s_vector& page)
{
    // Going from page to model, the shift is first taken off the page point, so the geometry moves
    // by +page on the sheet. The edit is to an inverse mapping, hence UpdateFromInverses.
    m_pageToModel = m_pageToModel * transform::Translation(-page);
    UpdateFromInverses();
    UpdateRegion();
}

void vnZoom::MoveGeometry(const s_vector& page)
{
    if (!IsFiniteVector(page))
        return;
    ChangeBatch batch(this, ZoomMoved);
    ApplyGeometryMove(page);
}

void vnZoom::SetGeometryOrigin(const s_point& page)
{
    if (!IsFiniteVector(page))
        return;
    ChangeBatch batch(this, ZoomMoved);
    // The move is the difference from the present origin: from (10, 20) to (30, 20) it is (20, 0).
    ApplyGeometryMove(page - GetGeometryOrigin());
}

void vnZoom::CentreOn(const s_point& model)
{
    if (!IsFiniteVector(model))
        return;
    ChangeBatch batch(this, ZoomMoved);
    const s_point centre = GetRegionCentre();
    // On the left, so the shift is in model units and acts after the page-to-model step: the page
    // point that showed the old centre now shows the given model point.
    m_pageToModel = transform::Translation(model - centre) * m_pageToModel;
    UpdateFromInverses();
    UpdateRegion();
}

void vnZoom::ScaleGeometry(double factor)
{
    if (!std::isfinite(factor) || factor <= 0)
        return;
    ChangeBatch batch(this, ZoomMoved | ZoomGeometryScaled);
    // Read before scaling, which works about the page's origin and moves the geometry's: with a
    // factor of 2 an origin at (10, 20) lands at (20, 40), and SetGeometryOrigin brings it back.
    const s_point origin = GetGeometryOrigin();
    m_modelToPage = transform::UniformScaling(SCReal(factor)) * m_modelToPage;
    UpdateFromForwards();
    SetGeometryOrigin(origin);
    UpdateRegion();
}

bool vnZoom::SetGeometryScale(double s)
{
    if (!std::isfinite(s))
        return false;
    // Tried on a local transform before the batch opens, so a refusal changes nothing and tells
    // nobody.
    const transform scaling = transform::Scaling(SCReal(s), SCReal(-s));
    if (scaling.GetScale().x == 0)
        return false;
    ChangeBatch batch(this, ZoomMoved | ZoomGeometryScaled);
    const s_point origin = GetGeometryOrigin();
    // Unlike ScaleGeometry this replaces the mapping outright, losing its translation, so the
    // saved origin is put back afterwards.
    m_modelToPage = scaling;
    UpdateFromForwards();
    SetGeometryOrigin(origin);
    UpdateRegion();
    return true;
}

void vnZoom::EnlargeGeometry()
{
    ScaleGeometry(kZoomInStep);
}

void vnZoom::ShrinkGeometry()
{
    ScaleGeometry(kZoomOutStep);
}

void vnZoom::UpdateRegion()
{
    if (!m_window)
        return;
    const wxSize size = m_window->GetClientSize();
    // The bottom-left and top-right of the client area, taken at its full size and not at the last
    // pixel, so the region spans the whole area.
    m_region = s_region(FromPixel(wxPoint(0, size.y)), FromPixel(wxPoint(size.x, 0)));
}

void vnZoom::SetRegionFromPixelRect(const wxRect& rect)
{
    // With a window, this region lasts only until the next change that calls UpdateRegion.
    m_region = FromPixelRect(rect);
}
