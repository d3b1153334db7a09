// Language choice, lookups and the document's failure cases.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SettingsFixture.h"
#include "engine/core/Log.h"

using GameSettings::Language;

namespace {

// Feeds the language lookup small XML documents and checks which string table it ends up with.
// ShipDocument writes the text to Languages/Languages.xml under a temporary root, where Load finds
// it; other tests hand the text straight to LoadDocument and then call SetLanguage. The current
// language and its table are class-wide, and the choice is also kept in the preference store under
// "language". This sample document holds the awkward cases too: a nested group, text mixed with
// markup and CDATA, and a Spanish key given twice.
constexpr const char* kDocument = R"(<?xml version="1.0" encoding="utf-8"?>
<languages>
  <english>
    <string name="go">Go</string>
    <string name="winner">Winner</string>
    <string name="rich">Hold <b>on</b> tight<![CDATA[ & go]]></string>
    <group><string name="nested">not a direct child</string></group>
  </english>
  <portuguese>
    <string name="go">Vai</string>
    <string name="winner">Vencedor</string>
  </portuguese>
  <spanish>
    <string name="go">Ya</string>
    <string name="winner">Ganador</string>
    <string name="go">Vamos</string>
    <string name="after">never read</string>
  </spanish>
</languages>)";

constexpr const char* kMissingDocument =
    "We don't have a language document, Please insert one with this path \"Resources/Languages/Languages.xml\".";

class LanguageTest : public SettingsFixture {
 protected:
  // Puts the document where the resources look for it.
  void ShipDocument(const std::string& text) {
    std::filesystem::create_directories(dir / "Languages");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything can load it.
    std::ofstream(dir / "Languages" / "Languages.xml") << text;
    engine.resources().SetRoot(dir);
  }
  const test::TempFolder tmp{"language"};
  const std::filesystem::path dir = tmp.path();
};

TEST_F(LanguageTest, FirstStartOnAPortuguesePhone) {
  ShipDocument(kDocument);
  // With nothing stored, the system language decides: "pt-BR" becomes "portuguese", and that
  // result is then stored as the player's choice.
  Language::Load("pt-BR");
  EXPECT_EQ(Language::currentLanguage(), "portuguese");
  EXPECT_EQ(store->GetString("language"), "portuguese");
  EXPECT_EQ(Language::GetString("go"), "Vai");
}

TEST_F(LanguageTest, StoredLanguageWinsOverTheSystemLanguage) {
  ShipDocument(kDocument);
  store->SetString("language", "english");
  Language::Load("Spanish");
  EXPECT_EQ(Language::currentLanguage(), "english");
  EXPECT_EQ(Language::GetString("winner"), "Winner");
}

TEST_F(LanguageTest, StoredLanguageTheDocumentLacksGivesAnEmptyTable) {
  ShipDocument(kDocument);
  store->SetString("language", "klingon");
  Language::Load("en-US");
  // The stored name is kept even though the document has no such element; lookups then give
  // nullopt and do not fall back to English.
  EXPECT_EQ(Language::currentLanguage(), "klingon");
  EXPECT_EQ(store->GetString("language"), "klingon");
  EXPECT_EQ(Language::GetString("go"), std::nullopt);
  EXPECT_EQ(Language::GetString("winner"), std::nullopt);
}

TEST_F(LanguageTest, SystemLanguageSelectsOneOfTheThree) {
  // The code must be the whole part before '-' or '_', so "pt_PT" matches while "ptx" and "est" do
  // not. Case is ignored, and whatever is not recognised, the empty string included, becomes
  // English.
  const std::pair<const char*, const char*> cases[] = {
      {"Portuguese", "portuguese"}, {"pt", "portuguese"}, {"pt_PT", "portuguese"}, {"es-MX", "spanish"},
      {"SPANISH", "spanish"},       {"en-GB", "english"}, {"French", "english"},   {"", "english"},
      {"ptx", "english"},           {"est", "english"}};
  for (auto [system, expected] : cases) EXPECT_EQ(Language::FromSystemLanguage(system), expected) << system;
}

TEST_F(LanguageTest, TextIsAllTheTextBelowTheElementAndOnlyDirectChildrenCount) {
  ASSERT_TRUE(Language::LoadDocument(kDocument));
  Language::SetLanguage("english");
  // The pieces are joined in document order: "Hold ", "on" from the inner element, " tight", then
  // " & go" from the CDATA section, where the ampersand needs no escape.
  EXPECT_EQ(Language::GetString("rich"), "Hold on tight & go");
  EXPECT_EQ(Language::GetString("nested"), std::nullopt);
}

TEST_F(LanguageTest, DuplicateKeyStopsTheSwitch) {
  ASSERT_TRUE(Language::LoadDocument(kDocument));
  Language::SetLanguage("english");
  engine::LogCapture log;
  // Reading stops at the second "go". The table has been refilled by then, but the current name
  // and the stored choice are still the English ones, so they change only after a complete read.
  Language::SetLanguage("spanish");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(Language::currentLanguage(), "english");
  EXPECT_EQ(store->GetString("language"), "english");
  // The table holds what was read before the duplicate.
  EXPECT_EQ(Language::GetString("go"), "Ya");
  EXPECT_EQ(Language::GetString("winner"), "Ganador");
  EXPECT_EQ(Language::GetString("after"), std::nullopt);
}

TEST_F(LanguageTest, MissingDocumentLogsTheLiteralErrorAndSwitchesNothing) {
  engine.resources().SetRoot(dir);  // an empty folder
  engine::LogCapture log;
  Language::Load("pt-BR");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.lines()[0].message, kMissingDocument);
  EXPECT_EQ(Language::currentLanguage(), "");
  EXPECT_FALSE(store->HasKey("language"));
  EXPECT_EQ(Language::GetString("go"), std::nullopt);
}

TEST_F(LanguageTest, MalformedDocumentIsLoggedAndCountsAsMissing) {
  // The string element is still open when the english element closes, so parsing fails. Two errors
  // follow: one for the parse and one for the document that counts as missing.
  ShipDocument("<languages><english><string name=\"go\">Go</english>");
  engine::LogCapture log;
  Language::Load("en");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not well-formed"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, kMissingDocument));
  EXPECT_EQ(Language::currentLanguage(), "");
}

TEST_F(LanguageTest, NameThatCannotBeAPathStepSelectsNothing) {
  ASSERT_TRUE(Language::LoadDocument(kDocument));
  Language::SetLanguage("portuguese");
  // None of these is a single element name. Unlike the duplicate key, they are refused before the
  // table is touched, so "go" still gives "Vai".
  for (const char* bad : {"", "english/string", "../english", "two words"}) {
    // A new capture for each name, so that an error logged for an earlier name cannot satisfy the
    // check for a later one.
    engine::LogCapture log;
    Language::SetLanguage(bad);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The especified language do not exist.")) << bad;
    EXPECT_EQ(Language::currentLanguage(), "portuguese");
    EXPECT_EQ(Language::GetString("go"), "Vai");
  }
}

TEST_F(LanguageTest, StringWithoutNameIsSkipped) {
  ASSERT_TRUE(Language::LoadDocument("<languages><english><string>x</string><string name=\"go\">Go</string>"
                                     "</english></languages>"));
  engine::LogCapture log;
  Language::SetLanguage("english");
  // The nameless string costs one warning, and the strings after it are still read.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(Language::GetString("go"), "Go");
}

}  // namespace
