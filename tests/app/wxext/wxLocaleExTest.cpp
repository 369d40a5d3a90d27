#include "wxext/wxLocaleEx.h"

#include "support/WxTestEnvironment.h"

#include <filesystem>
#include <fstream>

namespace {

void AddCatalogues(const TempFolder& root, const std::string& code, std::initializer_list<const char*> names)
{
    const auto dir = root.Path() / "locale" / code;
    std::filesystem::create_directories(dir);
    for (const char* name : names)
        std::ofstream(dir / (std::string(name) + ".mo")) << "catalogue";
}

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
    ASSERT_GT(serbianLatin.length(), 5u);
    EXPECT_EQ(LanguageCode(wxLANGUAGE_SERBIAN_LATIN), serbianLatin);
}
