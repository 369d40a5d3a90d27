#include "doc/xml/SymbolicValueXml.h"

#include "doc/eval/vnValueRef.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "draw/AngleMode.h"
#include "draw/layout/MUIObject.h"
#include "draw/layout/MUIObjectRef.h"
#include "expr/core/MathMLOptions.h"
#include "expr/core/SymExpression.h"
#include "parse/ContentMathMLWriter.h"
#include "wxext/wxXmlOutputStream.h"

void WriteSymScalarElement(wxXmlOutputStream& stream, const wxString& name, const SymExpression& expression,
                           bool evaluate)
{
    if (expression.IsEmpty())
        return;
    const std::wstring body = ContentMathMLDocument(expression, MathMLOptions());
    stream.StartElement("symscalar");
    stream.WriteAttribute("name", name);
    stream.WriteAttribute("evaluate", static_cast<long>(evaluate ? 1 : 0));
    stream.WriteCData(body);
    stream.EndElement();
}

void vnDocXmlOutputVisitor::WriteSymScalar(const wxString& name, const SymExpression& expression, bool evaluate)
{
    WriteSymScalarElement(*m_stream, name, expression, evaluate);
}

void vnDocXmlOutputVisitor::WriteValue(const wxString& name, const vnValueRef& value, bool evaluate)
{
    if (!value.HasExpression())
        return;
    // The stored forms as they are: neither is derived from the other here.
    SymExpression radians;
    SymExpression degrees;
    value.GetStoredForms(&radians, &degrees);
    if (!radians.IsEmpty())
        WriteSymScalar(name, radians, evaluate);
    if (!degrees.IsEmpty())
        WriteSymScalar(name + "_in_degrees", degrees, evaluate);
}

void vnDocXmlOutputVisitor::WriteAnnotation(const wxString& name, const MUIObjectRef& display)
{
    if (!display)
        return;
    const wxString body = wxString(kMathMLDeclaration) + "<math>" + wxString(display->GetMathML()) + "</math>";
    m_stream->StartElement("annotation");
    m_stream->WriteAttribute("name", name);
    m_stream->WriteAttribute("angle_mode", static_cast<long>(GetAngleMode()));
    m_stream->WriteCData(body);
    m_stream->EndElement();
}
