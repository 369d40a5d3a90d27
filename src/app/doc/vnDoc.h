#pragma once
// The document of one figure: it owns the figure's items in their three
// orders, its geometry engine (made on first use), the undo state and the
// frame every named edit runs in (an undo step that stores a compressed
// snapshot, a resolve batch whose close runs the update pipeline), and the
// document-wide settings. Every change of the figure goes through one of its
// edit operations. The roles live in vnDoc<Role>.cpp; this header declares the
// whole class, grouped by role.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/cmdproc.h>
#include <wx/cmndata.h>
#include <wx/docview.h>
#include <wx/event.h>
#include <wx/image.h>
#include <wx/string.h>

#include "doc/eval/vnResult.h"
#include "doc/eval/vnResultSettings.h"
#include "doc/items/vnItem.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/vnExportSettings.h"
#include "draw/RealRect.h"
#include "draw/vnValueRef.h"
#include "engine/RemovedObjectCollector.h"
#include "engine/SCGObject.h"
#include "expr/core/SymExpression.h"
#include "geom/s_line.h"
#include "geom/s_point.h"
#include "geom/transform.h"
#include "wxext/vnFileSave.h"
#include "wxext/vnFileStamp.h"
#include "wxext/wxPageSetupDialogEx.h"

class GeometryEngine;
class SymScalar;
class s_region;
class transform;
class vnDocCodec;
class vnDocConstraintAddedReport;
class vnDocItemRemover;
class vnDocUndo;
class vnDocXmlCommand;
class vnFunctionContainer;
class vnItemManager;
class vnPlotData;
class vnTableData;
class vnTempIncidence;
class vnFunctionVariable;
struct vnFigureNumbers;
struct vnFigureState;
enum class vnSolution;
class vnVariable;
class vnVariableContainer;
class VariableValueArray;
class SymFunctionArray;

// Orders engine-object handles by the object they hold.
struct vnObjectLess
{
    bool operator()(const SCGObject& a, const SCGObject& b) const { return a.Get() < b.Get(); }
};

// Outcome codes of the item generators, shown through OperationResultText.
enum vnOperationResult {
    kResultNoError = 0,
    kResultObjectNotFound = 1,
    kResultOverConstrained = 2,
    kResultWrongObjectType = 3,
};

// The translated message of an operation result code; empty for unknown codes.
wxString OperationResultText(int code);

class vnDoc : public wxDocument, public RemovedObjectCollector
{
    wxDECLARE_DYNAMIC_CLASS(vnDoc);

public:
    class ItemSet;
    class ItemLookup;
    class SelectionList;
    class ResultManager;
    class BackgroundEvaluateHandler;
    class VariableValueSource;
    class VariableChangeHandler;
    class TransformEventHandler;

    // Three selection-type codes (1, 0, 0 for nothing selected).
    struct SelectionInfo
    {
        int first = 1;
        int second = 0;
        int third = 0;
    };
    // The availability of the drawing commands for the current selection.
    struct CommandMask
    {
        std::uint64_t mask = 0;
        bool stale = true;
    };

    // ==== Document object ====
    vnDoc();
    ~vnDoc() override;
    vnDoc(const vnDoc&) = delete;
    vnDoc& operator=(const vnDoc&) = delete;

    // Toolkit overrides.
    std::ostream& SaveObject(std::ostream& stream) override;
    std::istream& LoadObject(std::istream& stream) override;
    // The bytes of a document file: the codec's text, zlib-compressed when
    // asked.
    bool SaveBytes(std::string& bytes, bool compressed);
    // Loads the bytes of a document file (compressed or not) as a file open
    // does, without asking about unsaved changes and without messages. With a
    // file name the document takes it; without, it stays unnamed. False,
    // leaving the document and its history as they were, when the bytes do
    // not read.
    bool LoadFileBytes(const std::string& fileBytes, bool compressed, const wxString& fileName);
    // Every write of the figure to a file of its own passes here. A
    // workbook is never written over (its other figures would be lost), and
    // a file another program changed since this document last read or wrote
    // it is written over only when the person says so; they may save under
    // another name instead (vnFileSave asks).
    bool OnSaveDocument(const wxString& fileName) override;
    // The toolkit's Save As through the program's prompts: the chooser opens
    // in the document's folder, else the folder figures were last saved in
    // or opened from, else the user's documents folder.
    bool SaveAs() override;
    bool OnOpenDocument(const wxString& fileName) override;
    bool OnSaveModified() override;
    // Refused while a window of the program works modally (vnModalWindows):
    // a dialog, question, preview or wait may hold the figure.
    bool Close() override;
    wxCommandProcessor* OnCreateCommandProcessor() override;

    // Mode 0 priority order, 1 drawing order, 2 reverse drawing order.
    virtual void VisitItems(vnItemVisitor& visitor, int mode);
    virtual void Accept(vnItemVisitor& visitor, bool drawOrder);

    // The engine, made on first call; null when it cannot be made.
    GeometryEngine* GetGeometryEngine();
    // Whether the engine exists, without making it.
    bool HasGeometryEngine() const { return m_engine != nullptr; }
    void DestroyGeometryEngine();
    // Empties the item set, destroys the engine, clears the pending flag.
    void ClearContents();
    int LockUpdates();
    int UnlockUpdates();
    int GetUpdateLockCount() const { return m_updateLock; }
    static bool IsCompressedFileName(const wxString& fileName);
    // The file a Save As writes for the name the chooser gave: a name without
    // extension gets the default one; a name that ends in a figure extension
    // (.cvn, .xml) keeps it, also when the chooser put the default extension
    // after it ("fig.cvn.xml" for a typed "fig.cvn").
    static wxString FigureFileName(const wxString& chosen, const wxString& defaultExtension);
    void InvalidateEnvelopes(bool visibleOnly);

    // The process-wide maximum diagram result weight (0..6).
    void SetMaxDiagramResultWeight(int weight);
    static int GetMaxDiagramResultWeight();
    static int MaxDiagramResultWeightLimit();

    int GetDocumentId() const { return m_documentId; }
    void SetDocumentId(int id) { m_documentId = id; }
    vnAppletSettings& GetAppletSettings() { return m_appletSettings; }
    vnHtmlSettings& GetHtmlSettings() { return m_htmlSettings; }
    // Export settings dialogs: the export commands store the edited copy
    // back; the document is not marked modified.
    void SetAppletSettings(const vnAppletSettings& settings) { m_appletSettings = settings; }
    void SetHtmlSettings(const vnHtmlSettings& settings) { m_htmlSettings = settings; }
    // Applet and module export: the program text of the figure as its own
    // applet settings choose it (inputs, outputs, title as the applet's
    // class name). Empty without an engine, or when the figure cannot be
    // written (a name that is no identifier of the target language).
    wxString GenerateJavaApplet();
    wxString GenerateMathematicaModule();
    wxPageSetupDialogDataEx& GetPageSetupData() { return m_pageSetup; }
    // The texts printed above and below the document.
    const wxString& GetHeader() const { return m_header; }
    void SetHeader(const wxString& text) { m_header = text; }
    const wxString& GetFooter() const { return m_footer; }
    void SetFooter(const wxString& text) { m_footer = text; }
    ItemSet* GetItemSet() const { return m_items.get(); }
    // Figure gallery: whether the document was opened from a file (an import
    // then keeps its name), whether it came from the online gallery, and the
    // gallery category it was last saved into (0: none; not in the file).
    bool IsLoadedFromFile() const { return m_loadedFromFile; }
    void SetLoadedFromFile(bool loaded) { m_loadedFromFile = loaded; }
    bool IsOnlineImport() const { return m_onlineImport; }
    void SetOnlineImport(bool online) { m_onlineImport = online; }
    int GetGalleryCategoryId() const { return m_galleryCategoryId; }
    void SetGalleryCategoryId(int id) { m_galleryCategoryId = id; }

    // The codec through which the document is written and read. A document
    // uses its own when one is installed, else the process-wide default, and
    // without either the document file format (vnDocIO).
    void SetCodec(std::shared_ptr<vnDocCodec> codec) { m_codec = std::move(codec); }
    std::shared_ptr<vnDocCodec> GetCodec() const;
    static void SetDefaultCodec(std::shared_ptr<vnDocCodec> codec);
    // Writes the document into bytes through the codec.
    bool WriteBytes(std::string& bytes, bool snapshot);
    // Reads bytes through the codec into the emptied document, with the
    // updates locked.
    // With a file name, the bytes are that document file's.
    bool ReadBytes(const std::string& bytes, const std::wstring& fileName = std::wstring());

    // The item elements the last read of document text left out, by element
    // name (the reader sets them after each parse).
    void SetLeftOutItems(const std::map<std::wstring, unsigned>& items) { m_leftOutItems = items; }
    const std::map<std::wstring, unsigned>& GetLeftOutItems() const { return m_leftOutItems; }
    // "The figure was opened, but N items ... left out:" and a line per kind.
    static wxString DescribeLeftOutItems(const std::map<std::wstring, unsigned>& items);
    // The numbers of the last read of document text that did not read (too
    // long, not a number, infinite) and were replaced by a default value
    // (the reader sets it after each parse).
    void SetReplacedValueCount(unsigned count) { m_replacedValues = count; }
    unsigned GetReplacedValueCount() const { return m_replacedValues; }
    // What the last read left out and replaced, as the opening message says
    // it; empty when it read whole.
    wxString DescribeUnreadContents() const;

    // Where the document's messages to the user go; by default a message box.
    // Tests install a sink that records them.
    using MessageSink = std::function<void(const wxString& message, const wxString& caption)>;
    static void SetMessageSink(MessageSink sink);
    static void ShowMessage(const wxString& message, const wxString& caption, wxWindow* parent = nullptr);

    // ==== Item set and drawing order ====
    void GetDrawOrderIndexes(std::map<const vnItem*, int>& indexes) const;
    void SetDrawOrder(const std::map<const vnItem*, int>& indexes);
    void ArrangeItem(const vnItemRef& item, int mode, int count);
    int GetItemObjectIndex(const vnItemRef& item);
    bool SetItemObjectIndex(const vnItemRef& item, int position);

    // ==== Edit steps, undo and snapshots ====
    void BeginUndo(const wxString& label);
    void EndUndo(int discard);
    void BeginResolveBatch();
    void EndResolveBatch();
    std::shared_ptr<vnDocConstraintAddedReport> TakeConflictReport();
    // Whether the resolve that closes a constraint's addition leaves unmet
    // a constraint that was not unmet when the addition found the figure,
    // the one added included (BrokeConstraint): the addition is then
    // refused.
    bool RefusesConstraintAdded(const GeometryEngine& engine) const;
    // Whether the resolve left a point an intersection just added without
    // a place: the objects do not meet, and the addition is then refused.
    bool RefusesIntersectionAdded() const;
    bool StoreSnapshot(wxCommand* command);
    void RestoreLastSnapshot();
    // The rollback of the closing step: puts back the figure as it found it.
    void RestoreFigureBeforeStep();
    // The figure changed outside any step (a variable moved by a slider or
    // an animation, which store no step): the last snapshot no longer holds
    // it, so the next step keeps the figure as it finds it for a rollback.
    void NoteChangeOutsideSteps();
    void ClearUndoHistory();
    int GetUndoNesting() const { return m_undoNesting; }
    int GetResolveBatchCount() const { return m_resolveBatch; }
    bool IsRollbackRequested() const { return m_rollbackRequested; }
    void RequestRollback() { m_rollbackRequested = true; }
    // Shows the message once the outermost step has closed, so that the
    // figure behind it is the one the step left (after a rollback, the
    // figure as it was); outside a step at once.
    void ShowMessageAfterStep(const wxString& message, const wxString& caption);
    // Releases the constraint-added and conflict reports left behind.
    void ReleaseReports();
    // A route that may fail part-way (a value the figure cannot have, a text
    // that does not read) keeps the figure before it starts and, when it
    // fails, puts that figure back whole at once: also inside a step that
    // holds other edits (a drag under way), which then goes on from the
    // figure as the route found it. Null when the figure cannot be written.
    std::shared_ptr<vnDocXmlCommand> KeepFigure();
    // Puts the kept figure back with the undo bookkeeping, the modified mark
    // and the selection it had; the view hears of no transform of the model
    // that the route made. False when the kept text does not read.
    bool PutBackFigure(vnDocXmlCommand& kept);

    // ==== Update pipeline ====
    void ResolveAndUpdate();
    bool UpdateSymbolicResults(bool force);
    bool UpdateItemSymbolicResult(const vnItemRef& item, bool force);
    bool UpdateExpressionsInOrder(bool force);
    // Marks circular references, then updates every expression after the
    // ones it uses; true when any of them needed an update.
    bool RecompileExpressions(bool force);
    bool NeedsSymbolicUpdate();
    // Starts the exact results of measurements added since the last update
    // that no evaluation was asked for yet.
    void StartNewSymbolicResults();
    bool UpdateAll(bool force);
    bool HasUnconstructedObjects();
    void MarkSymbolicUpdatePending();
    bool IsSymbolicUpdatePending() const { return m_symbolicUpdatePending; }
    bool AreUpdatesSuspended() const { return m_updatesSuspended; }
    void SetUpdatesSuspended(bool on) { m_updatesSuspended = on; }
    bool GetUpdatesSuspended() const { return m_updatesSuspended; }

    class UpdateLocusParametricVisitor;
    class UpdateRealEquationsVisitor;
    class InvalidateCurveCacheVisitor;
    class InvalidateNumericExpressionsVisitor;
    class UpdateSymbolicResultsVisitor;
    class OnVariableValueChangedVisitor;
    class EnvelopeInvalidatorVisitor;

    // ==== Results delivered to the document ====
    void OnResultChanged(wxCommandEvent& event);
    vnResult GetResult(int resultId) const;
    void UpdatePlotsAndTables();
    void RenameResultInPlotsAndTables(const SCName& oldName, const SCName& newName);
    std::shared_ptr<ResultManager> GetResultManager() const { return m_resultManager; }
    std::shared_ptr<BackgroundEvaluateHandler> GetBackgroundEvaluateHandler() const { return m_handler; }

    // ==== Item removal ====
    std::shared_ptr<vnDocItemRemover> GetItemRemover();
    void OnObjectNotification(const SCGObject& object);
    void DeleteSelectedItems();
    // Deletes exactly these items in one step and selects the items that
    // were selected before (those still there) again.
    void DeleteItemsKeepingSelection(const vnItemRefList& items);
    void Collect(const gobject_ptr& object) override;

    // ==== Variable changes and model transforms ====
    // How the one variable operation treats a value with which the figure has
    // no solution (an object it placed before left unplaced, or a constraint
    // it met before left unmet).
    enum class VariableRoute {
        // A value a person gives at once (the pane's boxes, its lock):
        // refused, the figure rolled back, and the person told why.
        kTyped,
        // A value asked for from outside (the algebra link): refused and
        // rolled back; the caller answers the refusal.
        kRequested,
        // A slider's move or an animation's step, which no message may
        // interrupt: taken, and while the figure has no solution its Real
        // results have no value and what is written of the figure keeps the
        // values at which it last had one.
        kContinuous,
    };
    // The one way a variable's value, range, lock or animation settings
    // change: the record takes them, the engine the value (re-resolving the
    // figure), and RefreshAfterVariableChange follows. With a label the
    // change is one undo step of that name; without, it belongs to the step
    // the caller has open (or to none, as an animation's steps). False,
    // changing nothing, for a name the figure has no variable of and for a
    // refused value (see VariableRoute).
    bool ChangeVariable(const vnVariable& record, const wxString& undoLabel = wxString(),
                        VariableRoute route = VariableRoute::kTyped);
    // ChangeVariable with the variable's record at a new value.
    bool SetVariableValue(const std::wstring& name, double value, const wxString& undoLabel = wxString(),
                          VariableRoute route = VariableRoute::kTyped);
    // The one way a function variable's definition changes, of the same kind
    // as ChangeVariable: the record takes the definition, the engine the
    // function, a value with which the figure has no solution is refused and
    // said, and RefreshAfterVariableChange follows.
    bool ChangeFunction(const vnFunctionVariable& record, const wxString& undoLabel = wxString());
    // After the variables' values changed by any route (also undo, redo and
    // loading): every Real result, numeric expression, cached curve, plot
    // and table computed again with the current values, and every view and
    // pane told.
    void RefreshAfterVariableChange();
    // Whether a slider or animation left the figure with no solution at the
    // values it has now (VariableRoute::kContinuous).
    bool IsWithoutSolution() const { return m_withoutSolution; }
    // The current value of every variable by name.
    std::map<std::wstring, double> GetVariableValueMap() const;
    void GetEngineVariables(VariableValueArray& values);
    void GetEngineFunctions(SymFunctionArray& functions);
    // The document reader's two moments: the variables element starts (the
    // engine renews its bookkeeping) and ends (the records read go to the
    // engine as the loaded figure's values, and the refresh follows).
    void RefreshEngineVariables();
    void ApplyLoadedVariables();
    // The engine's reports: kind 1 variable values, 2 function variables.
    void OnEngineVariablesChanged(int kind);
    void OnModelTransformed(const transform& t);

    // ==== Item lookup and typed item references ====
    class FindPointVisitor;
    class FindLabelForPointVisitor;
    vnItemRef FindItem(const SCGObject& object, bool askManagers = true);
    std::shared_ptr<ItemLookup> CreateItemLookup();
    vnItemRef FindLabelForPoint(const vnItemRef& point);

    // ==== Equivalence search ====
    class FindEquivalentCircleRadiusVisitor;
    class FindEquivalentCoordinateVisitor;
    class FindEquivalentVectorVisitor;
    class FindEquivalentDirectionVisitor;
    class FindEquivalentDistanceVisitor;
    class FindEquivalentAngleVisitor;
    class FindEquivalentArcDistanceVisitor;
    class FindEquivalentAreaVisitor;
    class FindEquivalentPerimeterVisitor;
    class FindEquivalentHiddenPointVisitor;
    class FindEquivalentConicVisitor;
    class FindEquivalentIncidenceVisitor;
    class FindEquivalentMidpointConstraintVisitor;
    class FindEquivalentPerpendicularBisectorConstraintVisitor;
    class FindEquivalentAngleBisectorConstraintVisitor;
    class FindEquivalentCongruenceVisitor;
    class FindEquivalentParallelVisitor;
    class FindEquivalentLineSegmentVisitor;
    class FindEquivalentLocusVisitor;
    class FindEquivalentEquationVisitor;
    class FindEquivalentCircleVisitor;
    class FindEquivalentTangencyVisitor;
    class FindEquivalentPointProportionalVisitor;
    class FindEquivalentPerpendicularVisitor;
    class FindEquivalentEnvelopeVisitor;
    class FindEquivalentAxisVisitor;
    class FindEquivalentIntersectionVisitor;
    class GetEquivalentPointCountVisitor;
    vnItemRef FindEquivalentLineSegment(const SCGObject& a, const SCGObject& b);
    bool HasEquivalentAngle(const vnItemRef& angle, int quadrant);
    bool ChooseAngleQuadrant(const vnItemRef& a, const vnItemRef& b, const s_point& point, int& quadrant);
    bool ChooseAngleBisectorQuadrant(const vnItemRef& a, const vnItemRef& b, const s_point& point,
                                     int& quadrant);
    vnItemRef GetAxis(int axisKind, const s_line& line);
    void GetAxes(vnItemRef& horizontal, vnItemRef& vertical);

    // ==== Equivalent measurements and constraints ====
    class AddEquivalentMeasurementVisitor;
    class AddEquivalentConstraintVisitor;
    SymScalar MakeEquationTemplate(int geometryKind);

    // ==== Selection ====
    void SelectionChanged();
    void SelectAll();
    void ClearSelection();
    void SelectItems(const vnItemRefList& items, bool selected, bool clearFirst);
    void ClearHighlight();
    void HighlightItems(const vnItemRefList& items, int value);
    void GetSelection(vnItemRefList& items);
    bool GetSelectedItems(vnItemRefList& items);
    int GetSelectionCount();
    SelectionInfo GetSelectionInfo();
    bool GetSelectedItem(vnItemRef& item);
    bool GetTwoSelectedItems(vnItemRef& a, vnItemRef& b);
    bool GetThreeSelectedItems(vnItemRef& a, vnItemRef& b, vnItemRef& c);
    vnItemRef GetSingleSelectedItem();
    bool GetSelectionResultSettings(vnResultSettings& settings);
    bool SetSelectionResultSettings(const vnResultSettings& settings);
    bool UpdateSelectedSymbolicResults(bool force);
    bool GetSelectedPointAndOther(vnItemRef& point, vnItemRef& other);
    bool GetSingleSelectedObject(SCGObject& object);
    bool GetTwoSelectedObjects(SCGObject& a, SCGObject& b);
    bool GetSelectedPointAndOtherObjects(SCGObject& point, SCGObject& other);
    bool GetThreeSelectedObjects(SCGObject& a, SCGObject& b, SCGObject& c);
    std::shared_ptr<SelectionList> GetSelectionList() const { return m_selection; }
    // Where the pointer was at the last mouse event with a button down
    // (model coordinates); the drawing view keeps it up to date.
    void SetLastPointerPosition(const s_point& position) { m_lastPointerPosition = position; }
    const s_point& GetLastPointerPosition() const { return m_lastPointerPosition; }

    // ==== Adding expressions, functions, N-gons and curve approximations ====
    vnItemRef AddExpression(const s_point& position, const MUIObjectRef& formula, int valueType,
                            const SymExpression* initialValue, const vnResultSettings* settings,
                            bool degrees);
    vnItemRef AddAnnotationExpression(const s_point& position, const MUIObjectRef& formula);
    vnItemRef AddFunction(const SymExpression& first, const SymExpression& second, const SymExpression& third,
                          int kind, const SymExpression& start, const SymExpression& end);
    vnItemRef AddNgon(const vnItemRef& centre, const vnItemRef& vertex, const vnValueRef& sideCount,
                      bool build);
    vnItemRef AddCurveApproximation(const vnItemRef& curve, const SymExpression& start,
                                    const SymExpression& end, const vnValueRef& stepCount, bool closed,
                                    bool build, const vnItemRef& first, const vnItemRef& last);
    vnItemRef AddNgonPoint(const vnItemRef& ngon, const vnItemRef& point, int vertexIndex);
    void SetNgonPointIndex(const vnItemRef& ngon, const vnItemRef& point, int vertexIndex);
    vnItemRef AddCurveApproximationPoint(const vnItemRef& approximation, const vnItemRef& point,
                                         int vertexIndex);
    void SetCurveApproximationPointIndex(const vnItemRef& approximation, const vnItemRef& point,
                                         int vertexIndex);

    // ==== Setting values ====
    class SetItemValueVisitor;
    class SetItemTextVisitor;
    class SetItemAnnotationVisitor;
    bool SetItemValue(const vnItemRef& item, const vnValueRef& value, bool updateViews);
    bool SetCoordinateConstraintValue(const vnItemRef& item, const vnValueRef& value, bool updateViews);
    bool SetCurveApproximationValue(const vnItemRef& item, const vnValueRef& value, bool updateViews);
    bool SetNgonValue(const vnItemRef& item, const vnValueRef& value, bool updateViews);
    bool SetDirectionConstraintValue(const vnItemRef& item, const vnValueRef& value, bool updateViews);
    bool SetFunctionEquationConstraintValue(const vnItemRef& item, const vnValueRef& value, int equationKind,
                                            bool updateViews);
    bool SetCoefficientValue(const vnItemRef& item, const vnValueRef& value, bool updateViews);
    bool SetPointProportionalValue(const vnItemRef& item, const vnValueRef& value, bool updateViews);
    bool SetTransformValue(const vnItemRef& item, const vnValueRef& value, bool updateViews, bool dilation);
    bool SetDistanceConstraintValue(const vnItemRef& item, const vnValueRef& value, bool updateViews);
    bool SetAngleConstraintValue(const vnItemRef& item, const vnValueRef& value, int quadrant,
                                 bool updateViews);
    bool SetCircleRadiusConstraintValue(const vnItemRef& item, const vnValueRef& value, bool updateViews);
    bool SetEquationConstraintValue(const vnItemRef& item, const vnValueRef& value, bool updateViews);
    bool SetAngleConstraintValueInPlace(const vnItemRef& item, const vnValueRef& value, bool updateViews);
    bool ReapplyAngleConstraintQuadrant(const vnItemRef& item, int quadrant, bool updateViews);
    bool SetCurveT(const vnItemRef& curve, const wxString& text, bool updateViews);
    bool SetCurveStart(const vnItemRef& curve, const wxString& text, bool updateViews);
    bool SetCurveEnd(const vnItemRef& curve, const wxString& text, bool updateViews);
    bool SetCurveParameters(const vnItemRef& curve, const wxString& parameter, const wxString& start,
                            const wxString& end, bool updateViews);
    bool SetFunctionDefinition(const vnItemRef& function, const SymExpression& first,
                               const SymExpression& second, const wxString& start, const wxString& end,
                               bool updateViews);
    bool SetItemText(const vnItemRef& item, const wxString& text, bool updateViews);
    bool SetItemAnnotation(const vnItemRef& item, const MUIObjectRef& formula);
    bool SetObjectName(const SCGObject& object, const wxString& name, bool forced);
    void SetAngleDegreeRange(const vnValueRef& value);
    void SetAngleDegreeRange(const SymScalar& value);
    // Whether one of the value's variables is named like a measurement's or
    // an expression's result (all of them, or only the measurements whose
    // result is not a scalar).
    bool UsesResultName(const SymExpression& value);
    bool UsesNonScalarMeasurementName(const SymExpression& value);

    // ==== Adding pictures, plots, tables and texts ====
    vnItemRef AddPicture(const RealRect& rectangle);
    vnItemRef AddPictureFromImage(const RealRect& rectangle, const wxImage& image);
    vnItemRef AddPictureFromFile(const RealRect& rectangle, const wxString& path);
    vnItemRef AddPlotBox(const RealRect& rectangle, const std::shared_ptr<vnPlotData>& data, int pixelWidth,
                         int pixelHeight);
    vnItemRef AddTableBox(const RealRect& rectangle, const std::shared_ptr<vnTableData>& data);
    vnItemRef AddText(const RealRect& rectangle);

    // ==== Congruence and parallel constraint groups ====
    vnItemRef AddCongruenceConstraint(const vnItemRef& first, const vnItemRef& second, bool renumber);
    vnItemRef AddCongruenceConstraint(const vnItemRef& first, const vnItemRef& second, const vnItemRef& third,
                                      bool renumber);
    vnItemRef AddParallelConstraint(const vnItemRef& first, const vnItemRef& second, bool renumber);
    vnItemRef AddParallelConstraint(const vnItemRef& first, const vnItemRef& second, const vnItemRef& third,
                                    bool renumber);

    // ==== Item managers ====
    bool AddLoadedTransformation(const vnItemRef& transformation, const SCGObject& object,
                                 const std::vector<SCGObject>& sources, const std::vector<SCGObject>& images);
    void StashAxesSelection(bool restore);
    bool FindConstraintForFunction(const vnItemRef& function, vnItemRef& constraint);
    const std::vector<std::shared_ptr<vnItemManager>>& GetItemManagers() const { return m_managers; }

    // ==== Listing measurements and expressions ====
    using ResultMap = std::map<wxString, vnResult>;
    void GetMeasurementsAndExpressions(ResultMap& measurements, ResultMap& expressions);
    // Any selection: 0 all, 2 coordinates, vector coefficients and equations,
    // 4 the rest, each odd one the one below it read as real values, 6 only
    // complete results; another mode lists nothing.
    void GetMeasurementsAndExpressions(ResultMap& measurements, ResultMap& expressions, int mode);
    void GetCompleteMeasurementsAndExpressions(ResultMap& measurements, ResultMap& expressions);
    void GetMeasurementsAndExpressionsForExpressions(ResultMap& measurements, ResultMap& expressions);
    void GetRealMeasurementsAndExpressionsForExpressions(ResultMap& measurements, ResultMap& expressions);
    std::map<wxString, std::shared_ptr<vnVariable>> GetResultVariables(const vnResult& result);
    // The current results of the expressions and of the angle, area, radius,
    // direction, distance and perimeter measures under their names' texts;
    // the real form reads every measure as if it were real.
    void GetExpressionResults(std::map<std::wstring, vnResult>& results);
    void GetExpressionRealResults(std::map<std::wstring, vnResult>& results);
    // The same results found by name and read only when asked for: one walk
    // indexes the names, so a compile reads only the results it uses.
    class ResultIndex
    {
    public:
        using Reader = vnResult (*)(vnItem& item, bool real);
        // False when no item has the name; `real` reads the item as real.
        bool Find(const std::wstring& name, bool real, vnResult& result) const;
        bool Has(const std::wstring& name) const { return entries.count(name) != 0; }

        std::unordered_map<std::wstring, std::pair<vnItem*, Reader>> entries;
    };
    void IndexExpressionResults(ResultIndex& index);

    // ==== Adding polygons and infinite lines; arranging ====
    vnItemRef AddPolygon(const std::vector<SCGObject>& corners, const vnItemRefList& parents);
    vnItemRef AddPolygon(const vnItemRefList& parents);
    // One side of a polygon given by its sides: kind 0 straight, 1 along the
    // curve approximation, 2 along the N-gon that the carrier wraps.
    struct PolygonSide
    {
        vnItemRef start;
        vnItemRef end;
        vnItemRef carrier;
        int kind = 0;
    };
    vnItemRef AddPolygon(const std::vector<PolygonSide>& sides, const vnItemRefList& parents);
    vnItemRef AddLineInfinite(const s_line& line, const vnItemRefList& parents);
    void Arrange(int mode, int count);
    std::shared_ptr<vnTempIncidence> CreateTempIncidence(const vnItemRef& first, const vnItemRef& second,
                                                         const s_line& line);
    vnItemRef FindPointInRegion(const s_region& region);

    // ==== Dragging ====
    class OnDragEndVisitor;
    void DragSelection(const s_point& from, const s_point& to, const s_point& baseFrom,
                       const s_point& baseTo);
    bool DragItem(const vnItemRef& item, const s_line& line, const s_point& pivot);
    void DragSelectedItems();
    void ScaleSelection(double factor);

    // ==== Axes, pinning and relaxing ====
    void HideAxes(bool hide);
    bool PinItem(const vnItemRef& item);
    void RelaxItem(const vnItemRef& item);
    void RelaxItem(const vnItemRefList& items);
    void EnsureAxes();
    bool IsActiveConstraint(const vnItemRef& item);
    bool IsRelaxMarked(const vnItemRef& item);
    void MarkForRelax(const vnItemRef& item);
    void UnmarkForRelax(const vnItemRef& item);
    void ClearRelaxMarks();
    // The constraints that make the figure over-determined together with
    // the added one (taken as enforced even when it is relaxed on trial):
    // relaxing them all lets the figure be solved, and none of them can be
    // kept without another taking its place. Constraints relaxed on trial
    // stay relaxed; of the rest, constructions and other constraints
    // without a value are kept before valued ones, the older before the
    // newer. kFigureSolves when nothing needs relaxing, kNamed with at least
    // one named, kNotSolvable when no choice of the others lets the engine
    // solve the figure.
    enum ConflictFinding { kFigureSolves = 0, kNamed = 1, kNotSolvable = 2 };
    ConflictFinding FindConflictingConstraints(const vnItemRef& added, vnItemRefList& named);
    int GetSelectedResultWeight(bool& found);
    bool ChangeMaxDiagramResultWeight(bool tooBig);

    // ==== Converting measurements and constraints ====
    class ConvertMeasurementVisitor;
    bool ConvertConstraintToMeasurement(const vnItemRef& item);
    bool ConvertMeasurementToConstraint(const vnItemRef& item);
    void ConvertMeasurement(const vnItemRef& item);

    // ==== Showing and hiding items ====
    class HiddenItemsVisitor;
    bool ShowItem(const vnItemRef& item, bool hide);
    bool ShowSelectedItems(bool hide);
    bool ShowHiddenItems();
    int CountHiddenItems();

    // ==== Adding measurements ====
    // The trailing arguments of every measurement: value type (0 symbolic,
    // 1 real), a stored result read from a file, and result settings (the
    // default record when null).
    vnItemRef AddCircleRadiusMeasure(const vnItemRef& circle, int valueType = 0,
                                     const vnValueRef* stored = nullptr,
                                     const vnResultSettings* settings = nullptr);
    vnItemRef AddCoordinateMeasure(const vnItemRef& point, int valueType = 0,
                                   const vnValueRef* stored = nullptr,
                                   const vnResultSettings* settings = nullptr);
    vnItemRef AddCoefficientMeasure(const vnItemRef& vector, int valueType = 0,
                                    const vnValueRef* stored = nullptr,
                                    const vnResultSettings* settings = nullptr);
    vnItemRef AddDirectionMeasure(const vnItemRef& line, int direction, int valueType = 0,
                                  const vnValueRef* stored = nullptr,
                                  const vnResultSettings* settings = nullptr);
    vnItemRef AddArcDistanceMeasure(const vnItemRef& arc, int valueType = 0,
                                    const vnValueRef* stored = nullptr,
                                    const vnResultSettings* settings = nullptr);
    vnItemRef AddDistanceMeasure(const vnItemRef& first, const vnItemRef& second, int valueType = 0,
                                 const vnValueRef* stored = nullptr,
                                 const vnResultSettings* settings = nullptr);
    vnItemRef AddAngleMeasure(int quadrant, const vnItemRef& first, const vnItemRef& second,
                              int valueType = 0, const vnValueRef* stored = nullptr,
                              const vnResultSettings* settings = nullptr);
    vnItemRef AddAreaMeasure(const vnItemRef& figure, int valueType = 0, const vnValueRef* stored = nullptr,
                             const vnResultSettings* settings = nullptr);
    vnItemRef AddPerimeterMeasure(const vnItemRef& figure, int valueType = 0,
                                  const vnValueRef* stored = nullptr,
                                  const vnResultSettings* settings = nullptr);
    vnItemRef AddEquationMeasure(const vnItemRef& curve, int form, int valueType = 0,
                                 const vnValueRef* stored = nullptr,
                                 const vnResultSettings* settings = nullptr, int lineEquationStyle = 0);

    // ==== Adding annotations ====
    vnItemRef AddCircleRadiusAnnotation(const vnItemRef& circle, const MUIObjectRef& formula);
    vnItemRef AddCongruenceAnnotation(const vnItemRef& segment);
    vnItemRef AddCoordinateAnnotation(const vnItemRef& point, const MUIObjectRef& formula);
    vnItemRef AddCoefficientAnnotation(const vnItemRef& item, const MUIObjectRef& formula);
    vnItemRef AddDirectionAnnotation(const vnItemRef& line, int direction, const MUIObjectRef& formula);
    vnItemRef AddDistanceAnnotation(const vnItemRef& first, const vnItemRef& second,
                                    const MUIObjectRef& formula);
    vnItemRef AddArcDistanceAnnotation(const vnItemRef& arc, const MUIObjectRef& formula);
    vnItemRef AddAngleAnnotation(int quadrant, const vnItemRef& first, const vnItemRef& second,
                                 const MUIObjectRef& formula);
    vnItemRef AddParallelAnnotation(const vnItemRef& segment);

    // ==== Adding constraints ====
    vnItemRef AddCircleRadiusConstraint(const vnItemRef& circle, const vnValueRef& value);
    vnItemRef AddCoordinateConstraint(const vnItemRef& point, const vnValueRef& value);
    vnItemRef AddCoefficientConstraint(const vnItemRef& vector, const vnValueRef& value);
    vnItemRef AddDirectionConstraint(const vnItemRef& line, int direction, const vnValueRef& value);
    vnItemRef AddDistanceConstraint(const vnItemRef& first, const vnItemRef& second, const vnValueRef& value);
    vnItemRef AddAngleConstraint(int quadrant, const vnItemRef& first, const vnItemRef& second,
                                 const vnValueRef& value);
    vnItemRef AddMidpointConstraint(const vnItemRef& first, const vnItemRef& second,
                                    const vnItemRef& midpoint);
    vnItemRef AddPerpendicularBisectorConstraint(const vnItemRef& first, const vnItemRef& second,
                                                 const vnItemRef& line);
    vnItemRef AddAngleBisectorConstraint(const vnItemRef& first, const vnItemRef& second,
                                         const vnItemRef& bisector, int quadrant);
    vnItemRef AddEquationConstraint(const vnItemRef& curve, int form, const vnValueRef& value);
    vnItemRef AddFunctionEquationConstraint(const vnItemRef& function, vnValueRef& value, int form);
    vnItemRef AddPointProportionality(const vnItemRef& curve, const vnItemRef& point,
                                      const vnValueRef& value);

    // ==== Adding point constructions, loci and arcs ====
    vnItemRef AddMidpoint(const vnItemRef& first, const vnItemRef& second);
    vnItemRef AddPerpendicularBisector(const vnItemRef& first, const vnItemRef& second);
    vnItemRef AddParallelLine(const vnItemRef& line, const vnItemRef& point);
    vnItemRef AddLocus(const vnItemRef& traced, const SymScalar& parameter, const SCReal& start,
                       const SCReal& end, bool setRange);
    vnItemRef AddLocus(const vnItemRef& circle, const SymScalar& parameter, int position, const SCReal& start,
                       const SCReal& end, bool updateFound);
    vnItemRef AddArc(const vnItemRef& circle, const SCReal& startAngle, const SCReal& endAngle, bool flag,
                     vnItemRef& startPoint, vnItemRef& endPoint);

    // ==== Adding points and incidences ====
    vnItemRef AddPoint(const s_point& position, const SCReal& tolerance);
    vnItemRef AddIncidence(const vnItemRef& point, const vnItemRef& curve);
    s_point SnapPointPosition(const s_point& position, int pickKind, const vnItemRef& first,
                              const vnItemRef& second, const s_region& region);

    // ==== Adding intersections ====
    vnItemRef AddIntersection(const vnItemRef& item1, const vnItemRef& item2);
    vnItemRef AddCircleCircleIntersection(const vnItemRef& circle1, const vnItemRef& circle2,
                                          const vnItemRef& item1, const vnItemRef& item2);
    vnItemRef AddCircleLineIntersection(const vnItemRef& circle, const vnItemRef& line,
                                        const vnItemRef& item1, const vnItemRef& item2);
    vnItemRef AddConicLineIntersection(const vnItemRef& conic, const vnItemRef& line, const vnItemRef& item1,
                                       const vnItemRef& item2);
    vnItemRef AddLineLineIntersection(const vnItemRef& line1, const vnItemRef& line2, const vnItemRef& item1,
                                      const vnItemRef& item2);
    vnItemRef AddIntersectionPoints(const s_point& position1, const s_point& position2,
                                    const vnItemRef& item1, const vnItemRef& item2);
    vnItemRef AddPointOnObjects(const s_point& position, const vnItemRef& object1, const vnItemRef& object2,
                                const SCReal& searchRadius);
    bool CanAddIntersection(const SCGObject& object1, const SCGObject& object2);

    // ==== Adding tangencies and perpendiculars ====
    // The tangency point (may be empty) is the point of contact on a curve;
    // without one a point is made at the curve's position point.
    vnItemRef AddTangency(const vnItemRef& a, const vnItemRef& b,
                          const vnItemRef& tangencyPoint = vnItemRef());
    // For callers that hold only a position: a curve's point of contact is
    // the point standing there, or one made there.
    vnItemRef AddTangency(const vnItemRef& a, const vnItemRef& b, const s_point& tangencyPosition);
    vnItemRef AddPerpendicularConstraint(const vnItemRef& a, const vnItemRef& b);
    vnItemRef AddPerpendicularAnnotation(const vnItemRef& a, const vnItemRef& b);
    vnItemRef AddPerpendicularLine(const vnItemRef& line, const vnItemRef& point);

    // ==== Variables and function variables ====
    vnVariableContainer* GetVariableContainer() const { return m_variables.get(); }
    vnFunctionContainer* GetFunctionContainer() const { return m_functions.get(); }

    // ==== Adding transformations ====
    vnItemRef AddRotation(const vnItemRefList& items, const vnItemRef& centre, const vnValueRef& angle);
    vnItemRef AddDilation(const vnItemRefList& items, const vnItemRef& centre, const vnValueRef& factor);
    vnItemRef AddTranslation(const vnItemRefList& items, const vnItemRef& vector);
    vnItemRef AddReflection(const vnItemRefList& items, const vnItemRef& line);
    vnItemRef AddTransform(const vnItemRefList& items, const vnItemRef& defining, const vnValueRef& value,
                           int kind);
    void ApplyExistingTransform(const vnItemRef& transformation, const vnItemRefList& items);
    void ApplyTransform(const SCGObject& transformation, const vnItemRef& item);
    vnItemRef AddCreatedItem(const vnItemPtr& item);
    vnItemRef AddTransformedPoint(const SCGObject& image, const vnItemRef& source);

    // ==== Adding segments, vectors, circles, conics, traces, angle bisectors and tangents ====
    vnItemRef AddLineSegment(const vnItemRef& first, const vnItemRef& second);
    vnItemRef AddVector(const vnItemRef& first, const vnItemRef& second);
    vnItemRef AddCircle(const vnItemRef& centre, const vnItemRef& point);
    vnItemRef AddCentralConic(const vnItemRef& focus1, const vnItemRef& focus2, const vnItemRef& point,
                              int kind);
    vnItemRef AddEllipse(const vnItemRef& focus1, const vnItemRef& focus2, const vnItemRef& point);
    vnItemRef AddHyperbola(const vnItemRef& focus1, const vnItemRef& focus2, const vnItemRef& point);
    vnItemRef AddParabola(const vnItemRef& focus, const vnItemRef& vertex);
    vnItemRef AddTrace(const SymScalar& variable, const SCReal& start, const SCReal& end, const SCReal& steps,
                       const vnItemRefList& items, bool setRange);
    vnItemRef AddTraceOfSelection(const SymScalar& variable, const SCReal& start, const SCReal& end,
                                  const SCReal& steps, bool setRange);
    vnItemRef AddAngleBisector(const vnItemRef& first, const vnItemRef& second, int quadrant);
    // A point argument that is not a point is replaced by the point added
    // on the curve.
    vnItemRef AddTangentToCurve(const vnItemRef& curve, vnItemRef& point);

    // ==== Command availability ====
    CommandMask GetCommandMasks();
    void UpdateCommandMasks();
    bool IncidenceExceedsIntersections(const SCGObject& point, const SCGObject& other);

    // ==== Renaming outputs and finding results by name ====
    bool SetOutputName(const vnItemRef& item, const wxString& name, bool force);
    bool RenameReferences(const wxString& oldName, const wxString& newName);
    bool FindMeasurementResult(const wxString& name, vnResult& result);
    bool FindExpressionResult(const wxString& name, vnResult& result);

    // ==== Selection types ====
    SelectionInfo ClassifyItem(const vnItemRef& item);
    SelectionInfo ClassifyItemPair(const vnItemRef& a, const vnItemRef& b);
    SelectionInfo ClassifyItemTriple(const vnItemRef& a, const vnItemRef& b, const vnItemRef& c);

protected:
    bool DoSaveDocument(const wxString& file) override;
    // The figure's bytes written to file through the program's one write
    // path (vnFileSave), checked against what this document last read or
    // wrote there.
    vnFileSave::Result WriteFigureFile(const wxString& file);

private:
    // Empties the document and runs read as one "Load File" step; on success
    // the document takes the file name (when given) as saved and unmodified
    // with a fresh history, otherwise what it held and its history come back.
    bool ReplaceContents(const std::function<bool()>& read, const wxString& fileName);

    // ---- The one variable operation's parts (vnDocVariableChanges.cpp) ----
    // Runs change, which hands values or functions to the engine (which
    // re-resolves the figure); with check, the figure is resolved once more
    // on the values the variables give and compared with the figure before:
    // what is left of the solution it had before (always held without
    // check).
    vnSolution ChangeEngineValues(const std::function<void(GeometryEngine&)>& change, bool check);
    // Whether a change that opened its own step (ownStep) is rolled back
    // whole, and no more, by that step as it closes: only when the step is
    // the outermost one and snapshots are stored. Otherwise the change keeps
    // the figure before it (KeepFigure) to put back.
    bool RollsBackWhole(bool ownStep) const;
    // The ending shared by the variable and function operations: a value
    // without a solution refused and rolled back (and said for a typed one,
    // with what went wrong), else the refresh. With a kept figure it is put
    // back at once; without, the step the change was made in rolls back as
    // it closes.
    bool FinishVariableChange(vnSolution solution, VariableRoute route, vnDocXmlCommand* kept);
    // The pipeline's part of the refresh: equations, orientation of angle
    // measures, loci and the symbolic results.
    void RefreshAfterVariableValues();
    // What uses the variables: Real results, cached curves, numeric
    // expressions, plots and tables, and the pane through the view.
    void RefreshVariableUsers(int kind);
    // Plot and table boxes follow the engine's variables; a box whose
    // variable is gone is deleted.
    void UpdatePlotsAndTablesForVariables();
    // Puts back the values at which the figure last had a solution, when a
    // slider or animation left it with none.
    void RestoreHeldValues();
    // A refused addition's numbers, kept by vnDocKeptNumbers: given back once
    // the step and the resolve batch round the addition have closed (see
    // m_refusedNumbers); at once when neither is open.
    void NoteRefusedNumbers(std::shared_ptr<const vnFigureNumbers> numbers);
    // Gives the refused numbers back, when the figure is still the one they
    // were taken from, and forgets them.
    void GiveRefusedNumbersBack();
    // Where the figure stands, to the last digit, and which figure it is
    // (its items, their engine objects and the variables).
    std::shared_ptr<const vnFigureNumbers> TakeFigureNumbers();
    // Puts the numbers, the variables' included, back on the figure they
    // were taken from; false, nothing changed, on another figure. Nothing
    // is solved or refreshed.
    bool PutFigureNumbersBack(const vnFigureNumbers& numbers);

    vnAppletSettings m_appletSettings;
    vnHtmlSettings m_htmlSettings;
    std::unique_ptr<ItemSet> m_items;
    std::map<int, vnValueRef> m_results;
    GeometryEngine* m_engine = nullptr;
    std::set<SCGObject, vnObjectLess> m_relaxMarks;
    wxPageSetupDialogDataEx m_pageSetup;
    wxString m_header;
    wxString m_footer;
    int m_updateLock = 0;
    int m_undoNesting = 0;
    bool m_baseSnapshotStored = false;
    wxString m_stepLabel;
    bool m_rollbackRequested = false;
    // The modified mark when the outermost step opened: a rollback puts it back.
    bool m_modifiedAtStepStart = false;
    // The figure changed outside any step since the last snapshot was stored
    // or applied.
    bool m_changedOutsideSteps = false;
    // The figure as a step found it after such a change: what a rollback
    // puts back in place of the last snapshot. Kept until the figure changes
    // outside a step again or a snapshot is stored or applied.
    std::shared_ptr<vnDocXmlCommand> m_rollbackPoint;
    // Messages waiting for the outermost step to close: text and caption.
    std::vector<std::pair<wxString, wxString>> m_messagesAfterStep;
    int m_resolveBatch = 0;
    // The numbers of the earliest refused addition of the edit under way:
    // the resolve that closes the edit may place the figure anew after the
    // addition gave them back, so they go back once more when the outermost
    // step and batch have both closed, unless the step was kept or rolled
    // back. Null for none.
    std::shared_ptr<const vnFigureNumbers> m_refusedNumbers;
    int m_constraintAddNesting = 0;
    // The figure as the outermost constraint addition found it: the resolve
    // after the addition refuses it when the figure no longer holds.
    std::shared_ptr<vnFigureState> m_figureBeforeConstraint;
    // The points the intersections added since the last resolve made.
    std::vector<vnItemRef> m_intersectionsAdded;
    bool m_symbolicUpdatePending = false;
    bool m_updatesSuspended = false;
    // The engine moved the figure since every symbolic result was last taken
    // from it (a forced update clears it): the end of a drag takes them then.
    bool m_figureDragged = false;
    std::shared_ptr<vnVariableContainer> m_variables;
    std::shared_ptr<vnFunctionContainer> m_functions;
    std::weak_ptr<vnDocItemRemover> m_remover;
    std::shared_ptr<BackgroundEvaluateHandler> m_handler;
    std::shared_ptr<SelectionList> m_selection;
    CommandMask m_commandMask;
    s_point m_lastPointerPosition;
    std::shared_ptr<ResultManager> m_resultManager;
    // What the plots and tables of the figure read its current values from.
    std::shared_ptr<VariableValueSource> m_valueSource;
    std::shared_ptr<vnDocConstraintAddedReport> m_constraintAddedReport;
    std::shared_ptr<vnDocConstraintAddedReport> m_conflictReport;
    std::vector<std::shared_ptr<vnItemManager>> m_managers;
    int m_documentId = 0;
    int m_repositoryNumber = 0;
    int m_repositoryPanel = 0;
    std::shared_ptr<vnDocCodec> m_codec;
    std::map<std::wstring, unsigned> m_leftOutItems;
    unsigned m_replacedValues = 0;
    // Figure gallery flags and category.
    bool m_loadedFromFile = false;
    // The file as this document last read or wrote it.
    vnFileStamp m_fileStamp;
    bool m_onlineImport = false;
    int m_galleryCategoryId = 0;
    // Inside the one variable operation: the engine's reports leave the
    // refresh to the operation's end.
    int m_variableChanges = 0;
    // A slider or animation left the figure with no solution; the values at
    // which it last had one, to be written in place of the others.
    bool m_withoutSolution = false;
    std::map<std::wstring, double> m_heldValues;
    // The figure as it was at those values, which later values are compared
    // with.
    std::shared_ptr<vnFigureState> m_heldState;
    // Where the figure stood at those values: the solve that puts them back
    // starts there, not where the values without a solution left it.
    std::shared_ptr<const vnFigureNumbers> m_heldNumbers;
    // The engine's transforms of the whole model made inside an open step:
    // passed on to the view when the step closes, dropped when it is rolled
    // back (the figure returns to where it was).
    std::vector<transform> m_transformsAfterStep;

    friend class ConstraintAddTransaction;
    friend class vnDocKeptNumbers;
    friend class vnDocXmlCommand;

    wxDECLARE_EVENT_TABLE();
};

// Holds a document's updates locked for its lifetime (none for a null document).
class vnDocUpdateLock
{
public:
    explicit vnDocUpdateLock(vnDoc* doc) : m_doc(doc)
    {
        if (m_doc)
            m_doc->LockUpdates();
    }
    ~vnDocUpdateLock()
    {
        if (m_doc)
            m_doc->UnlockUpdates();
    }
    vnDocUpdateLock(const vnDocUpdateLock&) = delete;
    vnDocUpdateLock& operator=(const vnDocUpdateLock&) = delete;

private:
    vnDoc* m_doc;
};
