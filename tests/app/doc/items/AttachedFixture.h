#pragma once
// Attached items over a small figure: point, line and circle items on engine
// objects, and a concrete attached item whose value box the test sets.

#include <memory>

#include "FigureFixture.h"
#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"

class TestAttachedItem : public vnAttachedItem
{
public:
    TestAttachedItem() = default;
    TestAttachedItem(const TestAttachedItem& other) = default;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override { visitor.VisitItem(*this, self); }
    int GetDisplayKind() const override { return 9; }
    wxString GetTypeName() const override { return "attached"; }
    s_vector GetBoxExtent() const override { return extent; }

    s_vector extent{0, 0};
};

class AttachedFixture : public FigureFixture
{
protected:
    std::shared_ptr<vnPoint> PointItem(double x, double y) { return std::make_shared<vnPoint>(Point(x, y)); }

    // An item hanging on the given parents with the behaviour.
    std::shared_ptr<TestAttachedItem> Attached(std::initializer_list<vnItemPtr> parents,
                                               std::shared_ptr<vnAttachedItemBehavior> behavior, int mode = 0)
    {
        auto item = std::make_shared<TestAttachedItem>();
        int index = 0;
        for (const vnItemPtr& parent : parents)
            item->SetParentItem(parent, index++);
        item->SetBehavior(std::move(behavior));
        item->SetAttachMode(mode, false);
        return item;
    }

    template <class T> static T& BehaviorOf(const vnAttachedItem& item)
    {
        return dynamic_cast<T&>(*item.GetBehavior());
    }
};
