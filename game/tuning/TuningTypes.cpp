#include "tuning/TuningTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tuning/BuyableAssetsCollection.h"

void RegisterTuningTypes() {
  engine::TypeRegistry::AddAsset<BuyableAssetsCollection>(BuyableAssetsCollection::kTypeName);
}
