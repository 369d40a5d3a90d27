#include "support/WxTestEnvironment.h"

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);
