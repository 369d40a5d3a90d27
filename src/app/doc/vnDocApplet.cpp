// The document's applet and module export texts.

#include "doc/vnAppletGeneratorVisitor.h"
#include "doc/vnDoc.h"

wxString vnDoc::GenerateJavaApplet()
{
    return GenerateAppletText(*this, vnAppletGeneratorVisitor::kJavaApplet);
}

wxString vnDoc::GenerateMathematicaModule()
{
    return GenerateAppletText(*this, vnAppletGeneratorVisitor::kMathematicaModule);
}
