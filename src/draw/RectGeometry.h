#pragma once
// Hit tests and bounds on device rectangles, used by the recorded shapes.
// A wxRect covers the columns x .. x + width - 1 and the rows y .. y + height
// - 1; "the box" of a rectangle is the closed real box from its first pixel to
// its last pixel.

#include <wx/gdicmn.h>

// Whether the closed box (minX, minY) - (maxX, maxY) meets the segment a-b
// (an end inside it, or a crossing of one of its sides).
bool BoxIntersectsSegment(double minX, double minY, double maxX, double maxY, double ax, double ay, double bx,
                          double by);
// Whether the outline of the circle (not its disc) meets the closed box.
bool BoxIntersectsCircle(double minX, double minY, double maxX, double maxY, double cx, double cy, double r);

bool RectIntersectsSegment(const wxRect& rect, int x1, int y1, int x2, int y2);
bool RectIntersectsCircle(const wxRect& rect, int cx, int cy, int r);
bool RectIntersectsDisc(const wxRect& rect, int cx, int cy, int r);
// The arc runs counterclockwise on the screen from start to end about the centre.
bool RectIntersectsArc(const wxRect& rect, const wxPoint& start, const wxPoint& end, const wxPoint& centre);
// The arc of the ellipse inscribed in `ellipse` from startAngle to endAngle
// (degrees, counterclockwise on the screen from three o'clock, the toolkit's
// elliptic-arc convention).
bool RectIntersectsEllipticalArc(const wxRect& rect, const wxRect& ellipse, double startAngle,
                                 double endAngle);

bool RectContainsRect(const wxRect& outer, const wxRect& inner);
void RectIncludePoint(wxRect& rect, const wxPoint& p);
void RectUnion(wxRect& rect, const wxRect& added);
wxRect RectGrow(const wxRect& rect, int margin);

wxRect ArcBounds(const wxPoint& start, const wxPoint& end, const wxPoint& centre, int margin);
wxRect EllipticalArcBounds(const wxRect& ellipse, double startAngle, double endAngle, int margin);

// Angle of (x, y) about (cx, cy) in mathematical orientation (rows grow down).
double ScreenAngle(double x, double y, double cx, double cy);
// Whether `angle` lies on the sweep from a1 counterclockwise to a2 (radians).
bool AngleOnSweep(double angle, double a1, double a2);
