#pragma once
// Our own full-screen advert: a dark backdrop that takes every tap, a card that slides in and
// then floats, with a headline, a tagline, a pulsing picture, the offer and a bar that fills while
// a countdown runs.
// When the countdown ends the reward is earned and a close button appears. Built in code on a
// canvas of its own, drawn above every other canvas; it runs on real time.

#include <functional>

#include "engine/ads/LocalAdsSettings.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Button;
class RectTransform;
class Text;

class LocalAdScreen : public Component {
 public:
  /// Drawn above the game's canvases.
  static constexpr int kSortingOrder = 1000;

  /// Builds and shows the advert. `onEarned` runs once when the countdown ends, `onClosed` when
  /// the player taps close; the screen removes itself after `onClosed`.
  static LocalAdScreen* Open(const LocalAdsSettings& settings, std::function<void()> onEarned,
                             std::function<void()> onClosed);

  /// Removes the screen without calling back (the advert was destroyed).
  void Dismiss();
  /// Bound to the close button: calls onClosed and removes the screen. Only once earned.
  void Close();

  bool earned() const { return m_earned; }
  /// Whole seconds left before the reward, as the countdown shows them.
  int secondsLeft() const;
  Button* closeButton() const { return m_close.get(); }

 protected:
  void Update() override;

 private:
  void Build();
  void Animate();
  void Earn();

  LocalAdsSettings m_settings;
  std::function<void()> m_onEarned;
  std::function<void()> m_onClosed;
  float m_elapsed = 0.0f;
  bool m_earned = false;
  bool m_closed = false;
  Ref<RectTransform> m_card;
  Ref<RectTransform> m_fill;
  Ref<RectTransform> m_picture;
  Ref<Text> m_countdown;
  Ref<Button> m_close;
};

}  // namespace engine
