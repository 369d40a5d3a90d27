/*
 * Reads a document's XML into items and then restores their stored positions. The three parse
 * entries go through Load, which holds an update lock while the base parser runs the handlers
 * registered in the constructor. Handler helpers open a scope, use the child references and
 * properties gathered in the parser, and register the item under its id; that makes it the current
 * item and clears the gathered properties. Later elements find items by that id. Engine order and
 * drawing order are arranged only after a successful parse, when all items exist.
 */
#include "doc/xml/vnDocXmlParser.h"

#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLabel.h"
#include "doc/items/vnPerpendicular.h"
#include "doc/vnDoc.h"
#include "doc/vnVariableContainer.h"
#include "engine/GeometryEngine.h"
#include "engine/VariableValueArray.h"
#include "engine/graph/gob_list.h"
#include "encoding/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// Room for the ids of a typical document without rehashing.
constexpr std::size_t kInitialItemCapacity = 100;

// The size a font takes when its stored size does not read.
constexpr int kDefaultFontPointSize = 10;

// The DXH_ParentReference handler fills this list, and GetParentId and FindLabelOfParent read it.
const std::wstring kParentList = L"parent";

// Each point item's label: the first label whose first parent it is.
class CollectLabels : public vnItemVisitor
{
public:
    explicit CollectLabels(std::unordered_map<const vnItem*, vnItemRef>& labels) : m_labels(labels) {}

    void VisitLabel(vnLabel& item, const vnItemRef& self) override
    {
        // A label whose parent is gone is skipped, and try_emplace keeps the first label found for
        // a parent.
        if (const vnItemPtr parent = item.GetParentItem(0).lock())
            m_labels.try_emplace(parent.get(), self);
    }

private:
    std::unordered_map<const vnItem*, vnItemRef>& m_labels;
};

std::size_t SkipBlanks(const std::wstring& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::iswspace(static_cast<wint_t>(text[i])))
        ++i;
    return i;
}

// A decimal floating-point text, read whole and locale-free; false when it
// does not read or is not finite.
bool ReadFiniteDouble(const std::wstring& text, double& value)
{
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are stepped over
    // first. Trailing blanks are not: "1.5 " does not read.
    std::size_t i = SkipBlanks(text);
    if (i < text.size() && text[i] == L'+')
        ++i;
    std::string narrow;
    narrow.reserve(text.size() - i);
    for (; i < text.size(); ++i) {
        // Only ASCII can belong to a number.
        if (text[i] > 0x7f)
            return false;
        narrow.push_back(static_cast<char>(text[i]));
    }
    if (narrow.empty())
        return false;
    const char* const end = narrow.data() + narrow.size();
    const auto [last, error] = std::from_chars(narrow.data(), end, value);
    // The whole text must be used up, so "1.5mm" fails although its start is a number. The finite
    // test is needed because from_chars also accepts "inf" and "nan". The output may have been
    // changed even when the result is false, so callers reset it or read into a local.
    return error == std::errc() && last == end && std::isfinite(value);
}

// The count of numbers that did not read during the parse running on this
// thread; the attribute readers are static, so the parse points them here.
thread_local unsigned* t_replacedValues = nullptr;

// A number that is there (not blank) but does not read is replaced by a
// default, and counted so that the opening says so.
void NoteUnreadNumber(const std::wstring& text)
{
    // Blank text counts as absent, not as replaced. Outside a running parse the pointer is null
    // and nothing is counted.
    if (t_replacedValues && SkipBlanks(text) < text.size())
        ++*t_replacedValues;
}

wxFontFamily ReadFontFamily(int family)
{
    // Anything outside the enumeration's range, including the -1 that ParseInt gives for
    // unreadable text, becomes the default family.
    return family >= wxFONTFAMILY_DEFAULT && family <= wxFONTFAMILY_TELETYPE
               ? static_cast<wxFontFamily>(family)
               : wxFONTFAMILY_DEFAULT;
}

wxFontStyle ReadFontStyle(int style)
{
    switch (style) {
    case wxFONTSTYLE_ITALIC:
    case wxFONTSTYLE_SLANT:
        return static_cast<wxFontStyle>(style);
    default:
        return wxFONTSTYLE_NORMAL;
    }
}

// Older files store the legacy weights 90 (normal), 91 (light) and 92
// (bold); newer ones a numeric weight of 1 to 1000.
wxFontWeight ReadFontWeight(int weight)
{
    // The legacy values have to be tested first, because they also lie within 1 to 1000: a legacy
    // bold of 92 would otherwise be read as a very thin numeric weight.
    switch (weight) {
    case 90:
        return wxFONTWEIGHT_NORMAL;
    case 91:
        return wxFONTWEIGHT_LIGHT;
    case 92:
        return wxFONTWEIGHT_BOLD;
    default:
        break;
    }
    // This also catches the -1 of a weight that did not read. Other weights are matched to the
    // nearest named one, so 640 becomes 600.
    if (weight < 1 || weight > wxFONTWEIGHT_MAX)
        return wxFONTWEIGHT_NORMAL;
    return wxFontInfo::GetWeightClosestToNumericValue(weight);
}

} // namespace

vnDocXmlParser::vnDocXmlParser(vnDoc* document, LoadMode mode) : m_document(document), m_mode(mode)
{
    // The nesting limit has to be in place before a parse starts; the handlers below are found by
    // element name, so a new family of elements needs its registration here.
    SetMaxElementDepth(kMaxDocumentElementDepth);
    m_items.reserve(kInitialItemCapacity);
    RegisterAnnotationElementHandlers(*this);
    RegisterBoxElementHandlers(*this);
    RegisterCurveElementHandlers(*this);
    RegisterPolygonElementHandlers(*this);
    RegisterTransformElementHandlers(*this);
    RegisterDisplayPropertiesElementHandlers(*this);
    RegisterGeometryElementHandlers(*this);
    RegisterExpressionElementHandlers(*this);
    RegisterMeasurementElementHandlers(*this);
    RegisterRelationConstraintElementHandlers(*this);
    RegisterSettingsElementHandlers(*this);
    RegisterVariableElementHandlers(*this);
    RegisterSymbolicValueElementHandlers(*this);
    RegisterValuedConstraintElementHandlers(*this);
}

vnDocXmlParser::~vnDocXmlParser()
{
    // The lists go first; every other registry, with the references it
    // holds, goes with the members. Nothing is handed to the document.
    ClearAllChildReferences();
}

bool vnDocXmlParser::ParseBuffer(const void* bytes, unsigned byteCount)
{
    // The qualified call reaches the base parser; an unqualified one would come back to this
    // method and never end.
    return Load([&] { return vnXMLParser::ParseBuffer(bytes, byteCount); });
}

bool vnDocXmlParser::ParseString(const std::wstring& text)
{
    return Load([&] { return vnXMLParser::ParseString(text); });
}

bool vnDocXmlParser::ParseFile(const std::wstring& path)
{
    if (m_document == nullptr || path.empty())
        return false;
    // A regular file only: a device or a pipe would never end or never open.
    const std::filesystem::path file(WideToUtf8(path));
    std::error_code error;
    // On an error is_regular_file returns false, so a path that cannot be examined ends here too.
    if (!std::filesystem::is_regular_file(file, error))
        return false;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // The limit is tested before the buffer is allocated, so an oversized file costs no memory.
    if (error || size > kMaxDocumentTextBytes)
        return false;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream in(file, std::ios::binary);
    // A file that shrank after its size was taken gives a short read, which fails the load and
    // does not pass on a buffer padded with zeros.
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return false;
    return ParseBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
}

// Runs one parse with its bookkeeping around it: the names already in use and fresh counts before,
// the reports and the ordering after. The update lock is held through ApplyIndexes and
// ApplyDrawOrder as well, so it is released only when the order is settled.
bool vnDocXmlParser::Load(const std::function<bool()>& parse)
{
    if (m_document == nullptr)
        return false;
    CollectExistingNames();
    // Only the engine positions and the left-out counts start afresh. The registered items stay in
    // m_items, so ids from an earlier load on this parser still resolve.
    m_indexes.clear();
    m_leftOutItems.clear();
    m_leftOutTag = 0;
    unsigned replacedValues = 0;
    // Released however the parse ends, a handler's exception included.
    const vnDocUpdateLock lock(m_document);
    struct CountReplaced
    {
        // Keeps the counter that was in force before, so that a load started within another on the
        // same thread gives the outer one its counter back.
        unsigned* outer;
        ~CountReplaced() { t_replacedValues = outer; }
    } counting{t_replacedValues};
    t_replacedValues = &replacedValues;
    const bool ok = parse();
    // Reported before the result is tested, so that a failed parse also leaves its counts with the
    // document.
    m_document->SetLeftOutItems(m_leftOutItems);
    m_document->SetReplacedValueCount(replacedValues);
    if (!ok)
        return false;
    ApplyIndexes();
    ApplyDrawOrder();
    return true;
}

void vnDocXmlParser::NoteLeftOutItem()
{
    // A handler may both count its element and register it without an item.
    if (GetTagSerial() == m_leftOutTag && m_leftOutTag != 0)
        return;
    m_leftOutTag = GetTagSerial();
    const std::wstring& name = GetCurrentElementName();
    ++m_leftOutItems[name.empty() ? std::wstring(L"?") : name];
}

void vnDocXmlParser::CollectExistingNames()
{
    // Both lists are emptied first, and they stay empty unless the mode is Merge and the document
    // has an engine. HasExistingVariable and HasExistingFunction then answer false for every name.
    m_existingFunctions.clear();
    m_existingVariables.clear();
    if (m_mode != LoadMode::Merge || !m_document->HasGeometryEngine())
        return;
    VariableEngine& variables = m_document->GetGeometryEngine()->GetVariableEngine();
    SymFunctionArray functions;
    variables.GetFunctions(functions);
    for (int i = 0; i < functions.Count(); ++i)
        m_existingFunctions.push_back(functions.NameAt(i).GetText());
    VariableValueArray values;
    variables.GetVariables(values);
    for (int i = 0; i < values.Count(); ++i)
        m_existingVariables.push_back(values.NameAt(i).GetText());
}

namespace {

// Orders list elements by the rank each was given.
class RankComparison : public EntityComparison
{
public:
    explicit RankComparison(const std::unordered_map<const gobject*, std::int32_t>& ranks) : m_ranks(ranks) {}
    int Compare(const void* a, const void* b) const override
    {
        const std::int32_t ra = m_ranks.at(static_cast<const gobject*>(a));
        const std::int32_t rb = m_ranks.at(static_cast<const gobject*>(b));
        // Equal ranks arise only when an object is compared with itself, since ArrangeLive gives
        // each object its own place.
        return ra == rb ? kCompareEqual : ra < rb ? kCompareBefore : kCompareAfter;
    }

private:
    const std::unordered_map<const gobject*, std::int32_t>& m_ranks;
};

// Puts the claimed objects at their positions among the list's live
// entries in one relinking. Of two claims on one position, or of one object,
// the later wins; positions outside the live range and objects not live in
// the list are passed over. The other live entries fill the free positions
// in their present order, and removed entries go behind the live ones.
void ArrangeLive(gob_list& list, const std::vector<std::pair<const gobject*, std::int32_t>>& claims)
{
    std::vector<const gobject*> live;
    std::vector<const gobject*> removed;
    // Live and removed entries are separated in list order; that order is what the unclaimed and
    // the removed ones keep.
    for (SCListNode* node = list.GetFirstNode(); node != nullptr; node = list.next_node(node))
        (gob_list::object_at(node)->is_live() ? live : removed).push_back(gob_list::object_at(node));
    const auto count = static_cast<std::int32_t>(live.size());
    std::unordered_map<const gobject*, std::int32_t> ranks;
    ranks.reserve(live.size() + removed.size());
    // Rank -1 means no place yet. Only live objects are entered at this point, so a claim by a
    // removed object is not found below and is passed over.
    for (const gobject* object : live)
        ranks.emplace(object, -1);
    std::vector<const gobject*> slots(live.size(), nullptr);
    // Slots and ranks have to stay in step: an object with rank p sits in slots[p], and a filled
    // slot's object has that rank. A second claim by an object therefore first frees its old slot,
    // and an object that is pushed out goes back to -1 and is placed again with the unclaimed
    // ones.
    for (const auto& [object, position] : claims) {
        const auto found = ranks.find(object);
        if (found == ranks.end() || position < 0 || position >= count)
            continue;
        if (found->second >= 0)
            slots[found->second] = nullptr;
        if (const gobject* holder = slots[position])
            ranks[holder] = -1;
        slots[position] = object;
        found->second = position;
    }
    // With live entries A, B, C, D and the claims D at 0 and B at 3, A takes 1 and C takes 2,
    // giving D, A, C, B. The search cannot run past the end, because there are as many free slots
    // as objects without a rank.
    std::int32_t free = 0;
    for (const gobject* object : live) {
        std::int32_t& rank = ranks[object];
        if (rank >= 0)
            continue;
        while (slots[free] != nullptr)
            ++free;
        slots[free] = object;
        rank = free;
    }
    // Removed entries need ranks as well: the comparison looks up every node of the list with
    // at(), which throws for an object it does not know. With four live entries the first removed
    // one gets 4.
    for (std::size_t i = 0; i < removed.size(); ++i)
        ranks[removed[i]] = count + static_cast<std::int32_t>(i);
    // A load usually makes the objects in the stored order already: then
    // there is nothing to relink.
    std::int32_t place = 0;
    for (SCListNode* node = list.GetFirstNode(); node != nullptr; node = list.next_node(node), ++place)
        if (ranks.at(gob_list::object_at(node)) != place) {
            list.Sort(RankComparison(ranks));
            return;
        }
}

} // namespace

void vnDocXmlParser::ApplyIndexes()
{
    // In ascending position (of two with one position, the later
    // registered last, so that it wins the place), all objects go to their
    // places in one relinking of the engine's list: moving them one by one
    // walks the list for every object.
    GeometryEngine* engine = m_document->HasGeometryEngine() ? m_document->GetGeometryEngine() : nullptr;
    if (engine == nullptr)
        return;
    struct Move
    {
        int index;
        std::uint64_t seq;
        const gobject* object;
    };
    std::vector<Move> moves;
    moves.reserve(m_indexes.size());
    for (const auto& [item, entry] : m_indexes) {
        // A negative index means that the file gave none. The object makes no claim and fills a
        // position that is left free.
        if (entry.index < 0)
            continue;
        const vnItemPtr live = item.lock();
        // Items that are gone and items without an engine object have nothing to place in the
        // engine's list.
        const SCGObject object = live ? live->GetSCGObject() : SCGObject();
        if (object)
            moves.push_back({entry.index, entry.seq, object.Get()});
    }
    if (moves.empty())
        return;
    std::sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) {
        // The sequence number settles ties. If two objects both ask for position 2, the one
        // registered later comes later here, takes the place in ArrangeLive, and the other moves
        // to a free position.
        return a.index != b.index ? a.index < b.index : a.seq < b.seq;
    });
    std::vector<std::pair<const gobject*, std::int32_t>> places;
    places.reserve(moves.size());
    for (const Move& move : moves)
        places.emplace_back(move.object, move.index);
    ArrangeLive(engine->objects(), places);
}

// A name counts as a variable when either the engine or the document's own container knows it; the
// engine is asked first, and without one the container alone decides.
bool vnDocXmlParser::IsFigureVariable(const std::wstring& text) const
{
    if (m_document->HasGeometryEngine()) {
        SymScalar found;
        if (m_document->GetGeometryEngine()->GetVariableEngine().FindVariableByText(text, found))
            return true;
    }
    vnVariable variable;
    const vnVariableContainer* variables = m_document->GetVariableContainer();
    return variables != nullptr && variables->Find(text, variable);
}

void vnDocXmlParser::ApplyDrawOrder()
{
    // The item set sorts its drawing order by these positions; the items are
    // kept alive by the registry while it does.
    std::map<const vnItem*, int> positions;
    // This table has one entry per item, so items that share a draw index are all passed on.
    // m_drawIndexItems keeps only the last item for an index and would lose the others.
    for (const auto& [item, drawIndex] : m_itemDrawIndexes)
        positions.emplace(item.get(), drawIndex);
    m_document->SetDrawOrder(positions);
}

void vnDocXmlParser::RegisterItem(const std::wstring& key, const vnItemRef& item, int index)
{
    // An id (a decimal number) without an item: the element's item could
    // not be made. An element name opens a scope and counts nothing.
    if (item.expired() && !key.empty() && key.find_first_not_of(L"0123456789") == std::wstring::npos)
        NoteLeftOutItem();
    m_items[key] = item;
    // Registering an item again overwrites its index and gives it a newer sequence number, so it
    // then wins ties against items registered before.
    if (!item.expired())
        m_indexes[item] = {index, ++m_indexSeq};
    // SetDrawIndex works on the current item, so it has to be called after the registration it
    // belongs to.
    m_currentItem = item;
    // What was gathered so far ends here, so that it does not pass to the next item. A handler has
    // to apply the display properties and result settings of an item before registering it, or
    // collect them afterwards.
    ClearDisplayProperties();
    m_resultSettingsPending = false;
}

vnItemRef vnDocXmlParser::GetItemById(const std::wstring& id)
{
    // An unknown id yields an empty reference and leaves an empty entry under that id, which a
    // later registration replaces.
    return m_items[id];
}

void vnDocXmlParser::SetDrawIndex(int drawIndex)
{
    SetItemDrawIndex(drawIndex, m_currentItem);
}

void vnDocXmlParser::SetItemDrawIndex(int drawIndex, const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    if (!locked)
        return;
    // -1 stands for no stored draw index. The item then goes to the negative of its layer, so
    // layer 3 gives -3.
    if (drawIndex == -1)
        drawIndex = -locked->GetDrawLayer();
    // Both tables hold the item itself and not a weak reference, which keeps it alive until
    // ApplyDrawOrder has used its address.
    m_drawIndexItems[drawIndex] = locked;
    m_itemDrawIndexes[locked] = drawIndex;
}

void vnDocXmlParser::ClearDisplayProperties()
{
    m_displayProperties = vnDisplayProperties();
}

void vnDocXmlParser::SetDefaultDisplayProperties(unsigned kind, const vnDisplayProperties& record)
{
    // A kind outside the table is ignored here, and the getter answers it with an empty record.
    if (kind < m_defaultDisplayProperties.size())
        m_defaultDisplayProperties[kind] = record;
}

vnDisplayProperties vnDocXmlParser::GetDefaultDisplayProperties(unsigned kind) const
{
    return kind < m_defaultDisplayProperties.size() ? m_defaultDisplayProperties[kind]
                                                    : vnDisplayProperties();
}

void vnDocXmlParser::SetPendingResultSettings(const vnResultSettings& settings)
{
    m_pendingResultSettings = settings;
    // The flag tells settings that were read from leftovers of an earlier item. It stays set until
    // the next RegisterItem, even after the settings have been applied.
    m_resultSettingsPending = true;
}

void vnDocXmlParser::AddChildReference(const std::wstring& list, const std::wstring& text)
{
    // Texts are kept in the order of the document, duplicates included, so index 0 is the first
    // child that was read.
    m_childReferences[list].push_back(text);
}

void vnDocXmlParser::ClearChildReferences(const std::wstring& list)
{
    const auto found = m_childReferences.find(list);
    // Looked up with find, so that clearing a list that was never filled does not create it.
    if (found != m_childReferences.end())
        found->second.clear();
}

void vnDocXmlParser::ClearAllChildReferences()
{
    m_childReferences.clear();
}

unsigned vnDocXmlParser::GetChildReferenceCount(const std::wstring& list) const
{
    const auto found = m_childReferences.find(list);
    return found == m_childReferences.end() ? 0u : static_cast<unsigned>(found->second.size());
}

std::wstring vnDocXmlParser::GetChildReference(const std::wstring& list, unsigned i) const
{
    const auto found = m_childReferences.find(list);
    // A missing list and an index past its end both give empty text, so a caller may ask for a
    // child that the file did not have.
    if (found == m_childReferences.end() || i >= found->second.size())
        return {};
    return found->second[i];
}

std::wstring vnDocXmlParser::GetParentId(unsigned i) const
{
    return GetChildReference(kParentList, i);
}

vnItemRef vnDocXmlParser::FindLabelOfParent()
{
    // Only an element with exactly one parent has a point to look up; with none or several the
    // result is empty.
    if (m_document == nullptr || GetChildReferenceCount(kParentList) != 1)
        return {};
    const vnItemPtr parent = GetItemById(GetParentId(0)).lock();
    if (!parent)
        return {};
    // Labels come after the points, so one walk finds them all; a point
    // added after the table was made is looked up the slow way.
    if (!m_labelsCollected) {
        // Set before the walk, so that a document without labels is walked only once. The table is
        // not refreshed afterwards.
        m_labelsCollected = true;
        CollectLabels collect(m_labels);
        m_document->Accept(collect, false);
    }
    const auto found = m_labels.find(parent.get());
    // An entry whose label has since been deleted is no answer, so it goes to the document's own
    // search like a missing one.
    if (found != m_labels.end() && !found->second.expired())
        return found->second;
    return m_document->FindLabelForPoint(parent);
}

bool vnDocXmlParser::HasExistingVariable(const std::wstring& name) const
{
    return std::find(m_existingVariables.begin(), m_existingVariables.end(), name) !=
           m_existingVariables.end();
}

bool vnDocXmlParser::HasExistingFunction(const std::wstring& name) const
{
    return std::find(m_existingFunctions.begin(), m_existingFunctions.end(), name) !=
           m_existingFunctions.end();
}

// ---- vnDocXmlHandler ----

void vnDocXmlParser::vnDocXmlHandler::Reset()
{
    // -1 means that no mode was read; ApplyAttachMode then leaves the item's own mode alone.
    attachMode = -1;
}

void vnDocXmlParser::vnDocXmlHandler::ReadPerpendicularQuadrant(const vnItemRef& item,
                                                                const std::wstring& text)
{
    const int bits = ParseInt(text);
    const auto perpendicular = std::dynamic_pointer_cast<vnPerpendicular>(item.lock());
    // Bit 0 gives the first flag and bit 1 the second, so 2 sets only the second. Unreadable text
    // arrives as -1 and falls outside the range, which leaves the quadrant unchanged, as does an
    // item of another class.
    if (perpendicular && bits >= 0 && bits <= 3)
        perpendicular->SetQuadrant(vqAngleQuadrant((bits & 1) != 0, (bits & 2) != 0));
}

// Returns -1 for text that is empty, unreadable or out of range, which cannot be told apart from a
// stored -1. The callers here treat -1 as not given.
int vnDocXmlParser::vnDocXmlHandler::ParseInt(const std::wstring& text)
{
    if (text.empty())
        return -1;
    const wchar_t* const begin = text.c_str();
    wchar_t* end = nullptr;
    // wcstol sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    const long value = std::wcstol(begin, &end, 10);
    // The number must reach the end of the text, so "12px" gives -1. Where long is wider than int,
    // the range test catches what ERANGE does not.
    if (end == begin || *end != L'\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX)
        return -1;
    return static_cast<int>(value);
}

int vnDocXmlParser::vnDocXmlHandler::ParseInt(const std::wstring& text, int fallback)
{
    const int value = ParseInt(text);
    // Tells a real -1 from a failure by comparing the text itself, so only the exact text "-1"
    // passes through as -1.
    return value == -1 && text != L"-1" ? fallback : value;
}

bool vnDocXmlParser::vnDocXmlHandler::ParseDouble(const std::wstring& text, double& value)
{
    // Read into a local, so that the caller's value keeps its default when the text fails.
    double read = 0;
    if (!ReadFiniteDouble(text, read)) {
        NoteUnreadNumber(text);
        return false;
    }
    value = read;
    return true;
}

wxColour vnDocXmlParser::vnDocXmlHandler::ParseColour(const std::wstring& text)
{
    // At most eight digits; the colour is the low 24 bits.
    constexpr std::size_t kMaxDigits = 8;
    // Leading blanks do not count towards the eight digits. Blank text, text that is too long and
    // any character that is not a hex digit all give black.
    std::size_t i = SkipBlanks(text);
    if (i == text.size() || text.size() - i > kMaxDigits)
        return wxColour(0, 0, 0);
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        std::uint32_t digit = 0;
        if (c >= L'0' && c <= L'9')
            digit = static_cast<std::uint32_t>(c - L'0');
        else if (c >= L'a' && c <= L'f')
            digit = static_cast<std::uint32_t>(c - L'a' + 10);
        else if (c >= L'A' && c <= L'F')
            digit = static_cast<std::uint32_t>(c - L'A' + 10);
        else
            return wxColour(0, 0, 0);
        // Each digit takes four bits, so eight digits just fill the 32-bit value. "ff8000" gives
        // red 255, green 128, blue 0; with eight digits the first two are dropped below.
        value = value << 4 | digit;
    }
    return wxColour(static_cast<unsigned char>(value >> 16 & 0xff),
                    static_cast<unsigned char>(value >> 8 & 0xff), static_cast<unsigned char>(value & 0xff),
                    wxALPHA_OPAQUE);
}

s_point vnDocXmlParser::vnDocXmlHandler::ParsePoint(const std::wstring& xText, const std::wstring& yText)
{
    double x = 0;
    double y = 0;
    if (!ReadFiniteDouble(xText, x)) {
        NoteUnreadNumber(xText);
        // Reset because a failed read may have left a partial number behind, as "1.5x" leaves 1.5.
        // Each coordinate falls back to 0 on its own.
        x = 0;
    }
    if (!ReadFiniteDouble(yText, y)) {
        NoteUnreadNumber(yText);
        y = 0;
    }
    return s_point(SCReal(x), SCReal(y));
}

wxFont vnDocXmlParser::vnDocXmlHandler::ParseFont(const std::wstring& size, const std::wstring& family,
                                                  const std::wstring& style, const std::wstring& weight,
                                                  const std::wstring& underline, const std::wstring& face)
{
    int pointSize = ParseInt(size);
    // Covers a size of 0 or less as well as the -1 of one that did not read.
    if (pointSize <= 0)
        pointSize = kDefaultFontPointSize;
    const int underlined = ParseInt(underline);
    // Underlining needs a number that did read and is not 0; absent text gives -1 and leaves it
    // off.
    return wxFont(pointSize, ReadFontFamily(ParseInt(family)), ReadFontStyle(ParseInt(style)),
                  ReadFontWeight(ParseInt(weight)), underlined != 0 && underlined != -1, wxString(face),
                  wxFONTENCODING_DEFAULT);
}

int vnDocXmlParser::vnDocXmlHandler::ParseAttachMode(AttributeMap& attributes)
{
    const std::wstring& mode = GetAttribute(attributes, L"attach_mode");
    // Empty text means constant clearance, and so does that mode's name; any other text is taken
    // as constant distance.
    return mode.empty() || mode == L"constant_clearance" ? vnAttachedItem::kConstantClearance
                                                         : vnAttachedItem::kConstantDistance;
}

vnDocXmlParser::vnDocXmlHandler::ItemPlace
vnDocXmlParser::vnDocXmlHandler::ReadItemPlace(AttributeMap& attributes, const wchar_t* xName,
                                               const wchar_t* yName)
{
    ItemPlace place;
    place.id = GetAttribute(attributes, L"id");
    // An index or draw index that does not read becomes -1, which ApplyIndexes skips and
    // SetItemDrawIndex replaces by the item's layer. A position that does not read becomes 0.
    place.index = ParseInt(GetAttribute(attributes, L"index"));
    place.drawIndex = ParseInt(GetAttribute(attributes, L"draw_index"));
    place.position = ParsePoint(GetAttribute(attributes, xName), GetAttribute(attributes, yName));
    return place;
}

void vnDocXmlParser::vnDocXmlHandler::OpenItemScope(const std::wstring& element) const
{
    // Registering an empty item under the element's name leaves no current item and clears the
    // gathered properties. With the child lists and values emptied as well, nothing from an
    // earlier element reaches the one that starts here.
    parser->RegisterItem(element, vnItemRef(), -1);
    parser->ClearAllChildReferences();
    parser->ClearValues();
}

void vnDocXmlParser::vnDocXmlHandler::RegisterAt(const vnItemRef& item, const ItemPlace& place) const
{
    // The order matters: RegisterItem makes the item current, and SetDrawIndex then applies to it.
    // The other way round, the index would go to the item before.
    parser->RegisterItem(place.id, item, place.index);
    parser->SetDrawIndex(place.drawIndex);
}

void vnDocXmlParser::vnDocXmlHandler::RegisterFromAttributes(const vnItemRef& item,
                                                             AttributeMap& attributes) const
{
    parser->RegisterItem(GetAttribute(attributes, L"id"), item, ParseInt(GetAttribute(attributes, L"index")));
    parser->SetDrawIndex(ParseInt(GetAttribute(attributes, L"draw_index")));
}

void vnDocXmlParser::vnDocXmlHandler::ReadParents(unsigned count, vnItemRef& first, vnItemRef& second) const
{
    // The count limits which parents are looked up; a parent beyond it, or one whose id has no
    // item, comes back as an empty reference.
    first = count > 0 ? parser->GetItemById(parser->GetParentId(0)) : vnItemRef();
    second = count > 1 ? parser->GetItemById(parser->GetParentId(1)) : vnItemRef();
}

void vnDocXmlParser::vnDocXmlHandler::PlaceAttachedItem(const vnItemRef& item, const s_point& position) const
{
    ApplyAttachMode(item);
    ApplyPosition(item, position);
    // Uses the properties gathered in the parser, so it has to run before RegisterItem clears
    // them.
    ApplyDisplayProperties(item, parser->GetDisplayProperties());
}

void vnDocXmlParser::vnDocXmlHandler::ApplyAttachMode(const vnItemRef& item) const
{
    if (attachMode == -1)
        return;
    const vnItemPtr locked = item.lock();
    // An item that is gone or is not an attached one is passed over; the cast of a null pointer
    // gives null.
    if (auto* attached = dynamic_cast<vnAttachedItem*>(locked.get()))
        attached->SetAttachMode(attachMode, false);
}

bool vnDocXmlParser::vnDocXmlHandler::ApplyPosition(const vnItemRef& item, const s_point& position) const
{
    const vnItemPtr locked = item.lock();
    auto* attached = dynamic_cast<vnAttachedItem*>(locked.get());
    if (attached == nullptr)
        return false;
    // Positions in files are stored without the clearance.
    attached->SetAttachedPosition(position, 1);
    return true;
}

bool vnDocXmlParser::vnDocXmlHandler::ApplyDisplayProperties(const vnItemRef& item,
                                                             const vnDisplayProperties& record) const
{
    const vnItemPtr locked = item.lock();
    if (!locked)
        return false;
    locked->SetDisplayProperties(record);
    return true;
}

bool vnDocXmlParser::vnDocXmlHandler::ApplyResultSettings(const vnItemRef& item) const
{
    const vnItemPtr locked = item.lock();
    // False when the item is gone or when no settings have been read since the last registration;
    // the item then keeps the settings it has.
    if (!locked || !parser->HasPendingResultSettings())
        return false;
    locked->SetResultSettings(parser->GetPendingResultSettings());
    return true;
}

namespace {

// Records the id of a parent element as text only. The item is looked up later, when the enclosing
// element's handler calls ReadParents or FindLabelOfParent.
class DXH_ParentReference : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        parser->AddChildReference(kParentList, GetAttribute(attributes, L"id"));
    }
};

} // namespace

void RegisterParentReferenceHandler(vnDocXmlParser& parser, const wchar_t* element)
{
    // The same handler class serves any element name, so parents given under different names all
    // end up in the one list, in the order they are read.
    parser.RegisterHandler(element, std::make_shared<DXH_ParentReference>(&parser));
}
