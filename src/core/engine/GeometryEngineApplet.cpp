// The applet and module text of a figure: the model the export side fills,
// and the writer that turns it into program text.

#include "engine/GeometryEngine.h"

#include "applet/AppletModel.h"
#include "applet/AppletWriter.h"

void GeometryEngine::SetAppletWriterFactory(std::unique_ptr<AppletWriterFactory> factory)
{
    appletWriters_ = std::move(factory);
}

GeometryAppletModel* GeometryEngine::CreateAppletModel()
{
    return new GeometryAppletModel(context_);
}

std::wstring GeometryEngine::GetAppletText(AppletModel& model, const std::wstring& appletName)
{
    std::wstring text;
    std::unique_ptr<AppletWriter> writer =
        appletWriters_ ? appletWriters_->Create(model, appletName) : nullptr;
    if (writer && writer->Prepare()) {
        writer->WriteAppletClass(text);
        writer->WriteRemainingSource(text);
    }
    return text;
}

std::wstring GeometryEngine::GetModuleText(AppletModel& model)
{
    std::wstring text;
    std::unique_ptr<AppletWriter> writer =
        appletWriters_ ? appletWriters_->Create(model, std::wstring()) : nullptr;
    if (writer && writer->Prepare())
        writer->WriteModule(text);
    return text;
}
