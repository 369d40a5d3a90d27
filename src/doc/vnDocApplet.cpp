// The document's applet and module export texts.

#include "doc/vnDoc.h"
#include "export/applet/vnAppletGeneratorVisitor.h"

wxString vnDoc::GenerateJavaApplet()
{
    return GenerateAppletText(*this, vnAppletGeneratorVisitor::kJavaApplet);
}

wxString vnDoc::GenerateMathematicaModule()
{
    return GenerateAppletText(*this, vnAppletGeneratorVisitor::kMathematicaModule);
}
