#pragma once
// The figure as the applet export sees it. The export side fills a model from
// the document's items; the geometry model also reaches the engine's symbolic
// construction context while it is filled.

class SymbolicConstructionContext;

class AppletModel
{
public:
    virtual ~AppletModel() = default;
};

class GeometryAppletModel : public AppletModel
{
public:
    explicit GeometryAppletModel(SymbolicConstructionContext& context) : context_(&context) {}

    SymbolicConstructionContext& Context() const { return *context_; }

private:
    SymbolicConstructionContext* context_; // not owned; the engine's
};
