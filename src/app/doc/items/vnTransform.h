#pragma once
// Transformations the user applied to objects of the figure: a rotation or a
// dilation about a centre point, a reflection in a line, a translation by a
// vector. The item wraps the engine's transformation, hangs its mark on its
// parent (the centre, the mirror or the vector) and keeps, pair by pair, the
// items of the objects it transformed and the items made for their images.

#include <list>
#include <memory>
#include <string>

#include "doc/eval/vnResult.h"
#include "doc/items/vnAttachedItem.h"
#include "draw/vnValueRef.h"
#include "engine/graph/gobject.h"

class vnDoc;

class vnTransform : public vnAttachedItem
{
public:
    // An item of a transformed object or of an image, with whether the
    // engine bound the image to its source by a constraint of its own.
    struct Entry
    {
        vnItemRef item;
        bool explicitTransform = false;
    };
    using EntryList = std::list<Entry>;

    int GetDisplayKind() const override { return 3; }
    int GetCategory() const override { return 7; }
    int GetConstraintKind() const override { return 1; }
    SCGObject GetSCGObject() const override { return transformObject; }

    // One report of the engine while it applies the transformation: the
    // source's item (possibly empty) and the image's item (empty when the
    // image has no item class) are appended as a pair. A report into empty
    // lists starts a new application.
    void RecordImage(const vnItemRef& source, const vnItemRef& image, bool explicitTransform);
    const EntryList& GetSourceItems() const { return sources; }
    const EntryList& GetTransformedItems() const { return images; }
    // The lists as a document file holds them.
    void SetSourceItems(const EntryList& list) { sources = list; }
    void SetTransformedItems(const EntryList& list) { images = list; }

protected:
    // Takes the object when its type code is `code`; false otherwise.
    bool Bind(const SCGObject& object, int code);

    SCGObject transformObject;
    EntryList sources;
    EntryList images;
};

// Rotations and dilations: a centre and a value (angle or factor).
class vnCentralTransform : public vnTransform
{
public:
    int GetValueType() const override { return valueType; }
    void SetValueType(int type) { valueType = type; }
    vnValueRef GetValue() const { return value; }

protected:
    // The mark sits beside the centre; a typed value wins over the engine's.
    vnCentralTransform(const SCGObject& object, const vnItemRef& centre, const vnValueRef& typed, int code,
                       bool isAngle);
    // The value (valueType 0) or the engine's number (valueType 1) as a
    // complete result.
    vnResult GetValueResult() const;
    // Takes a transformation of the class's code and the engine's value.
    bool BindCentral(const SCGObject& object);

    vnValueRef value;
    int32_t valueType = 0;

private:
    int code;
    bool isAngle;
};

class vnRotation : public vnCentralTransform
{
public:
    vnRotation(const SCGObject& object, const vnItemRef& centre, const vnValueRef& angle);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;
    // Takes a rotation and its angle; anything else answers false.
    bool SetSCGObject(const SCGObject& object) override { return BindCentral(object); }
    // Marked as an angle.
    vnResult GetAngle() const { return GetValueResult(); }
    std::wstring GetAngleText() const;
};

class vnDilation : public vnCentralTransform
{
public:
    vnDilation(const SCGObject& object, const vnItemRef& centre, const vnValueRef& factor);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;
    bool SetSCGObject(const SCGObject& object) override { return BindCentral(object); }
    vnResult GetFactor() const { return GetValueResult(); }
    std::wstring GetFactorText() const;
};

class vnReflection : public vnTransform
{
public:
    vnReflection(const SCGObject& object, const vnItemRef& mirror);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;
    bool SetSCGObject(const SCGObject& object) override;
    // Whether the mirror is a live line item on the object.
    bool IsMirrorLine(const SCGObject& object) const;
};

class vnTranslation : public vnTransform
{
public:
    vnTranslation(const SCGObject& object, const vnItemRef& vector);

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    wxString GetTypeName() const override;
    bool SetSCGObject(const SCGObject& object) override;
    // Whether the vector is a live vector item on the object.
    bool IsTranslationVector(const SCGObject& object) const;
};

// Sets or clears the engine's selection mark of the items' objects.
void SetEngineObjectsSelected(const vnItemRefList& items, bool selected);

// Makes the document item of every image the engine creates while it applies
// a transformation, and appends the pair (source item, image item) to the
// transform's lists, also when no item could be made. Image points get a
// label of their own; curves, lines and polygons are drawn behind the points
// made for them in the same application, as their sources are.
class TransformObjectCreationHandler : public image_collector
{
public:
    TransformObjectCreationHandler(vnDoc& document, std::shared_ptr<vnTransform> transform);

    void OnObjectCreated(const SCGObject& source, const SCGObject& image, bool explicitTransform);
    // The engine's report of one image; value is the explicit flag.
    void collect(const gobject_ptr& image, const gobject_ptr& source, int value) override
    {
        OnObjectCreated(source, image, value != 0);
    }

private:
    // The item made for the image (empty for kinds without an item class).
    vnItemPtr MakeItem(const SCGObject& source, const SCGObject& image, const vnItemPtr& sourceItem);
    // Enters the item into the document without an undo step and sends it
    // back by count steps.
    void Insert(const vnItemPtr& item, int count);

    vnDoc& document;
    std::shared_ptr<vnTransform> transform;
};
