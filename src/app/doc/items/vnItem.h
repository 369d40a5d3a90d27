#pragma once
// The abstract base of every object a document shows or keeps: points, lines,
// curves, constraints, measurements, annotations, labels, expressions,
// transformations, system variables and boxes. It fixes the members every item
// has, the virtual operations (in their fixed order) that the document, the
// views, the file writer and the images call without knowing an item's class,
// the codes that classify items, and double dispatch through vnItemVisitor.
//
// The document owns items through vnItemPtr; everyone else holds a vnItemRef
// and locks it for the moment of use. vnItem is the first base of every item
// class (mixins such as vnAnnotation come second), so an item's address is
// its vnItem's address; the visitor's default visits rely on that.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "doc/eval/vnResult.h"
#include "doc/eval/vnResultGenerator.h"
#include "doc/eval/vnResultSettings.h"
#include "doc/items/vnDisplayProperties.h"
#include "engine/SCGObject.h"
#include "expr/core/SymExpression.h"
#include "expr/core/SymScalar.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"
#include "layout/MUIObjectRef.h"

class GeometryEngine;
class vnItem;
class vnItemVisitor;

using vnItemPtr = std::shared_ptr<vnItem>;
using vnItemRef = std::weak_ptr<vnItem>;
using vnItemRefList = std::vector<vnItemRef>;

// Item categories (GetCategory) that the base tests.
enum vnItemCategory {
    kCategoryAnnotation = 8,
    kCategoryMeasure = 9,
    kCategoryNone = 99,
};

// Constraint kinds (GetConstraintKind).
enum vnConstraintKind {
    kNotAConstraint = 0,
    kConstraintWithoutValue = 1,
    kConstraintWithValue = 2,
};

class vnItem
{
public:
    // Turns the engine objects an item depends on into their items. The
    // document supplies one bound to itself.
    class ItemLookup
    {
    public:
        virtual ~ItemLookup() = default;
        // The item that wraps the object; empty when none.
        virtual vnItemRef FindItem(const SCGObject& object) const = 0;
    };

    vnItem() = default;
    vnItem(const vnItem& other) = default;
    vnItem& operator=(const vnItem&) = delete;

    // ---- The virtual operations, in their fixed order ----
    virtual ~vnItem() = default;
    // Calls the visitor's visit operation of the item's class with the item
    // and self, the item's own reference.
    virtual void Accept(vnItemVisitor& visitor, const vnItemRef& self) = 0;
    virtual void SetDisplayProperties(const vnDisplayProperties& properties);
    virtual void ApplySharedMarkStyle(const vnDisplayProperties& properties);
    virtual vnDisplayProperties* GetDisplayProperties();
    // The display kind whose default record the item's unset properties use.
    virtual int GetDisplayKind() const = 0;
    virtual bool IsAngleAnnotation() const;
    // The properties offered for the item: its kind's applicable ones within
    // kept, plus added. The base adds none and keeps ids 0..38.
    virtual void GetExtraPropertiesMask(vnPropertyMask& added, vnPropertyMask& kept) const;
    virtual void DragBy(const s_vector& delta, int dragMode);
    // DragBy with to - from.
    virtual void Drag(const s_point& from, const s_point& to, int dragMode);
    virtual void MoveBy(const s_vector& delta, int part);
    // MoveBy with to - from.
    virtual void Move(const s_point& from, const s_point& to, int part);
    virtual void OnDragEnd(int selectedCount);
    virtual int GetCategory() const;
    virtual int GetDrawLayer() const;
    // The base asks the engine object's selection mark.
    virtual bool IsSelected() const;
    virtual vnItemRefList GetParentItems(const ItemLookup& lookup) const;
    virtual bool IsAutoHidden() const;
    // Whether the item is drawn and can be picked; parents are asked with
    // ignoreVisibility false.
    virtual bool IsShown(const ItemLookup& lookup, bool ignoreVisibility) const;
    virtual bool IsMultiConstraint() const;
    virtual bool HasLostParent() const;
    virtual void SetSelected(bool selected);
    // Binds a replacement engine object; true only when taken.
    virtual bool SetSCGObject(const SCGObject& object);
    virtual SCGObject GetSCGObject() const;
    virtual bool GetPosition(s_point& position) const;
    virtual bool GetAxes(s_point& centre, s_vector& first, s_vector& second) const;
    virtual bool GetPickPoint(s_point& point) const;
    virtual bool GetResultSettings(vnResultSettings& settings) const;
    virtual bool SetResultSettings(const vnResultSettings& settings);
    virtual int GetResultCount() const;
    virtual vnResult GetResult(int index) const;
    virtual vnResult GetOutputResult(int index) const;
    virtual bool CanConvertToConstraint() const;
    // 0 symbolic, 1 real.
    virtual int GetValueType() const;
    // The class's literal through the translation lookup.
    virtual wxString GetTypeName() const = 0;
    virtual int GetConstraintKind() const;
    virtual bool IsAnnotation() const;
    virtual bool IsMeasure() const;
    virtual bool IsValueConstraint() const;
    virtual bool HasSymbolicResult() const;
    virtual bool HasRealResult() const;
    virtual void CopyDisplayPropertiesFrom(const vnItemPtr& other);
    virtual int GetSymbolicValueCount() const;
    virtual SymExpression GetSymbolicValue(int index) const;
    virtual bool IsEquivalent(const vnItemRef& other) const;

    // ---- Non-virtual operations ----
    void SetPickPoint(const s_point& point);
    // The point the virtual GetPosition leaves (the origin when it writes
    // nothing), whatever it answers. Classes that override GetPosition bring
    // this one back with `using vnItem::GetPosition;`.
    s_point GetPosition() const;
    bool IsConstraint() const { return GetConstraintKind() != kNotAConstraint; }

    // -1 for no highlight, else the display kind whose line colour and
    // transparency highlight the item (a selected item is drawn in kind 7).
    int highlightKind = -1;
    vnDisplayProperties displayProperties;
    s_point pickPoint; // model coordinates of the last click that selected the item
    bool hasPickPoint = false;
    // An auto-hidden item is drawn although neither it nor a parent is selected.
    bool autoHideSuspended = false;

protected:
    // The literal translated in the current locale (the literal itself when
    // no catalogue has it).
    static wxString TranslatedTypeName(const char* literal);
};

// The engine object of the item; empty when the item is gone.
SCGObject ObjectOf(const vnItemRef& item);

// Mixin of annotations and expression items: the typed formula.
class vnAnnotation
{
public:
    virtual ~vnAnnotation() = default;
    // The base ignores the formula; classes that store it replace both.
    virtual void SetFormula(const MUIObjectRef& formula);
    // The base answers a new empty text run.
    virtual MUIObjectRef GetFormula() const;
    // The stored formula's linear text; empty without one.
    std::wstring GetFormulaText() const;

protected:
    MUIObjectRef formula;
};

// Mixin of measures and expressions: the result holder and whether the value
// needs computing again.
class vnItemSymbolicResult
{
public:
    vnItemSymbolicResult(std::shared_ptr<vnResultGenerator::Manager> manager,
                         std::shared_ptr<vnBackgroundEvaluate::Handler> handler,
                         const vnResultSettings& settings);
    virtual ~vnItemSymbolicResult() = default;

    // The item's current result; the item class's own operation answers it.
    virtual vnResult GetCurrentResult() const = 0;

    vnResultGenerator& GetGenerator() { return generator; }
    const vnResultGenerator& GetGenerator() const { return generator; }
    bool IsDirty() const { return dirty; }
    void SetDirty(bool on) { dirty = on; }
    // The quantity measured on the solved figure (a number, or the x and y of
    // a point or vector), the numeric twin of the exact result; false for an
    // item without one.
    virtual bool MeasureOnFigure(SymExpression& value) const;
    // The two sides of the check of an exact result against the figure:
    // the figure's numbers (by default those of MeasureOnFigure) and the
    // formula's numbers for the same quantity, read at the variables'
    // values (by default the formula's own value there). An item whose
    // figure gives no number of the formula's kind (an equation, whose
    // value is a statement) answers both its own way. The figure's side is
    // empty for an item without a measure, and NaN where an object it
    // measures has no place; the formula's is empty where a variable of it
    // has no value, and holds NaN where it has no number.
    virtual std::vector<double> FigureNumbers() const;
    virtual std::vector<double> FormulaNumbers(const SymExpression& formula,
                                               const std::map<std::wstring, double>& values) const;
    // The scalar with each variable at its value, found by the variable's
    // name; nullopt when a variable of it has no value there, NaN where the
    // scalar is not finite.
    static std::optional<double> ValueAt(const SymScalar& scalar,
                                         const std::map<std::wstring, double>& values);
    // The numbers of a value (a scalar's, or a point's or vector's x and
    // y), each by ValueAt; empty when a variable has no value there.
    static std::vector<double> NumbersByName(const SymExpression& formula,
                                             const std::map<std::wstring, double>& values);
    // Both sides for the formula at the values; false when either is empty,
    // the figure's side is not a number, or the figure has no solution at
    // the values (its Real results have no number then either).
    bool TwinNumbers(const SymExpression& formula, const std::map<std::wstring, double>& values,
                     std::vector<double>& exact, std::vector<double>& figure) const;
    // Derives the exact result again for the figure as it is now, as a fresh
    // Calculate does; false when nothing was derived.
    virtual bool Rederive(GeometryEngine& engine);
    // While one is alive on this thread, exact results are read as they
    // stand (as read from a file or last derived), not checked against the
    // figure: for comparing a file's stored results with what is derived now.
    class AsStoredScope
    {
    public:
        AsStoredScope();
        ~AsStoredScope();
        AsStoredScope(const AsStoredScope&) = delete;
        AsStoredScope& operator=(const AsStoredScope&) = delete;
    };
    // The result's name, handed out and checked by the result manager.
    SCName GetResultName() const { return generator.GetName(); }
    bool SetResultName(const SCName& name) { return generator.Rename(name); }
    // The name as text; setting it is refused, the name unchanged, when the
    // result manager does not take it.
    std::wstring GetNameText() const { return generator.GetName().GetText(); }
    bool SetNameText(const std::wstring& name) { return SetResultName(SCName(name)); }

protected:
    // The measure protocol. A symbolic measure (value type 0) asks for an
    // evaluation while dirty or while its latest result is none or partial.
    bool NeedsMeasureEvaluation(int valueType) const;
    // A value read from a file becomes the complete result; the measure is
    // then clean. Nothing for null.
    void TakeStoredValue(const vnValueRef* storedValue);
    // A value just measured: evaluated when asked (the measure is then
    // clean), else only kept, so that a complete result stays shown.
    void TakeMeasuredValue(const vnValueRef& value, bool evaluate);
    // The engine's exact answer, taken as above; an answer without a value
    // (GeometryEngine::HasMeasuredValue: an object measured has no exact
    // value) leaves the measure without one, at once: its result reads
    // "(No value)" until a measure gives one again.
    void TakeMeasuredValue(const SymScalar& answer, bool evaluate, bool isAngle = false);
    // The complete result of a real value: the measure's name, its settings
    // with the too-big flag worked out and exact cleared.
    vnResult RealResult(const SymExpression& value, bool isAngle) const;
    // The exact result as every reader gets it (label, output pane, table,
    // plot, Get Output, file): a complete formula whose value at the
    // variables' values differs from MeasureOnFigure is stale for the
    // figure as it is now and is derived again through the result manager,
    // once for each configuration of the figure.
    vnResult ConfirmedResult() const;
    // The result itself while the figure has a solution at its variables'
    // values and every object measured has a place; else a result with no
    // value that says so: no number measured from such a figure holds.
    vnResult HeldRealResult(const vnResult& result) const;
    // A result with no value in place of the given one, which lends it its
    // name, settings and id.
    static vnResult WithoutValue(const vnResult& result);
    // Whether an object the item measures was left without a place by the
    // last resolve: what it holds are the numbers of where it last stood.
    bool MeasuresUnplacedObject() const;

    vnResultGenerator generator;
    bool dirty = true;

private:
    // The last measure gave no value (see TakeMeasuredValue).
    bool measuredWithoutValue = false;
    // The state of the last full check: the figure's stamp and measure, and
    // the formula it left (held, so that its nodes stay alive and their
    // addresses are not taken by another's). A read that finds all three as
    // they were answers as that check would, without evaluating the formula
    // again.
    mutable std::uint64_t checkedStamp = 0;
    mutable std::vector<double> checkedFigure;
    mutable SymExpression checkedFormula;
    // The figure's measure at the last derivation made for a stale formula:
    // a formula the fresh derivation did not mend is not derived again until
    // the figure or the formula changes.
    mutable std::vector<double> rederivedAt;
    // The numbers of the formula that derivation left.
    mutable std::vector<double> rederivedTo;
    // Set while a stale formula is derived again: a read of the result
    // from within the derivation takes it as it stands.
    mutable bool rederiving = false;
};
