#pragma once
// The generators of the transformation tools: each applies one reflection,
// rotation, dilation or translation, defined by the item the user picked or
// drew, to the items the tool took when it started. The document reuses an
// equivalent transformation when there is one. A new rotation's angle and a
// new dilation's factor are fresh parameters (a Greek letter at 0, a plain
// letter at 1), opened for editing, so that each image first coincides with
// its item or lies where the user then types.

#include <wx/string.h>

#include "doc/items/vnItem.h"
#include "view/generators/ItemGenerator.h"

class vnDoc;

// What the four have in common: the items and the defining item, and what
// the last Generate made (empty when refused).
class TransformGeneratorBase : public vnDrawView::ItemGenerator
{
public:
    TransformGeneratorBase(const vnItemRefList& items, const vnItemRef& definingItem)
        : m_items(items), m_definingItem(definingItem)
    {
    }

    vnItemRefList m_items;
    vnItemRef m_definingItem;
    vnItemRef m_made;
};

class vnDrawView::ReflectionGenerator : public TransformGeneratorBase
{
public:
    using TransformGeneratorBase::TransformGeneratorBase;
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};

class vnDrawView::RotationGenerator : public TransformGeneratorBase
{
public:
    using TransformGeneratorBase::TransformGeneratorBase;
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool EditsResult() const override { return true; }
};

class vnDrawView::DilationGenerator : public TransformGeneratorBase
{
public:
    using TransformGeneratorBase::TransformGeneratorBase;
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
    bool EditsResult() const override { return true; }
};

class vnDrawView::TranslationGenerator : public TransformGeneratorBase
{
public:
    using TransformGeneratorBase::TransformGeneratorBase;
    vnItemRef Generate(vnDoc& doc) override;
    wxString GetName() const override;
};
