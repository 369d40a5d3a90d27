/*
 * Checks that the engine's applet and module text comes from whatever writer its factory creates.
 * A fake factory records each requested name and hands out writers with fixed output, so the
 * expected strings can be spelled out exactly. The test asks for text first without a factory,
 * then with writers that prepare, then with writers that refuse.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "applet/AppletModel.h"
#include "applet/AppletWriter.h"
#include "engine/GeometryEngine.h"

namespace {

// Records the names it was made with; prepares when told to.
struct FakeWriters : AppletWriterFactory
{
    struct Writer : AppletWriter
    {
        Writer(std::wstring name, bool prepares) : name(std::move(name)), prepares(prepares) {}
        bool Prepare() override { return prepares; }
        void WriteAppletClass(std::wstring& out) override { out += L"class " + name + L";"; }
        void WriteRemainingSource(std::wstring& out) override { out += L"rest"; }
        void WriteModule(std::wstring& out) override { out += L"Module[" + name + L"]"; }
        std::wstring name;
        bool prepares;
    };
    std::unique_ptr<AppletWriter> Create(AppletModel&, const std::wstring& name) override
    {
        names->push_back(name);
        // The flag is copied into the writer here, so a later change affects only writers created
        // afterwards.
        return std::make_unique<Writer>(name, *prepares);
    }
    // Points at the test's own vector, which stays readable after the factory is moved into the
    // engine.
    std::vector<std::wstring>* names;
    bool* prepares;
};

} // namespace

TEST(GeometryEngineApplet, TextComesFromTheWriter)
{
    GeometryEngine engine;
    std::unique_ptr<GeometryAppletModel> model(engine.CreateAppletModel());
    EXPECT_EQ(&model->Context(), &engine.GetContext());
    // No writer: no text.
    EXPECT_EQ(engine.GetAppletText(*model, L"Figure"), L"");

    std::vector<std::wstring> names;
    bool prepares = true;
    auto writers = std::make_unique<FakeWriters>();
    writers->names = &names;
    writers->prepares = &prepares;
    engine.SetAppletWriterFactory(std::move(writers));

    // The name goes through as given, valid Java or not.
    EXPECT_EQ(engine.GetAppletText(*model, L"my figure"), L"class my figure;rest");
    EXPECT_EQ(engine.GetModuleText(*model), L"Module[]");
    // One writer per text request; the request made before the factory was set left no name.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], L"my figure");
    EXPECT_EQ(names[1], L"");

    prepares = false;
    EXPECT_EQ(engine.GetAppletText(*model, L"Figure"), L"");
    EXPECT_EQ(engine.GetModuleText(*model), L"");
}
