#pragma once
// A point constrained to a curve is marked by a small bow-tie along the
// curve at the point: two short strokes across the carrier, one each side
// of the point, and the two diagonals that cross at the point. The document
// draws an incidence only while it or one of its parents is selected. The
// strokes are recorded under part 0, so a click selects the whole item.

#include "geom/s_point.h"
#include "view/images/vnItemImage.h"

// The mark of an incidence: its centre and four corners in model and device
// coordinates; valid once the point and the carrier were found.
struct IncidenceSymbol
{
    // Builds the mark `size` pixels long along the carrier.
    IncidenceSymbol(const vnItemRef& item, const vnZoom& zoom, int size);

    class SegmentVisitor
    {
    public:
        virtual ~SegmentVisitor() = default;
        virtual void Visit(const s_point& a, const s_point& b) = 0;
    };
    // The two strokes across the carrier, then the two diagonals.
    void DrawSymbol(SegmentVisitor& visitor) const;

    s_point P;
    s_point C[4];
    s_point deviceP;
    s_point deviceC[4];
    bool valid = false;
};

class vnIncidenceImage : public vnItemImage
{
public:
    using vnItemImage::vnItemImage;
    void Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;

    // Hands the strokes to a drawing context.
    class DrawSymbolVisitor : public IncidenceSymbol::SegmentVisitor
    {
    public:
        explicit DrawSymbolVisitor(vqDC* dc) : m_dc(dc) {}
        void Visit(const s_point& a, const s_point& b) override;

    private:
        vqDC* m_dc;
    };
};
