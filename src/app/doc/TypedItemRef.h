#pragma once
// An item held for the length of one operation as the class the operation
// expects: the weak reference it came from, the item locked from it (kept
// alive while the reference exists) and that item viewed as a T, null when
// the item is gone or is not a T.

#include <memory>
#include <type_traits>

#include "doc/items/vnItem.h"

template <class T> class TypedItemRef
{
public:
    TypedItemRef() = default;
    explicit TypedItemRef(const vnItemRef& reference) : m_ref(reference), m_item(reference.lock())
    {
        if constexpr (std::is_same_v<T, vnItem>)
            m_typed = m_item.get();
        else
            m_typed = dynamic_cast<T*>(m_item.get());
    }
    // The shared item goes before the weak reference.
    ~TypedItemRef()
    {
        m_typed = nullptr;
        m_item.reset();
    }
    TypedItemRef(const TypedItemRef&) = default;
    TypedItemRef& operator=(const TypedItemRef&) = default;

    const vnItemRef& GetRef() const { return m_ref; }
    const vnItemPtr& GetItem() const { return m_item; }
    T* Get() const { return m_typed; }
    T* operator->() const { return m_typed; }
    T& operator*() const { return *m_typed; }
    explicit operator bool() const { return m_typed != nullptr; }

private:
    vnItemRef m_ref;
    vnItemPtr m_item;
    T* m_typed = nullptr;
};
