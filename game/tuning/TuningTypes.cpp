#include "tuning/TuningTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tuning/BuyableAssetsCollection.h"
#include "tuning/CarSaver.h"
#include "tuning/ColorableObject.h"
#include "tuning/PaintableObject.h"
#include "tuning/ReflectionsController.h"
#include "tuning/TexturePainter2.h"
#include "tuning/TuningManager.h"

void RegisterTuningTypes() {
  using engine::TypeRegistry;
  TypeRegistry::AddAsset<BuyableAssetsCollection>(BuyableAssetsCollection::kTypeName);
  TypeRegistry::AddComponent<ColorableObject>("ColorableObject");
  TypeRegistry::AddComponent<PaintableObject>("PaintableObject");
  TypeRegistry::AddComponent<ReflectionsController>("ReflectionsController");
  TypeRegistry::AddComponent<TuningManager>("TuningManager");
  TypeRegistry::AddComponent<CarSaver>("CarSaver");
  TypeRegistry::AddComponent<TexturePainter2>("TexturePainter2");
}
