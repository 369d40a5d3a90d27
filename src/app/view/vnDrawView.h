#pragma once
// The view of one open figure document: its canvas and output pane in a page
// of the main frame's figure notebook, its interaction modes, the item images
// that draw and record every kind of item, and the drawing pass that paints
// the figure and records what it painted for picking.

#include <array>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/docview.h>
#include <wx/event.h>
#include <wx/weakref.h>

#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnItem.h"
#include "doc/vnView.h"
#include "geom/s_point.h"
#include "geom/s_region.h"
#include "geom/s_vector.h"
#include "view/vnPickSet.h"

class OffscreenPicture;
class RealRect;
class s_line;
class VariableValueArray;
class vnCanvas;
class vnDisplayPropertiesMenuManager;
class vnDocConstraintAddedReport;
class vnDoc;
class vnDocResolveConstraints;
class vnDocUndo;
class vnEditRequest;
class vnItemImage;
class vnItemTarget;
class vnOutputWindow;
class vnZoom;
class vqDC;
class wxColour;
class vnMathLinkSession;
class wxCommandEvent;
class wxCustomDataObject;
class wxFocusEvent;
class wxDataObjectComposite;
class wxFont;
class wxFrame;
class wxGCDC;
class wxImage;
class wxMenu;
class wxPen;
class wxPrintout;
class wxScrollWinEvent;
class wxSplitterWindow;
class wxUpdateUIEvent;
class wxXmlOutputStream;

class vnDrawView : public vnView
{
public:
    class Mode;
    class NullMode;
    class SelectMode;
    class DragGridMode;
    class DragMode;
    class DragFromOutsideMode;
    class DrawPointMode;
    class DrawLineMode;
    class DrawLineInfiniteMode;
    class DrawPolyLineMode;
    class DrawVectorMode;
    class DrawCircleMode;
    class DrawNgonMode;
    class DrawCentralConicMode;
    class DrawParabolaMode;
    class DrawCurveApproximationMode;
    class DrawArcMode;
    // Curve tracing, the base of the arc and curve approximation tools.
    class TraceCurveMode;
    // The box tools share the dragged-rectangle gesture.
    class ResizeableBoxMode;
    class TextMode;
    class PictureMode;
    class PlotMode;
    class TableMode;
    class ExpressionMode;
    class HideShowMode;
    class ZoomSelectMode;
    class CopyMarqueeMode;
    // The transformation tools and their base.
    class TransformMode;
    class RotationMode;
    class DilationMode;
    class ReflectionMode;
    class TranslationMode;
    class ResolveConstraintConflictMode;
    class EditMode;
    class EditSymbolicMode;
    class EditLabelMode;
    class EditExpressionMode;
    class EditAnnotationMode;
    class EditOutputNameMode;
    class OutputWindowHandler;
    class GridZoomHandler;
    // Item generators and their family bases.
    class ItemGenerator;
    class AngleGenerator;
    class CoordinateGenerator;
    class DirectionGenerator;
    class DistanceGenerator;
    class AngleMeasureGenerator;
    class AreaMeasureGenerator;
    class PerimeterMeasureGenerator;
    class CircleRadiusMeasureGenerator;
    class CoordinateMeasureGenerator;
    class DirectionMeasureGenerator;
    class DistanceMeasureGenerator;
    class EquationMeasureGenerator;
    class VectorCoefficientMeasureGenerator;
    class AngleAnnotationGenerator;
    class AngleConstraintGenerator;
    class CircleRadiusAnnotationGenerator;
    class CircleRadiusConstraintGenerator;
    class CongruenceAnnotationGenerator;
    class CongruenceConstraintGenerator;
    class CoordinateAnnotationGenerator;
    class CoordinateConstraintGenerator;
    class DirectionAnnotationGenerator;
    class DirectionConstraintGenerator;
    class DistanceAnnotationGenerator;
    class DistanceConstraintGenerator;
    class EquationConstraintGenerator;
    class FunctionEquationConstraintGenerator;
    class IncidenceConstraintGenerator;
    class ParallelAnnotationGenerator;
    class ParallelConstraintGenerator;
    class PerpendicularAnnotationGenerator;
    class PerpendicularConstraintGenerator;
    class PointProportionalGenerator;
    class TangencyConstraintGenerator;
    class VectorCoefficientAnnotationGenerator;
    class VectorCoefficientConstraintGenerator;
    class ExpressionAnnotationGenerator;
    class ExpressionGenerator;
    class AngleBisectorGenerator;
    class IntersectionGenerator;
    class MidpointGenerator;
    class ParallelGenerator;
    class PerpendicularGenerator;
    class PerpendicularBisectorGenerator;
    class PolygonGenerator;
    class TangencyGenerator;
    class LocusGenerator;
    class EnvelopeGenerator;
    class FunctionGenerator;
    class ArcGenerator;
    class CurveApproximationGenerator;
    class NgonGenerator;
    // Transformation generators.
    class ReflectionGenerator;
    class RotationGenerator;
    class DilationGenerator;
    class TranslationGenerator;
    using ModePtr = std::shared_ptr<Mode>;

    // ==== Construction and teardown ====
    // A complete view without windows: the selection mode, an own zoom over
    // no window, every image and the handlers.
    vnDrawView();
    ~vnDrawView() override;

    // ==== Frame and page ====
    // Builds the frame page (a splitter) in the figure notebook, the canvas
    // in it and, for a figure document, the output pane; false without a
    // main frame, and then no window is made.
    bool OnCreate(wxDocument* doc, long flags) override;
    // Removes the view's page from the notebook and destroys it.
    bool OnClose(bool deleteWindow) override;
    // The page's tab text follows the document's name.
    void OnChangeFilename() override;
    // Selects the notebook page of this view; false without a main frame,
    // a figure document or such a page.
    bool ShowInFrame() override;
    // The notebook page that shows this view (the frame page, or the canvas
    // of a view shown on a host's canvas); none once it is gone.
    wxWindow* GetPageWindow() const;
    vnCanvas* GetCanvas() const { return m_canvas.get(); }
    wxSplitterWindow* GetFramePage() const;
    vnOutputWindow* GetOutputWindow() const { return m_outputWindow.get(); }
    // Shows the view on a canvas made by its host rather than on a notebook
    // page (an off-screen or embedded view).
    void SetCanvas(vnCanvas* canvas);

    // ==== Drawing ====
    // Wraps the device context in a drawing context whose visible rectangle
    // is the zoom's visible region, then draws.
    void OnDraw(wxDC* dc) override;
    // The whole picture: on the first run through a zoom the undo history is
    // cleared, the zoom takes the device's resolution and the paper's centre
    // holds the model origin in the middle of the window; then a recording
    // pass fills the pick set, the page boundary is drawn, the painting pass
    // paints every item over its highlight and the current mode draws its
    // overlay.
    virtual void Draw(vqDC& dc);
    // Repaints the canvas.
    void OnUpdate(wxView* sender, wxObject* hint = nullptr) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;

    // ==== Mode stack ====
    // The current mode (the front of the stack), or none.
    ModePtr GetMode() const;
    // The kind of the current mode, -1 without one.
    int GetModeKind() const;
    // Makes the mode current over the ones below it.
    void PushMode(const ModePtr& mode);
    // Drops the current mode; the one below becomes current.
    void PopMode();
    // Replaces the whole stack by the mode; choosing the kind that is already
    // current returns to the selection mode.
    void SetMode(ModePtr mode);
    void ClearModes();
    // Lifts or sets the lock a constraint conflict puts on the program.
    void SetConflictLock(bool on);
    bool IsConflictLocked() const { return m_conflictLock; }
    bool IsConflictInProgress() const { return m_conflictInProgress; }
    void SetConflictInProgress(bool on) { m_conflictInProgress = on; }
    bool IsOutputSuppressed() const { return m_outputSuppressed; }
    // Ends an in-place edit; false when a pending constraint conflict was
    // taken up instead (the caller must not go on).
    bool FinishEditing();
    // Locks the program and pushes the conflict resolution over the current
    // mode; nothing without a document or conflict, or while one runs.
    void StartConflictResolution(const std::shared_ptr<vnDocConstraintAddedReport>& conflict);
    // The command whose tool button shows the mode kind as checked; none
    // (wxID_NONE) for kinds without one.
    static int CheckedCommandOfKind(int kind);

    // Tool and mode commands.
    void OnSelectModeCommand(wxCommandEvent& event);
    void OnDragGridModeCommand(wxCommandEvent& event);
    void OnPanModeCommand(wxCommandEvent& event);
    // Moves the geometry or pans, as the zoom buttons would scale or zoom.
    void OnMoveOrPanMode(wxCommandEvent& event);
    void OnDrawModeCommand(wxCommandEvent& event);
    void OnToggleShowCommand(wxCommandEvent& event);
    void OnCopyMarqueeCommand(wxCommandEvent& event);
    void OnTransformCommand(wxCommandEvent& event);
    void OnUpdateModeButton(wxUpdateUIEvent& event);
    void OnUpdateMoveOrPan(wxUpdateUIEvent& event);
    // Moving the geometry or panning: enabled while there is something to
    // move (an item besides the axes) and no conflict locks the program.
    void OnUpdateMoveAvailable(wxUpdateUIEvent& event);
    void OnUpdateToggleShow(wxUpdateUIEvent& event);
    void OnUpdateAlign(wxUpdateUIEvent& event);
    // Enabled exactly while no constraint conflict locks the program.
    void EnableIfUnlocked(wxUpdateUIEvent& event);
    // Whether the view's event table has a menu handler for the command id.
    static bool HasCommandHandler(int id);
    // The handler of the first entry of the event table that answers an
    // event of the type and id, as the toolkit's dispatch finds it; none.
    static wxObjectEventFunction FirstHandlerOf(wxEventType type, int id);

    // ==== Input ====
    // Canvas events: every one reaches the current mode, after the view's
    // pointer bookkeeping and the right-button pan.
    void OnMouseEvent(wxMouseEvent& event);
    // Zooms or scales the geometry once per wheel step.
    void OnMouseWheel(wxMouseEvent& event);
    // Another window took the pointer: a right-button drag ends and the
    // current mode ends the gesture it was following.
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    // Entering with the left button down starts a drag from a tool panel.
    void OnEnterWindow(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnCursorCommand(wxCommandEvent& event);
    void OnOperationCommand(wxCommandEvent& event);
    void OnSymbolCommand(wxCommandEvent& event);
    // The character of a symbol command; 0 for an id that is none.
    static wchar_t SymbolForCommand(int id);
    bool IsTemporaryPan() const { return m_temporaryPan; }
    bool IsAltDown() const { return m_keyStates.alt; }
    bool IsCtrlDown() const { return m_keyStates.ctrl; }
    bool IsShiftDown() const { return m_keyStates.shift; }

    // ==== Zoom ====
    // The display zoom of the view's zoom, 1.0 at 100 % (1.0 without a zoom).
    double GetScale() const;
    // Multiplies the display zoom when the result stays within 0.1 to 8,
    // then refreshes; otherwise changes nothing.
    void ZoomBy(double factor);
    // The zoom in use: the printing one while a page is drawn, the view's own
    // while it is switched on, else the canvas's.
    vnZoom* GetZoom() const;
    vnZoom* GetOwnZoom() const { return m_ownZoom.get(); }
    void UseOwnZoom(bool own) { m_ownZoomInUse = own; }
    // Gives the zoom the resolution of a screen context when it has none.
    void EnsureZoomResolution();
    // Shows this view's zoom in the frame's status bar when it is the
    // current view.
    void SyncZoomSlider();
    // Pans so that the page's centre lies at the window's centre.
    void CentrePageInWindow();
    // The paper and the printable area in canvas pixels; false without a
    // document or zoom.
    bool GetPageRects(wxRect& paper, wxRect& printable) const;

    // ==== View state ====
    // Restores the view state held in a document's XML text or file.
    bool ReadViewState(const char* bytes, size_t length) override;
    bool ReadViewStateFile(const wxString& path) override;
    // The view-state reader's entries: the page point of the model origin,
    // the geometry scale, and the display zoom with the pan. Values that are
    // not finite or outside the limits the zoom and scale commands keep
    // leave the view as it was.
    void SetOriginFromState(const s_point& page);
    void SetGeometryScaleFromState(double scale);
    void SetDisplayFromState(double zoom, const s_vector& pan);
    vnDisplayProperties& GetAxesProperties() { return m_axesProperties; }
    vnDisplayProperties& GetGridProperties() { return m_gridProperties; }

    // ==== Item images and picking ====
    // Pick flags: selected items beat unselected ones; items that are not
    // shown are considered.
    static constexpr int kPickSelectedFirst = 1;
    static constexpr int kPickHidden = 2;

    // The image slots: each kind of item has its image.
    enum ImageKind {
        kPointImage,
        kLineSegmentImage,
        kLineInfiniteImage,
        kCircleImage,
        kLabelImage,
        kDistanceImage,
        kDistanceAnnotationImage,
        kDistanceConstraintImage,
        kDistanceMeasureImage,
        kCircleRadiusImage,
        kCircleRadiusAnnotationImage,
        kCircleRadiusConstraintImage,
        kCircleRadiusMeasureImage,
        kArcDistanceAnnotationImage,
        kArcDistanceMeasureImage,
        kIncidenceImage,
        // Angles, directions, group marks, right angles, coordinates,
        // equations, areas and proportional points.
        kAngleAnnotationImage,
        kAngleConstraintImage,
        kAngleMeasureImage,
        kDirectionAnnotationImage,
        kDirectionConstraintImage,
        kDirectionMeasureImage,
        kCongruenceAnnotationImage,
        kCongruenceConstraintImage,
        kParallelAnnotationImage,
        kParallelConstraintImage,
        kPerpendicularConstraintImage,
        kPerpendicularAnnotationImage,
        kTangencyImage,
        kCoordinateAnnotationImage,
        kCoordinateConstraintImage,
        kCoordinateMeasureImage,
        kEquationConstraintImage,
        kEquationMeasureImage,
        kFunctionEquationConstraintImage,
        kAreaPerimeterMeasureImage,
        kPointProportionalImage,
        // Boxes, pictures, plots, tables and texts; expressions,
        // transformations and vector coefficients.
        kPictureImage,
        kPlotBoxImage,
        kTableBoxImage,
        kTextImage,
        kExpressionAnnotationImage,
        kExpressionImage,
        kDilationImage,
        kRotationImage,
        kReflectionImage,
        kTranslationImage,
        kVectorCoefficientAnnotationImage,
        kVectorCoefficientConstraintImage,
        kVectorCoefficientMeasureImage,
        // Curves, conics, vectors, polygons, N-gons, axes and envelopes.
        kConicImage,
        kArcImage,
        kVectorImage,
        kFunctionImage,
        kParametricCurveImage,
        kLocusImage,
        kLineAxisImage,
        kPolygonImage,
        kNgonImage,
        kCurveApproximationImage,
        kEnvelopeImage,
        kImageKindCount
    };

    class ImageVisitor;
    class DrawVisitor;
    class HighlightVisitor;
    class GetItemImageVisitor;
    class PickItemTargetVisitor;
    class PickClosestItemsTargetVisitor;
    class ExtentVisitor;
    // Draws traced items at one value of an envelope's variable.
    class DrawEnvelopeVisitor;

    vnItemImage* GetImage(ImageKind kind) const;
    // The image of the item's kind; none for an item that is gone or has none.
    vnItemImage* GetItemImage(const vnItemRef& item);
    // Redraws one item over the figure: records it again, then its highlight
    // and the item itself.
    void DrawItem(vqDC* dc, const vnItemRef& item);
    // The item's highlight, unselected and selected filter each once; nothing
    // while the context records.
    void HighlightItem(vqDC* dc, const vnItemRef& item, vnItemImage* image);
    // The best target within `radius` pixels of the point, topmost first.
    std::shared_ptr<vnItemTarget> PickItemTarget(const wxPoint& at, int radius, int flags);
    // The targets in the square of side `size` about the point, bottom first;
    // clears the selection first.
    std::vector<std::shared_ptr<vnItemTarget>> PickClosestItemsTargets(const wxPoint& at, int size,
                                                                       int flags);
    // The device box of the drawn figure: of what the window shows, of the
    // selection, or of everything.
    wxRect GetExtent(bool insideWindowOnly, bool selectedOnly);
    // The figure on a printed page as the page setup places it: the size it
    // has on the screen's page in millimetres (the geometry scale counts,
    // the screen's zoom and pan do not), the device's origin at the corner of
    // the printout's printable area; grid and axes in their printing form.
    // Scale is device pixels per screen pixel. The pick set is empty and the
    // canvas's zoom back afterwards.
    void DrawPage(wxGCDC* gc, double scale, wxPrintout* printout);
    // Opens the in-place editor of the item's value part; false when the
    // item has no such part or it was not drawn. An undo step and a resolve
    // batch handed over stay open while the edit lasts, so that the edit
    // belongs to the step that made the item; commitAlways is the edit
    // mode's flag.
    bool EditItemValue(const vnItemRef& item, std::shared_ptr<vnDocUndo> undoStep = {},
                       std::shared_ptr<vnDocResolveConstraints> batch = {}, bool commitAlways = false);

    // ==== Picking and snapping ====
    // Classification of picked objects: filter bits and result codes.
    enum PickFilter {
        kPickIntersections = 0x1,
        kPickPoints = 0x2,
        kPickLines = 0x4,
        kPickSegments = 0x8,
        kPickCircles = 0x10,
        kPickCurves = 0x20,
        kPickVectors = 0x40,
        kPickRotations = 0x80,
        kPickTranslations = 0x100,
        kPickDilations = 0x200,
        kPickReflections = 0x400,
        kPickSnapFilter = 0x7F,
    };
    enum PickClass {
        kPickNothing = 0,
        kPickPoint = 1,
        kPickOne = 3,
        kPickTwo = 4,
        kPickCurve = 5,
        kPickTransform = 6
    };
    using TargetList = std::vector<std::shared_ptr<vnItemTarget>>;
    int ClassifyPickedObjects(const TargetList& targets, SCGObject& a, SCGObject& b, const s_region& region,
                              int filter);
    void SelectPickedObjects(const TargetList& targets, const s_region& region, int filter);
    s_point SnapPoint(const TargetList& targets, const s_point& point, const s_region& region, void* lineOut,
                      bool snapToGraphs);
    s_point SnapModelPoint(const s_point& point, const s_region& region);
    void SelectItemsInRect(int x, int y, int width, int height, bool enclosedOnly);
    wxRect GetVisibleItemsExtent();
    wxRect GetSelectionExtent();
    s_region GetModelExtent();
    // Paints the canvas at once, so that the pick set holds the current
    // figure.
    void RepaintNow();

    // ==== In-place edits ====
    // What starts an edit: the request, the item and target it came from,
    // the key typed (none for a click) and the edit mode's flag.
    struct EditStart
    {
        std::shared_ptr<vnEditRequest> request;
        vnItemRef item;
        std::shared_ptr<vnItemTarget> target;
        wxKeyEvent* key = nullptr;
        bool flag = false;
        // Held by the edit mode until it ends.
        std::shared_ptr<vnDocUndo> undoStep;
        std::shared_ptr<vnDocResolveConstraints> batch;
    };
    // Pushes the edit mode of the request's kind; false without a request,
    // zoom or document.
    bool StartEdit(const EditStart& start);
    bool StartEdit(const std::shared_ptr<vnEditRequest>& request, bool flag = false);
    bool IsEditing() const;

    // ==== Generator commands ====
    void BuildCommandGeneratorMap();
    int GeneratorKindForCommand(int id) const;
    int GetGeneratorKind(int id) const { return GeneratorKindForCommand(id); }
    void OnUpdateGeneratorCommand(wxUpdateUIEvent& event);
    // Runs one generator in one undo step and one resolve batch: on success
    // the step is committed, the item placed, its value opened for editing
    // when the generator asks, its symbolic result updated and the selection
    // cleared; on failure nothing is stored, the selection stays and a
    // reason the generator gave is shown. Nothing without a document.
    void RunGenerator(ItemGenerator& generator);
    // Moves a new label down, below any other label whose box its box meets
    // as the view draws them now; a label with a free place stays.
    void MoveLabelAside(const vnItemRef& item);
    // The menu and button handler of every generator command: builds the
    // command's generator and runs it, while the command is enabled.
    void OnGeneratorCommand(wxCommandEvent& event);

    // ==== Selection, visibility and context menu ====
    void ClearSelection();
    void OnSelectAll(wxCommandEvent& event);
    void OnClearSelection(wxCommandEvent& event);
    // Ends an edit in progress, offers the command to the current mode, and
    // otherwise removes the selected items in one undo step.
    void OnEditDelete(wxCommandEvent& event);
    // Enabled while the current mode takes the command, or while something
    // other than an axis is selected.
    void OnUpdateDelete(wxUpdateUIEvent& event);
    void OnHide(wxCommandEvent& event);
    void OnUpdateHide(wxUpdateUIEvent& event);
    void OnShowHidden(wxCommandEvent& event);
    void OnUpdateShowHidden(wxUpdateUIEvent& event);
    void OnUpdateProperties(wxUpdateUIEvent& event);
    // Display properties: the dialog over the first selected item that is no
    // plot or table box; on OK its record (and result settings) go to every
    // such item in one "Set Properties" step, stored only when an item changed.
    void OnSetProperties(wxCommandEvent& event);
    vnDisplayPropertiesMenuManager* GetMenuManager() const { return m_menuManager.get(); }
    void OnContextMenu(wxContextMenuEvent& event);
    // Pops up the context menu of the selection; false when the window is
    // no panel, there is no document or the menu resource is missing.
    bool ShowContextMenu(wxWindow* window, const wxPoint& screenPosition);
    void InsertPropertiesMenu(wxMenu* menu, const vnItemRefList& selection);
    // How a context menu is popped up: the window's PopupMenu unless a test
    // installed a function of its own (none restores the window's).
    using MenuPopup = std::function<bool(wxWindow* window, wxMenu& menu, const wxPoint& client)>;
    static void SetMenuPopup(MenuPopup popup);
    // Builds (does not show) the context menu ShowContextMenu would show.
    std::unique_ptr<wxMenu> BuildContextMenu();
    std::shared_ptr<vqDC> CreateCanvasDC(bool useZoom, bool clip);
    void RefreshOutputWindow();
    void ShowItemOutputPages(const vnItemRef& item);

    // ==== Output settings, conversions and the output pane ====
    void OnCalcGo(wxCommandEvent& event);
    void OnUpdateCalcGo(wxUpdateUIEvent& event);
    void OnCalcStop(wxCommandEvent& event);
    void OnUpdateCalcStop(wxUpdateUIEvent& event);
    void OnOutputSetting(wxCommandEvent& event);
    void OnUpdateOutputSetting(wxUpdateUIEvent& event);
    void OnTooBigForDiagram(wxCommandEvent& event);
    void OnConvert(wxCommandEvent& event);
    void OnUpdateConvert(wxUpdateUIEvent& event);
    // The locus, function or trace dialog for the one selected curve.
    void OnCurveDomain(wxCommandEvent& event);
    void OnUpdateCurveDomain(wxUpdateUIEvent& event);
    void OnArrange(wxCommandEvent& event);
    void OnViewOutput(wxCommandEvent& event);
    void OnUpdateViewOutput(wxUpdateUIEvent& event);
    void OnToggleMarkup(wxCommandEvent& event);
    void OnSaveOrClose(wxCommandEvent& event);
    void OnUpdateSave(wxUpdateUIEvent& event);
    void OnUpdateCopyAs(wxUpdateUIEvent& event);
    bool AddConvertMenuItems(wxMenu* menu);
    bool IsSubmenuEnabled(wxMenu* menu, int id);
    void ShowOutputPane(bool show);
    bool IsOutputPaneShown() const;
    static bool IsMarkupShown() { return s_markup; }

    vnDoc* GetDoc() const;
    vnPickSet& GetPickSet() { return m_pickSet; }
    const vnPickSet& GetPickSet() const { return m_pickSet; }
    // While the conflicting constraints are shown every item's visibility
    // test lets hidden ones through.
    bool IsConflictDisplay() const { return m_conflictDisplay; }
    // Shows or stops showing the items of a constraint conflict: the scroll
    // bars and every view of the document follow a change.
    void SetConflictDisplay(bool on);
    // While the selection is drawn for the clipboard only selected items are
    // drawn, without highlights.
    bool IsDrawingForExport() const { return m_drawingForExport; }
    void SetDrawingForExport(bool on) { m_drawingForExport = on; }
    // Off while a picture leaves the view for a reader (see ReaderViewScope):
    // no selection or pointer highlight, no mode overlay.
    bool AreEditingMarksShown() const { return m_editingMarksShown; }
    bool IsPrinting() const { return m_printing; }
    bool IsPointerInside() const { return m_pointerInside; }
    void SetPointerInside(bool inside) { m_pointerInside = inside; }

    // ==== Interaction ====
    // Ends an edit in progress; false when the view must stay open.
    bool LeaveCurrentMode() { return FinishEditing(); }
    void ClearKeyStates() { m_keyStates = {}; }

    // The navigation choice used while neither Alt nor Control is held: 1,
    // or 0 when the program was started with the zoom switch.
    static int s_navigationDefault;

    // How often Draw and OnUpdate ran since the view was made.
    int GetDrawCount() const { return m_drawCount; }
    int GetUpdateCount() const { return m_updateCount; }

    // The default plotting ranges of function items: the horizontal model
    // ranges of the window and of the page, and the model point under the
    // window's centre, as the last drawing pass left them.
    struct VisibleRanges
    {
        double windowMinX = 0, windowMaxX = 0;
        double pageMinX = 0, pageMaxX = 0;
        s_point viewCentre;
    };
    static const VisibleRanges& GetVisibleRanges();

    // ==== Grid, axis ticks and page boundaries ====
    struct AxisTicks;
    // The rectangle the grid and ticks cover: the printable area of the page
    // in canvas pixels while printing (all zero when it cannot be had), else
    // the canvas's client rectangle; all zero without a canvas.
    wxRect GetVisibleRect(bool printing) const;
    // The number of minor intervals per major step for an axis setting (999
    // chooses automatically) such that a minor interval is at least
    // `minPixels` wide; 0 when none fits. The setting itself without a zoom.
    int ChooseSubdivisions(int setting, int minPixels, bool decimal, bool printing) const;
    // The units and subdivisions of an axis item's own display properties;
    // false (units and subdivisions 0, decimal) when the item is no axis.
    static bool GetAxisGridParameters(const vnItemRef& axis, int& units, int& subdivisions, bool& decimal);
    void DrawGrid(wxDC* dc, const vnDisplayProperties& record, bool printing);
    // Whether the grid record's major or minor pen differs from the one the
    // grid picture was last built with; the record is remembered either way.
    bool GridStyleChanged();
    void BuildGridCell(vnZoom& zoom, const wxPen& major, const wxPen& minor, const s_vector& majorStep,
                       const s_vector& minorStep);
    // Orientation bit 1 the horizontal axis, bit 2 the vertical one.
    void DrawAxisTicks(vqDC& dc, const vnDisplayProperties& record, bool printing, int orientation);
    void DrawHalfAxisTicks(vqDC& dc, const AxisTicks& ticks);

    // ==== Model changes, markup visitors and view entry points ====
    class ModelTransformedVisitor;
    class AdjustAttachedItemsForScaleVisitor;
    class DrawIncidenceToSelectedVisitor;
    void OnModelTransformed(wxCommandEvent& event);
    void OnVariableChanged(wxCommandEvent& event);
    // Sets the zoom's geometry scale; with notify the document is marked
    // modified and the view updated.
    void SetGeometryScale(double scale, bool notify);
    // Scales the geometry so that the page rectangle under a pixel rectangle
    // fills the canvas.
    void ScaleGeometryToPixelRect(const wxRect& pixels);
    void HideEnvelopesOnDrag(bool dragging);
    void DrawIncidenceToSelected(vqDC& dc, const vnItemRef& item, const s_line& line);
    static void ApplyTextFontChange(vnDoc* doc, const wxFont& oldFont, const wxColour& oldColour,
                                    const wxFont& newFont, const wxColour& newColour);
    void AdjustPastedAttachments(double oldScale, double newScale, const std::vector<vnItemRef>& items);
    // Writes what the canvas shows as an image of at most the given size;
    // false when nothing was written.
    bool ExportVisibleDrawing(const wxString& path, int maxWidth, int maxHeight, int format,
                              wxDataObjectComposite* data);

    // ==== Image export ====
    // Image types of the bitmap export; kImageToClipboard hands the bitmap
    // to a composite data object or, without one, to the clipboard.
    enum ImageType { kImageBmp, kImageJpeg, kImageTiff, kImagePng, kImageXpm, kImageToClipboard };
    // The largest image a render makes, in pixels.
    static constexpr double kMaxExportPixels = 200e6;
    // Draws the canvas region (device pixels; an empty one: the whole
    // canvas) into the image at the resolution, in dots per inch, counting
    // one canvas pixel at zoom factor 1 as 1/25.4 inch; false, leaving the
    // image, when there is nothing to draw with or the image would be too
    // large. The view's zoom, selection, mode and pick set are as before
    // afterwards.
    bool RenderImage(wxImage& image, double resolution, int type, const wxRect& region);
    // The size of the bitmap RenderImage makes of the region, and the
    // region's page rectangle; an empty size without a zoom or a size.
    wxSize ExportImageSize(const wxRect& region, double resolution, RealRect* page) const;
    // Renders the region and writes it to the file (through a temporary
    // file) or the clipboard; a failure is reported in a message box and
    // answers false.
    bool ExportBitmap(const wxString& path, double resolution, int type, wxDataObjectComposite* data,
                      const wxRect& region);
    // What RenderImage draws, left in an off-screen picture; null when
    // RenderImage would answer false.
    std::unique_ptr<OffscreenPicture> RenderPicture(double resolution, const wxRect& region);

    // ==== Zoom, scrolling and page view ====
    // Between these two the view draws through its own zoom at a device's
    // resolution, with the geometry placed as in the current zoom.
    void BeginDeviceZoom(int dpiX, int dpiY);
    void EndDeviceZoom();
    void UpdateScrollbars();
    void OnScrollWin(wxScrollWinEvent& event);
    // Centres the page rectangle in the canvas and zooms so that it fills
    // it; a zoom that would make the paper too wide is undone (false).
    bool ZoomToRect(const RealRect& page);
    void ZoomToPixelRect(int x, int y, int width, int height);
    // The page rectangle of everything drawn; all zero when nothing is.
    RealRect GetItemsExtent();
    // The printable area of the page set-up in page millimetres, the paper's
    // sides exchanged for landscape; all zero without a document.
    RealRect GetPrintableArea() const;
    // The paper in millimetres as the page set-up stores it (not exchanged
    // for landscape); A4 when the set-up names no positive size.
    static wxSize StoredPaperSize(vnDoc& doc);
    // Whether the zoom buttons, keys and wheel scale the geometry (Alt held)
    // rather than zoom the view (Control held); else the program's default.
    bool ZoomButtonsScaleGeometry() const;
    // The model point under a canvas pixel, or a model point, in the status
    // bar as "(x,y)".
    void ShowPointerPosition(const wxPoint& pixel);
    void ShowModelCoordinates(const s_point& model);
    static wxString FormatCoordinate(double value);
    // One zoom step in or out while the paper stays within its pixel limits.
    void StepZoom(bool in);
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnZoomFit(wxCommandEvent& event);
    void OnZoomPage(wxCommandEvent& event);
    void OnZoomSelection(wxCommandEvent& event);
    void OnButtonZoomIn(wxCommandEvent& event);
    void OnButtonZoomOut(wxCommandEvent& event);
    void OnButtonZoomFit(wxCommandEvent& event);
    void OnButtonZoomPage(wxCommandEvent& event);
    void OnButtonZoomSelection(wxCommandEvent& event);
    void SetZoomButtonHelp(wxUpdateUIEvent& event, const wxString& zoomText, const wxString& scaleText);
    void OnUpdateButtonZoomIn(wxUpdateUIEvent& event);
    void OnUpdateButtonZoomOut(wxUpdateUIEvent& event);
    void OnUpdateButtonZoomFit(wxUpdateUIEvent& event);
    void OnUpdateButtonZoomPage(wxUpdateUIEvent& event);
    void OnUpdateButtonZoomSelection(wxUpdateUIEvent& event);
    void OnPageBoundaries(wxCommandEvent& event);
    void OnUpdatePageBoundaries(wxUpdateUIEvent& event);

    // ==== Geometry scaling, alignment and point distribution ====
    void ScaleGeometry(bool up);
    void OnScaleGeometryUp(wxCommandEvent& event);
    void OnScaleGeometryDown(wxCommandEvent& event);
    void OnScaleGeometryFit(wxCommandEvent& event);
    void OnScaleGeometryPage(wxCommandEvent& event);
    void OnScaleGeometrySelection(wxCommandEvent& event);
    // Scales the geometry so that the page rectangle fills the canvas, its
    // centre at the canvas's centre; false, with nothing changed, for an
    // empty rectangle or canvas or a scale beyond the largest.
    bool ScaleGeometryToRect(const RealRect& page);
    // Keeps attached items' offsets the same size on the page after the
    // geometry scale went from oldScale to newScale.
    void AdjustAttachedItemsForScale(double oldScale, double newScale);
    void AdjustAttachedItemsForFactor(double factor) { AdjustAttachedItemsForScale(1.0, factor); }
    std::vector<vnItemRef> GetSelectedAttachedItems() const;
    // Moves the selected attached items to the largest x (vertically) or y
    // of their positions, in one undo step.
    void AlignAttachedItems(bool vertically);
    void OnAlignVertically(wxCommandEvent& event);
    void OnAlignHorizontally(wxCommandEvent& event);
    bool DistributeCoordinateItems(const vnItemRef& point);

    // ==== Copy drawing, metafiles and paste helpers ====
    class SelectPastedItemsVisitor;
    class GetAttachedItemListVisitor;
    class HasAlphaVisitor;
    void OnCopyDrawing(wxCommandEvent& event);
    void FillDrawingDataObjects(wxDataObjectComposite* data);
    void FillRegionDataObjects(int x, int y, int width, int height, wxDataObjectComposite* data);
    void CopyRegion(int x, int y, int width, int height);
    void FillCopyDataObjects(wxDataObjectComposite* data);
    // The metafile writers; false when no file was written.
    bool WriteEmf(const wxString& path, int x, int y, int width, int height);
    bool WriteEmfOfDrawing(const wxString& path);
    bool WriteEpsOfDrawing(const wxString& path);
    // The output mode of printing and vector export: 1 when some item is
    // drawn semi-transparent, else 2.
    int GetOutputMode();
    // A pasted image's rectangle in a canvas: its own size when it fits in
    // 90 % of the canvas, else shrunk to that keeping its proportions;
    // centred.
    static wxRect PastedImageRect(const wxSize& image, const wxSize& canvas);
    // Adds the bitmap as a picture of that rectangle in one undo step.
    void PasteImage(const wxBitmap& bitmap);
    // The canvas drawn onto a device context with the rectangle's corner at
    // the context's origin (the whole canvas for an empty rectangle), the
    // pan restored afterwards.
    void DrawCanvasRegion(wxDC& dc, const wxRect& pixels);

    // ==== Export members (the renderers are with the image export above) ====
    // Shows the figure as a reader sees it while it lives: no selection or
    // pointer highlight, no handles or pins on boxes, no mode overlay. Every
    // export, copy of the drawing and printout draws under one; the flags come
    // back on every path, and nested scopes are fine.
    class ReaderViewScope;
    // The pixel extent of the items inside the window grown by a tenth of
    // its width; the whole canvas when that is empty or the canvas itself.
    wxRect GetExportRect();
    // Region export: the modes that mark a canvas rectangle and hand it to
    // the writer of their format.
    class FileExportMode;
    class ImageExportMode;
    class EPSExportMode;
    class EMFExportMode;
    class HTMLExportMode;
    // Writes the canvas region (device pixels) as Encapsulated PostScript,
    // scaled to fit the page set-up's paper, through a temporary file renamed
    // over the path; a failure is reported and answers false.
    bool WriteEps(const wxString& path, const wxRect& region);
    // The export commands: a file and its options, then a region mode; the
    // SVG export writes the whole canvas at once.
    void OnExportBitmap(wxCommandEvent& event);
    void OnExportEps(wxCommandEvent& event);
    void OnExportEmf(wxCommandEvent& event);
    void OnExportSvg(wxCommandEvent& event);
    // Writes the whole canvas as SVG through a temporary file; false when
    // nothing was written.
    bool WriteSvg(const wxString& path);
    // Applet, module and HTML export commands: a settings dialog over a copy
    // of the document's record, stored back on OK, then the export.
    void OnExportJavaApplet(wxCommandEvent& event);
    void OnCopyMathematicaApplet(wxCommandEvent& event);
    void OnExportHtml(wxCommandEvent& event);
    // Writes the document's applet with its support texts to the path
    // (through a temporary file); a failure is reported and answers false.
    bool WriteJavaApplet(const wxString& path);
    // The model rectangle of all items (all zero without items) grown by a
    // tenth about its centre: what an applet shows.
    RealRect GetAppletExportRegion();
    static RealRect GrowAppletExportRegion(const RealRect& extent);

    // ==== View state, axes and grid ====
    // The view state as the document stores it: a "draw_view" element with
    // the geometry placement and, with withDisplay, the pan and zoom.
    bool WriteViewState(wxXmlOutputStream& out, bool withDisplay) const override;
    void OnViewAxes(wxCommandEvent& event);
    void OnUpdateViewAxes(wxUpdateUIEvent& event);
    void OnViewGrid(wxCommandEvent& event);
    void OnUpdateViewGrid(wxUpdateUIEvent& event);
    // Inverts the record's visibility of the kind in one undo step.
    void ToggleVisibility(vnDisplayProperties& record, int kind, const wxString& label);
    void OnViewToggleGrid(wxCommandEvent& event);
    // Shows or hides the document's axis items as the axes flag says.
    void SyncAxesItem();
    // Whether the axis items are as the axes flag says: both there and
    // shown, or none shown.
    bool AxesItemsInSync();

    // ==== Variable assignment, language and other services ====
    class Printout;
    // Asks for a real value of every variable of the array; always true.
    bool AssignVariables(VariableValueArray& values);
    void OnLanguage(wxCommandEvent& event);
    void OnUpdateLanguage(wxUpdateUIEvent& event);
    // Stores the n-th language of the table (1 the first) under "Locale" for
    // the next start and says so; otherwise says that it failed and writes
    // nothing.
    bool ChooseLanguage(int n, const std::map<wxString, int>& table);
    void OnConstructAreaUnderArc(wxCommandEvent& event);
    void OnUpdateConstructAreaUnderArc(wxUpdateUIEvent& event);
    bool ConstructAreaUnderArc(bool testOnly);
    // Distance and radius labels: one hung at a constant clearance is put at
    // a constant distance where it stands before it is drawn; true when it
    // was switched.
    static bool KeepDistanceLabelInPlace(vnItem& item);
    void OnLoadFigureFromDb(wxCommandEvent& event);
    void OnLoadFigureFromSkerry(wxCommandEvent& event);
    void OnSaveFigureToDb(wxCommandEvent& event);
    void ShowErrorDialog(const wxString& message);
    // A new printout of the view, titled with the document's file name;
    // mode -1 means 2. The caller owns it.
    Printout* CreatePrintout(int mode);

    // ==== View commands: clipboard, undo, settings, printing, Mathematica ====
    // Copy, Copy As, Cut and Paste go to the current mode first (an open edit
    // box takes them); otherwise the view copies the selection (the whole
    // figure when nothing is selected) as figure XML, a result's text and
    // pictures, and pastes figure XML or a bitmap.
    void OnEditCopy(wxCommandEvent& event);
    void OnCopyAs(wxCommandEvent& event);
    // The syntax code of a copy-as command (1 to 9; 3 for the send command);
    // -1 for any other id.
    static int CopyAsCode(int id);
    void OnEditCut(wxCommandEvent& event);
    void OnEditPaste(wxCommandEvent& event);
    enum PasteResult { kNothingPasted, kPasted, kPasteFailed };
    // Merges the figure XML into the document: the new items (but labels,
    // and points that came with other kinds) end up selected, moved 20
    // pixels right and up for each repeated paste when they would cover
    // their originals. A text that does not read leaves the document as it
    // was (kPasteFailed).
    PasteResult PasteXml(const wxCustomDataObject& data);
    // Undo reaches the current mode first; what the mode leaves skipped goes
    // on to the document's history. The selection is cleared afterwards.
    void OnEditUndo(wxCommandEvent& event);
    void OnSettings(wxCommandEvent& event);
    // The page-setup dialog over a copy of the document's page setup; on OK
    // the document takes it (no undo step) and every view is updated.
    void OnPrintSetup(wxCommandEvent& event);
    // Prints the figure on one page through the print dialog.
    void OnPrint(wxCommandEvent& event);
    void OnPrintPreview(wxCommandEvent& event);
    // The preview frame of the printed page; none without a document or when
    // the preview cannot be made.
    wxFrame* OpenPrintPreview();
    void OnSendToMathematica(wxCommandEvent& event);
    // Writes the input into Mathematica's input notebook, or has the kernel
    // evaluate it as a notebook cell when no notebook is open; false when no
    // link could be opened or the last flush failed.
    bool SendToMathematica(vnMathLinkSession& session, const std::wstring& input);
    // Cell["input", "Input", ShowSpecialCharacters->True], with backslashes
    // and double quotes of the input escaped.
    static std::string MathematicaCellText(const std::wstring& input);
    void OnGalleryTestCommand(wxCommandEvent& event);
    void OnLoadFigureFromDB(wxCommandEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void PlacePointLabel(const vnItemRef& point, const s_point& at);
    void PostVariableChanged();
    // Gives the selection mode, when it is current, the touch-board option
    // of the default display properties.
    void SyncTouchBoardMode();
    // The current selection mode's touch-board flag; the default option
    // while another mode is current.
    bool GetTouchBoardMode() const;
    // The canvas's client size, (0, 0) without a canvas.
    wxSize GetCanvasSize() const;
    // The document's user-readable name, empty without a document.
    wxString GetDocumentTitle() const;
    void ActivatePage() { ShowInFrame(); }
    // Captures the mouse for the canvas: false when the main frame holds the
    // capture, without a canvas on screen, or (unless forced) when the canvas
    // has it.
    bool CaptureMouse(bool force);
    // Gives the canvas's capture back; unless forced, only once no other
    // capture of it is pending.
    void ReleaseMouse(bool force);

private:
    void MakeImages();
    // Every item in drawing order (mode 1), reverse (2) or priority order (0).
    void VisitItems(vnItemVisitor& visitor, int mode);
    void OnModeChanged(const ModePtr& old);
    void SuppressOutputPane(bool on);
    bool IsGeneratorCommandEnabled(int id);
    void FirstUseSetUp(vqDC& dc, vnZoom& zoom);
    void UpdateVisibleRanges(vnZoom& zoom);
    void DrawPageBoundaries(vqDC& dc, const vnDisplayProperties& record);
    void ItemPass(vqDC& dc, vnZoom* zoom, bool recording);

    std::list<ModePtr> m_modes;
    wxWeakRef<wxSplitterWindow> m_framePage;
    // A child of the frame page: it goes with the page.
    std::unique_ptr<vnOutputWindow> m_outputWindow;
    std::shared_ptr<OutputWindowHandler> m_outputHandler;
    int m_outputSashPosition = 0;
    wxWeakRef<vnCanvas> m_canvas;
    bool m_outputSuppressed = false;
    vnPickSet m_pickSet;
    std::map<int, int> m_commandGenerators;
    std::array<std::shared_ptr<vnItemImage>, kImageKindCount> m_images;
    s_vector m_scrollReference;
    std::unique_ptr<vnZoom> m_ownZoom;
    bool m_ownZoomInUse = false;
    bool m_printing = false;
    bool m_conflictPending = false;
    struct KeyStates
    {
        bool alt = false, ctrl = false, shift = false;
    } m_keyStates;
    bool m_conflictLock = false;
    bool m_conflictInProgress = false;
    bool m_temporaryPan = false;
    wxPoint m_rightDownAt;
    static bool s_markup;
    bool m_conflictDisplay = false;
    bool m_pointerInside = false;
    // The left button went down on the canvas and has not come up since.
    bool m_leftPressedOnCanvas = false;
    bool m_mouseRouterState = false;
    vnDisplayProperties m_axesProperties;
    vnDisplayProperties m_gridProperties;
    vnDisplayProperties m_lastGridProperties;
    unsigned m_pasteChecksum = 0;
    int m_pasteRepeatCount = 0;
    wxBitmap m_background;
    bool m_backgroundStale = true;
    bool m_drawingForExport = false;
    bool m_editingMarksShown = true;
    std::shared_ptr<GridZoomHandler> m_zoomListener;
    std::shared_ptr<vnDisplayPropertiesMenuManager> m_menuManager;
    vnZoom* m_printZoom = nullptr;
    int m_drawCount = 0;
    int m_updateCount = 0;

    wxDECLARE_DYNAMIC_CLASS(vnDrawView);
    wxDECLARE_EVENT_TABLE();
};

// The decimal digits of |n|; 1 for 0.
int CountDecimalDigits(int n);
