/*
 * Looks up texts by key in the table of one chosen language. Load parses the XML document into
 * shared state and then picks a language, the saved one if there is one, else one matched to the
 * system. SetLanguage copies that language's strings into a map, which is all that GetString
 * reads. The parsed document stays in memory, so a change of language needs no second parse.
 */
#include "settings/Language.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <unordered_map>

#include <pugixml.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SystemLanguage.h"
#include "common/PlayerPrefs.h"
#include "common/PreferenceKeys.h"

namespace GameSettings {

namespace {

// `document` is null until a parse succeeds, and again after a failed parse or Unload.
struct State {
  std::unique_ptr<pugi::xml_document> document;
  std::unordered_map<std::string, std::string> strings;
  std::string currentLanguage;
};

State& state() {
  static State s;
  return s;
}

// A language name becomes one step of the path "languages/<name>/string"; a name that cannot be
// an element name selects nothing at all.
bool IsElementName(std::string_view name) {
  if (name.empty()) return false;
  // The casts matter: isalpha and isalnum are undefined for negative values, which bytes above 127
  // become where char is signed.
  const auto first = static_cast<unsigned char>(name.front());
  if (!std::isalpha(first) && first != '_') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || u == '_' || u == '-' || u == '.';
  });
}

// The text of an element is all the text below it, as the designers write nested markup too.
void AppendText(const pugi::xml_node& node, std::string& out) {
  // Goes depth first in document order, so the text of a nested element lands between the text
  // before and after it; comments add nothing.
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      out += child.value();
    else if (child.type() == pugi::node_element)
      AppendText(child, out);
  }
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Accepts a full name, a bare code, or a code with a region: "pt-br" and "pt_br" match "pt", "ptx"
// does not. The comparison is exact, so `lower` must already be in lower case.
bool IsLanguage(const std::string& lower, std::string_view name, std::string_view code) {
  if (lower == name || lower == code) return true;
  return lower.size() > code.size() && lower.compare(0, code.size(), code) == 0 &&
         (lower[code.size()] == '-' || lower[code.size()] == '_');
}

}  // namespace

void Language::Load() { Load(engine::SystemLanguageName(engine::CurrentSystemLanguage())); }

void Language::Load(std::string_view systemLanguage) {
  auto text = engine::Engine::Current().resources().LoadText(kDocumentPath);
  // Text that cannot be loaded leaves an earlier document in place; with none, SetLanguage logs an
  // error.
  if (text) LoadDocument(*text);
  // SetLanguage saves its choice, so the system language counts only until one has been saved.
  if (PlayerPrefs::HasKey(PreferenceKeys::kLanguage))
    SetLanguage(PlayerPrefs::GetString(PreferenceKeys::kLanguage));
  else
    SetLanguage(FromSystemLanguage(systemLanguage));
}

bool Language::LoadDocument(std::string_view xml) {
  auto doc = std::make_unique<pugi::xml_document>();
  // load_buffer parses its own copy, so `xml` need not outlive the call.
  const pugi::xml_parse_result result = doc->load_buffer(xml.data(), xml.size());
  if (!result) {
    engine::Log::Error(std::string("The language document is not well-formed: ") + result.description() +
                       " at offset " + std::to_string(result.offset) + ".");
    state().document.reset();
    return false;
  }
  // Strings already copied from the old document stay in use until SetLanguage runs.
  state().document = std::move(doc);
  return true;
}

// The saved preference is kept, so a later Load asks for the same language again.
void Language::Unload() {
  State& s = state();
  s.document.reset();
  s.strings.clear();
  s.currentLanguage.clear();
}

const std::string& Language::currentLanguage() { return state().currentLanguage; }

void Language::SetLanguage(std::string_view newLanguage) {
  State& s = state();
  if (!s.document) {
    engine::Log::Error(
        "We don't have a language document, Please insert one with this path \"Resources/Languages/Languages.xml\".");
    return;
  }
  // Both checks come before the table is emptied, so a refused name leaves the present texts in
  // use.
  if (!IsElementName(newLanguage)) {
    engine::Log::Error("The especified language do not exist.");
    return;
  }
  const std::string name(newLanguage);
  s.strings = {};
  // All matching elements feed one table, so a key must be unique across them, not just within
  // one.
  for (pugi::xml_node root : s.document->children("languages")) {
    for (pugi::xml_node language : root.children(name.c_str())) {
      for (pugi::xml_node node : language.children("string")) {
        pugi::xml_attribute key = node.attribute("name");
        if (!key) {
          engine::Log::Warning("A string of the language \"" + name + "\" has no name; skipped.");
          continue;
        }
        std::string text;
        AppendText(node, text);
        if (!s.strings.emplace(key.value(), std::move(text)).second) {
          engine::Log::Error("The language \"" + name + "\" has the key \"" + key.value() +
                             "\" twice; the language was not changed.");
          return;
        }
      }
    }
  }
  // Reached only when every key was unique, so a duplicate changes neither the current name nor
  // the saved preference.
  s.currentLanguage = name;
  PlayerPrefs::SetString(PreferenceKeys::kLanguage, name);
}

std::optional<std::string> Language::GetString(std::string_view tag) {
  const State& s = state();
  auto it = s.strings.find(std::string(tag));
  // An empty optional means an unknown key, which differs from a key whose text is empty.
  if (it == s.strings.end()) return std::nullopt;
  return it->second;
}

std::string_view Language::FromSystemLanguage(std::string_view systemLanguage) {
  const std::string lower = Lower(systemLanguage);
  if (IsLanguage(lower, kPortuguese, "pt")) return kPortuguese;
  if (IsLanguage(lower, kSpanish, "es")) return kSpanish;
  return kEnglish;
}

}  // namespace GameSettings
