/*
 * Works out the user's language from locale strings and maps SystemLanguage values to their names.
 * CurrentSystemLanguage asks SDL for its preferred locales first and falls back to the environment
 * variables when none of them gives a known language. Both routes pass their strings through
 * SystemLanguageFromLocale, which cuts a locale down to its language code and looks that up in
 * kCodes. Unknown is the shared "no match" result that moves a search on to its next candidate.
 */
#include "engine/platform/SystemLanguage.h"

#include <cstdlib>
#include <string>

#include <SDL.h>

namespace engine {

namespace {

struct LanguageCode {
  std::string_view code;  // ISO 639-1, with a few legacy and regional codes
  SystemLanguage language;
};

// Codes must be lower case, because SystemLanguageFromLocale folds its input before comparing.
// Several codes may share a language, as "he" and "iw" do.
constexpr LanguageCode kCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},     {"hi", SystemLanguage::Hindi},      {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian}, {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},  {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},     {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
};

// Indexed by the numeric value of SystemLanguage, so the order here must follow the enumerators.
constexpr std::string_view kNames[] = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
    "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hindi", "Hungarian",
    "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish",
    "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai",
    "Turkish", "Ukrainian", "Vietnamese", "Unknown",
};
// Catches a missing or extra name as long as Unknown stays the last enumerator; two swapped names
// would still compile.
static_assert(std::size(kNames) == static_cast<std::size_t>(SystemLanguage::Unknown) + 1);

// An unset variable and an empty one both come back empty. The view points into the environment
// itself, so it must not be kept across a change to that variable.
std::string_view Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  const auto index = static_cast<std::size_t>(language);
  return index < std::size(kNames) ? kNames[index] : "Unknown";
}

// "pt_BR.UTF-8" is cut at '_' to "pt" and gives Portuguese. Without a separator the whole string
// is the code, and an empty one matches no entry and gives Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier], or BCP 47 "language-REGION".
  const std::size_t end = locale.find_first_of("_-.@");
  std::string code(locale.substr(0, end));
  for (char& c : code) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Runs after the folding above, so only ASCII letters pass; a digit or space rejects the whole
    // locale.
    if (c < 'a' || c > 'z') return SystemLanguage::Unknown;
  }
  for (const LanguageCode& entry : kCodes)
    if (entry.code == code) return entry.language;
  return SystemLanguage::Unknown;
}

// The first non-empty variable of the three decides the locale, even if its language turns out to
// be Unknown.
SystemLanguage SystemLanguageFromEnvironment() {
  std::string_view locale = Env("LC_ALL");
  if (locale.empty()) locale = Env("LC_MESSAGES");
  if (locale.empty()) locale = Env("LANG");
  // GNU gettext ignores LANGUAGE when the locale is the plain C one; so do we.
  if (!locale.empty() && locale != "C" && locale != "POSIX" && !locale.starts_with("C.")) {
    // A colon-separated priority list: "xx:de:en" skips the unknown "xx" and returns German. If no
    // entry is known, the locale chosen above decides.
    std::string_view list = Env("LANGUAGE");
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      const SystemLanguage l = SystemLanguageFromLocale(list.substr(0, colon));
      if (l != SystemLanguage::Unknown) return l;
      // The npos test ends the loop after the last entry; npos + 1 wraps to 0 and would yield the
      // same list again.
      list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
  }
  return SystemLanguageFromLocale(locale);
}

SystemLanguage CurrentSystemLanguage() {
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    SystemLanguage found = SystemLanguage::Unknown;
    // SDL ends the array with an entry whose language is null. The order is by preference, so the
    // first known language wins.
    for (const SDL_Locale* l = locales; l->language != nullptr && found == SystemLanguage::Unknown; ++l)
      found = SystemLanguageFromLocale(l->language);
    // One call frees the whole array, and it must come before the return below.
    SDL_free(locales);
    if (found != SystemLanguage::Unknown) return found;
  }
  return SystemLanguageFromEnvironment();
}

}  // namespace engine
