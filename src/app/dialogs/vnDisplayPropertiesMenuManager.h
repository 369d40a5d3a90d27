#pragma once
// Builds the Properties submenus of a drawing view's context menu and applies
// the choices made in them. Each view owns one; it sits on the main frame's
// chain of event handlers while its view lives, so that the submenus'
// commands reach it before the frame.
//
// Menu ids: every manager has its own pool of 150 ids, so two views' menus
// never share an id. A build first unbinds every entry of the previous
// build; a choice therefore reaches only the manager whose view opened the
// menu, and only with the payload of that menu.

#include <cstddef>
#include <functional>
#include <vector>

#include <wx/colour.h>
#include <wx/event.h>
#include <wx/variant.h>

#include "dialogs/vnEventData.h"
#include "doc/items/vnItem.h"

class vnDrawView;
class wxMenu;

class vnDisplayPropertiesMenuManager : public wxEvtHandler
{
public:
    static constexpr std::size_t kPoolSize = 150;

    explicit vnDisplayPropertiesMenuManager(vnDrawView* view);
    ~vnDisplayPropertiesMenuManager() override;

    vnDrawView* GetView() const { return m_view; }

    // Inserts the submenus of the properties the selected items share into
    // the menu at the position (the Properties entry's), ahead of it.
    void AddPropertiesMenus(wxMenu* menu, std::size_t position, const vnItemRefList& items);
    void InsertMenus(wxMenu* menu, const vnItemRefList& items, std::size_t position)
    {
        AddPropertiesMenus(menu, position, items);
    }
    // Builds the submenus of the common mask, their current values read from
    // the record for the display kind, and inserts them sorted by label.
    void BuildPropertiesMenu(wxMenu* menu, std::size_t position, const vnPropertyMask& common,
                             const vnDisplayProperties& record, int kind, bool zeroTics,
                             const vnItemRef& single);

    // A radio (or check) submenu of the values; the entry whose value equals
    // current is checked.
    wxMenu* MakeChoiceMenu(const wxString& label, const std::vector<int>& values,
                           const std::vector<wxString>& labels, int current, int id,
                           wxItemKind kind = wxITEM_RADIO);
    // A submenu of the program's colour list with "Edit this list..."; none
    // when the list is empty.
    wxMenu* MakeColourMenu(const wxString& label, const wxColour& current, int id);

    // The next id of the pool; past its end a fresh toolkit id.
    int NextMenuId();
    // Whether the id is bound to an entry of the latest build.
    bool HandlesId(int id) const;

    void OnPropertyChoice(wxCommandEvent& event);
    void OnCustomColours(wxCommandEvent& event);

    // Applies the choice to every selected item that still exists, in one
    // undo step "Set <label>" that is stored only when an item changed.
    // Answers whether one did.
    bool ApplyChoice(const vnEventData& data);

    // The appliers: each compares the value with the item's resolved one and
    // hands the item a changed copy of its record; true when it changed.
    bool ApplyFillStyle(const vnItemPtr& item, const wxVariant& value);
    bool ApplyLineWidth(const vnItemPtr& item, const wxVariant& value);
    bool ApplyLineStyle(const vnItemPtr& item, const wxVariant& value);
    bool ApplyArrowPlacement(const vnItemPtr& item, const wxVariant& value);
    bool ApplyLineColour(const vnItemPtr& item, const wxVariant& value);
    bool ApplyPointColour(const vnItemPtr& item, const wxVariant& value);
    bool ApplyFillColour(const vnItemPtr& item, const wxVariant& value);
    bool ApplyPointSize(const vnItemPtr& item, const wxVariant& value);
    bool ApplyTextColour(const vnItemPtr& item, const wxVariant& value);
    bool ApplyTextSize(const vnItemPtr& item, const wxVariant& value);
    bool ApplyTextStyle(const vnItemPtr& item, const wxVariant& value);
    bool ApplyTransparency(const vnItemPtr& item, const wxVariant& value);
    bool ApplyTicCount(const vnItemPtr& item, const wxVariant& value);
    bool ApplyShowArrowheads(const vnItemPtr& item, const wxVariant& value);
    bool ApplyHideSymbol(const vnItemPtr& item, const wxVariant& value);
    bool ApplyPinned(const vnItemPtr& item, const wxVariant& value);
    bool ApplyAxisSubdivisions(const vnItemPtr& item, const wxVariant& value);
    bool ApplyAngleCongruenceStyle(const vnItemPtr& item, const wxVariant& value);
    bool ApplyAxisUnits(const vnItemPtr& item, const wxVariant& value);

private:
    // Drops the bindings of the previous build.
    void UnbindEntries();
    void BindEntry(int id, const wxString& label, const wxVariant& value, int propertyId);
    // A record change that line axes take together: the copy is handed to
    // every axis line of the document.
    bool ApplyToAxes(const vnItemPtr& item, const std::function<bool(vnDisplayProperties&, int)>& change);

    vnDrawView* m_view;
    std::size_t m_nextId = 0;
    std::vector<int> m_pool;
    std::vector<int> m_bound;
};
