/*
 * Builds store addresses from app ids and passes them to the engine's address opener. The platform
 * choice is made at compile time, and the page helpers end in OpenLink.
 */
#include "ui/ExternalLinks.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/ApplicationInfo.h"
#include "engine/platform/UrlOpener.h"

namespace GameUI {

bool ExternalLinks::OnPhone() {
#if defined(__ANDROID__)
  return true;
#else
  return false;
#endif
}

std::string ExternalLinks::AppPageAddress(std::string_view appId) {
  const std::string id(appId);
  return OnPhone() ? "market://details?id=" + id : "https://play.google.com/store/apps/details?id=" + id;
}

std::string ExternalLinks::OwnAppId() {
  const std::string_view package = engine::ApplicationInfo::packageName();
  // Copied into a string, so the caller's id does not depend on the storage behind the view.
  return std::string(package.empty() ? kExampleAppId : package);
}

bool ExternalLinks::OpenLink(const std::string& link) {
  const auto* opener = engine::Engine::Current().FindService<engine::UrlOpener>();
  if (!opener) {
    engine::Log::Warning("ExternalLinks: no address opener; \"" + link + "\" stays closed.");
    return false;
  }
  return opener->Open(link);
}

}  // namespace GameUI
