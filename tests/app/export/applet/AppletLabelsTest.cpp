#include "export/applet/AppletLabels.h"
#include "support/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <wx/translation.h>

TEST(AppletLabels, MadeOnceThroughTheTranslationLookup)
{
    auto* translations = new wxTranslations;
    translations->SetLoader(
        new MemoryCatalogueLoader(MessageCatalogue({{"", "Content-Type: text/plain; charset=UTF-8\n"},
                                                    {"Display %s input", "Afficher l'entr\xc3\xa9"
                                                                         "e %s"},
                                                    {"Show in Export", "Montrer dans l'export"},
                                                    {"Slider", "Curseur"},
                                                    {"Text Box", "Zone de texte"},
                                                    {"UI Type", "Type de contr\xc3\xb4le"}})));
    translations->SetLanguage("fr");
    ASSERT_TRUE(translations->AddCatalog("corvane-test"));
    wxTranslations::Set(translations);
    const AppletLabels& labels = AppletLabels::Get();
    wxTranslations::Set(nullptr);

    EXPECT_EQ(labels.showInExport, "Montrer dans l'export");
    EXPECT_EQ(labels.uiType, wxString::FromUTF8("Type de contr\xc3\xb4le"));
    EXPECT_EQ(labels.slider, "Curseur");
    EXPECT_EQ(labels.textBox, "Zone de texte");
    // Texts the catalogue does not hold stay as they are.
    EXPECT_EQ(labels.webpageFooterText, "Webpage Footer Text");
    // Made once: the same texts after the catalogue is gone.
    EXPECT_EQ(&AppletLabels::Get(), &labels);
    EXPECT_EQ(AppletLabels::Get().slider, "Curseur");

    // The item name goes in as text, also when it looks like a format.
    EXPECT_EQ(labels.DisplayInputLabel("a"), wxString::FromUTF8("Afficher l'entr\xc3\xa9"
                                                                "e a"));
    EXPECT_EQ(labels.DisplayInputLabel("%d%s"), wxString::FromUTF8("Afficher l'entr\xc3\xa9"
                                                                   "e %d%s"));
    EXPECT_EQ(AppletLabels::OutputDirKey("AppletExport"), "AppletExport.OutputDir");
    EXPECT_STREQ(AppletLabels::kSettingsPath, "/Settings");
}
