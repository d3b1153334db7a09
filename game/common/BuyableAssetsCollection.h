#pragma once
// A designer-made list of things the player can buy for a slot (visual parts, wheel sets,
// performance components, brushes, decals, stickers). Each entry has a price and a released
// flag kept in the preference store under "{collection id}_{entry id}" (or the entry's index
// when the collection is identified by index).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Resources.h"

class BuyableAssetsCollection : public engine::Asset {
 public:
  static constexpr const char* kTypeName = "BuyableAssetsCollection";

  class BuyableAsset {
   public:
    std::string uniqueId = "null";
    std::int32_t price = 0;
    /// Resource path of the thing sold.
    std::string assetPath;
    /// The thing sold when it is an engine asset (object templates, drivetrain components);
    /// nullptr for pictures, which stay a path until sprites are engine assets.
    std::shared_ptr<engine::Object> asset;
    /// The containing collection; set on the collection's first assets() access.
    BuyableAssetsCollection* owner = nullptr;

    /// The asset as T, or nullptr when it is none or of another kind.
    template <class T>
    std::shared_ptr<T> As() const {
      return std::dynamic_pointer_cast<T>(asset);
    }

    /// Read from the store once ("released" only when it holds 1), then served from the cache.
    bool released();
    /// Caches and stores the flag at once.
    void SetReleased(bool value);

   private:
    friend class BuyableAssetsCollection;
    std::string GetSaveTag() const;

    std::int32_t m_released = -1;
  };

  /// First half of every entry's save tag.
  std::string uniqueId = "null";
  /// Entries are identified by their position instead of their own uniqueId.
  bool IdsByIndex = false;

  /// The entries in menu order, the same array on every call; sets the entries' owner first.
  std::vector<BuyableAsset>& assets();
  /// A new array of every entry's price, in entry order.
  std::vector<std::int32_t> GetPrices();

  void Deserialize(const engine::FieldReader& reader) override;

 private:
  std::vector<BuyableAsset> m_assets;
  bool ownerSet = false;
};
