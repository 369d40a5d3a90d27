#pragma once
// Cooperative cancelling of long algebra. The application installs one hook per
// process; the algebra polls CheckCancel in its hot loops and unwinds with
// AlgebraCancel::Exception when the hook says the result is no longer wanted.

#include "expr/base/RefCountObject.h"
#include "expr/base/RefCountPtr.h"

class AlgebraCancel : public RefCountObject
{
public:
    // Deliberately not a std::exception, so that generic handlers in the
    // algebra do not swallow a cancel.
    class Exception
    {
    };

    ~AlgebraCancel() override = default;
    // Answers for the calling thread (the GUI thread is never cancelled).
    virtual bool IsCancelled() const = 0;

    // Installed and cleared on the GUI thread while no background evaluation
    // runs; CheckCancel may run on any thread.
    static void SetCurrent(const RefCountPtr<AlgebraCancel>& hook);
    static void ClearCurrent();
    // Throws Exception when a hook is installed and answers true. Reads the
    // hook without taking a counted copy, so polling changes no count.
    static void CheckCancel();
};
