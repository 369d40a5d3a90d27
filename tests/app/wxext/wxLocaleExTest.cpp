/*
 * Checks how languages are found and started from message catalogues on disk. Each test that needs
 * catalogues builds a locale folder inside its own temporary folder, either with placeholder
 * files, where their presence is what counts, or with loadable binary ones, where a translation is
 * looked up. The working directory and the C locale belong to the whole process, so the tests that
 * change them put them back before they finish.
 */
#include "wxext/wxLocaleEx.h"

#include "support/WxTestEnvironment.h"

#include <clocale>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The files hold a plain word instead of real catalogue data, so they suit tests that look for
// files by folder and name. A test that loads translations needs WriteCatalogue.
void AddCatalogues(const TempFolder& root, const std::string& code, std::initializer_list<const char*> names)
{
    const auto dir = root.Path() / "locale" / code;
    std::filesystem::create_directories(dir);
    for (const char* name : names)
        std::ofstream(dir / (std::string(name) + ".mo")) << "catalogue";
}

// A message catalogue file in the toolkit's binary format, with the header
// entry that names its character set and the given translations (sorted by
// their original text, as the format requires).
void WriteCatalogue(const std::filesystem::path& file,
                    std::vector<std::pair<std::string, std::string>> entries)
{
    entries.insert(entries.begin(), {"", "Content-Type: text/plain; charset=UTF-8\n"});
    const auto count = static_cast<std::uint32_t>(entries.size());
    const std::uint32_t originals = 28;
    // Seven header words take 28 bytes, then each table takes 8 bytes per entry, a length and an
    // offset. With one translation plus the header entry the count is 2, so the translations table
    // starts at 44 and the text at 60.
    const std::uint32_t translations = originals + 8 * count;
    std::uint32_t offset = translations + 8 * count;
    std::vector<std::uint32_t> words = {0x950412de, 0, count, originals, translations, 0, offset};
    std::string text;
    // Originals go first and translations second, matching the order of the two tables, so one
    // running offset serves both.
    for (const bool translated : {false, true})
        for (const auto& [original, translation] : entries) {
            const std::string& s = translated ? translation : original;
            // The stored length leaves out the terminating zero byte, though that byte is written
            // and counts towards the next offset.
            words.push_back(static_cast<std::uint32_t>(s.size()));
            words.push_back(offset + static_cast<std::uint32_t>(text.size()));
            text += s;
            text += '\0';
        }
    std::ofstream out(file, std::ios::binary);
    // The words go out in the machine's own byte order, and the 15 words of a two-entry file fill
    // exactly the 60 bytes before the text.
    out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(words.size() * 4));
    out << text;
}

// Takes the wording from the toolkit's own table, so expectations follow it. The result is
// dereferenced unchecked, so the language must be one the toolkit knows.
wxString DescriptionOf(int language)
{
    return wxLocale::GetLanguageInfo(language)->Description;
}

} // namespace

TEST(wxLocaleEx, OffersEnglishAndLanguagesWithBothCatalogues)
{
    TempFolder root;
    AddCatalogues(root, "fr", {"CV"}); // toolkit catalogue missing
    AddCatalogues(root, "pt_BR", {"CV", "wx"});
    AddCatalogues(root, "de", {"CV", "wx"});
    AddCatalogues(root, "German", {"CV", "wx"}); // a description, not a code
    AddCatalogues(root, "nolanguage", {"CV", "wx"});

    wxLocaleEx locale;
    // No "en" folder was made, yet English is expected in the map. French drops out because one of
    // its two files is absent.
    locale.ListLanguages(root / "locale");
    const wxLocaleEx::LanguageMap expected = {
        {DescriptionOf(wxLANGUAGE_ENGLISH), wxLANGUAGE_ENGLISH},
        {DescriptionOf(wxLANGUAGE_GERMAN), wxLANGUAGE_GERMAN},
        {DescriptionOf(wxLANGUAGE_PORTUGUESE_BRAZILIAN), wxLANGUAGE_PORTUGUESE_BRAZILIAN},
    };
    EXPECT_EQ(locale.GetLanguages(), expected);
}

TEST(wxLocaleEx, MissingCatalogueFolderLeavesTheMapUntouched)
{
    TempFolder root;
    wxLocaleEx locale;
    locale.ListLanguages(root / "locale");
    EXPECT_TRUE(locale.GetLanguages().empty());
}

TEST(wxLocaleEx, HasCataloguesLooksInTheWorkingDirectoryByDefault)
{
    TempFolder root;
    AddCatalogues(root, "it", {"CV", "wx"});
    const auto before = std::filesystem::current_path();
    // HasCatalogues without a folder resolves "locale" against the working directory, so the test
    // moves into the temporary folder and goes back before that folder is removed.
    std::filesystem::current_path(root.Path());
    EXPECT_TRUE(HasCatalogues("it"));
    EXPECT_FALSE(HasCatalogues("es"));
    std::filesystem::current_path(before);
    EXPECT_TRUE(HasCatalogues("it", root / "locale"));
}

TEST(wxLocaleEx, LanguageCodeCutsFiveLetterNamesToTwo)
{
    EXPECT_EQ(LanguageCode(wxLANGUAGE_ENGLISH_UK), "en");
    EXPECT_EQ(LanguageCode(wxLANGUAGE_PORTUGUESE_BRAZILIAN), "pt");
    EXPECT_EQ(LanguageCode(wxLANGUAGE_FRENCH), "fr");
    // Longer canonical names stay whole.
    const wxString serbianLatin = wxLocale::GetLanguageCanonicalName(wxLANGUAGE_SERBIAN_LATIN);
    // Guards the check below: a name of five letters or fewer would not exercise the uncut case.
    ASSERT_GT(serbianLatin.length(), 5u);
    EXPECT_EQ(LanguageCode(wxLANGUAGE_SERBIAN_LATIN), serbianLatin);
}

// English, the language the texts are written in, starts without catalogues
// when there are none for it; a language whose catalogues are there gets its
// translations, and English catalogues are used when they exist.
TEST(wxLocaleEx, StartLanguageTranslatesOnlyWhereCataloguesExist)
{
    TempFolder root;
    const wxString folder = root / "locale";
    for (const char* code : {"de", "en"}) {
        std::filesystem::create_directories(root.Path() / "locale" / code);
        const std::string draw = std::string(code) == "de" ? "Zeichnen" : "Sketch";
        for (const char* name : {"CV", "wx"})
            WriteCatalogue(root.Path() / "locale" / code / (std::string(name) + ".mo"), {{"Draw", draw}});
    }
    wxLocale::AddCatalogLookupPathPrefix(folder);
    // Copied into a string because a later setlocale call may overwrite the buffer the returned
    // pointer refers to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    struct Case
    {
        int language;
        bool withEnglishCatalogues;
        bool needsCatalogues;
        const char* draw;
    };
    const Case cases[] = {
        {wxLANGUAGE_ENGLISH, false, false, "Draw"},
        {wxLANGUAGE_GERMAN, false, true, "Zeichnen"},
        {wxLANGUAGE_ENGLISH, true, true, "Sketch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.language);
        // Each case starts without English catalogues, whatever the previous one left, and gets
        // them back only if it asks for them.
        std::filesystem::remove_all(root.Path() / "locale" / "en");
        if (c.withEnglishCatalogues) {
            std::filesystem::create_directories(root.Path() / "locale" / "en");
            for (const char* name : {"CV", "wx"})
                WriteCatalogue(root.Path() / "locale" / "en" / (std::string(name) + ".mo"),
                               {{"Draw", "Sketch"}});
        }
        {
            // The locale object lives in its own block so that it is destroyed, undoing its own
            // changes, before the C locale is reset below.
            wxLocaleEx locale;
            // The result tells whether catalogues are in use: false for English without files,
            // true for German and for English with them.
            EXPECT_EQ(locale.StartLanguage(c.language, folder), c.needsCatalogues);
            if (c.needsCatalogues) {
                EXPECT_TRUE(locale.AddCatalog("CV"));
            }
            EXPECT_EQ(wxGetTranslation("Draw"), c.draw);
        }
        std::setlocale(LC_ALL, before.c_str());
    }
}
