/*
 * Alternates an image between two colours by starting a cross-fade whenever the previous one has
 * had its time, using colorTime to remember which colour comes next.
 */
#include "ui/ImageColorSignal.h"

#include "engine/core/FieldReader.h"
#include "engine/core/Time.h"

namespace GameUI {

void ImageColorSignal::Deserialize(const engine::FieldReader& reader) {
  reader.ReadComponent("image", image);
  reader.Read("signalColor", signalColor);
  reader.Read("exchangeTime", exchangeTime);
  reader.Read("enabled", enabled);
  reader.Read("colorTime", colorTime);
}

void ImageColorSignal::Update() {
  const float now = engine::Time::time();
  // The wait equals the fade length, so one fade ends about when the next begins.
  if (!enabled || now < lastUpdateTime + exchangeTime) return;
  if (image)
    image->CrossFadeColor(colorTime ? signalColor : engine::Color::white(), exchangeTime, true, true);
  colorTime = !colorTime;
  lastUpdateTime = now;
}

}  // namespace GameUI
