#pragma once

#include <memory>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include "draw/wxRealPolygon.h"

class vqDC;

// The shapes recorded for one target (one part of an item) while it was drawn:
// they answer picking, on-screen extent and highlighting without drawing the
// item again. Shapes are device-space records of integers (polygons excepted),
// shared between copies of a set, never cloned.
class vqShapeSet
{
public:
    class Shape
    {
    public:
        virtual ~Shape() = default;
        virtual wxRect GetBounds() const = 0;
        // Whether the query touches the shape; `outlineOnly` makes filled
        // shapes ignore their interior.
        virtual bool Intersects(const wxRect& query, bool outlineOnly) const = 0;
        // Draws the shape again in `colour` with a pen widened by twice
        // `extraWidth`; nothing without a drawing context. The pen (and where
        // stated the brush) stays selected.
        virtual void DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const = 0;
        virtual void Translate(int dx, int dy) = 0;
    };

    class SolidRect : public Shape
    {
    public:
        explicit SolidRect(const wxRect& rect) : m_rect(rect) {}
        wxRect GetBounds() const override { return m_rect; }
        bool Intersects(const wxRect& query, bool outlineOnly) const override;
        void DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const override;
        void Translate(int dx, int dy) override { m_rect.Offset(dx, dy); }

    private:
        wxRect m_rect;
    };

    class Segment : public Shape
    {
    public:
        Segment(int x1, int y1, int x2, int y2, int penWidth)
            : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2), m_pen(penWidth)
        {
        }
        wxRect GetBounds() const override;
        bool Intersects(const wxRect& query, bool outlineOnly) const override;
        void DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const override;
        void Translate(int dx, int dy) override;

    private:
        int m_x1, m_y1, m_x2, m_y2, m_pen;
    };

    // The outline of a circle: a query wholly inside it, clear of its line,
    // does not hit it.
    class Circle : public Shape
    {
    public:
        Circle(int cx, int cy, int radius, int penWidth)
            : m_cx(cx), m_cy(cy), m_radius(radius), m_pen(penWidth)
        {
        }
        wxRect GetBounds() const override;
        bool Intersects(const wxRect& query, bool outlineOnly) const override;
        void DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const override;
        void Translate(int dx, int dy) override;

    protected:
        int m_cx, m_cy, m_radius, m_pen;
    };

    class SolidCircle : public Circle
    {
    public:
        using Circle::Circle;
        bool Intersects(const wxRect& query, bool outlineOnly) const override;
        void DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const override;
    };

    // Counterclockwise on the screen from start to end about the centre; the
    // radius is the start's distance from the centre.
    class Arc : public Shape
    {
    public:
        Arc(const wxPoint& start, const wxPoint& end, const wxPoint& centre, int penWidth)
            : m_start(start), m_end(end), m_centre(centre), m_pen(penWidth)
        {
        }
        wxRect GetBounds() const override;
        bool Intersects(const wxRect& query, bool outlineOnly) const override;
        void DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const override;
        void Translate(int dx, int dy) override;

    private:
        wxPoint m_start, m_end, m_centre;
        int m_pen;
    };

    // Arc of the ellipse inscribed in `ellipse`, angles in degrees as the
    // toolkit's elliptic arc takes them; start and end are the device points
    // the drawing context computed for them.
    class EllipticalArc : public Shape
    {
    public:
        EllipticalArc(const wxRect& ellipse, const wxPoint& start, const wxPoint& end, double startAngle,
                      double endAngle, int penWidth)
            : m_start(start), m_end(end), m_ellipse(ellipse), m_pen(penWidth), m_startAngle(startAngle),
              m_endAngle(endAngle)
        {
        }
        wxRect GetBounds() const override;
        bool Intersects(const wxRect& query, bool outlineOnly) const override;
        void DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const override;
        void Translate(int dx, int dy) override;

    private:
        wxPoint m_start, m_end;
        wxRect m_ellipse;
        int m_pen;
        double m_startAngle, m_endAngle;
    };

    // A closed outline. The points are stored closed (the first repeated at
    // the end); the bounds are fixed when the shape is made.
    class Polygon : public Shape
    {
    public:
        Polygon(int n, const wxPoint points[], int dx, int dy, int penWidth);
        wxRect GetBounds() const override { return m_bounds; }
        bool Intersects(const wxRect& query, bool outlineOnly) const override;
        void DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const override;
        void Translate(int dx, int dy) override;
        // The number of stored points that the outline walks.
        virtual int GetOutlinePointCount() const { return m_points.GetCount(); }

    protected:
        bool OutlineIntersects(const wxRect& query) const;

        wxRealPolygon m_points;
        wxRect m_bounds;
        int m_pen;
        int m_givenCount;
    };

    // An open polyline: its closing edge is never tested or drawn.
    class PolyLine : public Polygon
    {
    public:
        using Polygon::Polygon;
        int GetOutlinePointCount() const override { return m_givenCount; }
    };

    class SolidPolygon : public Polygon
    {
    public:
        using Polygon::Polygon;
        bool Intersects(const wxRect& query, bool outlineOnly) const override;
        void DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const override;
    };

    // Union of the members' bounds; (0, 0, 0, 0) for an empty set.
    wxRect GetBounds() const;
    bool Intersects(const wxRect& query, bool outlineOnly) const;
    void DrawHighlighted(vqDC* dc, const wxColour& colour, int extraWidth) const;
    void Translate(int dx, int dy);

    void AddSolidRect(const wxRect& rect);
    void AddSegment(int x1, int y1, int x2, int y2, int penWidth);
    void AddCircle(int cx, int cy, int radius, int penWidth);
    void AddSolidCircle(int cx, int cy, int radius, int penWidth);
    void AddArc(int x1, int y1, int x2, int y2, int cx, int cy, int penWidth);
    void AddEllipticalArc(int x, int y, int width, int height, int x1, int y1, int x2, int y2,
                          double startAngle, double endAngle, int penWidth);
    void AddPolygon(int n, const wxPoint points[], int dx, int dy, int penWidth);
    void AddPolyLine(int n, const wxPoint points[], int dx, int dy, int penWidth);
    void AddSolidPolygon(int n, const wxPoint points[], int dx, int dy, int penWidth);

    bool IsEmpty() const { return m_shapes.empty(); }
    size_t GetCount() const { return m_shapes.size(); }
    const Shape& GetShape(size_t i) const { return *m_shapes[i]; }

private:
    std::vector<std::shared_ptr<Shape>> m_shapes;
};
