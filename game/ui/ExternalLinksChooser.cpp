/*
 * Works out from the game clock alone which banner is due and switches the banner objects to
 * match. No turn counter is kept, so ShowAt can be given any non-negative time.
 */
#include "ui/ExternalLinksChooser.h"

#include <cmath>

#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "common/FieldRefs.h"

namespace GameUI {

namespace {
/// The part of each slot the banner stays hidden for.
constexpr double kHiddenFraction = 0.1;
}  // namespace

void ExternalLinksChooser::Deserialize(const engine::FieldReader& reader) {
  reader.Read("interval", interval);
  game::ReadRefArray(reader, "links", links);
}

void ExternalLinksChooser::Update() { ShowAt(engine::Time::time()); }

void ExternalLinksChooser::ShowAt(double now) {
  const auto n = static_cast<double>(links.size());
  // The negated test also rejects a NaN interval; both checks keep the division and fmod below
  // defined.
  if (links.empty() || !(interval > 0.0f)) return;
  // With 3 links and interval 30, now = 95 gives 3.17 mod 3 = 0.17: banner 0, past its hidden
  // tenth.
  const double a = std::fmod(now / interval, n);
  const auto k = static_cast<std::size_t>(a);
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (!links[i]) continue;
    engine::GameObject& banner = links[i]->gameObject();
    if (i != k)
      banner.SetActive(false);
    else if (!banner.activeSelf() && a - std::floor(a) > kHiddenFraction)
      banner.SetActive(true);
  }
}

}  // namespace GameUI
