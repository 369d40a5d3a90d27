#pragma once
// dynamic_cast for the engine's hot loops. A cast between classes of the
// figure's deep hierarchies costs hundreds of instructions (it walks the
// class tree and compares type names); where the same few object types are
// cast again and again, as in every step of a drag, the answer is taken from
// a small per-thread cache keyed by the object's dynamic type. For one
// dynamic type the answer is always the same, and so is the distance from
// the source subobject to the target subobject (the source class is a
// unique base: it is what the objects are handled through), so a hit needs
// no walk at all.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

template <class To, class From> To* CachedDynamicCast(From* object)
{
    static_assert(std::is_polymorphic_v<From>, "the cast reads the dynamic type");
    if (object == nullptr)
        return nullptr;
    struct Entry
    {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool castable = false;
    };
    constexpr std::size_t kEntries = 32;
    static thread_local Entry cache[kEntries];
    const std::type_info* type = &typeid(*object);
    Entry& entry = cache[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kEntries];
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    if (entry.type != type) {
        To* cast = dynamic_cast<To*>(object);
        entry.type = type;
        entry.castable = cast != nullptr;
        entry.offset =
            cast != nullptr ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(object) : 0;
        return cast;
    }
    if (!entry.castable)
        return nullptr;
    return reinterpret_cast<To*>(reinterpret_cast<Byte*>(object) + entry.offset);
}
