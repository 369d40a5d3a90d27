#include "engine/CachedDynamicCast.h"

#include <gtest/gtest.h>

namespace {

struct Base
{
    virtual ~Base() = default;
    int base = 1;
};
struct Mixin
{
    virtual ~Mixin() = default;
    int mixin = 2;
};
struct Shared
{
    virtual ~Shared() = default;
    int shared = 3;
};
// The mix-in sits at an offset from the base, and the shared class is a
// virtual base: a cross-cast moves the pointer.
struct Left : Base, virtual Shared
{
    int left = 4;
};
struct Both : Left, Mixin, virtual Shared
{
    int both = 5;
};
struct Plain : Base
{
};

} // namespace

// Cast after cast of objects of several types through one cache: each
// answer is what dynamic_cast answers, the moved pointers included.
TEST(CachedDynamicCast, AnswersWhatDynamicCastAnswersForEveryType)
{
    Both both[2];
    Plain plain[2];
    Left left[2];
    Base* objects[] = {&both[0], &plain[0], &left[0], &both[1], &plain[1], &left[1], nullptr};
    for (int round = 0; round < 3; ++round)
        for (Base* object : objects) {
            EXPECT_EQ(CachedDynamicCast<Mixin>(object), dynamic_cast<Mixin*>(object));
            EXPECT_EQ(CachedDynamicCast<Shared>(object), dynamic_cast<Shared*>(object));
            EXPECT_EQ(CachedDynamicCast<Both>(object), dynamic_cast<Both*>(object));
            const Base* constant = object;
            EXPECT_EQ(CachedDynamicCast<const Mixin>(constant), dynamic_cast<const Mixin*>(constant));
        }
    EXPECT_EQ(CachedDynamicCast<Mixin>(static_cast<Base*>(&both[1]))->mixin, 2);
    EXPECT_EQ(CachedDynamicCast<Shared>(static_cast<Base*>(&left[1]))->shared, 3);
}
