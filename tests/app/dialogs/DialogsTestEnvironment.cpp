#include "dialogs/vnPropertyClasses.h"
#include "support/WxTestEnvironment.h"

namespace {

// The property rows' choice labels, as the application fills them at start.
class ChoiceLabels : public ::testing::Environment
{
public:
    void SetUp() override { InitPropertyChoiceLabels(); }
    void TearDown() override { ClearPropertyChoiceLabels(); }
};

} // namespace

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);
static auto* const labels = ::testing::AddGlobalTestEnvironment(new ChoiceLabels);
