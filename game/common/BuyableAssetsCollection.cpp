/*
 * Loads a list of purchasable entries and tells whether each one has been released, backed by the
 * preference store. An entry knows its collection only after assets() has linked it, and its save
 * tag is built from that link, so reach entries through assets() before reading or changing their
 * flags.
 */
#include "common/BuyableAssetsCollection.h"

#include "engine/core/FieldReader.h"
#include "common/PlayerPrefs.h"
#include "common/PreferenceKeys.h"

std::vector<BuyableAssetsCollection::BuyableAsset>& BuyableAssetsCollection::assets() {
  if (!ownerSet) {
    for (BuyableAsset& a : m_assets) a.owner = this;
    ownerSet = true;
  }
  return m_assets;
}

std::vector<std::int32_t> BuyableAssetsCollection::GetPrices() {
  std::vector<std::int32_t> prices;
  prices.reserve(m_assets.size());
  for (const BuyableAsset& a : assets()) prices.push_back(a.price);
  return prices;
}

std::string BuyableAssetsCollection::BuyableAsset::GetSaveTag() const {
  if (!owner) return GameSettings::PreferenceKeys::BuyableReleased("null", uniqueId);
  std::string id = uniqueId;
  if (owner->IdsByIndex) {
    // The entry's position in its owner's list; a copy held elsewhere is in no position.
    const auto& all = owner->m_assets;
    // Matching is by address, so the third entry yields "2", while a copy held elsewhere yields
    // "-1".
    int index = -1;
    for (std::size_t i = 0; i < all.size(); ++i)
      if (&all[i] == this) index = static_cast<int>(i);
    id = std::to_string(index);
  }
  return GameSettings::PreferenceKeys::BuyableReleased(owner->uniqueId, id);
}

bool BuyableAssetsCollection::BuyableAsset::released() {
  // -1 means not read yet. Once 0 or 1 is cached, this entry no longer notices changes made
  // directly in the store.
  if (m_released == -1) m_released = GameSettings::PlayerPrefs::GetInt(GetSaveTag());
  return m_released == 1;
}

void BuyableAssetsCollection::BuyableAsset::SetReleased(bool value) {
  m_released = value ? 1 : 0;
  GameSettings::PlayerPrefs::SetInt(GetSaveTag(), m_released);
}

void BuyableAssetsCollection::Deserialize(const engine::FieldReader& reader) {
  reader.Read("uniqueId", uniqueId);
  reader.Read("IdsByIndex", IdsByIndex);
  m_assets.clear();
  // The new entries have no owner yet, so the next assets() call has to link them again.
  ownerSet = false;
  reader.ForEach("m_assets", [&](const engine::FieldReader& r, std::size_t) {
    // Appending before the asset is checked keeps an unresolved entry in the list, so later
    // entries keep their positions and index-based tags.
    BuyableAsset& entry = m_assets.emplace_back();
    r.Read("uniqueId", entry.uniqueId);
    r.Read("price", entry.price);
    r.Read("asset", entry.assetPath);
    if (entry.assetPath.empty()) return;
    engine::Resources& resources = *r.context().resources;
    auto file = resources.Resolve(entry.assetPath);
    if (!file) {
      r.Warn("asset", "nothing at \"" + entry.assetPath + "\"");
    } else if (file->extension() == ".json") {
      entry.asset = resources.Load<engine::Object>(entry.assetPath);
      if (!entry.asset) r.Warn("asset", "\"" + entry.assetPath + "\" could not be loaded");
    }
  });
}
