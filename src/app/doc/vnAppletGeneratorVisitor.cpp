/*
 * Turns a document's figure into applet or module text in two stages: filling a model, then having
 * the geometry engine write it. Generate walks the items first, and the visit methods add figure
 * objects and drag handles to the model. The inputs are collected next, since they depend on the
 * handles already there, then the outputs and the region, and last the text is produced. Separate
 * static functions append the support texts, found through a locator shared by the whole program.
 */
#include "doc/vnAppletGeneratorVisitor.h"

#include <cmath>
#include <set>
#include <utility>

#include <wx/filesys.h>
#include <wx/log.h>
#include <wx/txtstrm.h>

#include "applet/AppletModel.h"
#include "applet/AppletVariableFilter.h"
#include "applet/JavaAppletWriter.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnPoint.h"
#include "doc/items/vnPolygon.h"
#include "doc/vnDoc.h"
#include "engine/GeometryEngine.h"
#include "engine/VariableValueArray.h"
#include "engine/symbolic/SymCoordinates.h"
#include "expr/core/RVIntermediateVariable.h"
#include "expr/core/RValue.h"
#include "geom/s_point.h"
#include "geom/s_region.h"
#include "wxext/vnAppServices.h"

namespace {

// Display kinds whose defaults stand in for unset properties.
constexpr int kPointKind = 0;
constexpr int kLineKind = 1;
constexpr int kPolygonKind = 2;

const char* const kSupportTexts[] = {"applet/Utility.j", "applet/RealCanv.j"};

// The locator is a static inside a function, so it is built on first use and can be set at any
// time, even during static initialisation elsewhere.
vnAppletGeneratorVisitor::ResourceLocator& Locator()
{
    static vnAppletGeneratorVisitor::ResourceLocator locator;
    return locator;
}

// Tries three places in turn: the locator when one is set, the application's services when they
// exist, and last the "res/" folder beside the executable.
wxString ResourceLocation(const wxString& name)
{
    if (Locator())
        return Locator()(name);
    if (const vnAppServices* app = vnAppServices::Get())
        return app->GetResourcePath(name);
    return GetExecutableFolder() + "res/" + name;
}

// An item without an engine object gives 0, which none of the type tests here accept, so callers
// need no null check of their own.
int TypeOf(const SCGObject& object)
{
    return object ? object->type_code() : 0;
}

bool IsLineType(int type)
{
    return type == 7 || type == 11 || type == 12 || type == 14;
}

// Accepts 19 and 22 to 26; 20 and 21 are not curves here.
bool IsCurveType(int type)
{
    return type == 19 || (type >= 22 && type <= 26);
}

void SetColour(JavaGeometryObject& object, const wxColour& colour)
{
    object.SetColour(colour.Red(), colour.Green(), colour.Blue());
}

// Falls back to the properties stored in the item when its getter returns null, so callers get a
// usable reference either way. It refers into existing properties and must not outlive them.
vnDisplayProperties& PropertiesOf(vnItem& item)
{
    vnDisplayProperties* properties = item.GetDisplayProperties();
    return properties != nullptr ? *properties : item.displayProperties;
}

// True for a bare variable such as a, false for a number, a compound expression or an empty
// scalar.
bool IsPlainVariable(const SymScalar& s)
{
    return s.GetNode() != nullptr && s.GetNode()->IsVariable();
}

// The whole text of one resource, every line ending in "\n".
bool ReadSupportText(const wxString& name, std::wstring& out, wxString& message)
{
    const wxString location = ResourceLocation(name);
    // Silences wxWidgets' own log output until the function returns; a failed open is reported
    // through message alone.
    wxLogNull quiet;
    wxFileSystem files;
    std::unique_ptr<wxFSFile> file(files.OpenFile(location, wxFS_READ));
    if (!file || file->GetStream() == nullptr || !file->GetStream()->IsOk()) {
        message = wxString::Format(_("The applet support file %s cannot be read."), location);
        return false;
    }
    wxInputStream& in = *file->GetStream();
    std::string bytes;
    char buffer[4096];
    while (!in.Eof()) {
        in.Read(buffer, sizeof buffer);
        const size_t got = in.LastRead();
        // A read that yields nothing ends the loop even if the stream has not flagged its end.
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 gives an empty string for invalid UTF-8. Bytes that came out empty are therefore
    // read again as ISO 8859-1, where each byte maps to a character.
    if (text.empty() && !bytes.empty())
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    std::wstring content = text.ToStdWstring();
    // Lines end in "\n" whatever the file used; the last line is kept even
    // without a line break of its own.
    std::wstring lines;
    lines.reserve(content.size() + 1);
    for (std::size_t i = 0; i < content.size(); ++i) {
        // A "\r" becomes "\n" and swallows a "\n" right after it, so "a\r\nb" turns into "a\nb"
        // and a lone "\r" still ends a line.
        if (content[i] == L'\r') {
            lines += L'\n';
            if (i + 1 < content.size() && content[i + 1] == L'\n')
                ++i;
        } else {
            lines += content[i];
        }
    }
    if (!lines.empty() && lines.back() != L'\n')
        lines += L'\n';
    // Reached only after the file has been opened and converted; an open failure leaves out
    // untouched.
    out += lines;
    return true;
}

} // namespace

vnAppletGeneratorVisitor::vnAppletGeneratorVisitor(vnDoc* document, const vnAppletSettings& settings,
                                                   int mode)
    : m_document(document), m_settings(settings), m_mode(mode)
{
    // Without a document or engine the model stays null. Each visit method that adds to the model
    // tests for that, and Generate returns before using it.
    GeometryEngine* engine = document != nullptr ? document->GetGeometryEngine() : nullptr;
    if (engine != nullptr)
        m_model.reset(engine->CreateAppletModel());
}

vnAppletGeneratorVisitor::~vnAppletGeneratorVisitor() = default;

int vnAppletGeneratorVisitor::Generate()
{
    GeometryEngine* engine = m_document != nullptr ? m_document->GetGeometryEngine() : nullptr;
    if (engine == nullptr || !m_model)
        return 0;
    // The walk must come before CollectInputs, which looks in the model for the drag handles added
    // here.
    m_document->Accept(*this, false);
    CollectInputs();
    CollectOutputs();
    // The region is given by two opposite corners, not a corner and a size: x 10 with width 30
    // runs from 10 to 40.
    m_model->SetRegion(s_region(
        s_point(m_settings.regionX, m_settings.regionY),
        s_point(m_settings.regionX + m_settings.regionWidth, m_settings.regionY + m_settings.regionHeight)));
    // The writer factory has to be in place before the engine is asked for text.
    engine->SetAppletWriterFactory(std::make_unique<JavaAppletWriterFactory>());
    // Any other mode fills the model but leaves the text empty.
    if (m_mode == kJavaApplet)
        m_text = engine->GetAppletText(*m_model, m_settings.GetTitle().ToStdWstring());
    else if (m_mode == kMathematicaModule)
        m_text = engine->GetModuleText(*m_model);
    return 0;
}

void vnAppletGeneratorVisitor::VisitCircle(vnCircle& item, const vnItemRef&)
{
    const SCGObject object = item.GetSCGObject();
    // The type is tested before the object reaches the model, so a circle item whose engine object
    // is missing or of another type is left out.
    if (!m_model || TypeOf(object) != 5)
        return;
    JavaGeometryObject* circle = m_model->AddCircle(object.Get());
    if (circle == nullptr)
        return;
    const vnDisplayProperties& properties = PropertiesOf(item);
    circle->SetFilled(false);
    SetColour(*circle, properties.GetLineColour(kLineKind));
    circle->SetWidth(properties.GetLineWidth(item.GetDisplayKind()));
}

void vnAppletGeneratorVisitor::VisitLineSegment(vnLineSegment& item, const vnItemRef&)
{
    const SCGObject object = item.GetSCGObject();
    if (!m_model || !IsLineType(TypeOf(object)))
        return;
    JavaGeometryObject* segment = m_model->AddSegment(object.Get());
    if (segment == nullptr)
        return;
    const vnDisplayProperties& properties = PropertiesOf(item);
    SetColour(*segment, properties.GetLineColour(kLineKind));
    segment->SetWidth(properties.GetLineWidth(item.GetDisplayKind()));
}

void vnAppletGeneratorVisitor::VisitLineInfinite(vnLineInfinite& item, const vnItemRef&)
{
    const SCGObject object = item.GetSCGObject();
    if (!m_model || !IsLineType(TypeOf(object)))
        return;
    JavaGeometryObject* line = m_model->AddInfiniteLine(object.Get());
    if (line == nullptr)
        return;
    const vnDisplayProperties& properties = PropertiesOf(item);
    SetColour(*line, properties.GetLineColour(kLineKind));
    line->SetWidth(properties.GetLineWidth(item.GetDisplayKind()));
}

void vnAppletGeneratorVisitor::VisitPolygon(vnPolygon& item, const vnItemRef&)
{
    const SCGObject object = item.GetSCGObject();
    if (!m_model || TypeOf(object) != 9)
        return;
    JavaGeometryObject* polygon = m_model->AddPolygon(object.Get());
    if (polygon == nullptr)
        return;
    polygon->SetFilled(true);
    SetColour(*polygon, PropertiesOf(item).GetFillColour(kPolygonKind));
}

// Shared by loci, parametric curves and polar functions, which all enter the model as a locus.
// Only the colour is carried over; no width is set.
void vnAppletGeneratorVisitor::AddCurve(vnItem& item)
{
    const SCGObject object = item.GetSCGObject();
    if (!m_model || !IsCurveType(TypeOf(object)))
        return;
    JavaGeometryObject* locus = m_model->AddLocus(object.Get());
    if (locus != nullptr)
        SetColour(*locus, PropertiesOf(item).GetLineColour(kLineKind));
}

void vnAppletGeneratorVisitor::VisitLocus(vnLocus& item, const vnItemRef&)
{
    AddCurve(item);
}

void vnAppletGeneratorVisitor::VisitParametricCurve(vnParametricCurve& item, const vnItemRef&)
{
    AddCurve(item);
}

void vnAppletGeneratorVisitor::VisitPolarFunction(vnPolarFunction& item, const vnItemRef&)
{
    AddCurve(item);
}

void vnAppletGeneratorVisitor::VisitCoordinateConstraint(vnCoordinateConstraint& item, const vnItemRef&)
{
    const SCGObject object = item.GetSCGObject();
    if (!m_model || TypeOf(object) != 80)
        return;
    const auto* coordinates = dynamic_cast<const SymCoordinates*>(object.Get());
    if (coordinates == nullptr)
        return;
    const SymScalar x = coordinates->exact_coordinates().Component(0);
    const SymScalar y = coordinates->exact_coordinates().Component(1);
    // A handle sets two variables of the program; given numbers have none.
    if (!IsPlainVariable(x) || !IsPlainVariable(y))
        return;
    m_model->AddDragHandle(x, y);
}

// Points enter the model through their labels: the name comes from the label, the object, colours
// and size from the parent point. A point without a label is therefore not added here.
void vnAppletGeneratorVisitor::VisitLabel(vnLabel& item, const vnItemRef&)
{
    if (!m_model || item.GetParentCount() == 0)
        return;
    // Parents are weak references; a parent that has gone locks to null, and the cast then gives
    // null too.
    const vnItemPtr parent = item.GetParentItem(0).lock();
    auto* point = dynamic_cast<vnPoint*>(parent.get());
    if (point == nullptr)
        return;
    const SCGObject object = point->GetSCGObject();
    if (TypeOf(object) != 6)
        return;
    JavaGeometryPoint* figurePoint = m_model->AddPoint(object.Get(), item.GetAnchorName());
    if (figurePoint == nullptr)
        return;
    const vnDisplayProperties& properties = PropertiesOf(*point);
    const wxColour text = properties.GetTextColour(kPointKind);
    figurePoint->SetLabelColour(text.Red(), text.Green(), text.Blue());
    SetColour(*figurePoint, properties.GetPointColour(kPointKind));
    // The settings' scale is the pixels of one model unit at the export's
    // zoom; the applet's canvas takes a model length, so the dot of twice
    // the point size in pixels is that many pixels' worth of model units.
    // Without a scale the dot keeps the canvas's smallest size.
    const SCReal pixels(2 * properties.GetPointSize(point->GetDisplayKind()));
    const SCReal scale = m_settings.scale;
    // With a point size of 3 and a scale of 2 pixels per unit, 6 pixels become a size of 3 units.
    // Testing for a positive, finite scale also keeps the division away from zero.
    figurePoint->SetSize(scale.IsFinite() && scale.x > 0 ? pixels / scale : SCReal(0));
}

void vnAppletGeneratorVisitor::CollectInputs()
{
    // A variable a drag handle sets gets no second control: both would be
    // fields of one name in the applet.
    std::set<std::wstring> handled;
    const UIElementList& elements = m_model->GetInputs();
    for (std::size_t i = 0; i < elements.GetCount(); ++i)
        if (const auto* handle = dynamic_cast<const DragHandleInputUIElement*>(elements.Get(i)))
            for (const SymScalar* v : {&handle->GetX(), &handle->GetY()})
                handled.insert(v->GetNode()->GetJavaText());

    VariableValueArray variables;
    m_document->GetEngineVariables(variables);
    const vnExportSettings::EntryMap& inputs = m_settings.GetInputs();
    for (int i = 0; i < variables.Count(); ++i) {
        // A variable for which the filter returns no key cannot be an input; otherwise the key
        // finds its entry in the settings.
        const std::optional<std::wstring> key = AppletInputKey(variables.NameAt(i));
        if (!key)
            continue;
        const SymScalar& value = variables.ValueAt(i);
        if (value.GetNode() != nullptr && handled.count(value.GetNode()->GetJavaText()) != 0)
            continue;
        const auto entry = inputs.find(*key);
        // Only variables listed in the settings and marked as chosen get a control.
        if (entry == inputs.end() || !entry->second.chosen)
            continue;
        const SymScalar& variable = variables.ValueAt(i);
        // Kind 1 makes a slider and kind 2 a text field; an entry of any other kind adds nothing.
        if (entry->second.kind == 1) {
            SCReal minimum(0);
            SCReal maximum(0);
            variables.GetRangeAt(i, minimum, maximum);
            const SCReal v = variable.GetValue();
            // Widens the range until it holds the current value, by half the value's size. With a
            // range of 0 to 0, a value of 10 gives 0 to 15 and a value of -4 gives -6 to 0. The
            // absolute value matters for negative numbers: without it the lower limit for -4 would
            // be -2, above the value itself.
            if (minimum > v)
                minimum = v - SCReal(std::fabs((v / SCReal(2)).x));
            if (maximum < v)
                maximum = v + SCReal(std::fabs((v / SCReal(2)).x));
            // A slider needs a range with some length; a value of 0 in a range of 0 to 0 ends up
            // with 0 to 1.
            if (minimum == maximum)
                maximum = minimum + SCReal(1);
            m_model->AddSliderInput(variable, minimum, maximum, entry->second.label);
        } else if (entry->second.kind == 2) {
            m_model->AddTextInput(variable, entry->second.label);
        }
    }
}

void vnAppletGeneratorVisitor::CollectOutputs()
{
    vnDoc::ResultMap measurements;
    vnDoc::ResultMap expressions;
    m_document->GetMeasurementsAndExpressions(measurements, expressions);
    const vnExportSettings::EntryMap& outputs = m_settings.GetOutputs();
    // Measurements are added before expressions, so they come first among the model's outputs.
    for (const vnDoc::ResultMap* results : {&measurements, &expressions}) {
        for (const auto& [name, result] : *results) {
            const auto entry = outputs.find(name.ToStdWstring());
            if (entry == outputs.end() || !entry->second.chosen)
                continue;
            const SymExpression value = result.GetValue().GetExpression(0);
            // An output takes a single scalar; results whose first expression is something else
            // are skipped even when chosen.
            if (!value.IsScalar())
                continue;
            const SymScalar scalar = value.ToScalar();
            // The scalar is wrapped together with the result's name, while the label shown comes
            // from the settings.
            m_model->AddOutput(SymScalar(new RVIntermediateVariable(result.name, scalar)),
                               entry->second.label);
        }
    }
}

wxString GenerateAppletText(vnDoc& document, int mode)
{
    vnAppletGeneratorVisitor visitor(&document, document.GetAppletSettings(), mode);
    visitor.Generate();
    return visitor.GetText();
}

// Replaces the locator for all later reads in the program; an empty function brings back the
// default lookup.
void vnAppletGeneratorVisitor::SetResourceLocator(ResourceLocator locator)
{
    Locator() = std::move(locator);
}

bool vnAppletGeneratorVisitor::AppendAppletSupportFiles(std::wstring& out, wxString& message)
{
    // Both texts are gathered in a local string first, so a failure on the second does not leave
    // the first in out.
    std::wstring texts;
    for (const char* name : kSupportTexts)
        if (!ReadSupportText(name, texts, message))
            return false;
    out += texts;
    return true;
}

bool vnAppletGeneratorVisitor::AppendAppletSupportFiles(wxTextOutputStream& out, wxString& message)
{
    std::wstring texts;
    // The stream is written only once both texts have been read, so a failure writes nothing to
    // it.
    if (!AppendAppletSupportFiles(texts, message))
        return false;
    out.WriteString(wxString(texts));
    return true;
}
