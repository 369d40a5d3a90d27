#include "draw/TextLayoutCache.h"

#include <dlfcn.h>
#include <pango/pangocairo.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>
#include <wx/string.h>

namespace {

// Layouts kept before all are dropped.
constexpr std::size_t kLimit = 2048;

// The factor the toolkit's cairo contexts scale fonts by: the screen's
// resolution over 96 (a desktop's font scaling setting). The display library
// is already loaded by the toolkit; its two functions are looked up rather
// than linked, so that no display headers are needed. Without them the
// factor is unknown (0) and the toolkit draws the text itself.
float FontScalingFactor()
{
    using ScreenFunction = void* (*)();
    using ResolutionFunction = double (*)(void*);
    static const auto screenOf =
        reinterpret_cast<ScreenFunction>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
    static const auto resolutionOf =
        reinterpret_cast<ResolutionFunction>(dlsym(RTLD_DEFAULT, "gdk_screen_get_resolution"));
    if (!screenOf || !resolutionOf)
        return 0;
    void* screen = screenOf();
    return screen ? static_cast<float>(resolutionOf(screen) / 96.0) : 1.0f;
}

class Layouts
{
public:
    Layouts() = default;
    Layouts(const Layouts&) = delete;
    Layouts& operator=(const Layouts&) = delete;

    bool Draw(cairo_t* cr, const wxFont& font, const wxColour& colour, const wxString& text, double x,
              double y)
    {
        const float factor = FontScalingFactor();
        if (factor == 0)
            return false;
        // The description the context would give the layout, scaled as it
        // scales it; the attributes come from the unscaled font, as there.
        const wxFont scaled = factor == 1.0f ? font : font.Scaled(factor);
        const wxNativeFontInfo* info = scaled.GetNativeFontInfo();
        if (!info || !info->description)
            return false;
        const PangoFontDescription* description = info->description;
        const bool underlined = font.GetUnderlined();
        const bool struck = font.GetStrikethrough();

        if (!m_context)
            m_context = pango_cairo_create_context(cr);
        else
            pango_cairo_update_context(cr, m_context);

        m_key.assign(text.wc_str(), text.length());
        std::vector<Entry>& entries = m_entries[m_key];
        PangoLayout* layout = nullptr;
        for (const Entry& entry : entries)
            if (entry.underlined == underlined && entry.struck == struck &&
                pango_font_description_equal(entry.description, description)) {
                layout = entry.layout;
                break;
            }
        if (!layout) {
            if (m_count >= kLimit) {
                Clear();
                return Draw(cr, font, colour, text, x, y);
            }
            const wxScopedCharBuffer utf8 = text.utf8_str();
            layout = pango_layout_new(m_context);
            pango_layout_set_font_description(layout, description);
            pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
            font.GTKSetPangoAttrs(layout);
            entries.push_back(Entry{layout, pango_font_description_copy(description), underlined, struck});
            ++m_count;
        }
        cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                              colour.Alpha() / 255.0);
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, layout);
        return true;
    }

    void Clear()
    {
        for (auto& [text, entries] : m_entries)
            for (const Entry& entry : entries) {
                g_object_unref(entry.layout);
                pango_font_description_free(entry.description);
            }
        m_entries.clear();
        m_count = 0;
    }

private:
    struct Entry
    {
        PangoLayout* layout;
        PangoFontDescription* description;
        bool underlined;
        bool struck;
    };
    // One context for every layout: brought up to date with the cairo
    // context before each draw, which lays a kept text out again only when
    // the transformation or the font options changed.
    PangoContext* m_context = nullptr;
    std::unordered_map<std::wstring, std::vector<Entry>> m_entries;
    std::size_t m_count = 0;
    // The text being looked up; kept to reuse its storage.
    std::wstring m_key;
};

Layouts& TheLayouts()
{
    // Never destroyed: the layouts must not outlive the text library.
    static Layouts* const layouts = new Layouts;
    return *layouts;
}

} // namespace

bool TextLayoutCache::Draw(wxGraphicsContext& gc, const wxFont& font, const wxColour& colour,
                           const wxString& text, double x, double y)
{
    if (gc.GetRenderer() != wxGraphicsRenderer::GetCairoRenderer() || !font.IsOk() || !colour.IsOk() ||
        text.empty())
        return false;
    auto* cr = static_cast<cairo_t*>(gc.GetNativeContext());
    return cr && TheLayouts().Draw(cr, font, colour, text, x, y);
}

void TextLayoutCache::Clear()
{
    TheLayouts().Clear();
}
