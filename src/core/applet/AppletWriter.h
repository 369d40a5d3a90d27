#pragma once
// Turns an applet model into program text: the Java source of an applet or a
// Mathematica dynamic module. A writer is made for one model and one applet
// name by its factory, prepares itself once, then writes.

#include <memory>
#include <string>

class AppletModel;

class AppletWriter
{
public:
    virtual ~AppletWriter() = default;

    // False when the model cannot be written; nothing is written then.
    virtual bool Prepare() = 0;
    // The applet class, then the rest of the Java source.
    virtual void WriteAppletClass(std::wstring& out) = 0;
    virtual void WriteRemainingSource(std::wstring& out) = 0;
    virtual void WriteModule(std::wstring& out) = 0;
};

class AppletWriterFactory
{
public:
    virtual ~AppletWriterFactory() = default;

    // A writer for the model under the applet name, which is passed on as
    // given; null when none can be made.
    virtual std::unique_ptr<AppletWriter> Create(AppletModel& model, const std::wstring& appletName) = 0;
};
