#pragma once
// What the view benchmarks share: the toolkit started once for the whole
// program, and a view of a document on a canvas in a frame, with or without
// a memory bitmap of the canvas's size to draw into. They need a display
// (run under xvfb-run).

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "../../BenchToolkit.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/vnDoc.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "view/vnCanvas.h"
#include "view/vnDrawView.h"

// Starts the toolkit unless another case of the program has, and sets the
// default display properties; false when there is no display.
inline bool StartBenchToolkit()
{
    static const bool started = [] {
        if (!StartBenchWindowToolkit())
            return false;
        vnDisplayProperties::InitDefaults();
        return true;
    }();
    return started;
}

// A view of a new, empty document on a canvas of the given size.
struct BenchView
{
    BenchView(int width, int height)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "bench");
        frame->SetClientSize(width, height);
        doc = new vnDoc;
        doc->SetCommandProcessor(doc->OnCreateCommandProcessor());
        view = new vnDrawView;
        view->SetDocument(doc);
        canvas = new vnCanvas(view, frame, wxPoint(0, 0), wxSize(width, height));
        view->SetCanvas(canvas);
        canvas->GetZoom()->UpdateRegion();
    }
    ~BenchView()
    {
        doc->GetViews().DeleteObject(view);
        view->SetDocument(nullptr);
        delete view;
        delete doc;
        frame->Destroy();
    }
    BenchView(const BenchView&) = delete;
    BenchView& operator=(const BenchView&) = delete;

    wxFrame* frame = nullptr;
    vnDoc* doc = nullptr;
    vnDrawView* view = nullptr;
    vnCanvas* canvas = nullptr;
};

// A bench view that draws into a memory bitmap the size of its canvas.
struct BenchBitmapView : BenchView
{
    BenchBitmapView(int width, int height) : BenchView(width, height), bitmap(width, height, 24)
    {
        memory.SelectObject(bitmap);
    }
    ~BenchBitmapView() { memory.SelectObject(wxNullBitmap); }

    // The repaint: the recording pass that fills the pick set, then drawing.
    void Pass()
    {
        vqDC surface(&memory);
        vnZoom* zoom = canvas->GetZoom();
        surface.SetVisibleRect(zoom->ToPixelRect(zoom->GetRegion()));
        view->Draw(surface);
    }

    wxBitmap bitmap;
    wxMemoryDC memory;
};
