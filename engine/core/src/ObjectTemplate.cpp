/*
 * Turns a JSON node tree, or a builder function, into live game objects. Instantiate uses the
 * builder if there is one; otherwise TreeBuilder creates objects and components, queues each
 * component's JSON, and ReadFields deserializes the queue once the tree stands. Nested templates
 * go back through BuildTemplate. Activation is held back from before the first object until the
 * root is placed and parented.
 */
#include "engine/core/ObjectTemplate.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Guarded.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::string name, Builder builder) : m_builder(std::move(builder)) {
  SetName(std::move(name));
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromJson(const nlohmann::json& root, std::string source) {
  auto t = std::make_shared<ObjectTemplate>();
  t->m_root = root;
  t->m_source = std::move(source);
  return t;
}

// Without a "root" object, m_root stays as it was and only a warning is given.
void ObjectTemplate::Deserialize(const FieldReader& reader) {
  m_source = reader.context().source;
  if (reader.Has("root") && reader.node()["root"].is_object())
    m_root = reader.node()["root"];
  else
    reader.Warn("root", "an object template needs a \"root\" object");
}

namespace {

// Builds object trees from template nodes in two passes: objects and components first, then
// the components' fields, so references to any object of the tree resolve.
class TreeBuilder {
 public:
  explicit TreeBuilder(Resources& resources) : m_resources(resources) {}

  // Each template gets a context of its own, so its components are read with its own source and
  // root, not with those of the template that includes it.
  GameObject* BuildTemplate(const nlohmann::json& node, const std::string& source, Transform* parent, int depth) {
    auto ctx = std::make_unique<ReadContext>();
    ctx->source = source;
    ctx->resources = &m_resources;
    ReadContext* c = ctx.get();
    // Held by pointer because m_pending keeps raw ReadContext pointers, which must stay valid
    // while this vector grows and until ReadFields has run.
    m_contexts.push_back(std::move(ctx));
    GameObject* root = BuildNode(node, parent, c, depth);
    // Needed when the root node is itself a nested template: BuildNode then returns before it sets
    // the root of this context.
    c->root = root;
    return root;
  }

  void ReadFields() {
    for (auto& p : m_pending) {
      Guarded(
          [&] {
            const FieldReader reader(*p.node, *p.context, p.where);
            p.component->Deserialize(reader);
            reader.WarnUnknownKeys({"type"});
          },
          [&] { return p.context->source + ": " + p.where + ": "; });
    }
  }

 private:
  struct Pending {
    Component* component;
    // Points into the template's JSON, which must stay alive and unchanged until ReadFields has
    // run.
    const nlohmann::json* node;
    ReadContext* context;
    std::string where;
  };

  // The keys an object node may have; anything else is most likely a misspelling.
  static void CheckNodeKeys(const nlohmann::json& node, const FieldReader& r) {
    static constexpr std::string_view kKeys[] = {"name",  "tag",        "layer",    "active",  "position",
                                                 "rotation", "scale", "components", "children", "template"};
    for (auto it = node.begin(); it != node.end(); ++it)
      if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys))
        r.Warn(it.key(), "unknown key, ignored");
  }

  // Runs for plain nodes and also for nodes that include a template, where it overrides what the
  // template set. Position, rotation and scale start from the object's current values, so whatever
  // Read leaves alone keeps the template's value.
  static void ApplyPlacement(GameObject& go, const nlohmann::json& node, const ReadContext& ctx) {
    FieldReader r(node, ctx, go.name());
    CheckNodeKeys(node, r);
    Vector3 p = go.transform().localPosition(), s = go.transform().localScale();
    Quaternion q = go.transform().localRotation();
    r.Read("position", p);
    r.Read("rotation", q);
    r.Read("scale", s);
    go.transform().SetLocalPosition(p);
    go.transform().SetLocalRotation(q);
    go.transform().SetLocalScale(s);
    if (node.contains("name") && node["name"].is_string()) go.SetName(node["name"].get<std::string>());
    if (node.contains("tag") && node["tag"].is_string()) go.SetTag(node["tag"].get<std::string>());
    if (node.contains("layer")) {
      const auto& l = node["layer"];
      // A string is looked up by name and an integer is taken as it is; anything else becomes -1
      // and so ends in the warning below.
      int layer = l.is_string() ? Layers::NameToLayer(l.get<std::string>()) : (l.is_number_integer() ? l.get<int>() : -1);
      if (layer >= 0 && layer < Layers::kCount)
        go.SetLayer(layer);
      else
        r.Warn("layer", "unknown layer");
    }
    if (node.contains("active") && node["active"].is_boolean()) go.SetActive(node["active"].get<bool>());
  }

  GameObject* BuildNode(const nlohmann::json& node, Transform* parent, ReadContext* ctx, int depth) {
    // Nested templates add one to depth while children pass it on unchanged, so this limits
    // inclusion, not the height of the tree: the 33rd level of inclusion is refused.
    if (depth > 32) {
      Log::Error(ctx->source + ": templates nest too deeply (a template may include itself)");
      return nullptr;
    }
    if (!node.is_object()) {
      Log::Warning(ctx->source + ": an object node must be a JSON object");
      return nullptr;
    }
    if (node.contains("template")) {
      const auto& path = node["template"];
      auto t = path.is_string() ? m_resources.Load<ObjectTemplate>(path.get<std::string>()) : nullptr;
      if (!t) {
        Log::Warning(ctx->source + ": nested template could not be loaded");
        return nullptr;
      }
      // The including node only renames, places, tags or switches the finished object; its own
      // "components" and "children" are not read.
      GameObject* go = BuildTemplate(t->rootNode(), t->sourceName(), parent, depth + 1);
      if (go) ApplyPlacement(*go, node, *ctx);
      return go;
    }
    std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "GameObject";
    GameObject* go = GameObject::Create(name, parent);
    // The first object made in a context becomes its root; the children built after it find the
    // root set and leave it alone.
    if (!ctx->root) ctx->root = go;
    ApplyPlacement(*go, node, *ctx);
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
      for (const auto& cn : *it) {
        // A bad component entry is skipped with a warning, and the rest of the node is still
        // built.
        if (!cn.is_object() || !cn.contains("type") || !cn["type"].is_string()) {
          Log::Warning(ctx->source + ": " + name + ": a component needs a \"type\"");
          continue;
        }
        const std::string type = cn["type"].get<std::string>();
        auto comp = TypeRegistry::MakeComponent(type);
        if (!comp) {
          Log::Warning(ctx->source + ": " + name + ": skipping unknown component type " + type);
          continue;
        }
        Component* raw = go->AttachComponent(std::move(comp));
        m_pending.push_back({raw, &cn, ctx, name + "." + type});
      }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array())
      for (const auto& child : *it) BuildNode(child, &go->transform(), ctx, depth);
    return go;
  }

  Resources& m_resources;
  std::vector<std::unique_ptr<ReadContext>> m_contexts;
  std::vector<Pending> m_pending;
};

}  // namespace

GameObject* Instantiate(const ObjectTemplate& original, Vector3 position, Quaternion rotation, Transform* parent) {
  Engine& e = Engine::Current();
  // Keeps components from waking before their fields are read and the root has its place.
  e.BeginDeferActivation();
  GameObject* root = nullptr;
  if (original.m_builder) {
    root = GameObject::Create(original.name());
    Guarded([&] { original.m_builder(*root); });
  } else {
    TreeBuilder builder(e.resources());
    root = builder.BuildTemplate(original.m_root, original.m_source, nullptr, 0);
    builder.ReadFields();
  }
  if (root) {
    // Replaces the position and rotation read from the root node. Done before SetParent, while a
    // root built from JSON still has no parent, so both are world values.
    root->transform().SetPositionAndRotation(position, rotation);
    if (parent) root->transform().SetParent(parent, true);
  }
  e.EndDeferActivation();
  return root;
}

}  // namespace engine
