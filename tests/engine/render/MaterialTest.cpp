/*
 * Checks how render properties are stored and who owns them, at two levels: property blocks held
 * by a renderer, and materials that renderers share or copy. The block tests follow a read,
 * change, write-back cycle, where a writer fetches the renderer's block first so that values set
 * by others survive. The material tests change one side of a copy and read the other, to show that
 * values are separate while textures stay shared. The last test loads a material from a JSON file
 * and expects unreadable properties to be left out without failing the load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

TEST(PropertyBlock, SettingOnePropertyKeepsTheOthers) {
  Engine engine;
  auto* go = GameObject::Create("panel");
  auto* renderer = go->AddComponent<SpriteRenderer>();
  auto paint = std::make_shared<Texture2D>(2, 2);
  // A real turn rather than the identity, so the stored value cannot be mistaken for an untouched
  // matrix.
  Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 30, 0));

  MaterialPropertyBlock block;
  renderer->GetPropertyBlock(block);
  EXPECT_TRUE(block.isEmpty());
  block.SetTexture("_PaintTex", paint);
  renderer->SetPropertyBlock(block);

  // A second writer reads the block, sets its own property and writes it back.
  MaterialPropertyBlock other;
  other.SetFloat("_Stale", 1.0f);  // GetPropertyBlock replaces whatever the caller held
  renderer->GetPropertyBlock(other);
  EXPECT_FALSE(other.HasProperty("_Stale"));
  other.SetMatrix("_ReflectRotatMatrix", turn);
  renderer->SetPropertyBlock(other);

  const MaterialPropertyBlock& now = renderer->propertyBlock();
  // Pointers are compared here, so the block must hand back the very same texture object, not one
  // with equal pixels.
  EXPECT_EQ(now.GetTexture("_PaintTex"), paint);
  EXPECT_EQ(now.GetMatrix("_ReflectRotatMatrix"), turn);
  EXPECT_EQ(now.size(), 2u);

  // Replacing a value of one name keeps a single entry, whatever its kind was.
  other.SetFloat("_PaintTex", 2.0f);
  EXPECT_EQ(other.size(), 2u);
  // A getter of another kind finds nothing once the name holds a float: the texture getter returns
  // null instead of the old paint.
  EXPECT_EQ(other.GetTexture("_PaintTex"), nullptr);
  EXPECT_FLOAT_EQ(other.GetFloat("_PaintTex"), 2.0f);
  // The renderer's block is its own copy.
  EXPECT_EQ(renderer->propertyBlock().GetTexture("_PaintTex"), paint);
}

TEST(PropertyBlock, BlocksOfRenderersSharingAMaterialAreIndependent) {
  Engine engine;
  auto shared = std::make_shared<Material>();
  auto* a = GameObject::Create("a")->AddComponent<SpriteRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<SpriteRenderer>();
  // Both renderers point at one material, so a block value written into the material by mistake
  // would reach b as well.
  a->sharedMaterial = b->sharedMaterial = shared;
  MaterialPropertyBlock block;
  block.SetTexture("_PaintTex", std::make_shared<Texture2D>(1, 1));
  a->SetPropertyBlock(block);
  EXPECT_TRUE(a->HasPropertyBlock());
  EXPECT_FALSE(b->HasPropertyBlock());
  EXPECT_FALSE(shared->HasProperty("_PaintTex"));
}

TEST(Material, CopiesAreIndependent) {
  Material day("Skybox/Gradient");
  day.SetName("day");
  day.SetColor("_Tint", Color(1, 1, 1, 1));
  day.SetFloat("_Exposure", 1.5f);
  auto texture = std::make_shared<Texture2D>(4, 4);
  day.SetMainTexture(texture);

  Material copy(day);
  EXPECT_EQ(copy.name(), "day");
  EXPECT_EQ(copy.shader, "Skybox/Gradient");
  // Name and shader carry over to a copy, but the instance id does not: each of the two objects
  // has its own.
  EXPECT_NE(copy.instanceId(), day.instanceId());
  copy.SetColor("_Tint", Color(0.5f, 0.5f, 0.5f, 1));
  copy.SetFloat("_Extra", 3.0f);
  copy.shader = "Other";

  EXPECT_EQ(day.GetColor("_Tint"), Color(1, 1, 1, 1));
  EXPECT_FALSE(day.HasProperty("_Extra"));
  EXPECT_EQ(day.shader, "Skybox/Gradient");
  EXPECT_EQ(copy.GetColor("_Tint"), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_FLOAT_EQ(copy.GetFloat("_Exposure"), 1.5f);
  EXPECT_EQ(copy.mainTexture(), texture);  // textures are shared, not copied

  Material assigned;
  assigned = day;
  // Here the source changes after the copy was taken; above, the copy changed and the source was
  // checked. Together they cover both directions.
  day.SetFloat("_Exposure", 9.0f);
  EXPECT_FLOAT_EQ(assigned.GetFloat("_Exposure"), 1.5f);
}

TEST(Material, RendererMaterialIsAnOwnCopyOfTheSharedOne) {
  Engine engine;
  auto shared = std::make_shared<Material>();
  shared->SetColor(Color(1, 0, 0, 1));
  auto* a = GameObject::Create("a")->AddComponent<SpriteRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<SpriteRenderer>();
  a->sharedMaterial = b->sharedMaterial = shared;
  // The first call makes the copy and later calls return the same object, so the green set through
  // this reference stays with a and never reaches the shared material.
  Material& own = a->material();
  own.SetColor(Color(0, 1, 0, 1));
  EXPECT_EQ(&a->material(), &own);  // made once
  EXPECT_EQ(shared->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(b->sharedMaterial->color(), Color(1, 0, 0, 1));
  // A new shared material replaces the own copy on the next call.
  a->sharedMaterial = shared;
  EXPECT_NE(&a->material(), &own);
  // Red again: the green belonged to the earlier copy, and the new one starts from the shared
  // material's values.
  EXPECT_EQ(a->material().color(), Color(1, 0, 0, 1));
}

TEST(Material, LoadsFromDataAndSkipsWhatItCannotRead) {
  const test::TempFolder tmp("material");
  const std::filesystem::path& dir = tmp.path();
  std::filesystem::create_directories(dir / "Sky");
  // The stream is a temporary that closes at the end of this statement, so the file is fully
  // written before Load reads it.
  std::ofstream(dir / "Sky" / "night.json") << R"({"type": "Material", "shader": "Skybox/Tinted", "blend": "additive",
    "properties": {"_Tint": [0.5, 0.5, 0.5, 1], "_Exposure": 2, "_Turn": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1],
                   "_Bad": {"x": 1}, "_Missing": "Sky/none"}})";
  Engine engine;
  RegisterRenderTypes();
  engine.resources().SetRoot(dir);
  // Capturing starts before the load, because the warning checked at the end is raised during it.
  LogCapture log;
  auto m = engine.resources().Load<Material>("Sky/night");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader, "Skybox/Tinted");
  EXPECT_EQ(m->blendMode, BlendMode::Additive);
  EXPECT_EQ(m->GetColor("_Tint"), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_FLOAT_EQ(m->GetFloat("_Exposure"), 2.0f);
  // Sixteen numbers become a matrix. The identity reads the same by rows or by columns, so this
  // check does not depend on the element order.
  EXPECT_EQ(m->GetMatrix("_Turn"), Matrix4x4::identity());
  EXPECT_FALSE(m->HasProperty("_Bad"));
  // The string names a file that is not in the folder, so the property is absent rather than
  // present with an empty value.
  EXPECT_FALSE(m->HasProperty("_Missing"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "_Bad"));
}

}  // namespace
}  // namespace engine
