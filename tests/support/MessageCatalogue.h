#pragma once
// A message catalogue in the binary form the toolkit reads, built in memory,
// and a loader that hands it to wxTranslations as language "fr": for tests
// that check a text goes through the translation lookup.

#include <wx/arrstr.h>
#include <wx/translation.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// The entries sorted by original; the first is the header entry ("", ...).
inline std::string MessageCatalogue(const std::vector<std::pair<std::string, std::string>>& sortedEntries)
{
    const uint32_t count = static_cast<uint32_t>(sortedEntries.size());
    const uint32_t headerSize = 28;
    const uint32_t originals = headerSize;
    const uint32_t translations = originals + 8 * count;
    uint32_t text = translations + 8 * count;
    std::vector<uint32_t> words = {0x950412de, 0, count, originals, translations, 0, 0};
    std::string strings;
    std::vector<uint32_t> originalTable;
    std::vector<uint32_t> translationTable;
    for (const auto& [original, translation] : sortedEntries) {
        originalTable.insert(originalTable.end(),
                             {uint32_t(original.size()), text + uint32_t(strings.size())});
        strings += original + '\0';
    }
    for (const auto& [original, translation] : sortedEntries) {
        translationTable.insert(translationTable.end(),
                                {uint32_t(translation.size()), text + uint32_t(strings.size())});
        strings += translation + '\0';
    }
    words.insert(words.end(), originalTable.begin(), originalTable.end());
    words.insert(words.end(), translationTable.begin(), translationTable.end());
    std::string bytes(words.size() * 4, '\0');
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes + strings;
}

class MemoryCatalogueLoader : public wxTranslationsLoader
{
public:
    explicit MemoryCatalogueLoader(std::string data) : m_data(std::move(data)) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override
    {
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(m_data.data(), m_data.size()),
                                            domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        wxArrayString languages;
        languages.Add("fr");
        return languages;
    }

private:
    std::string m_data;
};
