// Support classes of an exported Corvane applet: the bounding box, the
// handles dragged in the drawing and the controls of the panel. They rely
// on the imports at the top of the applet's file (java.awt.*, java.util.*).

class DoubleBoundingBox
{
    public double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    boolean empty = true;

    DoubleBoundingBox()
    {
    }

    public void Extend(double x, double y)
    {
        if (Double.isNaN(x) || Double.isNaN(y) || Double.isInfinite(x) || Double.isInfinite(y))
            return;
        if (empty) {
            xmin = xmax = x;
            ymin = ymax = y;
            empty = false;
            return;
        }
        if (x < xmin) xmin = x;
        if (x > xmax) xmax = x;
        if (y < ymin) ymin = y;
        if (y > ymax) ymax = y;
    }

    public boolean IsEmpty()
    {
        return empty;
    }
}

class DraggableHandle
{
    RealCanvas canvas;
    double x, y;
    static final int RADIUS = 4;

    DraggableHandle(RealCanvas canvas, double x, double y)
    {
        this.canvas = canvas;
        this.x = x;
        this.y = y;
    }

    public double GetXValue()
    {
        return x;
    }

    public double GetYValue()
    {
        return y;
    }

    public boolean Hits(int px, int py)
    {
        int hx = canvas.ToPixelX(x);
        int hy = canvas.ToPixelY(y);
        return Math.abs(px - hx) <= RADIUS + 2 && Math.abs(py - hy) <= RADIUS + 2;
    }

    public void MoveTo(int px, int py)
    {
        x = canvas.ToModelX(px);
        y = canvas.ToModelY(py);
    }

    public void Draw(Graphics g)
    {
        int hx = canvas.ToPixelX(x);
        int hy = canvas.ToPixelY(y);
        g.setColor(Color.red);
        g.fillRect(hx - RADIUS, hy - RADIUS, 2 * RADIUS + 1, 2 * RADIUS + 1);
        g.setColor(Color.black);
        g.drawRect(hx - RADIUS, hy - RADIUS, 2 * RADIUS + 1, 2 * RADIUS + 1);
    }
}

class DraggableHandleList
{
    Vector handles = new Vector();
    DraggableHandle dragged = null;
    int offsetX = 0, offsetY = 0;

    DraggableHandleList()
    {
    }

    public void AddHandle(DraggableHandle handle)
    {
        handles.addElement(handle);
    }

    // Mouse positions arrive in the applet's coordinates; the canvas sits at
    // the applet's top left corner.
    public boolean OnMouseDown(int x, int y)
    {
        dragged = null;
        for (int i = handles.size() - 1; i >= 0; i--) {
            DraggableHandle handle = (DraggableHandle) handles.elementAt(i);
            Point at = handle.canvas.getLocation();
            if (handle.Hits(x - at.x, y - at.y)) {
                dragged = handle;
                offsetX = at.x;
                offsetY = at.y;
                return true;
            }
        }
        return false;
    }

    public boolean OnMouseUp(int x, int y)
    {
        boolean was = dragged != null;
        dragged = null;
        return was;
    }

    public boolean OnMouseDrag(int x, int y)
    {
        if (dragged == null)
            return false;
        dragged.MoveTo(x - offsetX, y - offsetY);
        return true;
    }

    public void Draw(Graphics g)
    {
        for (int i = 0; i < handles.size(); i++)
            ((DraggableHandle) handles.elementAt(i)).Draw(g);
    }

    public void OnMappingChanged()
    {
    }
}

class RealTextField extends TextField
{
    double value;

    RealTextField(double value)
    {
        super(Double.toString(value), 10);
        this.value = value;
    }

    // The typed number; the last good one while the text is no number.
    public double GetValue()
    {
        try {
            value = Double.valueOf(getText().trim()).doubleValue();
        } catch (NumberFormatException e) {
        }
        return value;
    }

    public boolean action(Event evt, Object arg)
    {
        GetValue();
        return false;
    }
}

class RealLabel extends Label
{
    RealLabel(double value)
    {
        super(Double.toString(value));
    }

    public void SetValue(double value)
    {
        setText(Double.toString(value));
    }
}

class AnimateScrollbar extends Panel
{
    static final int STEPS = 1000;
    Scrollbar bar;
    Button button;
    double min, max;

    AnimateScrollbar(int orientation, double min, double max, double value)
    {
        this.min = min;
        this.max = max;
        setLayout(new BorderLayout());
        bar = new Scrollbar(orientation, 0, 1, 0, STEPS + 1);
        button = new Button("Go");
        add("Center", bar);
        add("East", button);
        SetValue(value);
    }

    public double GetValue()
    {
        if (max == min)
            return min;
        return min + (max - min) * bar.getValue() / STEPS;
    }

    public void SetValue(double value)
    {
        if (max == min) {
            bar.setValue(0);
            return;
        }
        int position = (int) Math.round((value - min) / (max - min) * STEPS);
        bar.setValue(Math.max(0, Math.min(STEPS, position)));
    }

    public Button GetButton()
    {
        return button;
    }
}
