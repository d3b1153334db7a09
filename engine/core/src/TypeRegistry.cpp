/*
 * Maps type names to factories, so components and assets can be made from text. Both tables are
 * function-local statics built on first use, so registration may run during static initialisation
 * in any order. An unknown name yields null, and registering a name again replaces its entry.
 */
#include "engine/core/TypeRegistry.h"

#include <map>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"

namespace engine {

namespace {
struct ComponentType {
  TypeRegistry::ComponentFactory factory;
  std::type_index type;
};
// std::less<> lets a string_view be looked up without building a std::string.
std::map<std::string, ComponentType, std::less<>>& Components() {
  static std::map<std::string, ComponentType, std::less<>> m;
  return m;
}
std::map<std::string, TypeRegistry::AssetFactory, std::less<>>& Assets() {
  // The core's own asset type is known from the start, so templates load by path everywhere.
  static std::map<std::string, TypeRegistry::AssetFactory, std::less<>> m{
      {"ObjectTemplate", [] { return std::make_shared<ObjectTemplate>(); }}};
  return m;
}
}  // namespace

void TypeRegistry::RegisterComponent(const std::string& name, ComponentFactory factory, std::type_index type) {
  Components().insert_or_assign(name, ComponentType{std::move(factory), type});
}

void TypeRegistry::RegisterAsset(const std::string& name, AssetFactory factory) { Assets()[name] = std::move(factory); }

std::unique_ptr<engine::Component> TypeRegistry::MakeComponent(std::string_view name) {
  auto it = Components().find(name);
  return it == Components().end() ? nullptr : it->second.factory();
}

// Compares the exact dynamic type: an object of a class derived from the registered one does not
// match.
bool TypeRegistry::IsComponentOf(const engine::Component& component, std::string_view name) {
  auto it = Components().find(name);
  return it != Components().end() && it->second.type == std::type_index(typeid(component));
}

std::shared_ptr<engine::Asset> TypeRegistry::MakeAsset(std::string_view name) {
  auto it = Assets().find(name);
  return it == Assets().end() ? nullptr : it->second();
}

}  // namespace engine
