// The Mathematica dynamic module of an applet model: a panel around a
// dynamic module whose locals are the figure's variables, a column of
// controls above a dynamic drawing in which drag handles are locators.

#include "applet/AppletModel.h"
#include "applet/JavaAppletWriter.h"
#include "codegen/MathematicaDynamicModuleCodeGenerator.h"

void JavaAppletWriter::WriteModule(std::wstring& out)
{
    out.reserve(out.size() + 4096 + 160 * model_.GetObjects().GetCount() +
                200 * (model_.GetInputs().GetCount() + model_.GetOutputs().GetCount()) +
                160 * static_cast<std::size_t>(quantities_.GetCount()));
    out += L"Panel@DynamicModule[ {\r\n";
    const UIElementList& inputs = model_.GetInputs();
    const UIElementList& outputs = model_.GetOutputs();
    if (inputs.GetCount() != 0 && inputs.WriteModuleVariables(out))
        out += L",";
    // A traced curve declares its plot variable and function as a line
    // ",T,F", made to follow another local. The list here is empty or ends
    // with a comma already, and the generator's locals follow, so each such
    // line is written "T,F," instead: the list never holds an empty entry.
    std::wstring curves;
    model_.GetObjects().DeclareModuleVariables(curves);
    for (std::size_t start = 0; start < curves.size();) {
        std::size_t end = curves.find(L"\r\n", start);
        if (end == std::wstring::npos)
            end = curves.size();
        std::wstring line = curves.substr(start, end - start);
        if (!line.empty() && line.front() == L',')
            line.erase(0, 1);
        if (!line.empty())
            out += line + L",\r\n";
        start = end + 2;
    }
    {
        // The module's locals and definitions over the lists Prepare
        // collected; an empty name writes no procedure head.
        MathematicaDynamicModuleCodeGenerator generator;
        const std::wstring noName;
        generator.WriteProcedureHeader(noName, quantities_, parameters_, intermediates_, out);
        generator.WriteDefinitions(intermediates_, out);
        generator.WriteProcedureEnd(noName, quantities_, out);
    }
    inputs.WriteModuleDefinitions(out);
    model_.GetObjects().WriteModuleFunctions(out);
    out += L"Column@{\r\n";
    if (inputs.GetCount() != 0) {
        inputs.WriteModuleControls(out);
        out += L",";
    }
    if (outputs.GetCount() != 0) {
        outputs.WriteModuleControls(out);
        out += L",";
    }
    out += L"Dynamic@Show[Graphics[{\r\n";
    model_.WriteMathematicaGraphics(out);
    inputs.WriteModuleGraphics(out);
    out += L"}]";
    model_.WriteMathematicaPlots(out);
    out += L"]";
    out += L"}]";
}

int JavaAppletWriter::WriteMathematicaModule(std::wstring& out)
{
    if (!Prepare())
        return 0;
    WriteModule(out);
    return 1;
}
