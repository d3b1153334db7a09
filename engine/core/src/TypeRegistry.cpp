#include "engine/core/TypeRegistry.h"

#include <map>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"

namespace engine {

namespace {
std::map<std::string, TypeRegistry::ComponentFactory, std::less<>>& Components() {
  static std::map<std::string, TypeRegistry::ComponentFactory, std::less<>> m;
  return m;
}
std::map<std::string, TypeRegistry::AssetFactory, std::less<>>& Assets() {
  // The core's own asset type is known from the start, so templates load by path everywhere.
  static std::map<std::string, TypeRegistry::AssetFactory, std::less<>> m{
      {"ObjectTemplate", [] { return std::make_shared<ObjectTemplate>(); }}};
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
