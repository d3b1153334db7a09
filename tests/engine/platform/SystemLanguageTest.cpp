/*
 * Checks how locale names turn into languages, how languages turn into names, and which
 * environment variable wins when several are set. The tests that read the environment fix LC_ALL,
 * LC_MESSAGES, LANG and LANGUAGE through ScopedEnv before they ask, so the locale of the machine
 * running them doesn't decide the result.
 */
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include "PlatformTestSupport.h"

namespace engine {
namespace {

using test::ScopedEnv;

TEST(SystemLanguageTest, LocaleNamesGiveTheirLanguage) {
  // The code before the first separator must match as a whole and in either case: "ES_mx" is
  // Spanish, but "portuguese" and "pt1_BR" don't count as "pt". Country, encoding and modifier are
  // ignored, so "es_ES.UTF-8@euro" is read as "es".
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"pt_BR.UTF-8", SystemLanguage::Portuguese}, {"pt_PT", SystemLanguage::Portuguese},
      {"pt-BR", SystemLanguage::Portuguese},       {"es_ES.UTF-8@euro", SystemLanguage::Spanish},
      {"es", SystemLanguage::Spanish},             {"ES_mx", SystemLanguage::Spanish},
      {"en_US.UTF-8", SystemLanguage::English},    {"de_DE", SystemLanguage::German},
      {"nb_NO", SystemLanguage::Norwegian},        {"zh_TW", SystemLanguage::Chinese},
      {"iw_IL", SystemLanguage::Hebrew},           {"sr_RS@latin", SystemLanguage::SerboCroatian},
      {"C", SystemLanguage::Unknown},              {"C.UTF-8", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},          {"", SystemLanguage::Unknown},
      {"eo", SystemLanguage::Unknown},             {"p\xc3\xa9", SystemLanguage::Unknown},
      {"pt1_BR", SystemLanguage::Unknown},         {"portuguese", SystemLanguage::Unknown},
  };
  for (const auto& [locale, language] : cases) EXPECT_EQ(SystemLanguageFromLocale(locale), language) << locale;
}

TEST(SystemLanguageTest, NamesAreTheDotNetOnes) {
  EXPECT_EQ(SystemLanguageName(SystemLanguage::Portuguese), "Portuguese");
  EXPECT_EQ(SystemLanguageName(SystemLanguage::Spanish), "Spanish");
  EXPECT_EQ(SystemLanguageName(SystemLanguage::English), "English");
  EXPECT_EQ(SystemLanguageName(SystemLanguage::SerboCroatian), "SerboCroatian");
  EXPECT_EQ(SystemLanguageName(SystemLanguage::Vietnamese), "Vietnamese");
  EXPECT_EQ(SystemLanguageName(SystemLanguage::Unknown), "Unknown");
  // A number with no enumerator must still give a name.
  EXPECT_EQ(SystemLanguageName(static_cast<SystemLanguage>(999)), "Unknown");
}

struct EnvCase {
  // Becomes part of the test's name, so it must be unique and hold letters, digits and underscores
  // only.
  const char* name;
  // nullopt and "" are different inputs here: a variable that is absent, and one that is present
  // but empty.
  std::optional<std::string> lcAll, lcMessages, lang, language;
  SystemLanguage expected;
};

class SystemLanguageEnvTest : public ::testing::TestWithParam<EnvCase> {};

TEST_P(SystemLanguageEnvTest, FollowsThePosixOrder) {
  const EnvCase& c = GetParam();
  // All four are fixed in each case, including the unset ones, and stay so until the test ends.
  ScopedEnv lcAll("LC_ALL", c.lcAll), lcMessages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang),
      language("LANGUAGE", c.language);
  EXPECT_EQ(SystemLanguageFromEnvironment(), c.expected);
}

const auto kUnset = std::nullopt;

// In "eo:es" the first entry has no known language, so the second gives Spanish although LANG says
// English. LANGUAGE counts only beside a real locale: with LANG "C" or absent, "pt_BR" is ignored.
INSTANTIATE_TEST_SUITE_P(
    Environments, SystemLanguageEnvTest,
    ::testing::Values(
        EnvCase{"lang_only", kUnset, kUnset, "pt_BR.UTF-8", kUnset, SystemLanguage::Portuguese},
        EnvCase{"lc_messages_over_lang", kUnset, "es_ES.UTF-8", "en_US.UTF-8", kUnset, SystemLanguage::Spanish},
        EnvCase{"lc_all_over_all", "pt_PT.UTF-8", "es_ES.UTF-8", "en_US.UTF-8", kUnset, SystemLanguage::Portuguese},
        EnvCase{"empty_lc_all_skipped", "", kUnset, "es_AR.UTF-8", kUnset, SystemLanguage::Spanish},
        EnvCase{"language_list_first", kUnset, kUnset, "en_US.UTF-8", "pt_BR:en", SystemLanguage::Portuguese},
        EnvCase{"language_unknown_entries_skipped", kUnset, kUnset, "en_US.UTF-8", "eo:es", SystemLanguage::Spanish},
        EnvCase{"language_ignored_for_c_locale", kUnset, kUnset, "C", "pt_BR", SystemLanguage::Unknown},
        EnvCase{"language_ignored_without_locale", kUnset, kUnset, kUnset, "pt_BR", SystemLanguage::Unknown},
        EnvCase{"nothing_set", kUnset, kUnset, kUnset, kUnset, SystemLanguage::Unknown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SystemLanguageTest, TheCurrentLanguageFollowsTheDesktopsLocale) {
  // With these three cleared, LANG alone decides. It changes twice within one process, so an
  // answer remembered from the first call would fail.
  ScopedEnv lcAll("LC_ALL", std::nullopt), lcMessages("LC_MESSAGES", std::nullopt), language("LANGUAGE", std::nullopt);
  {
    ScopedEnv lang("LANG", "es_MX.UTF-8");
    EXPECT_EQ(CurrentSystemLanguage(), SystemLanguage::Spanish);
  }
  {
    ScopedEnv lang("LANG", "pt_BR.UTF-8");
    EXPECT_EQ(CurrentSystemLanguage(), SystemLanguage::Portuguese);
  }
  ScopedEnv lang("LANG", "C");
  EXPECT_EQ(CurrentSystemLanguage(), SystemLanguage::Unknown);
}

}  // namespace
}  // namespace engine
