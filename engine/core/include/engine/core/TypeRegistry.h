#pragma once
// Component and asset types by the names data files use ("CarBehavior", "Motor"...). Each module
// registers its types from one function that the application and the tests call at start-up.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Component;
class Asset;

class TypeRegistry {
 public:
  using ComponentFactory = std::function<std::unique_ptr<engine::Component>()>;
  using AssetFactory = std::function<std::shared_ptr<engine::Asset>()>;

  template <class T>
  static void AddComponent(const std::string& name) {
    RegisterComponent(name, [] { return std::make_unique<T>(); }, typeid(T));
  }
  template <class T>
  static void AddAsset(const std::string& name) {
    RegisterAsset(name, [] { return std::make_shared<T>(); });
  }

  /// `type` is the class the factory makes, so data can name a component that is already there.
  static void RegisterComponent(const std::string& name, ComponentFactory factory, std::type_index type);
  static void RegisterAsset(const std::string& name, AssetFactory factory);
  static std::unique_ptr<engine::Component> MakeComponent(std::string_view name);
  static std::shared_ptr<engine::Asset> MakeAsset(std::string_view name);
  /// True when `component` is exactly of the class registered under `name` (false for an unknown name).
  static bool IsComponentOf(const engine::Component& component, std::string_view name);
};

}  // namespace engine
