#pragma once
// Translates a screen whose text widgets are authored with keys: when the screen becomes active,
// every text widget below it (inactive ones too) whose text is a key shows that key's text.
//
// The translator does not know the UI toolkit. A text widget type is made known once with
// RegisterTextWidget (the UI module does so for its text component), giving how to read and
// write the widget's text; any component type works, so tests register their own.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace GameSettings {

class GUITextsTranslator : public engine::Component {
 public:
  /// Access to the text of one kind of widget. `get` returns false when the component is not of
  /// that kind.
  struct TextWidgetAccess {
    std::function<bool(engine::Component&, std::string& text)> get;
    std::function<void(engine::Component&, const std::string& text)> set;
  };

  /// Makes components of type T translatable, reading and writing their text through the two
  /// functions.
  template <class T>
  static void RegisterTextWidget(std::function<std::string(const T&)> get, std::function<void(T&, const std::string&)> set) {
    RegisterAccess({[get](engine::Component& c, std::string& text) {
                      auto* t = dynamic_cast<T*>(&c);
                      if (!t) return false;
                      text = get(*t);
                      return true;
                    },
                    [set](engine::Component& c, const std::string& text) {
                      if (auto* t = dynamic_cast<T*>(&c)) set(*t, text);
                    }});
  }
  static void RegisterAccess(TextWidgetAccess access);
  /// Forgets every registered widget kind (tests).
  static void ClearRegisteredWidgets();

  /// Translates every known text widget below this object, inactive ones included.
  void Translate();

  void OnEnable() override;
};

}  // namespace GameSettings
