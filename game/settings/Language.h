#pragma once
// Localised texts: one XML document with an element per language, each holding
// <string name="key">text</string> elements. One language is current; lookups answer from a
// table of its strings.

#include <optional>
#include <string>
#include <string_view>

namespace GameSettings {

class Language {
 public:
  /// The three languages, always named so (index 0, 1, 2 of the language buttons).
  static constexpr std::string_view kEnglish = "english";
  static constexpr std::string_view kPortuguese = "portuguese";
  static constexpr std::string_view kSpanish = "spanish";
  static constexpr std::string_view kNames[] = {kEnglish, kPortuguese, kSpanish};

  /// The resource path of the document.
  static constexpr const char* kDocumentPath = "Languages/Languages";

  /// Loads the document from the resources and picks the stored language, else the one that
  /// matches the system's language. Call once at program start, before the first scene.
  static void Load();
  /// As Load, with the system language given (a name or code such as "Portuguese" or "pt-BR";
  /// anything that is not Portuguese or Spanish gives English).
  static void Load(std::string_view systemLanguage);
  /// Parses `xml` as the document (replacing any loaded one); false, with a logged error and no
  /// document, when it is not well-formed.
  static bool LoadDocument(std::string_view xml);
  /// Forgets the document, the table and the current language (tests).
  static void Unload();

  /// The name of the current language; empty before the first successful switch.
  static const std::string& currentLanguage();

  /// Switches to `newLanguage` and stores it under "language". A name the document lacks gives
  /// an empty table. Without a document, or when the language holds a key twice, logs an error
  /// and leaves the current language as it was.
  static void SetLanguage(std::string_view newLanguage);

  /// The text of `tag` in the current language; none when the key is absent.
  static std::optional<std::string> GetString(std::string_view tag);

  /// The language a system language selects (see Load).
  static std::string_view FromSystemLanguage(std::string_view systemLanguage);
};

}  // namespace GameSettings
