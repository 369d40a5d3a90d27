#pragma once
// The measure form of a quantity item (distance, arc distance, radius,
// coordinates, vector coefficients, angle, direction, equation, area and
// perimeter): the quantity's mark showing one result computed by the
// document's result manager. What all of them answer alike is here; each
// class adds how it measures, when it needs evaluating and how its selection
// flag is read.

#include <memory>
#include <utility>

#include "doc/items/vnItem.h"

template <class Quantity> class vnQuantityMeasure : public Quantity, public vnItemSymbolicResult
{
public:
    // The display kind of every measure.
    static constexpr int kMeasureDisplayKind = 4;

    int GetDisplayKind() const override { return kMeasureDisplayKind; }
    int GetCategory() const override { return kCategoryMeasure; }
    bool GetResultSettings(vnResultSettings& settings) const override
    {
        settings = vnItemSymbolicResult::generator.GetSettings(true);
        return true;
    }
    bool SetResultSettings(const vnResultSettings& settings) override
    {
        vnItemSymbolicResult::generator.SetSettings(settings);
        return true;
    }
    int GetResultCount() const override { return 1; }
    // The current result is the only one.
    vnResult GetResult(int index) const override
    {
        const vnItemSymbolicResult& result = *this;
        return index <= 0 ? result.GetCurrentResult() : vnResult();
    }

protected:
    // The quantity made from args, its results handed to the manager.
    template <class... Args>
    vnQuantityMeasure(std::shared_ptr<vnResultGenerator::Manager> manager,
                      std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                      const vnResultSettings& settings, Args&&... args)
        : Quantity(std::forward<Args>(args)...),
          vnItemSymbolicResult(std::move(manager), std::move(handler), settings)
    {
    }

    bool selected = false;
};
