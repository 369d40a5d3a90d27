#pragma once

#include <memory>
#include <vector>

#include <wx/gdicmn.h>

#include "geom/s_point.h"
#include "geom/s_region.h"
#include "geom/s_vector.h"
#include "geom/transform.h"

class RealRect;
class wxDC;
class wxWindow;

// Halves upward: Ceil when the distance above Floor is at least 0.5, else
// Floor (2.5 gives 3, -2.5 gives -2). Non-finite values pass unchanged.
SCReal RoundHalfUp(const SCReal& v);
inline SCReal RoundToNearest(const SCReal& v)
{
    return RoundHalfUp(v);
}

// The coordinate system of one drawing surface. It relates model coordinates
// (the geometry's units, y up), page coordinates (millimetres on the sheet,
// y down; boxes are placed there) and device pixels (y down). View operations
// (zoom, pan) change page-to-device and move everything; geometry operations
// (scale, origin, centring) change model-to-page and leave boxes in place.
// Every change tells the listeners once, with the bits of what changed.
//
// Values reach it from files and the clipboard: every change taking a real
// number refuses a value that is not finite (and a zoom or geometry factor
// that is not positive), changing nothing and telling nobody.
class vnZoom
{
public:
    // Change bits.
    enum : unsigned {
        ZoomMoved = 1,
        ZoomScaled = 2,
        ZoomGeometryScaled = 4,
    };

    // A listener, held elsewhere by a shared pointer and handed to the zoom as
    // a weak one: the zoom never keeps it alive and never tells it once gone.
    class Handler
    {
    public:
        virtual void OnZoomChanged(unsigned bits) = 0;

    protected:
        ~Handler() = default;
    };

    // Collects the change bits of one operation; the listeners are told once,
    // when the outermost batch closes. A batch over a null zoom does nothing.
    class ChangeBatch
    {
    public:
        ChangeBatch(vnZoom* zoom, unsigned bits);
        ~ChangeBatch();
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        vnZoom* m_zoom;
    };

    // `window` (may be null for off-screen use) is the device whose client
    // area the visible region follows; it is not owned.
    explicit vnZoom(wxWindow* window);
    // Copies the transforms, the region, the resolution and the pan; the copy
    // has no window and no listeners.
    vnZoom(const vnZoom& other);
    vnZoom& operator=(const vnZoom&) = delete;
    ~vnZoom() = default;

    // Drops listeners that are gone, then appends this one if it is alive
    // (a listener added twice is told twice).
    void AddHandler(const std::weak_ptr<Handler>& handler);

    // Points. ToPixel and ToPixelBase clamp each coordinate to the int range,
    // then round halves away from zero; an infinite coordinate gives the end
    // of the range, an indeterminate one 0.
    wxPoint ToPixel(const s_point& model) const;
    s_point ToDevice(const s_point& model) const;
    // The model-to-device mapping ToDevice applies (before its rounding).
    const transform& GetModelToDevice() const { return m_modelToDevice; }
    s_point FromPixel(const wxPoint& pixel) const;
    wxPoint ToPixelBase(const s_point& page) const;
    s_point FromPixelBase(const wxPoint& pixel) const;
    s_point ModelToPage(const s_point& model) const;
    s_point PageToModel(const s_point& page) const;
    // Boxes and formulas name page units view units.
    s_point ModelToView(const s_point& model) const { return ModelToPage(model); }
    s_point ViewToModel(const s_point& view) const { return PageToModel(view); }
    // The page point of the model origin.
    s_point GetGeometryOrigin() const;

    // Vectors: the linear parts only.
    s_vector VectorToDevice(const s_vector& model) const;
    wxPoint VectorToPixels(const s_vector& model) const;
    s_vector DeviceVectorToModel(const s_vector& device) const;
    s_vector PixelVectorToModel(const wxPoint& pixels) const;
    wxPoint PageVectorToPixels(const s_vector& page) const;
    s_vector PixelVectorToPage(const wxPoint& pixels) const;
    s_vector ModelVectorToPage(const s_vector& model) const;
    s_vector PageVectorToModel(const s_vector& page) const;

    // Rectangles: both corner pixels are inside the rectangle, so that
    // ToPixelRect(FromPixelRect(r)) is r.
    wxRect ToPixelRect(const s_region& model) const;
    s_region FromPixelRect(const wxRect& rect) const;
    // A page rectangle; its far edge is a pixel of its own.
    wxRect ToPixelRectBase(const RealRect& page) const;

    s_region GetRegion() const { return m_region; }
    s_point GetRegionCentre() const;
    // The middle of the window's rectangle; (0, 0) without a window.
    wxPoint GetWindowCentre() const;
    s_point GetPageCentre() const;
    // The window's rectangle, or the region's pixels without a window.
    wxRect GetPixelRect() const;
    // The model width and height of one pixel.
    s_vector GetPixelSize() const;
    // Truncated toward zero; 0 once a pixel is narrower than 1e-8 model units.
    int LengthToPixels(const SCReal& length) const;
    SCReal PixelsToLength(int pixels) const;
    // Applet export: the device pixels a model length spans at the current
    // scale, not rounded; 0 while a pixel is narrower than 1e-8 model units.
    SCReal ModelToPixels(const SCReal& length) const;
    // n pixels' worth of model units on each side of p.
    s_region GetPickRegion(const s_point& p, int n) const;
    // The view zoom, 1 at 100 %.
    SCReal GetScale() const;
    // Page millimetres per model unit.
    double GetGeometryScale() const;
    s_vector GetPan() const { return m_pan; }
    // The grid or tick step for a window of a by b pixels: kind 1 Cartesian
    // (1, 2 or 5 times a power of ten), kind 0 polar (an angle); any other
    // kind, or no extent, gives 0.
    SCReal AxisTickSpacing(int a, int b, int kind) const;

    // Changes; the comment gives the bits told.
    void Reset();                                           // 7
    void SetResolution(int horizontalPpi, int verticalPpi); // 7; a ppi of 0 or less is refused
    void InitResolution(wxDC& dc);                          // 7, then 2
    bool IsResolutionSet() const { return m_resolutionSet; }
    void Translate(const s_vector& page); // 1
    void ResetPan();                      // 1
    void SetPan(const s_vector& page);    // 1, then 1
    void SetPanX(double x);               // 1, then 1
    void SetPanY(double y);               // 1, then 1
    void ZoomBy(double factor);           // 2
    void ZoomIn();                        // 2
    void ZoomOut();                       // 2
    // Refuses a zoom below 1e-6 and a pan that is not finite.
    void SetScaleAndPan(const SCReal& zoom, const s_vector& pan); // 3
    void MoveGeometry(const s_vector& page);                      // 1
    void SetGeometryOrigin(const s_point& page);                  // 1
    void CentreOn(const s_point& model);                          // 1
    void ScaleGeometry(double factor);                            // 5
    // False, changing nothing, when |s| is below 1e-6 or s is not finite.
    bool SetGeometryScale(double s); // 5
    void EnlargeGeometry();          // 5
    void ShrinkGeometry();           // 5
    // Follows the window's client size; nothing without a window.
    void UpdateRegion();
    // Sets the region for off-screen drawing; tells nobody.
    void SetRegionFromPixelRect(const wxRect& rect);

    // Other spellings of the same operations.
    s_vector ToDeviceVector(const s_vector& model) const { return VectorToDevice(model); }
    wxPoint ToPixelVector(const s_vector& model) const { return VectorToPixels(model); }
    s_vector ToModelVector(const wxPoint& pixels) const { return PixelVectorToModel(pixels); }
    s_vector DeviceToModelVector(const s_vector& device) const { return DeviceVectorToModel(device); }
    s_vector PixelSize() const { return GetPixelSize(); }
    SCReal PixelLengthToModel(int pixels) const { return PixelsToLength(pixels); }
    int ModelLengthToPixels(const SCReal& length) const { return LengthToPixels(length); }
    wxRect GetDeviceRect() const { return GetPixelRect(); }
    void SetDeviceRect(const wxRect& rect) { SetRegionFromPixelRect(rect); }
    s_region DeviceRectToRegion(const wxRect& rect) const { return FromPixelRect(rect); }
    void ZoomAbout(const SCReal& zoom, const s_vector& pan) { SetScaleAndPan(zoom, pan); }
    void MoveModel(const s_vector& page) { MoveGeometry(page); }
    s_point GetOrigin() const { return GetGeometryOrigin(); }
    void SetOrigin(const s_point& page) { SetGeometryOrigin(page); }
    void ScaleGeometryUp() { EnlargeGeometry(); }
    void ScaleGeometryDown() { ShrinkGeometry(); }
    void SetDeviceResolution(int horizontalPpi, int verticalPpi)
    {
        SetResolution(horizontalPpi, verticalPpi);
    }
    void SetDevice(wxDC& dc) { InitResolution(dc); }

private:
    // Brings the inverses and composites up to date after pageToDevice or
    // modelToPage changed.
    void UpdateFromForwards();
    // The same after deviceToPage or pageToModel changed.
    void UpdateFromInverses();
    void UpdateComposites();
    void Notify(unsigned bits);
    // The translation part of MoveGeometry, inside the caller's batch.
    void ApplyGeometryMove(const s_vector& page);
    void ApplyZoom(double factor);

    // modelToDevice's forward rows as plain doubles, for ToPixel on finite
    // points: the same products and sums as the extended reals give.
    struct PlainAffine
    {
        double m00 = 1, m01 = 0, m02 = 0, m10 = 0, m11 = 1, m12 = 0;
        bool valid = false;
    };

    wxWindow* m_window;
    bool m_resolutionSet = false;
    transform m_modelToPage;
    transform m_pageToDevice;
    transform m_deviceToPage;
    transform m_pageToModel;
    transform m_modelToDevice;
    transform m_deviceToModel;
    s_region m_region;
    double m_pixelsPerMillimetre = 1;
    s_vector m_pan;
    unsigned m_pendingChanges = 0;
    int m_batchDepth = 0;
    std::vector<std::weak_ptr<Handler>> m_handlers;
    PlainAffine m_plainModelToDevice;
};
