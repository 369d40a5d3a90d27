#include "expr/base/AlgebraCancel.h"

#include <atomic>

namespace {

// What polling threads read. Constant-initialised, so it is valid before any
// static constructor runs and after every static destructor.
constinit std::atomic<AlgebraCancel*> g_currentHook{nullptr};

// The counted handle that keeps the installed hook alive; let go at exit.
struct CurrentHookHolder
{
    RefCountPtr<AlgebraCancel> handle;

    ~CurrentHookHolder() { g_currentHook.store(nullptr, std::memory_order_release); }
};

CurrentHookHolder& Holder()
{
    static CurrentHookHolder holder;
    return holder;
}

} // namespace

void AlgebraCancel::SetCurrent(const RefCountPtr<AlgebraCancel>& hook)
{
    CurrentHookHolder& holder = Holder();
    // Keep the previous hook alive until the new pointer is published.
    const RefCountPtr<AlgebraCancel> previous = holder.handle;
    holder.handle = hook;
    g_currentHook.store(hook.Get(), std::memory_order_release);
}

void AlgebraCancel::ClearCurrent()
{
    g_currentHook.store(nullptr, std::memory_order_release);
    Holder().handle.Reset();
}

void AlgebraCancel::CheckCancel()
{
    const AlgebraCancel* hook = g_currentHook.load(std::memory_order_acquire);
    if (hook != nullptr && hook->IsCancelled())
        throw Exception();
}
