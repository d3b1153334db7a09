#include "engine/core/TypeRegistry.h"

#include <map>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"

namespace engine {

namespace {
std::map<std::string, TypeRegistry::ComponentFactory, std::less<>>& Components() {
  static std::map<std::string, TypeRegistry::ComponentFactory, std::less<>> m;
  return m;
}
std::map<std::string, TypeRegistry::AssetFactory, std::less<>>& Assets() {
  static std::map<std::string, TypeRegistry::AssetFactory, std::less<>> m;
  return m;
}
}  // namespace

void TypeRegistry::RegisterComponent(const std::string& name, ComponentFactory factory) {
  Components()[name] = std::move(factory);
}

void TypeRegistry::RegisterAsset(const std::string& name, AssetFactory factory) { Assets()[name] = std::move(factory); }

std::unique_ptr<engine::Component> TypeRegistry::MakeComponent(std::string_view name) {
  auto it = Components().find(name);
  return it == Components().end() ? nullptr : it->second();
}

std::shared_ptr<engine::Asset> TypeRegistry::MakeAsset(std::string_view name) {
  auto it = Assets().find(name);
  return it == Assets().end() ? nullptr : it->second();
}

}  // namespace engine
