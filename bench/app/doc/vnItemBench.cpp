// Visiting and showing the items of a figure of 1,000 items.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "doc/items/vnItem.h"
#include "doc/items/vnItemVisitor.h"
#include "engine/graph/gpoint.h"

namespace {

constexpr int kItemCount = 1000;

// Hands a stand-in item to the visit of another class. Every item class has
// vnItem as its first base, so the address is the same; the visitors below
// read only what vnItem offers.
template <class Base, class Item> Base& vnVisitAs(Item& item)
{
    return *reinterpret_cast<Base*>(&item);
}

// Items of a few classes: each dispatches to its own visit operation.
class BenchItem : public vnItem
{
public:
    explicit BenchItem(int kind) : m_kind(kind) {}
    int GetDisplayKind() const override { return m_kind; }
    wxString GetTypeName() const override { return TranslatedTypeName("bench item"); }

private:
    int m_kind;
};

class BenchPoint : public BenchItem
{
public:
    BenchPoint() : BenchItem(0), m_object(new gpoint(s_point(1, 2)))
    {
        m_object->set_display(gobject::kHasValue);
    }
    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override
    {
        visitor.VisitPoint(vnVisitAs<vnPoint>(*this), self);
    }
    SCGObject GetSCGObject() const override { return m_object; }

private:
    SCGObject m_object;
};

class BenchSegment : public BenchItem
{
public:
    BenchSegment() : BenchItem(1) {}
    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override
    {
        visitor.VisitLineSegment(vnVisitAs<vnLineSegment>(*this), self);
    }
};

class BenchCircle : public BenchItem
{
public:
    BenchCircle() : BenchItem(29) {}
    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override
    {
        visitor.VisitCircle(vnVisitAs<vnCircle>(*this), self);
    }
};

// A constraint on two parents, as an incidence or a distance is.
class BenchConstraint : public BenchItem
{
public:
    BenchConstraint(vnItemRef a, vnItemRef b) : BenchItem(3), m_parents{std::move(a), std::move(b)} {}
    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override
    {
        visitor.VisitDistanceConstraint(vnVisitAs<vnDistanceConstraint>(*this), self);
    }
    vnItemRefList GetParentItems(const ItemLookup&) const override { return m_parents; }

private:
    vnItemRefList m_parents;
};

class CountingVisitor : public vnItemVisitor
{
public:
    void VisitItem(vnItem&, const vnItemRef&) override { ++count; }
    long count = 0;
};

class NoLookup : public vnItem::ItemLookup
{
public:
    vnItemRef FindItem(const SCGObject&) const override { return {}; }
};

std::vector<vnItemPtr> MixedItems()
{
    std::vector<vnItemPtr> items;
    for (int i = 0; i < kItemCount; ++i) {
        switch (i % 4) {
        case 0:
            items.push_back(std::make_shared<BenchPoint>());
            break;
        case 1:
            items.push_back(std::make_shared<BenchSegment>());
            break;
        case 2:
            items.push_back(std::make_shared<BenchCircle>());
            break;
        default:
            items.push_back(std::make_shared<BenchConstraint>(items[0], items[1]));
            break;
        }
    }
    return items;
}

void BM_ItemAcceptCountingVisitor(benchmark::State& state)
{
    const std::vector<vnItemPtr> items = MixedItems();
    CountingVisitor visitor;
    for (auto _ : state) {
        // As the document visits: one item reference per item and visit.
        for (const vnItemPtr& item : items)
            item->Accept(visitor, vnItemRef(item));
        benchmark::DoNotOptimize(visitor.count);
    }
    state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(BM_ItemAcceptCountingVisitor);

void BM_ItemIsShownTwoParents(benchmark::State& state)
{
    DestroyDefaultDisplayProperties();
    std::vector<vnItemPtr> parents;
    for (int i = 0; i < 100; ++i)
        parents.push_back(std::make_shared<BenchPoint>());
    std::vector<vnItemPtr> items;
    for (int i = 0; i < kItemCount; ++i)
        items.push_back(std::make_shared<BenchConstraint>(parents[static_cast<size_t>(i % 100)],
                                                          parents[static_cast<size_t>((i + 1) % 100)]));
    const NoLookup lookup;
    for (auto _ : state) {
        int shown = 0;
        for (const vnItemPtr& item : items)
            shown += item->IsShown(lookup, false) ? 1 : 0;
        benchmark::DoNotOptimize(shown);
    }
    state.SetItemsProcessed(state.iterations() * kItemCount);
}
BENCHMARK(BM_ItemIsShownTwoParents);

} // namespace
