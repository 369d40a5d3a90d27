#pragma once
// The document reader: a SAX parse of document XML in which one handler per
// element name rebuilds the items through the document's own add operations,
// in file order. Opening a file, restoring an undo snapshot and loading XML
// text (paste, the algebra link) all run it. Because an element often refers
// to items read before it, or is completed by child elements after its start
// tag, the reader keeps registries that all its handlers share for one load:
// items by id, the current item, pending display properties and result
// settings, child-reference lists, stored engine positions and draw order.
// One reader serves one load; the entry points build it, parse and drop it.

#include "doc/eval/vnResultSettings.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnItem.h"
#include "draw/vnValueRef.h"
#include "expr/core/SymExpression.h"
#include "geom/s_point.h"
#include "layout/MUIObjectRef.h"
#include "xml/vnXMLParser.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class vnDoc;

// The largest document text a reader takes from a file.
constexpr std::size_t kMaxDocumentTextBytes = 256u << 20;
// The deepest element nesting a document may have. The program's own
// documents nest a few levels (values travel as text); a deeper one is
// refused as its first element past the bound starts.
constexpr std::size_t kMaxDocumentElementDepth = 1000;

class vnDocXmlParser : public vnXMLParser
{
public:
    class vnDocXmlHandler;

    // Replace: a file load or a snapshot restore into an emptied document.
    // Merge: text loaded into a document that keeps what it holds (paste,
    // "Load XML", the algebra link); its variables and functions are kept.
    enum class LoadMode { Replace, Merge };

    // Draw index to item (of several with one index, the last registered) and
    // item to draw index (every item given one).
    using DrawIndexItems = std::map<int, vnItemPtr>;
    using ItemDrawIndexes = std::map<vnItemPtr, int, std::owner_less<vnItemPtr>>;

    // Registers the handlers of every element family. The document is not
    // owned; without one every parse answers false at once.
    explicit vnDocXmlParser(vnDoc* document, LoadMode mode = LoadMode::Replace);
    ~vnDocXmlParser() override;

    // One load each. The document's updates stay locked for the parse. On a
    // successful parse the stored engine positions are applied, in ascending
    // position, then the stored draw order; after a failed one neither, and
    // what the handlers built before the error stays for the caller to keep
    // or undo. True when the XML was read without a fatal error.
    bool ParseBuffer(const void* bytes, unsigned byteCount);
    bool ParseString(const std::wstring& text);
    // Reads a local file (at most kMaxDocumentTextBytes) into memory and
    // parses it; the path never reaches the XML library, so no URL is opened.
    bool ParseFile(const std::wstring& path);

    vnDoc* GetDocument() const { return m_document; }
    // The folder a file load may take pictures from by their stored names;
    // empty (no picture file is followed) unless the file loader sets it.
    void SetPictureFolder(const wxString& folder) { m_pictureFolder = folder; }
    const wxString& GetPictureFolder() const { return m_pictureFolder; }
    LoadMode GetLoadMode() const { return m_mode; }

    // ---- Items by id ----
    // Enters item under key (replacing an earlier entry), records its stored
    // engine position and makes it the current item; the current display
    // properties become empty and pending result settings are dropped.
    // Handlers that make their item at the end tag call it at the start tag
    // with their element's name, no item and -1, which ends the previous
    // item's scope (ids are decimal numbers, so no id meets such a key).
    void RegisterItem(const std::wstring& key, const vnItemRef& item, int index);
    // The item registered under id so far; empty when none was (the id is then
    // entered empty).
    vnItemRef GetItemById(const std::wstring& id);
    vnItemRef GetCurrentItem() const { return m_currentItem; }

    // ---- Draw order ----
    // Gives the current item, or item, its draw index; -1 asks for the item's
    // default, minus its draw layer. Nothing for a missing or gone item.
    void SetDrawIndex(int drawIndex);
    void SetItemDrawIndex(int drawIndex, const vnItemRef& item);
    const DrawIndexItems& GetDrawIndexItems() const { return m_drawIndexItems; }
    const ItemDrawIndexes& GetItemDrawIndexes() const { return m_itemDrawIndexes; }

    // ---- Display properties and result settings ----
    // The record the display-properties elements fill for the current item.
    void ClearDisplayProperties();
    vnDisplayProperties GetDisplayProperties() const { return m_displayProperties; }
    void SetDisplayProperties(const vnDisplayProperties& record) { m_displayProperties = record; }
    // Per display kind 0..32, as the settings element gives them; other kinds
    // are ignored, and read as a default-constructed record.
    void SetDefaultDisplayProperties(unsigned kind, const vnDisplayProperties& record);
    vnDisplayProperties GetDefaultDisplayProperties(unsigned kind) const;
    // Result settings read for the item whose element is open, pending until
    // the next registration.
    void SetPendingResultSettings(const vnResultSettings& settings);
    bool HasPendingResultSettings() const { return m_resultSettingsPending; }
    vnResultSettings GetPendingResultSettings() const { return m_pendingResultSettings; }

    // ---- Child-reference lists ----
    // Named lists of id texts in arrival order ("parent", "point", "segment",
    // ...); an element's start tag empties them, its children fill them.
    void AddChildReference(const std::wstring& list, const std::wstring& text);
    void ClearChildReferences(const std::wstring& list);
    void ClearAllChildReferences();
    unsigned GetChildReferenceCount(const std::wstring& list) const;
    // Entry i, or an empty text past the end or for a list never filled.
    std::wstring GetChildReference(const std::wstring& list, unsigned i) const;
    std::wstring GetParentId(unsigned i) const;
    // The label the document holds for the item of the one id in list
    // "parent"; empty for any other count, without a document, or when the
    // document has none.
    vnItemRef FindLabelOfParent();

    // ---- Values and formula displays read for the open owner ----
    // Empties both registries: an owner's start tag calls it, so that its end
    // tag sees only its own "symscalar" and "annotation" children.
    void ClearValues();
    void SetExpression(const std::wstring& name, const SymExpression& value);
    // A copy of the entry (entered empty when absent).
    SymExpression GetExpression(const std::wstring& name);
    // Both stored forms, name and name + "_in_degrees"; never an empty handle.
    vnValueRef GetValue(const std::wstring& name);
    // Notes that a "symscalar" of the name was there but did not read (its
    // entry is then empty), or, with unread false, that it read.
    void NoteUnreadValue(const std::wstring& name, bool unread);
    // The stored result under name for a measurement or expression: the
    // value when one was read and it names only variables the figure knows
    // (formula: the item's own typed formula, whose variables count as
    // known too). A value that did not read or names an unknown variable
    // is discarded and counted: the item then evaluates its result anew.
    bool TakeStoredResult(const std::wstring& name, vnValueRef& value,
                          const SymExpression* formula = nullptr);
    void SetAnnotation(const std::wstring& name, const MUIObjectRef& display, int angleMode);
    // False, outputs untouched, when no display is registered under name.
    bool GetAnnotation(const std::wstring& name, MUIObjectRef& display, int& angleMode) const;

    // ---- Elements left out for a reason other than a missing reference ----
    void CountDroppedElement()
    {
        ++m_droppedElements;
        NoteLeftOutItem();
    }
    unsigned GetDroppedElementCount() const { return m_droppedElements; }
    // Stored results that were discarded (see TakeStoredResult).
    unsigned GetDiscardedResultCount() const { return m_discardedResults; }
    // Every item element left out, whatever the reason (a reference to no
    // item, a value that does not read, a construction refused), counted
    // once per element under the element's name. The document is told at
    // the end of each parse.
    const std::map<std::wstring, unsigned>& GetLeftOutItems() const { return m_leftOutItems; }

    // ---- Names the document held when the load began ----
    // Answered only in Merge mode, where existing variables and functions are
    // kept; in Replace mode the document's own are going, so both are false.
    bool HasExistingVariable(const std::wstring& name) const;
    bool HasExistingFunction(const std::wstring& name) const;

private:
    bool Load(const std::function<bool()>& parse);
    void NoteLeftOutItem();
    void CollectExistingNames();
    void ApplyIndexes();
    void ApplyDrawOrder();
    // Whether the figure being read has a variable of this text.
    bool IsFigureVariable(const std::wstring& text) const;

    // A stored engine position; seq orders entries with one position by
    // registration.
    struct IndexEntry
    {
        int index = -1;
        std::uint64_t seq = 0;
    };

    vnDoc* m_document;
    LoadMode m_mode;
    std::unordered_map<std::wstring, vnItemRef> m_items;
    DrawIndexItems m_drawIndexItems;
    ItemDrawIndexes m_itemDrawIndexes;
    vnItemRef m_currentItem;
    vnDisplayProperties m_displayProperties;
    std::array<vnDisplayProperties, kDisplayKindCount> m_defaultDisplayProperties;
    vnResultSettings m_pendingResultSettings;
    bool m_resultSettingsPending = false;
    std::map<vnItemRef, IndexEntry, std::owner_less<vnItemRef>> m_indexes;
    std::uint64_t m_indexSeq = 0;
    std::map<std::wstring, std::vector<std::wstring>> m_childReferences;
    std::unordered_map<std::wstring, SymExpression> m_values;
    std::unordered_set<std::wstring> m_unreadValues;
    std::unordered_map<std::wstring, MUIObjectRef> m_annotations;
    std::unordered_map<std::wstring, int> m_annotationModes;
    std::vector<std::wstring> m_existingFunctions;
    std::vector<std::wstring> m_existingVariables;
    unsigned m_droppedElements = 0;
    unsigned m_discardedResults = 0;
    std::map<std::wstring, unsigned> m_leftOutItems;
    unsigned long long m_leftOutTag = 0;
    wxString m_pictureFolder;
    std::unordered_map<const vnItem*, vnItemRef> m_labels;
    bool m_labelsCollected = false;
};

// The base of every element handler of the document reader. One object serves
// every element of its name for a whole load; fields that carry an element's
// attributes from its start tag to its end tag are set back to fixed defaults
// by Reset, so nothing passes from one element to the next. Subclasses that
// add such fields override Reset and call this one.
class vnDocXmlParser::vnDocXmlHandler : public vnXMLHandler
{
public:
    explicit vnDocXmlHandler(vnDocXmlParser* owner) : parser(owner) {}

    void Reset() override;
    // Most elements carry their data in attributes and children; the few
    // that read their text say so.
    bool TakesText() const override { return false; }

    // ---- Attribute readers; an absent attribute reads as "" ----
    // The text whole as a base-10 int (leading blanks and a sign allowed);
    // -1 when empty, not a whole number or out of range.
    static int ParseInt(const std::wstring& text);
    // The same, or fallback when the text is not a whole number ("-1" reads
    // as -1).
    static int ParseInt(const std::wstring& text, int fallback);
    // The text whole as a finite decimal number, whatever the locale; false,
    // value untouched, otherwise ("nan", "inf" and "1e999" included).
    static bool ParseDouble(const std::wstring& text, double& value);
    // The text whole as hexadecimal RRGGBB, opaque; black when it is not a
    // whole hexadecimal number.
    static wxColour ParseColour(const std::wstring& text);
    // Each coordinate read whole as a decimal number, whatever the locale; 0
    // for a coordinate that is absent, not a whole number or not finite.
    static s_point ParsePoint(const std::wstring& xText, const std::wstring& yText);
    // Point size, family, style, weight, underlined (not 0) and face name. A
    // number that does not read, or names no family, style or weight, gives
    // the default one (size: the toolkit's default size).
    static wxFont ParseFont(const std::wstring& size, const std::wstring& family, const std::wstring& style,
                            const std::wstring& weight, const std::wstring& underline,
                            const std::wstring& face);
    // "attach_mode": constant clearance (1) when absent, empty or
    // "constant_clearance", otherwise constant distance (0).
    static int ParseAttachMode(AttributeMap& attributes);
    // "quadrant" of a right-angle mark, 0 to 3 (bit 0 the first line's side,
    // bit 1 the second's), given to the perpendicular item; any other text,
    // or an item of another kind, changes nothing.
    static void ReadPerpendicularQuadrant(const vnItemRef& item, const std::wstring& text);

protected:
    // What an element whose item is made at its end tag keeps from its start
    // tag: "id", "index", "draw_index" and the stored position.
    struct ItemPlace
    {
        std::wstring id;
        int index = -1;
        int drawIndex = -1;
        s_point position;
    };
    // The place from the start tag's attributes, the position from the
    // attributes xName and yName.
    static ItemPlace ReadItemPlace(AttributeMap& attributes, const wchar_t* xName = L"x",
                                   const wchar_t* yName = L"y");
    // Opens the scope of an element whose item is made at its end tag: ends
    // the previous item's scope and empties the child lists and the values.
    void OpenItemScope(const std::wstring& element) const;
    // Registers item under the place's id and index and gives it its draw
    // index.
    void RegisterAt(const vnItemRef& item, const ItemPlace& place) const;
    // The same with the start tag's "id", "index" and "draw_index".
    void RegisterFromAttributes(const vnItemRef& item, AttributeMap& attributes) const;
    // The items of the first two ids of list "parent", each only when count
    // reaches it (empty otherwise).
    void ReadParents(unsigned count, vnItemRef& first, vnItemRef& second) const;
    // Gives an attached item the start tag's attach mode, its stored position
    // and the display properties read for it.
    void PlaceAttachedItem(const vnItemRef& item, const s_point& position) const;

    // Each locks the item first and does nothing (false) when it is gone.
    // Gives an attached item the attach mode of the start tag without moving
    // it; nothing while attachMode is -1.
    void ApplyAttachMode(const vnItemRef& item) const;
    // Places an attached item at position through its attachment.
    bool ApplyPosition(const vnItemRef& item, const s_point& position) const;
    bool ApplyDisplayProperties(const vnItemRef& item, const vnDisplayProperties& record) const;
    // Hands the pending result settings to the item, when there are any.
    bool ApplyResultSettings(const vnItemRef& item) const;

    // The attach mode the element's start tag gave; -1 for none.
    int attachMode = -1;
    vnDocXmlParser* parser;
};

// Each element family's file registers the handlers of its elements.
void RegisterAnnotationElementHandlers(vnDocXmlParser& parser);
void RegisterBoxElementHandlers(vnDocXmlParser& parser);
void RegisterCurveElementHandlers(vnDocXmlParser& parser);
void RegisterPolygonElementHandlers(vnDocXmlParser& parser);
void RegisterTransformElementHandlers(vnDocXmlParser& parser);
void RegisterGeometryElementHandlers(vnDocXmlParser& parser);
void RegisterDisplayPropertiesElementHandlers(vnDocXmlParser& parser);
void RegisterExpressionElementHandlers(vnDocXmlParser& parser);
void RegisterMeasurementElementHandlers(vnDocXmlParser& parser);
void RegisterRelationConstraintElementHandlers(vnDocXmlParser& parser);
void RegisterSettingsElementHandlers(vnDocXmlParser& parser);
void RegisterVariableElementHandlers(vnDocXmlParser& parser);
void RegisterSymbolicValueElementHandlers(vnDocXmlParser& parser);
void RegisterValuedConstraintElementHandlers(vnDocXmlParser& parser);
// Registers, under element, the handler that appends the element's "id"
// (empty when absent) to the reader's list "parent": the child through which
// attached items and groups name the items they stand on.
void RegisterParentReferenceHandler(vnDocXmlParser& parser, const wchar_t* element);
