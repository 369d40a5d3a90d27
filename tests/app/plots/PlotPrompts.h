#pragma once
// Prompts for the plot and table tests: every message box is recorded and
// answered OK; a dialog is worked by the test's script, then "OK" is pressed
// the way a person would (the dialog's Validate decides) or Cancel.

#include <vector>

#include "support/TestPrompts.h"

namespace plottest {

class PlotPrompts : public TestPrompts
{
public:
    std::vector<Box>& messages = boxes;
    int& shown = dialogsShown;
};

// Installs the prompts for the scope of a test.
using PromptsScope = TestPromptsScope<PlotPrompts>;

} // namespace plottest
