#pragma once
// Counted handle of an intrusively counted object. T is any class that offers
// UseCount(), AddUse() and DropUse() (as RefCountObject does) and a virtual
// destructor. Handles are values: copying one holds the object once more.

#include <cstddef>
#include <type_traits>
#include <utility>

template <class T> class RefCountPtr
{
public:
    RefCountPtr() = default;
    RefCountPtr(std::nullptr_t) {}
    RefCountPtr(T* object) : object_(object) { Hold(object_); }
    RefCountPtr(const RefCountPtr& other) : object_(other.object_) { Hold(object_); }
    // Moving hands the hold over; counts do not change.
    RefCountPtr(RefCountPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> RefCountPtr(const RefCountPtr<U>& other) : object_(other.Get())
    {
        Hold(object_);
    }

    ~RefCountPtr() { LetGo(object_); }

    RefCountPtr& operator=(const RefCountPtr& other)
    {
        if (object_ == other.object_)
            return *this;
        // Hold the new object before letting the old one go: the old one may be
        // what keeps the new one alive.
        T* incoming = other.object_;
        Hold(incoming);
        LetGo(object_);
        object_ = incoming;
        return *this;
    }

    RefCountPtr& operator=(RefCountPtr&& other) noexcept
    {
        if (this != &other) {
            T* incoming = std::exchange(other.object_, nullptr);
            if (incoming == object_) {
                // Both held the same object: one hold too many now.
                LetGo(incoming);
            } else {
                LetGo(object_);
                object_ = incoming;
            }
        }
        return *this;
    }

    RefCountPtr& operator=(T* object) { return *this = RefCountPtr(object); }

    void Reset() { *this = RefCountPtr(); }

    T* Get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    friend bool operator==(const RefCountPtr& a, const RefCountPtr& b) { return a.object_ == b.object_; }

private:
    static void Hold(T* object)
    {
        if (object != nullptr)
            object->AddUse();
    }

    // The last holder deletes without first bringing the count to 0.
    static void LetGo(T* object)
    {
        if (object == nullptr)
            return;
        if (object->UseCount() <= 1)
            delete object;
        else
            object->DropUse();
    }

    T* object_ = nullptr;
};
