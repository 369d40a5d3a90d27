/*
 * Builds the submenus that change display properties of the selected items, and carries out the
 * entry the user picks. AddPropertiesMenus reduces the selection to the properties its items
 * share, and BuildPropertiesMenu turns these into grouped submenus whose entries are bound to
 * label, value and property id. A pick comes back through OnPropertyChoice to ApplyChoice, which
 * reads the document's current selection and edits a copy of each item's record within one undo
 * step. Menu ids are reused from build to build, so the bindings of the previous menu must be
 * removed before a new one is filled.
 */
#include "dialogs/vnDisplayPropertiesMenuManager.h"

#include <algorithm>
#include <functional>
#include <map>

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "doc/eval/vnResultSettings.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "view/vnDrawView.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxColorChoice.h"

namespace {

// Items of this kind get the Output group in the menu, and only for them does ApplyChoice write
// result settings.
constexpr int kMeasureKind = 4;
constexpr int kExpressionKind = 5;
// These three values travel in the Text Style entries and are compared again in ApplyTextStyle, so
// they must differ from each other and from the -1 that stands for "no current value".
constexpr int kBold = 92;
constexpr int kItalic = 93;
constexpr int kUnderline = 3;

wxVariant ColourVariant(const wxColour& colour)
{
    wxVariant variant;
    variant << colour;
    return variant;
}

// A variant of another type gives an invalid colour, which SameColour can still compare.
wxColour ColourOf(const wxVariant& value)
{
    wxColour colour;
    if (value.GetType() == "wxColour")
        colour << value;
    return colour;
}

// Red, green, blue, alpha and the valid flag all equal.
bool SameColour(const wxColour& a, const wxColour& b)
{
    if (a.IsOk() != b.IsOk())
        return false;
    // Two invalid colours count as equal, and their channels are not read.
    return !a.IsOk() ||
           (a.Red() == b.Red() && a.Green() == b.Green() && a.Blue() == b.Blue() && a.Alpha() == b.Alpha());
}

// With translate off the texts are shown as written, in every language.
std::vector<wxString> Labels(std::initializer_list<const char*> texts, bool translate)
{
    std::vector<wxString> labels;
    for (const char* text : texts)
        labels.push_back(translate ? wxGetTranslation(text) : wxString(text));
    return labels;
}

// Both ends are included: Range(10, 100, 10) gives the ten values 10, 20 and so on up to 100. The
// step must be positive, or the loop would not end; a start above the end gives an empty list.
std::vector<int> Range(int from, int to, int step = 1)
{
    std::vector<int> values;
    for (int v = from; v <= to; v += step)
        values.push_back(v);
    return values;
}

// The format is applied to each number, so "%d%%" turns 10 into "10%".
std::vector<wxString> NumberLabels(const std::vector<int>& values, const char* format = "%d")
{
    std::vector<wxString> labels;
    for (const int v : values)
        labels.push_back(wxString::Format(format, v));
    return labels;
}

bool Shares(const vnPropertyMask& mask, const vnPropertyMask& other)
{
    return (mask & other).any();
}

bool Shares(const vnPropertyMask& mask, int id)
{
    return mask.test(id);
}

// Copies the item's record, lets change edit the copy for the item's kind and
// hands the copy back when change reports a difference.
bool ChangeRecord(const vnItemPtr& item, const std::function<bool(vnDisplayProperties&, int)>& change)
{
    // An item without a record of its own starts from an empty one. The item is given a record
    // only when change returns true, so picking the value already in force does not create one.
    // The change function gets the kind because the record's getters need it.
    const vnDisplayProperties* current = item->GetDisplayProperties();
    vnDisplayProperties copy = current ? *current : vnDisplayProperties();
    if (!change(copy, item->GetDisplayKind()))
        return false;
    item->SetDisplayProperties(copy);
    return true;
}

} // namespace

// Reserves a block of ids once, so that opening the menu again and again does not use up new ones.
vnDisplayPropertiesMenuManager::vnDisplayPropertiesMenuManager(vnDrawView* view) : m_view(view)
{
    m_pool.reserve(kPoolSize);
    for (std::size_t i = 0; i < kPoolSize; ++i)
        m_pool.push_back(wxNewId());
}

vnDisplayPropertiesMenuManager::~vnDisplayPropertiesMenuManager()
{
    UnbindEntries();
}

// Hands out pool ids in order and falls back to new ids when a menu has more entries than the
// pool. Those extra ids are not put into the pool. BuildPropertiesMenu sets the index back to the
// start.
int vnDisplayPropertiesMenuManager::NextMenuId()
{
    if (m_nextId < m_pool.size())
        return m_pool[m_nextId++];
    return wxNewId();
}

// True for entries of the latest build only, the one that edits the colour list included.
bool vnDisplayPropertiesMenuManager::HandlesId(int id) const
{
    return std::find(m_bound.begin(), m_bound.end(), id) != m_bound.end();
}

void vnDisplayPropertiesMenuManager::UnbindEntries()
{
    for (const int id : m_bound) {
        // The list does not record which of the two handlers an id has, so both are tried; Unbind
        // just returns false where there is nothing to remove.
        Unbind(wxEVT_MENU, &vnDisplayPropertiesMenuManager::OnPropertyChoice, this, id, id);
        Unbind(wxEVT_MENU, &vnDisplayPropertiesMenuManager::OnCustomColours, this, id, id);
    }
    m_bound.clear();
}

// The event data goes with the binding, which owns it and deletes it when it is unbound. The label
// is carried along because it names the undo step and tells Text Size from Text Style, which share
// one property id.
void vnDisplayPropertiesMenuManager::BindEntry(int id, const wxString& label, const wxVariant& value,
                                               int propertyId)
{
    Bind(wxEVT_MENU, &vnDisplayPropertiesMenuManager::OnPropertyChoice, this, id, id,
         new vnEventData(label, value, propertyId));
    m_bound.push_back(id);
}

// ---- Building ----

void vnDisplayPropertiesMenuManager::AddPropertiesMenus(wxMenu* menu, std::size_t position,
                                                        const vnItemRefList& items)
{
    if (!menu)
        return;
    // Starts with all properties and is narrowed by each live item, so the menu offers what the
    // whole selection has in common.
    vnPropertyMask common;
    common.set();
    vnDisplayProperties record;
    int kind = -1;
    bool zeroTics = false;
    // Set only for a selection of exactly one item. BuildPropertiesMenu reads result settings
    // through it, and otherwise finds it empty.
    const vnItemRef single = items.size() == 1 ? items.front() : vnItemRef();
    bool any = false;
    for (const vnItemRef& ref : items) {
        const vnItemPtr item = ref.lock();
        if (!item)
            continue;
        any = true;
        // The last live item decides the kind, and the last one with a record of its own supplies
        // the values shown as current.
        kind = item->GetDisplayKind();
        vnPropertyMask added, kept;
        // Starts full, so an item that takes nothing away keeps all properties of its kind.
        kept.set();
        item->GetExtraPropertiesMask(added, kept);
        // The item can remove properties of its kind through kept and bring in others through
        // added, and added wins. With A and B applicable, B missing from kept and C in added, the
        // item contributes A and C.
        common &= (GetApplicablePropertiesMask(kind) & kept) | added;
        // One angle annotation in the selection is enough for the menu to offer zero tics.
        zeroTics = zeroTics || item->IsAngleAnnotation();
        if (const vnDisplayProperties* own = item->GetDisplayProperties())
            record = *own;
    }
    // When all references have expired the menu is left as it is; the full mask would otherwise
    // offer everything.
    if (any)
        BuildPropertiesMenu(menu, position, common, record, kind, zeroTics, single);
}

// Values and labels pair up by position, and the shorter list ends the menu. The value is what
// gets stored later, the label is only shown. The caller owns the returned menu until it is
// attached to another.
wxMenu* vnDisplayPropertiesMenuManager::MakeChoiceMenu(const wxString& label, const std::vector<int>& values,
                                                       const std::vector<wxString>& labels, int current,
                                                       int id, wxItemKind kind)
{
    auto* menu = new wxMenu;
    for (std::size_t i = 0; i < values.size() && i < labels.size(); ++i) {
        const int entryId = NextMenuId();
        // A menu label's "&" marks a mnemonic; the labels mean it literally.
        wxString text = labels[i];
        text.Replace("&", "&&");
        wxMenuItem* entry = menu->Append(entryId, text, wxString(), kind);
        // Only radio and check entries can carry a mark, so plain entries are left out.
        if (values[i] == current && kind != wxITEM_NORMAL)
            entry->Check(true);
        BindEntry(entryId, label, wxVariant(static_cast<long>(values[i])), id);
    }
    return menu;
}

// Returns null when there is no colour list or it is empty; the row is then dropped from the menu
// altogether.
wxMenu* vnDisplayPropertiesMenuManager::MakeColourMenu(const wxString& label, const wxColour& current, int id)
{
    const wxColorChoiceList* colours = wxColorChoiceList::Get();
    if (!colours || colours->GetCount() == 0)
        return nullptr;
    auto* menu = new wxMenu;
    for (std::size_t i = 0; i < colours->GetCount(); ++i) {
        const wxColour& colour = colours->Item(i);
        const int entryId = NextMenuId();
        // The entry is made by hand because its picture has to be set before it is appended. After
        // Append it belongs to the menu.
        auto* entry = new wxMenuItem(
            menu, entryId, wxString::Format("(%d,%d,%d)", colour.Red(), colour.Green(), colour.Blue()),
            wxString(), wxITEM_RADIO);
#ifndef __WXGTK__
        // GTK gives radio entries no picture.
        entry->SetBitmap(MakeColourSwatch(16, 12, colour));
#endif
        menu->Append(entry);
        if (SameColour(colour, current))
            entry->Check(true);
        BindEntry(entryId, label, ColourVariant(colour), id);
    }
    // Also ends the radio group, so the edit entry stays apart from the colours.
    menu->AppendSeparator();
    const int editId = NextMenuId();
    menu->Append(editId, _("Edit this list..."));
    // Bound without event data, as it applies no value. Its id still goes into m_bound, so
    // HandlesId knows it and UnbindEntries removes it.
    Bind(wxEVT_MENU, &vnDisplayPropertiesMenuManager::OnCustomColours, this, editId, editId);
    m_bound.push_back(editId);
    return menu;
}

void vnDisplayPropertiesMenuManager::BuildPropertiesMenu(wxMenu* menu, std::size_t position,
                                                         const vnPropertyMask& common,
                                                         const vnDisplayProperties& record, int kind,
                                                         bool zeroTics, const vnItemRef& single)
{
    // Must come before the index is reset: the ids are about to be handed out again and would
    // otherwise pile up old bindings. Entries of the previously built menu stop working from here
    // on.
    UnbindEntries();
    m_nextId = 0;
    // Holds the rows made since the last group was closed; groups holds the finished ones. Being
    // maps, both sort by translated label, so the order of the calls below decides the grouping
    // but not the order on screen.
    std::map<wxString, wxMenu*> loose;
    std::map<wxString, wxMenu*> groups;

    // A null from make means there is nothing to show, and the row is left out.
    const auto add = [&](const char* text, const std::function<wxMenu*(const wxString&)>& make) {
        const wxString label = wxGetTranslation(text);
        if (wxMenu* submenu = make(label)) {
            // Two rows never share a label; a repeated one keeps the first.
            if (!loose.emplace(label, submenu).second)
                delete submenu;
        }
    };
    // The make function runs only if the selection shares the property, so a row that is left out
    // uses no ids and binds nothing.
    const auto row = [&](int id, const char* text, const std::function<wxMenu*(const wxString&)>& make) {
        if (Shares(common, id))
            add(text, make);
    };
    // Moves all loose rows into a new submenu and empties the collection for the next group, so
    // the rows of a group must be added just before its call. An empty group is not made.
    const auto closeGroup = [&](const char* text, bool made) {
        if (!made || loose.empty())
            return;
        auto* group = new wxMenu;
        for (const auto& [label, submenu] : loose)
            group->AppendSubMenu(submenu, label);
        loose.clear();
        groups.emplace(wxGetTranslation(text), group);
    };
    // Returns a function that builds the menu later, when row or add calls it. It captures by
    // copy, since these parameters are gone by then.
    const auto choice = [&](std::vector<int> values, std::vector<wxString> labels, int current, int id) {
        return
            [=, this](const wxString& label) { return MakeChoiceMenu(label, values, labels, current, id); };
    };
    const auto colour = [&](const wxColour& current, int id) {
        return [=, this](const wxString& label) { return MakeColourMenu(label, current, id); };
    };
    const std::vector<wxString> yesNo = Labels({"Yes", "No"}, true);

    // Line
    row(kLineWidthId, "Line Thickness",
        choice(Range(1, 5), NumberLabels(Range(1, 5)), record.GetLineWidth(kind), kLineWidthId));
    // The numbers are the values stored in the record and match the labels by position: 102 is
    // shown as "Long Dash". Both lists must be changed together.
    row(kLineStyleId, "Line Style",
        choice({100, 101, 102, 103, 104},
               Labels({"Solid", "Dot", "Long Dash", "Short Dash", "Dot Dash"}, true),
               record.GetLineStyle(kind), kLineStyleId));
    row(kLineColourId, "Line Color", colour(record.GetLineColour(kind), kLineColourId));
    closeGroup("Line Properties", Shares(common, LineGroup));
    // Fill
    row(kFillStyleId, "Fill Style",
        choice({100, 106, 111, 112, 113, 114, 115, 116},
               Labels({"Solid", "None", "Backward diagonal hatch", "Cross-diagonal hatch",
                       "Forward diagonal hatch", "Cross hatch", "Horizontal hatch", "Vertical hatch"},
                      true),
               record.GetFillStyle(kind), kFillStyleId));
    row(kFillColourId, "Fill Color", colour(record.GetFillColour(kind), kFillColourId));
    row(kTransparencyId, "Transparency",
        choice(Range(10, 100, 10), NumberLabels(Range(10, 100, 10), "%d%%"), record.GetTransparency(kind),
               kTransparencyId));
    closeGroup("Fill Properties", Shares(common, FillGroup));
    // Point
    row(kPointColourId, "Point Color", colour(record.GetPointColour(kind), kPointColourId));
    row(kPointSizeId, "Point Size",
        choice(Range(1, 5), NumberLabels(Range(1, 5)), record.GetPointSize(kind), kPointSizeId));
    closeGroup("Point Properties", Shares(common, PointGroup));
    // Text
    row(kTextColourId, "Text Color", colour(record.GetTextColour(kind), kTextColourId));
    const wxFont font = record.GetTextFont(kind);
    const std::vector<int> sizes{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    // An invalid font passes -1, which equals none of the sizes.
    row(kTextFontId, "Text Size",
        choice(sizes, NumberLabels(sizes), font.IsOk() ? font.GetPointSize() : -1, kTextFontId));
    // Shares its property id with Text Size, so ApplyChoice tells the two apart by label. The
    // entries are independent check marks, and passing -1 as the current value makes
    // MakeChoiceMenu mark none of them; the marks are set below.
    row(kTextFontId, "Text Style", [&](const wxString& label) {
        wxMenu* submenu =
            MakeChoiceMenu(label, {kBold, kItalic, kUnderline}, Labels({"Bold", "Italic", "Underline"}, true),
                           -1, kTextFontId, wxITEM_CHECK);
        // The marks follow the values, so they hold in every language.
        const bool marks[] = {font.IsOk() && font.GetWeight() == wxFONTWEIGHT_BOLD,
                              font.IsOk() && font.GetStyle() == wxFONTSTYLE_ITALIC,
                              font.IsOk() && font.GetUnderlined()};
        // The marks go by position, so their order must stay that of the values: bold, italic,
        // underline.
        for (std::size_t i = 0; i < submenu->GetMenuItemCount() && i < 3; ++i)
            submenu->FindItemByPosition(i)->Check(marks[i]);
        return submenu;
    });
    closeGroup("Text Properties", Shares(common, TextGroup));
    // Axis
    row(kAxisSubdivisionsId, "Subdivisions",
        choice({999, 0, 2, 5, 10}, Labels({"Auto", "None", "2", "5", "10"}, true),
               record.GetAxisSubdivisions(kind), kAxisSubdivisionsId));
    row(kAxisUnitsId, "Axis Units",
        choice({0, 1, 2}, Labels({"Decimal", "Degrees", "Radians"}, true), record.GetAxisUnits(kind),
               kAxisUnitsId));
    closeGroup("Axis Properties", Shares(common, AxisGroup));
    // Output: a measure's result settings, whatever the mask.
    if (kind == kMeasureKind) {
        // Result settings belong to the item and not to its display record, so they are read from
        // the item itself. With several items selected, or an item that gives no settings, the
        // rows show Yes.
        vnResultSettings settings;
        const vnItemPtr item = single.lock();
        const bool known = item && item->GetResultSettings(settings);
        const int assumptions = known ? settings.assumptions : 1;
        const int substitute = known ? settings.substitute : 1;
        const int showName = known ? settings.IsNameShown() : 1;
        add("Use Assumptions", choice({1, 0}, yesNo, assumptions, kUseAssumptionsId));
        add("Use Intermediate Variables", choice({1, 0}, yesNo, substitute, kUseIntermediateVariablesId));
        add("Show Name", choice({1, 0}, yesNo, showName, kShowNameId));
        closeGroup("Output Properties", true);
    }
    // Loose rows.
    row(kArrowPlacementId, "Arrow Heads",
        choice(Range(0, 4),
               Labels({"None", "Start Point", "End Point", "Mid Point", "Start & End Points"}, false),
               record.GetArrowPlacement(kind), kArrowPlacementId));
    // Offers 0 to 5 when the selection holds an angle annotation and 1 to 5 otherwise. Values and
    // labels must use the same start to stay paired.
    row(kTicCountId, "Tic Count",
        choice(Range(zeroTics ? 0 : 1, 5), NumberLabels(Range(zeroTics ? 0 : 1, 5)), record.GetTicCount(kind),
               kTicCountId));
    row(kShowArrowheadsId, "Show Arrowheads",
        choice({1, 0}, yesNo, record.GetShowArrowheads(kind) ? 1 : 0, kShowArrowheadsId));
    row(kPinnedId, "Pinned", choice({1, 0}, yesNo, record.IsPinned(kind) ? 1 : 0, kPinnedId));
    // The label asks about showing while the record stores hiding, so the current value is
    // swapped: a hidden symbol is marked "No". ApplyHideSymbol swaps it back.
    row(kHideSymbolId, kind == kExpressionKind ? "Show Expression" : "Show Symbol",
        choice({1, 0}, yesNo, record.GetHideSymbol(kind) ? 0 : 1, kHideSymbolId));
    row(kAngleCongruenceStyleId, "Congruence Style",
        choice({0, 1}, Labels({"Tics", "Arcs"}, true), record.GetAngleCongruenceStyle(kind),
               kAngleCongruenceStyleId));

    // Puts the groups among the loose rows, so that both are sorted together by label. If a row
    // already has the group's label, the row stays and the group is deleted.
    for (auto& [label, group] : groups)
        if (!loose.emplace(label, group).second)
            delete group;
    for (const auto& [label, submenu] : loose) {
        // A position beyond the end is cut to the number of entries, which makes Insert append.
        // Moving on by one each time keeps the sorted order.
        const std::size_t at = std::min(position, menu->GetMenuItemCount());
        menu->Insert(at, wxID_ANY, label, submenu, wxString());
        ++position;
    }
}

// ---- Choosing ----

void vnDisplayPropertiesMenuManager::OnPropertyChoice(wxCommandEvent& event)
{
    const auto* data = dynamic_cast<const vnEventData*>(event.GetEventUserData());
    // An event without the expected data is not a property entry and is passed on to other
    // handlers.
    if (!data) {
        event.Skip();
        return;
    }
    // The data is owned by the entry's binding, so nothing that rebuilds the menu may run while
    // ApplyChoice is still reading it.
    ApplyChoice(*data);
}

// The dialog is shown only if it could load. No menu is refreshed here, because MakeColourMenu
// reads the colour list again at each build.
void vnDisplayPropertiesMenuManager::OnCustomColours(wxCommandEvent&)
{
    wxColorChoiceDialog dialog;
    if (dialog.Load())
        vnPrompts::Get().ShowDialog(dialog);
}

// Works on the selection at the time of the choice, not on the items the menu was built from.
// Returns true when at least one item changed, and false without a view, a document or a
// selection.
bool vnDisplayPropertiesMenuManager::ApplyChoice(const vnEventData& data)
{
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    if (!doc)
        return false;
    vnItemRefList selection;
    doc->GetSelection(selection);
    if (selection.empty())
        return false;
    // Created before the first edit and committed only if something changed. Its name comes from
    // the submenu's label, for example "Set Line Style".
    vnDocUndo undo(doc, wxString::Format(_("Set %s"), data.label));
    bool changed = false;
    const wxVariant& value = data.value;
    for (const vnItemRef& ref : selection) {
        // Items deleted since the menu opened are passed over.
        const vnItemPtr item = ref.lock();
        if (!item)
            continue;
        bool itemChanged = false;
        switch (static_cast<int>(data.id)) {
        case kFillStyleId:
            itemChanged = ApplyFillStyle(item, value);
            break;
        case kLineWidthId:
            itemChanged = ApplyLineWidth(item, value);
            break;
        case kLineStyleId:
            itemChanged = ApplyLineStyle(item, value);
            break;
        case kArrowPlacementId:
            itemChanged = ApplyArrowPlacement(item, value);
            break;
        case kLineColourId:
            itemChanged = ApplyLineColour(item, value);
            break;
        case kPointColourId:
            itemChanged = ApplyPointColour(item, value);
            break;
        case kFillColourId:
            itemChanged = ApplyFillColour(item, value);
            break;
        case kPointSizeId:
            itemChanged = ApplyPointSize(item, value);
            break;
        case kTextColourId:
            itemChanged = ApplyTextColour(item, value);
            break;
        case kTextFontId:
            // Both submenus carry the font property's id, so the translated label decides. It must
            // match the text used in BuildPropertiesMenu, under the same language.
            if (data.label == _("Text Size"))
                itemChanged = ApplyTextSize(item, value);
            else if (data.label == _("Text Style"))
                itemChanged = ApplyTextStyle(item, value);
            break;
        case kTransparencyId:
            itemChanged = ApplyTransparency(item, value);
            break;
        case kTicCountId:
            itemChanged = ApplyTicCount(item, value);
            break;
        case kShowArrowheadsId:
            itemChanged = ApplyShowArrowheads(item, value);
            break;
        case kHideSymbolId:
            itemChanged = ApplyHideSymbol(item, value);
            break;
        case kPinnedId:
            itemChanged = ApplyPinned(item, value);
            break;
        case kAxisSubdivisionsId:
            itemChanged = ApplyAxisSubdivisions(item, value);
            break;
        case kAngleCongruenceStyleId:
            itemChanged = ApplyAngleCongruenceStyle(item, value);
            break;
        case kAxisUnitsId:
            itemChanged = ApplyAxisUnits(item, value);
            break;
        default:
            break;
        }
        // The three result settings have no case in the switch above and are written here. The
        // kind is checked per item, since a mixed selection may hold items that are no measures.
        if (item->GetDisplayKind() == kMeasureKind) {
            if (data.id == kShowNameId)
                itemChanged = SetResultShowName(item, value) || itemChanged;
            else if (data.id == kUseAssumptionsId)
                itemChanged = SetResultUseAssumptions(item, value) || itemChanged;
            else if (data.id == kUseIntermediateVariablesId)
                itemChanged = SetResultSubstitute(item, value) || itemChanged;
        }
        changed = changed || itemChanged;
    }
    // Choosing the value that all items already have ends here without marking the document as
    // modified or redrawing its views.
    if (changed) {
        undo.Commit();
        doc->Modify(true);
        doc->UpdateAllViews();
    }
    return changed;
}

// ---- Appliers ----

bool vnDisplayPropertiesMenuManager::ApplyToAxes(const vnItemPtr& item,
                                                 const std::function<bool(vnDisplayProperties&, int)>& change)
{
    // Line width, style and colour and text colour, size and style come through here; the other
    // appliers edit just the chosen item.
    if (!IsLineAxis(item))
        return ChangeRecord(item, change);
    // The axes change together, each in its own record, so that Undo
    // restores them and the program's defaults stay as they were.
    vnDoc* doc = m_view ? m_view->GetDoc() : nullptr;
    // Without a document both references stay empty, the loop finds nothing, and the item is
    // changed on its own further down.
    vnItemRef horizontal, vertical;
    if (doc)
        doc->GetAxes(horizontal, vertical);
    bool changed = false;
    bool sawItem = false;
    for (const vnItemRef& ref : {horizontal, vertical}) {
        const vnItemPtr axis = ref.lock();
        if (!axis)
            continue;
        sawItem = sawItem || axis == item;
        // Each axis is compared with its own record, so an axis that already has the value is left
        // alone while the other one changes.
        changed = ChangeRecord(axis, change) || changed;
    }
    // Covers an axis item that is not one of the document's two axes and would otherwise be
    // missed.
    if (!sawItem)
        changed = ChangeRecord(item, change) || changed;
    return changed;
}

namespace {

int IntOf(const wxVariant& value)
{
    return static_cast<int>(value.GetLong());
}

} // namespace

// The pattern for most appliers below: the value is unpacked once, compared with what the record
// gives for the item's kind, and set only if it differs. Returning false makes ChangeRecord drop
// its copy, so an item already at fill style 100 is untouched when 100 is chosen.
bool vnDisplayPropertiesMenuManager::ApplyFillStyle(const vnItemPtr& item, const wxVariant& value)
{
    const int v = IntOf(value);
    return ChangeRecord(item, [v](vnDisplayProperties& r, int kind) {
        if (r.GetFillStyle(kind) == v)
            return false;
        r.SetFillStyle(v);
        return true;
    });
}

bool vnDisplayPropertiesMenuManager::ApplyLineWidth(const vnItemPtr& item, const wxVariant& value)
{
    const int v = IntOf(value);
    return ApplyToAxes(item, [v](vnDisplayProperties& r, int kind) {
        if (r.GetLineWidth(kind) == v)
            return false;
        r.SetLineWidth(v);
        return true;
    });
}

bool vnDisplayPropertiesMenuManager::ApplyLineStyle(const vnItemPtr& item, const wxVariant& value)
{
    const int v = IntOf(value);
    return ApplyToAxes(item, [v](vnDisplayProperties& r, int kind) {
        if (r.GetLineStyle(kind) == v)
            return false;
        r.SetLineStyle(v);
        return true;
    });
}

bool vnDisplayPropertiesMenuManager::ApplyArrowPlacement(const vnItemPtr& item, const wxVariant& value)
{
    const int v = IntOf(value);
    return ChangeRecord(item, [v](vnDisplayProperties& r, int kind) {
        if (r.GetArrowPlacement(kind) == v)
            return false;
        r.SetArrowPlacement(v);
        return true;
    });
}

// The comparison includes alpha, so a colour with the same red, green and blue but another alpha
// counts as a change.
bool vnDisplayPropertiesMenuManager::ApplyLineColour(const vnItemPtr& item, const wxVariant& value)
{
    const wxColour v = ColourOf(value);
    return ApplyToAxes(item, [v](vnDisplayProperties& r, int kind) {
        if (SameColour(r.GetLineColour(kind), v))
            return false;
        r.SetLineColour(v);
        return true;
    });
}

bool vnDisplayPropertiesMenuManager::ApplyPointColour(const vnItemPtr& item, const wxVariant& value)
{
    const wxColour v = ColourOf(value);
    return ChangeRecord(item, [v](vnDisplayProperties& r, int kind) {
        if (SameColour(r.GetPointColour(kind), v))
            return false;
        r.SetPointColour(v);
        return true;
    });
}

bool vnDisplayPropertiesMenuManager::ApplyFillColour(const vnItemPtr& item, const wxVariant& value)
{
    const wxColour v = ColourOf(value);
    return ChangeRecord(item, [v](vnDisplayProperties& r, int kind) {
        if (SameColour(r.GetFillColour(kind), v))
            return false;
        r.SetFillColour(v);
        return true;
    });
}

bool vnDisplayPropertiesMenuManager::ApplyPointSize(const vnItemPtr& item, const wxVariant& value)
{
    const int v = IntOf(value);
    return ChangeRecord(item, [v](vnDisplayProperties& r, int kind) {
        if (r.GetPointSize(kind) == v)
            return false;
        r.SetPointSize(v);
        return true;
    });
}

bool vnDisplayPropertiesMenuManager::ApplyTextColour(const vnItemPtr& item, const wxVariant& value)
{
    const wxColour v = ColourOf(value);
    return ApplyToAxes(item, [v](vnDisplayProperties& r, int kind) {
        if (SameColour(r.GetTextColour(kind), v))
            return false;
        r.SetTextColour(v);
        return true;
    });
}

// Changes the size on a copy of the record's font and stores the whole font, so face, weight and
// style are kept. Without a valid font there is nothing to resize and the item stays as it is.
bool vnDisplayPropertiesMenuManager::ApplyTextSize(const vnItemPtr& item, const wxVariant& value)
{
    const int v = IntOf(value);
    return ApplyToAxes(item, [v](vnDisplayProperties& r, int kind) {
        wxFont font = r.GetTextFont(kind);
        if (!font.IsOk() || font.GetPointSize() == v)
            return false;
        font.SetPointSize(v);
        r.SetTextFont(font);
        return true;
    });
}

bool vnDisplayPropertiesMenuManager::ApplyTextStyle(const vnItemPtr& item, const wxVariant& value)
{
    const int v = IntOf(value);
    return ApplyToAxes(item, [v](vnDisplayProperties& r, int kind) {
        wxFont font = r.GetTextFont(kind);
        if (!font.IsOk())
            return false;
        // The value names the attribute to flip, and the new state follows from the font itself:
        // bold becomes normal, and each other weight, light included, becomes bold.
        if (v == kBold)
            font.SetWeight(font.GetWeight() == wxFONTWEIGHT_BOLD ? wxFONTWEIGHT_NORMAL : wxFONTWEIGHT_BOLD);
        else if (v == kItalic)
            font.SetStyle(font.GetStyle() == wxFONTSTYLE_ITALIC ? wxFONTSTYLE_NORMAL : wxFONTSTYLE_ITALIC);
        else if (v == kUnderline)
            font.SetUnderlined(!font.GetUnderlined());
        else
            return false;
        r.SetTextFont(font);
        return true;
    });
}

bool vnDisplayPropertiesMenuManager::ApplyTransparency(const vnItemPtr& item, const wxVariant& value)
{
    const int v = IntOf(value);
    return ChangeRecord(item, [v](vnDisplayProperties& r, int kind) {
        if (r.GetTransparency(kind) == v)
            return false;
        // Reading the value back turns a refusal into "no change": if 120 were refused at a
        // current 50, the getter would still say 50, the result would be false and the item would
        // keep its record.
        r.SetTransparency(v);
        // The record refuses a value outside 0..100.
        return r.GetTransparency(kind) == v;
    });
}

bool vnDisplayPropertiesMenuManager::ApplyTicCount(const vnItemPtr& item, const wxVariant& value)
{
    const int v = IntOf(value);
    return ChangeRecord(item, [v](vnDisplayProperties& r, int kind) {
        if (r.GetTicCount(kind) == v)
            return false;
        r.SetTicCount(v);
        return true;
    });
}

// The entry holds 1 or 0 as a long, which GetBool turns into true or false. ApplyPinned relies on
// the same conversion.
bool vnDisplayPropertiesMenuManager::ApplyShowArrowheads(const vnItemPtr& item, const wxVariant& value)
{
    const bool v = value.GetBool();
    return ChangeRecord(item, [v](vnDisplayProperties& r, int kind) {
        if (r.GetShowArrowheads(kind) == v)
            return false;
        r.SetShowArrowheads(v);
        return true;
    });
}

// "No" sends 0, which becomes hide = true; "Yes" sends 1 and clears the flag. The comparison and
// the setter then work with the hidden state.
bool vnDisplayPropertiesMenuManager::ApplyHideSymbol(const vnItemPtr& item, const wxVariant& value)
{
    // The menu asks whether the symbol is shown.
    const bool hide = !value.GetBool();
    return ChangeRecord(item, [hide](vnDisplayProperties& r, int kind) {
        if (r.GetHideSymbol(kind) == hide)
            return false;
        r.SetHideSymbol(hide);
        return true;
    });
}

bool vnDisplayPropertiesMenuManager::ApplyPinned(const vnItemPtr& item, const wxVariant& value)
{
    const bool v = value.GetBool();
    return ChangeRecord(item, [v](vnDisplayProperties& r, int kind) {
        if (r.IsPinned(kind) == v)
            return false;
        r.SetPinned(v);
        return true;
    });
}

bool vnDisplayPropertiesMenuManager::ApplyAxisSubdivisions(const vnItemPtr& item, const wxVariant& value)
{
    const int v = IntOf(value);
    return ChangeRecord(item, [v](vnDisplayProperties& r, int kind) {
        if (r.GetAxisSubdivisions(kind) == v)
            return false;
        r.SetAxisSubdivisions(v);
        return true;
    });
}

bool vnDisplayPropertiesMenuManager::ApplyAngleCongruenceStyle(const vnItemPtr& item, const wxVariant& value)
{
    const int v = IntOf(value);
    return ChangeRecord(item, [v](vnDisplayProperties& r, int kind) {
        if (r.GetAngleCongruenceStyle(kind) == v)
            return false;
        r.SetAngleCongruenceStyle(v);
        return true;
    });
}

// Unlike the line and text properties, units are set on the chosen axis alone, so the two axes can
// differ. The same holds for the subdivisions.
bool vnDisplayPropertiesMenuManager::ApplyAxisUnits(const vnItemPtr& item, const wxVariant& value)
{
    const int v = IntOf(value);
    return ChangeRecord(item, [v](vnDisplayProperties& r, int kind) {
        if (r.GetAxisUnits(kind) == v)
            return false;
        r.SetAxisUnits(v);
        return true;
    });
}
