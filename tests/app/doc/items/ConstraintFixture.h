#pragma once
// Helpers for the constraint item tests: a lookup over a table of engine
// objects and items, a curve object of any type code for the kinds the
// engine does not build yet, and a congruence of two segments.

#include <map>

#include "FigureFixture.h"
#include "doc/items/vnItem.h"
#include "engine/graph/gcongruence.h"

class MapLookup : public vnItem::ItemLookup
{
public:
    vnItemRef FindItem(const SCGObject& object) const override
    {
        const auto it = items.find(object.Get());
        return it != items.end() ? it->second : vnItemRef();
    }
    void Add(const vnItemPtr& item) { items[item->GetSCGObject().Get()] = item; }

    std::map<const gobject*, vnItemRef> items;
};

// A vertex that reports a chosen type code and has a value.
class CodedObject : public vertex
{
public:
    explicit CodedObject(int code_) : code(code_) { set_display(kHasValue); }
    int type_code() const override { return code; }

    int code;
};

// The congruence of two segments (type code 43 or 44).
class TestCongruence : public gcongruence
{
public:
    TestCongruence(const SCGObject& first_, const SCGObject& second_, int code_ = 43)
        : first(first_), second(second_), code(code_)
    {
    }
    int type_code() const override { return code; }
    gobject* part(int index) const override
    {
        return index == 0 ? first.Get() : index == 1 ? second.Get() : nullptr;
    }

    SCGObject first;
    SCGObject second;
    int code;
};
