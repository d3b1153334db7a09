#pragma once
// A settings asset that is loaded on first use from "Game Settings/<type name>" and then held.
// T names itself with `static constexpr const char* kTypeName`. The engine's resources own the
// asset; this holds it weakly, so a new engine (or a cleared cache) loads it afresh instead of
// serving a copy that belongs to a resource set that is gone.

#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Engine.h"

namespace GameSettings {

inline constexpr const char* kSettingsAssetFolder = "Game Settings/";

template <class T>
class SettingsAssetSingleton : public engine::Asset {
 public:
  /// The held asset, loaded when none is held or the held one is gone; nullptr (with the
  /// resources' log line) when the asset is missing or not of type T.
  static std::shared_ptr<T> instance() {
    std::shared_ptr<T> held = s_instance.lock();
    if (!held || held->destroyPending()) {
      held = engine::Engine::Current().resources().template Load<T>(assetPath());
      s_instance = held;
    }
    return held;
  }

  /// The resource path the asset is loaded from.
  static std::string assetPath() { return std::string(kSettingsAssetFolder) + T::kTypeName; }

 private:
  static inline std::weak_ptr<T> s_instance;
};

}  // namespace GameSettings
