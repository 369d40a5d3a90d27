#pragma once
// A document with variables and named expressions over them, the plot and
// table layouts loaded, and scripted prompts: what the definition,
// properties and edit dialogs of plots and tables need.

#include <map>
#include <string>

#include "dialogs/vnPropertyClasses.h"
#include "doc/DocTestFixture.h"
#include "layout/MUIString.h"
#include "plots/PlotPrompts.h"
#include "support/SourceResources.h"

namespace plottest {

class PlotDocFixture : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadSourceResources({"vn_plot_dialog.xrc", "vn_table_dialog.xrc"}));
        static bool labelled = false;
        if (!labelled) {
            InitPropertyChoiceLabels();
            labelled = true;
        }
    }

    // The variable's node, the same for every use of its name.
    SymScalar Var(const wchar_t* name)
    {
        auto it = nodes.find(name);
        if (it == nodes.end())
            it = nodes.emplace(name, SymScalar(std::wstring(name), SCReal(0))).first;
        return it->second;
    }

    void AddVariable(const wchar_t* name, double minimum, double maximum)
    {
        vnVariable record(SCName(std::wstring(name)), Var(name), false);
        record.minimum = SCReal(minimum);
        record.maximum = SCReal(maximum);
        Variables().Set(record);
    }

    // An expression item of the formula, valued with the value, whose result
    // bears the name.
    void AddNamedExpression(const wchar_t* name, const wchar_t* formula, const SymScalar& value)
    {
        vnResultSettings settings;
        settings.name = SCName(std::wstring(name));
        const SymExpression known(value);
        doc->AddExpression(s_point(SCReal(1), SCReal(1)), MUIString::CreateFromText(formula), 0, &known,
                           &settings, false);
    }

    PromptsScope prompts;
    std::map<std::wstring, SymScalar> nodes;
};

} // namespace plottest
