/*
 * Makes the collection class known to the engine's type registry under its own kTypeName.
 */
#include "common/CommonTypes.h"

#include "common/BuyableAssetsCollection.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void RegisterCommonTypes() {
  engine::TypeRegistry::AddAsset<BuyableAssetsCollection>(BuyableAssetsCollection::kTypeName);
}

}  // namespace game
