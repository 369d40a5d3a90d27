#pragma once
// Base of objects shared through intrusive counted handles (RefCountPtr): the
// serialised byte buffer, the constraint-graph objects and the cancel hook.
//
// The count starts at 0 and counts the handles that hold the object. The handle
// that lets go while the count is 1 or less deletes the object through the
// virtual destructor; any other handle only subtracts 1.

#include <cstdint>

class RefCountObject
{
public:
    RefCountObject() = default;
    // A copy is a new object: nobody holds it yet, whatever held the original.
    RefCountObject(const RefCountObject&) {}
    RefCountObject& operator=(const RefCountObject&) { return *this; }
    virtual ~RefCountObject() = default;

    int32_t UseCount() const { return useCount_; }
    void AddUse() { ++useCount_; }
    // Only subtracts; deciding to delete is the handle's business.
    void DropUse() { --useCount_; }

private:
    // 32 bits: a 16-bit count would wrap at 32767 holders and be taken for the
    // last one. Not atomic: an object and its handles live on one thread.
    int32_t useCount_ = 0;
};
