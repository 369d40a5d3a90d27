#pragma once
// Fills an applet model from a document, as the document's applet settings
// choose, and writes it as a Java applet (mode 0) or a Mathematica module
// (mode 1). Figure objects come from the items' engine objects (circles,
// segments, lines, polygons, traced curves, labelled points), drag handles
// from given coordinates, inputs from the chosen variables and outputs from
// the chosen scalar results.
//
// The support texts that a written Java applet needs beside its own
// classes are the program's resources applet/Utility.j and
// applet/RealCanv.j; AppendAppletSupportFiles copies both, whole.

#include <functional>
#include <memory>
#include <string>

#include <wx/string.h>

#include "doc/items/vnItemVisitor.h"
#include "doc/vnExportSettings.h"

class GeometryAppletModel;
class vnDoc;
class wxTextOutputStream;

class vnAppletGeneratorVisitor : public vnItemVisitor
{
public:
    static constexpr int kJavaApplet = 0;
    static constexpr int kMathematicaModule = 1;

    // Copies the settings and asks the document's engine for a model (none
    // without an engine).
    vnAppletGeneratorVisitor(vnDoc* document, const vnAppletSettings& settings, int mode);
    ~vnAppletGeneratorVisitor() override;
    vnAppletGeneratorVisitor(const vnAppletGeneratorVisitor&) = delete;
    vnAppletGeneratorVisitor& operator=(const vnAppletGeneratorVisitor&) = delete;

    // Fills the model and writes the text; 0.
    int Generate();
    wxString GetText() const { return m_text; }
    // The filled model (null without an engine).
    const GeometryAppletModel* GetModel() const { return m_model.get(); }

    void VisitCircle(vnCircle& item, const vnItemRef& self) override;
    void VisitLineSegment(vnLineSegment& item, const vnItemRef& self) override;
    void VisitLineInfinite(vnLineInfinite& item, const vnItemRef& self) override;
    void VisitPolygon(vnPolygon& item, const vnItemRef& self) override;
    void VisitLocus(vnLocus& item, const vnItemRef& self) override;
    void VisitParametricCurve(vnParametricCurve& item, const vnItemRef& self) override;
    void VisitPolarFunction(vnPolarFunction& item, const vnItemRef& self) override;
    void VisitCoordinateConstraint(vnCoordinateConstraint& item, const vnItemRef& self) override;
    void VisitLabel(vnLabel& item, const vnItemRef& self) override;

    // Where a resource lies, for the support texts: by default the
    // application's resource path (archive or folder).
    using ResourceLocator = std::function<wxString(const wxString& name)>;
    static void SetResourceLocator(ResourceLocator locator);

    // Appends the two support texts, each copied whole (every line, the
    // last one too, with "\n" line ends). False, with a message naming the
    // missing resource, when one cannot be read; nothing is appended then.
    static bool AppendAppletSupportFiles(std::wstring& out, wxString& message);
    static bool AppendAppletSupportFiles(wxTextOutputStream& out, wxString& message);

private:
    void AddCurve(vnItem& item);
    void CollectInputs();
    void CollectOutputs();

    std::unique_ptr<GeometryAppletModel> m_model;
    vnDoc* m_document; // not owned
    vnAppletSettings m_settings;
    wxString m_text;
    int m_mode;
};

// The text of the document's figure as its own applet settings choose it,
// in the visitor's mode; empty without an engine or when the figure cannot
// be written. vnDoc::GenerateJavaApplet and GenerateMathematicaModule.
wxString GenerateAppletText(vnDoc& document, int mode);
