#pragma once
// The language the player's system is set to, named as .NET names languages ("Portuguese",
// "Spanish", "English", ...), so game code can compare it with the names it knows.

#include <string_view>

namespace engine {

enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hindi, Hungarian,
  Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish,
  Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai,
  Turkish, Ukrainian, Vietnamese, Unknown,
};

/// The language's English name, e.g. "Portuguese"; "Unknown" for Unknown.
std::string_view SystemLanguageName(SystemLanguage language);

/// The language of a locale name such as "pt_BR.UTF-8", "pt-BR", "es" or "C"; Unknown when the
/// name carries no language this table knows ("C" and "POSIX" included).
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

/// From the environment, by the POSIX rules for messages: LC_ALL, else LC_MESSAGES, else LANG;
/// unless that locale is "C" or "POSIX", the GNU LANGUAGE list comes first. The first entry with a
/// known language decides; Unknown when none has one.
SystemLanguage SystemLanguageFromEnvironment();

/// The system language: SDL's preferred locales when the engine is built with SDL (the only
/// source on phones), else the environment.
SystemLanguage CurrentSystemLanguage();

}  // namespace engine
