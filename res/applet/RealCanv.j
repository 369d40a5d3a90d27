// The drawing canvas of an exported Corvane applet: maps the figure's model
// coordinates (y upwards) onto the canvas and draws the figure's shapes.
// It relies on the imports at the top of the applet's file.

class RealCanvas extends Canvas
{
    double xmin = -10, ymin = -10, xmax = 10, ymax = 10;

    // The shown region: the box widened by the slack fraction on every side,
    // with equal scales on both axes.
    public void SetSlackBounds(double x0, double y0, double x1, double y1, double slack)
    {
        if (!(x1 >= x0) || !(y1 >= y0))
            return;
        double w = x1 - x0;
        double h = y1 - y0;
        if (w == 0 && h == 0) {
            w = 1;
            h = 1;
        }
        double cx = (x0 + x1) / 2;
        double cy = (y0 + y1) / 2;
        w = w * (1 + 2 * slack);
        h = h * (1 + 2 * slack);
        Dimension size = getSize();
        double pw = Math.max(size.width, 1);
        double ph = Math.max(size.height, 1);
        double scale = Math.max(w / pw, h / ph);
        xmin = cx - scale * pw / 2;
        xmax = cx + scale * pw / 2;
        ymin = cy - scale * ph / 2;
        ymax = cy + scale * ph / 2;
    }

    double Scale()
    {
        Dimension size = getSize();
        return Math.max(size.width, 1) / (xmax - xmin);
    }

    public int ToPixelX(double x)
    {
        return (int) Math.round((x - xmin) * Scale());
    }

    public int ToPixelY(double y)
    {
        return (int) Math.round((ymax - y) * Scale());
    }

    public double ToModelX(int px)
    {
        return xmin + px / Scale();
    }

    public double ToModelY(int py)
    {
        return ymax - py / Scale();
    }

    static boolean Bad(double v)
    {
        return Double.isNaN(v) || Double.isInfinite(v);
    }

    public void DrawLine(Graphics g, double x1, double y1, double x2, double y2, int width)
    {
        if (Bad(x1) || Bad(y1) || Bad(x2) || Bad(y2))
            return;
        int ax = ToPixelX(x1), ay = ToPixelY(y1), bx = ToPixelX(x2), by = ToPixelY(y2);
        int w = Math.max(width, 1);
        for (int i = 0; i < w; i++) {
            int d = i - w / 2;
            if (Math.abs(bx - ax) >= Math.abs(by - ay))
                g.drawLine(ax, ay + d, bx, by + d);
            else
                g.drawLine(ax + d, ay, bx + d, by);
        }
    }

    // The line a x + b y + c = 0 across the shown region.
    public void DrawInfiniteLine(Graphics g, double a, double b, double c)
    {
        if (Bad(a) || Bad(b) || Bad(c) || (a == 0 && b == 0))
            return;
        if (Math.abs(b) >= Math.abs(a))
            DrawLine(g, xmin, -(a * xmin + c) / b, xmax, -(a * xmax + c) / b, 1);
        else
            DrawLine(g, -(b * ymin + c) / a, ymin, -(b * ymax + c) / a, ymax, 1);
    }

    public void DrawCircle(Graphics g, double x, double y, double r, int filled, int width)
    {
        if (Bad(x) || Bad(y) || Bad(r))
            return;
        int cx = ToPixelX(x), cy = ToPixelY(y);
        int pr = (int) Math.round(Math.abs(r) * Scale());
        if (filled != 0) {
            // A filled circle is a point's dot: never smaller than 2 pixels.
            pr = Math.max(pr, 2);
            g.fillOval(cx - pr, cy - pr, 2 * pr + 1, 2 * pr + 1);
            return;
        }
        int w = Math.max(width, 1);
        for (int i = 0; i < w; i++) {
            int rr = pr + i - w / 2;
            if (rr >= 0)
                g.drawOval(cx - rr, cy - rr, 2 * rr, 2 * rr);
        }
    }

    public void DrawString(Graphics g, double x, double y, String text)
    {
        if (Bad(x) || Bad(y))
            return;
        g.drawString(text, ToPixelX(x) + 4, ToPixelY(y) - 4);
    }

    public void DrawPolygon(Graphics g, double[] xs, double[] ys, int n, int filled)
    {
        int[] px = new int[n];
        int[] py = new int[n];
        for (int i = 0; i < n; i++) {
            if (Bad(xs[i]) || Bad(ys[i]))
                return;
            px[i] = ToPixelX(xs[i]);
            py[i] = ToPixelY(ys[i]);
        }
        if (filled != 0)
            g.fillPolygon(px, py, n);
        else
            g.drawPolygon(px, py, n);
    }

    public void DrawPolyLine(Graphics g, double[] xs, double[] ys, int n)
    {
        for (int i = 1; i < n; i++)
            DrawLine(g, xs[i - 1], ys[i - 1], xs[i], ys[i], 1);
    }
}
