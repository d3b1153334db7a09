#pragma once
// The text of a UI widget as a string the game may read and replace: the localisation pass looks
// each widget's text up as a key and writes the translation back through this interface, whatever
// kind of text widget it is.

#include <string>
#include <vector>

namespace engine {

class GameObject;

class ITextElement {
 public:
  virtual ~ITextElement() = default;
  virtual const std::string& text() const = 0;
  virtual void SetText(std::string text) = 0;
};

/// Every text element on `root` and its descendants, in hierarchy order; inactive objects too when
/// `includeInactive`.
std::vector<ITextElement*> GetTextElementsInChildren(const GameObject& root, bool includeInactive);

}  // namespace engine
