// Starts the window toolkit once for the whole test program (a display is needed:
// run under xvfb-run) and shuts it down at the end.

#include "support/WxTestEnvironment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

} // namespace
