#pragma once
// The annotation form of a quantity item (distance, arc distance, radius,
// coordinates, vector coefficients, angle, direction): the quantity's mark
// showing a typed formula in place of a value. What all of them answer alike
// is here; each class adds its visit and how its selection flag is read,
// since angles and directions combine theirs with the selection of a part.

#include <string>
#include <utility>

#include "doc/items/vnItem.h"
#include "layout/MUIObjectRef.h"
#include "layout/MUIString.h"

template <class Quantity> class vnQuantityAnnotation : public Quantity, public vnAnnotation
{
public:
    // The display kind of every formula annotation.
    static constexpr int kAnnotationDisplayKind = 25;

    int GetDisplayKind() const override { return kAnnotationDisplayKind; }
    int GetCategory() const override { return kCategoryAnnotation; }
    int GetSymbolicValueCount() const override { return 0; }
    void SetFormula(const MUIObjectRef& newFormula) override { formula = newFormula; }
    MUIObjectRef GetFormula() const override { return formula; }

protected:
    // The quantity made from args; an empty formula shows as an empty text run.
    template <class... Args>
    explicit vnQuantityAnnotation(const MUIObjectRef& shown, Args&&... args)
        : Quantity(std::forward<Args>(args)...)
    {
        formula = shown ? shown : MUIString::CreateFromText(std::wstring());
    }

    bool selected = false;
};
