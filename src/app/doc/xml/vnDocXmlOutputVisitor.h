#pragma once
// Writes a document's items as XML. The visitor walks the items sixteen
// times: pass 0 decides which items are written (only a selection copy leaves
// any out), passes 1 to 15 each write one group of item classes under a
// comment banner. It also holds the attribute forms and payload writers that
// every item element shares.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnItemVisitor.h"

class MUIObjectRef;
class gobject;
class vnMultiConstraintBase;
class vnPerpendicular;
class SymExpression;
class vnDoc;
class vnResizeableBox;
class vnResult;
class vnResultSettings;
class vnTransform;
class SymScalar;
class vnValueRef;
class wxXmlOutputStream;

class vnDocXmlOutputVisitor : public vnItemVisitor
{
public:
    static constexpr int kPassCount = 16;

    vnDocXmlOutputVisitor(vnDoc* document, wxXmlOutputStream* stream, bool embedData, bool selectionOnly);

    // Next pass; true while it is below kPassCount.
    bool NextPass();
    int GetPass() const { return m_pass; }
    // The banner of the current pass's group; nothing in pass 0.
    void WriteGroupComment();
    // The banner title of a pass (empty for 0 and out of range).
    static wxString GroupTitle(int pass);

    // Ids are numbered from 1 in the order the write first meets an item; 0
    // for an empty or expired reference.
    unsigned long GetItemId(const vnItemRef& item);
    int GetItemIndex(const vnItemRef& item);
    // The id of the item over an engine object; 0 when no item wraps it.
    unsigned long GetObjectItemId(const gobject* object);
    unsigned long GetObjectItemId(const SCGObject& object);
    int GetDrawIndex(const vnItemRef& item);
    bool GetMark(const vnItemRef& item);
    bool SetMark(const vnItemRef& item, bool value, bool forced);
    void SetRememberedSelected(bool selected);

    // Pass-0 rules shared by most classes.
    void MarkItem(const vnItemRef& item);
    void MarkAttachedItem(vnAttachedItem& item, const vnItemRef& self);
    // Forces the item of an engine object, and that item's label, into the copy.
    void ForceObjectAndLabel(const SCGObject& object);
    // Whether an item of the given group pass is written now.
    bool ShouldWrite(int groupPass, const vnItemRef& item);

    void WriteIntAttribute(const wxString& name, int value);
    void WriteVisible(bool visible);
    void WriteColour(const wxColour& colour, const wxString& name);
    void WriteAttachMode(const vnAttachedItem& item);
    void WriteParents(const vnAttachedItem& item);
    // "attach_mode" (when asked), then "x" and "y" as the attachment places
    // the item without its clearance.
    void WriteAttachedPosition(const vnAttachedItem& item, bool withAttachMode);

    // ---- Display properties ----
    // One element per property group that applies to the kind or has a
    // property present, with resolved values; nothing for an empty record.
    void WriteDisplayProperties(const vnDisplayProperties& record, int kind);
    void WriteAxisProperties(const vnDisplayProperties& record, int kind);
    // The six font attributes under a prefix; nothing for an invalid font.
    void WriteFont(const wxFont& font, const wxString& prefix);
    static bool ShouldWriteProperty(const vnDisplayProperties& record, int kind,
                                    const vnPropertyMask& properties);

    // "result_settings" with the record's seven stored flags.
    void WriteResultSettings(const vnResultSettings& settings);

    void WriteSymScalar(const wxString& name, const SymExpression& expression, bool evaluate);
    void WriteValue(const wxString& name, const vnValueRef& value, bool evaluate);
    // The "value" of a complete result: the evaluated value the item shows
    // (not the value the evaluation started from), its variables with their
    // values, so that a reload shows the same formula and number.
    void WriteStoredResult(const vnResult& result);
    // The value of each of the figure's variables now, by name: the engine's
    // variables, and the document's for names the engine lacks.
    const std::map<std::wstring, double>& CurrentVariableValues();
    void WriteAnnotation(const wxString& name, const MUIObjectRef& display);

    wxXmlOutputStream* GetStream() const { return m_stream; }
    vnDoc* GetDocument() const { return m_document; }
    bool IsSelectionOnly() const { return m_selectionOnly; }
    bool IsEmbeddingData() const { return m_embedData; }

    // ---- Visits: pass-0 marking steps ----
    void VisitItem(vnItem& item, const vnItemRef& self) override;
    void VisitPoint(vnPoint& item, const vnItemRef& self) override;
    void VisitLineSegment(vnLineSegment& item, const vnItemRef& self) override;
    void VisitVector(vnVector& item, const vnItemRef& self) override;
    void VisitLineInfinite(vnLineInfinite& item, const vnItemRef& self) override;
    void VisitLineAxis(vnLineAxis& item, const vnItemRef& self) override;
    void VisitCircle(vnCircle& item, const vnItemRef& self) override;
    void VisitConic(vnConic& item, const vnItemRef& self) override;
    void VisitArc(vnArc& item, const vnItemRef& self) override;
    void VisitLabel(vnLabel& item, const vnItemRef& self) override;
    void VisitPolygon(vnPolygon& item, const vnItemRef& self) override;
    void VisitLocus(vnLocus& item, const vnItemRef& self) override;
    void VisitAngleAnnotation(vnAngleAnnotation& item, const vnItemRef& self) override;
    void VisitArcDistanceAnnotation(vnArcDistanceAnnotation& item, const vnItemRef& self) override;
    void VisitCircleRadiusAnnotation(vnCircleRadiusAnnotation& item, const vnItemRef& self) override;
    void VisitCoordinateAnnotation(vnCoordinateAnnotation& item, const vnItemRef& self) override;
    void VisitDirectionAnnotation(vnDirectionAnnotation& item, const vnItemRef& self) override;
    void VisitDistanceAnnotation(vnDistanceAnnotation& item, const vnItemRef& self) override;
    void VisitVectorCoefficientAnnotation(vnVectorCoefficientAnnotation& item,
                                          const vnItemRef& self) override;
    void VisitCongruenceAnnotation(vnCongruenceAnnotation& item, const vnItemRef& self) override;
    void VisitParallelAnnotation(vnParallelAnnotation& item, const vnItemRef& self) override;
    void VisitPerpendicularAnnotation(vnPerpendicularAnnotation& item, const vnItemRef& self) override;
    void VisitExpressionAnnotation(vnExpressionAnnotation& item, const vnItemRef& self) override;
    void VisitExpression(vnExpression& item, const vnItemRef& self) override;
    void VisitAngleMeasure(vnAngleMeasure& item, const vnItemRef& self) override;
    void VisitArcDistanceMeasure(vnArcDistanceMeasure& item, const vnItemRef& self) override;
    void VisitAreaMeasure(vnAreaMeasure& item, const vnItemRef& self) override;
    void VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item, const vnItemRef& self) override;
    void VisitCoordinateMeasure(vnCoordinateMeasure& item, const vnItemRef& self) override;
    void VisitDirectionMeasure(vnDirectionMeasure& item, const vnItemRef& self) override;
    void VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef& self) override;
    void VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef& self) override;
    void VisitPerimeterMeasure(vnPerimeterMeasure& item, const vnItemRef& self) override;
    void VisitVectorCoefficientMeasure(vnVectorCoefficientMeasure& item, const vnItemRef& self) override;
    void VisitIncidence(vnIncidence& item, const vnItemRef& self) override;
    void VisitTangency(vnTangency& item, const vnItemRef& self) override;
    void VisitMidpointConstraint(vnMidpointConstraint& item, const vnItemRef& self) override;
    void VisitAngleBisectorConstraint(vnAngleBisectorConstraint& item, const vnItemRef& self) override;
    void VisitPerpendicularBisectorConstraint(vnPerpendicularBisectorConstraint& item,
                                              const vnItemRef& self) override;
    void VisitPerpendicularConstraint(vnPerpendicularConstraint& item, const vnItemRef& self) override;
    void VisitAngleConstraint(vnAngleConstraint& item, const vnItemRef& self) override;
    void VisitCircleRadiusConstraint(vnCircleRadiusConstraint& item, const vnItemRef& self) override;
    void VisitCoordinateConstraint(vnCoordinateConstraint& item, const vnItemRef& self) override;
    void VisitDirectionConstraint(vnDirectionConstraint& item, const vnItemRef& self) override;
    void VisitDistanceConstraint(vnDistanceConstraint& item, const vnItemRef& self) override;
    void VisitVectorCoefficientConstraint(vnVectorCoefficientConstraint& item,
                                          const vnItemRef& self) override;
    void VisitEquationConstraint(vnEquationConstraint& item, const vnItemRef& self) override;
    void VisitFunctionEquationConstraint(vnFunctionEquationConstraint& item, const vnItemRef& self) override;
    void VisitPointProportional(vnPointProportional& item, const vnItemRef& self) override;
    void VisitCongruenceConstraint(vnCongruenceConstraint& item, const vnItemRef& self) override;
    void VisitParallelConstraint(vnParallelConstraint& item, const vnItemRef& self) override;

    // ---- Curves, polygons, N-gons, transformations and boxes ----
    void VisitFunction(vnFunction& item, const vnItemRef& self) override;
    void VisitCartesianFunction(vnCartesianFunction& item, const vnItemRef& self) override;
    void VisitParametricCurve(vnParametricCurve& item, const vnItemRef& self) override;
    void VisitPolarFunction(vnPolarFunction& item, const vnItemRef& self) override;
    void VisitEnvelope(vnEnvelope& item, const vnItemRef& self) override;
    void VisitCurveApproximation(vnCurveApproximation& item, const vnItemRef& self) override;
    void VisitNgon(vnNgon& item, const vnItemRef& self) override;
    void VisitDilation(vnDilation& item, const vnItemRef& self) override;
    void VisitRotation(vnRotation& item, const vnItemRef& self) override;
    void VisitReflection(vnReflection& item, const vnItemRef& self) override;
    void VisitTranslation(vnTranslation& item, const vnItemRef& self) override;
    void VisitText(vnText& item, const vnItemRef& self) override;
    void VisitPicture(vnPicture& item, const vnItemRef& self) override;
    void VisitPlotBox(vnPlotBox& item, const vnItemRef& self) override;
    void VisitTableBox(vnTableBox& item, const vnItemRef& self) override;
    // "transformed_child": the source entries, then the transformed ones.
    void WriteTransformedChildren(const vnTransform& item);

private:
    bool HasSelection();
    void WriteFunction(vnFunction& item, const vnItemRef& self);
    // A "function_generic" when the value is a function application.
    void WriteFunctionGeneric(const wxString& part, const SymScalar& value);
    void WriteLocus(vnLocus& item, const vnItemRef& self);
    void WritePolygon(vnPolygon& item, const vnItemRef& self);
    // One child per vertex ("point"), then per side ("segment").
    void WriteCollectionItems(const vnItemRefList& points, const vnItemRefList& segments,
                              const wxString& element);
    // result: the factor or angle of a dilation or rotation; null otherwise.
    void WriteTransform(vnTransform& item, const vnItemRef& self, const wxString& element,
                        const vnResult* result);
    // "x", "y", "draw_index", "width" and "height" of a box.
    void WriteBoxRectangle(const vnResizeableBox& item, const vnItemRef& self);
    // The label of a point item through the per-write table.
    vnItemRef FindLabelOf(const vnItemRef& point);
    void MarkSegment(vnLineSegment& item, const vnItemRef& self);
    void MarkPerpendicular(vnPerpendicular& item, const vnItemRef& self);
    void WritePerpendicular(vnPerpendicular& item, const vnItemRef& self, const wxString& element);
    // Starts the element and writes its attributes up to the third member.
    void WriteThreeObjectConstraint(const vnItemRef& self, const wxString& element,
                                    const SCGObject (&members)[3], const wxString& third);
    void WriteGroupConstraint(vnMultiConstraintBase& item, const vnItemRef& self, const wxString& element);
    template <class Item, class Own>
    void WriteValueAnnotation(Item& item, const vnItemRef& self, const wxString& element, bool withAttachMode,
                              const Own& own);
    void WriteMarkAnnotation(vnItem& item, const vnItemRef& self, const wxString& element,
                             const vnItemRef& marked);
    // "id", "index", "attach_mode" (when asked), "x" and "y" of a valued
    // constraint; then its parents, value and display properties and the end.
    void WriteValuedConstraintHead(vnAttachedItem& item, const vnItemRef& self, const wxString& element,
                                   bool withAttachMode);
    void WriteValuedConstraintTail(vnAttachedItem& item, const vnValueRef& value);
    void WriteSegmentOrVector(vnLineSegment& item, const vnItemRef& self, bool vector);
    // The measurements' shared layout: own writes the element's attributes
    // after "draw_index", after those following "value_id". A measurement
    // whose kind stores no value passes storesValue false.
    template <class Item, class Own, class After>
    void WriteMeasurement(Item& item, const vnItemRef& self, const wxString& element, bool withAttachMode,
                          bool storesValue, const Own& own, const After& after);
    // "id" and "index" of the item.
    void WriteItemHeader(const vnItemRef& self);
    // "unplaced" on a geometry element whose object the solve left without
    // a place; nothing otherwise. The reader leaves such an object so.
    void WriteUnplaced(const vnItem& item);
    void MarkByEngineSelection(vnItem& item, const vnItemRef& self, const SCGObject& a, const SCGObject& b);
    void MarkThreeOperands(vnItem& item, const vnItemRef& self, const SCGObject& a, const SCGObject& b,
                           const SCGObject& c);

    vnDoc* m_document;
    wxXmlOutputStream* m_stream;
    bool m_embedData;
    bool m_selectionOnly;
    int m_pass = 0;
    std::map<const vnItem*, int> m_drawOrder;
    std::vector<vnItemRef> m_remembered;
    std::unordered_map<const vnItem*, bool> m_marks;
    std::unordered_map<const vnItem*, unsigned long> m_ids;
    // Built once per write on first use: engine positions of the live
    // objects, and each point's label (both would cost a walk per item).
    std::unordered_map<const gobject*, int> m_objectIndexes;
    bool m_objectIndexesBuilt = false;
    std::unordered_map<const vnItem*, vnItemRef> m_labels;
    bool m_labelsBuilt = false;
    int m_selectionCount = -1;
    // The figure's variables with their values now, by name; read once per
    // write on first use.
    std::map<std::wstring, double> m_variableValues;
    bool m_variableValuesRead = false;
};
