#pragma once
// Opens store and web pages through the platform. On a phone the store's own scheme is used; in
// the development build, where there is no store, the store's web page of the app instead.

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace GameUI {

class ExternalLinks : public engine::Component {
 public:
  /// The app id used in the development build, where the platform reports no package name.
  static constexpr std::string_view kExampleAppId = "com.example.dragrace";

  /// Whether the game runs on a phone with an app store (false on the desktop build).
  static bool OnPhone();
  /// The store page of `appId`: "market://details?id=<id>" on a phone, the web page elsewhere.
  static std::string AppPageAddress(std::string_view appId);
  /// This game's own id: the package name, or kExampleAppId when there is none.
  static std::string OwnAppId();

  /// Opens `link` with the engine's address opener; false (logged) when it could not.
  bool OpenLink(const std::string& link);
  bool OpenCustomAppPage(const std::string& appId) { return OpenLink(AppPageAddress(appId)); }
  bool OpenAppPage(const std::string& appId) { return OpenCustomAppPage(appId); }
  bool OpenAppPage() { return OpenCustomAppPage(OwnAppId()); }
  bool OpenRateUsPage() { return OpenAppPage(); }
};

}  // namespace GameUI
