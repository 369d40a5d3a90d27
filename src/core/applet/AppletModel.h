#pragma once
// The figure as the applet and module exports see it: the figure objects,
// the input and output controls and the view region. The applet generator
// fills a model from the document's items; the applet and module writers
// read it through the operations below, each of which runs one operation
// over every figure object (or control) in order.
//
// GeometryAppletModel is the engine's model (GeometryEngine::CreateAppletModel):
// its builders turn engine objects into figure objects bound to their exact
// values, through the engine's symbolic construction context. A point is
// made once per engine object; segments, polygons and traced curves refer
// to the points they are made of, which come first in the object list.

#include <string>
#include <unordered_map>

#include "applet/JavaGeometryObject.h"
#include "applet/UIElement.h"
#include "geom/s_region.h"

class SymScalarList;
class SymbolicConstructionContext;
class gobject;

class AppletModel
{
public:
    AppletModel() = default;
    AppletModel(const AppletModel&) = delete;
    AppletModel& operator=(const AppletModel&) = delete;
    virtual ~AppletModel() = default;

    virtual void DeclareArrays(std::wstring& out) const;
    virtual void WriteSampling(std::wstring& out) const;
    virtual void WriteDrawing(const std::wstring& graphics, std::wstring& out) const;
    virtual void WriteExtent(const std::wstring& box, std::wstring& out) const;
    virtual void WriteMathematicaGraphics(std::wstring& out) const;
    virtual void WriteMathematicaPlots(std::wstring& out) const;
    // The input controls' animation steps.
    virtual void WriteIncrements(const std::wstring& object, std::wstring& out) const;
    // The definitions of every figure object's program variables, in object
    // order: the outputs of the recalculation.
    virtual void CollectDefinitions(SymScalarList& list) const;
    // The values of the output controls, in order.
    virtual void CollectOutputScalars(SymScalarList& list) const;
    // Stores the view region and marks it set.
    virtual void SetRegion(const s_region& region);

    // The controls: each is appended to its list and then given the label
    // (its identifier keeps the form its kind gives it). Inputs keep the
    // order in which they were added.
    UIElement* AddTextInput(const SymScalar& variable, const std::wstring& label);
    UIElement* AddSliderInput(const SymScalar& variable, const SCReal& minimum, const SCReal& maximum,
                              const std::wstring& label);
    UIElement* AddOutput(const SymScalar& value, const std::wstring& label);
    // A handle on the two variables, labelled after x.
    UIElement* AddDragHandle(const SymScalar& x, const SymScalar& y);

    JavaGeometryObjectList& GetObjects() { return objects_; }
    const JavaGeometryObjectList& GetObjects() const { return objects_; }
    UIElementList& GetInputs() { return inputs_; }
    const UIElementList& GetInputs() const { return inputs_; }
    UIElementList& GetOutputs() { return outputs_; }
    const UIElementList& GetOutputs() const { return outputs_; }
    const s_region& GetRegion() const { return region_; }
    bool IsRegionSet() const { return regionSet_; }

private:
    JavaGeometryObjectList objects_;
    UIElementList inputs_;
    UIElementList outputs_;
    s_region region_;
    bool regionSet_ = false;
};

class GeometryAppletModel : public AppletModel
{
public:
    explicit GeometryAppletModel(SymbolicConstructionContext& context) : context_(&context) {}

    SymbolicConstructionContext& Context() const { return *context_; }

    // Each builder appends the figure object it makes and answers it. An
    // engine object without the exact value the builder needs is skipped
    // with a log line (null answer, model unchanged), and so is a segment,
    // polygon or curve whose points cannot be made.

    // The point of the engine object, made at its first call and answered
    // again afterwards (the first label stays). Circles give their centre.
    JavaGeometryPoint* AddPoint(const gobject* object, const std::wstring& label);
    JavaGeometryObject* AddInfiniteLine(const gobject* object);
    // The segment over the points of its two endpoints.
    JavaGeometryObject* AddSegment(const gobject* segment);
    JavaGeometryObject* AddCircle(const gobject* object);
    // The polygon over the points of its vertices, in order.
    JavaGeometryObject* AddPolygon(const gobject* polygon);
    // A point whose coordinates are the traced curve's formulas, then the
    // curve over its parameter range in 50 samples.
    JavaGeometryObject* AddLocus(const gobject* locus);

    // A geometry model keeps no region.
    void SetRegion(const s_region& region) override;

private:
    SymbolicConstructionContext* context_;                          // not owned; the engine's
    std::unordered_map<const gobject*, JavaGeometryPoint*> points_; // owned by the object list
};
