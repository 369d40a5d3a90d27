#pragma once
// Writes an applet model as the source of a Java applet (an applet class
// with the controls, the animation thread and the mouse handlers, and a
// canvas class that holds the figure's variables, recomputes and draws the
// figure) or as a Mathematica dynamic module (JavaAppletWriterModule.cpp).
// The classes the written program uses beside its own come from the
// support texts appended after it (res/applet/).
//
// Prepare gathers what the figure computes: the figure objects'
// definitions and the outputs' values (the quantities), and the variables
// they depend on (the free variables). Every input's variable is a free
// variable too, so the applet has a field for each control it writes. A
// program whose names the target language cannot take (an applet name that
// is no Java identifier, a variable that is no identifier of the target)
// is refused: Prepare answers false, with a log line, and nothing is
// written.

#include <memory>
#include <string>

#include "applet/AppletWriter.h"
#include "expr/nary/SymScalarList.h"

class JavaAppletWriter : public AppletWriter
{
public:
    // An empty name writes the Mathematica module, any other the applet of
    // that class name.
    JavaAppletWriter(AppletModel& model, std::wstring name);

    bool Prepare() override;
    void WriteAppletClass(std::wstring& out) override;
    // The canvas class.
    void WriteRemainingSource(std::wstring& out) override;
    void WriteModule(std::wstring& out) override;

    // Prepare, then the applet class and the canvas class: 1; 0 (nothing
    // written) when Prepare refuses the model.
    int WriteJavaProgram(std::wstring& out);
    // Prepare, then the module: 1; 0 when Prepare refuses the model.
    int WriteMathematicaModule(std::wstring& out);

    const SymScalarList& GetQuantities() const { return quantities_; }
    const SymScalarList& GetFreeVariables() const { return freeVariables_; }

private:
    bool CheckNames();

    AppletModel& model_;
    SymScalarList quantities_;
    SymScalarList freeVariables_;
    SymScalarList outputValues_;
    SymScalarList parameters_;    // the recalculation's inputs
    SymScalarList intermediates_; // and its locals
    std::wstring name_;
    int width_ = 400;
    int height_ = 400;
    std::wstring panelPosition_ = L"\"South\"";
    int prepared_ = 0; // 0 not yet, 1 ready, -1 refused
};

// The engine's writer factory: JavaAppletWriter for every model.
class JavaAppletWriterFactory : public AppletWriterFactory
{
public:
    std::unique_ptr<AppletWriter> Create(AppletModel& model, const std::wstring& appletName) override;
};
