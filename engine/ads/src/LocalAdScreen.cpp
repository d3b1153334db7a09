/*
 * Builds the advert's widgets in code and runs them from one clock, m_elapsed, which grows by
 * unscaled time each frame. Open stores the settings and callbacks before Build reads them; Update
 * then advances the clock, calls Earn once the watch time is reached and lets Animate derive every
 * position, scale and bar width from the clock. Earn reveals the close button, whose tap leads to
 * Close and the onClosed callback, while Dismiss ends the screen silently.
 */
#include "engine/ads/LocalAdScreen.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr Vector2 kCardSize{760.0f, 440.0f};
constexpr float kSlideSeconds = 0.45f;
constexpr float kBobSeconds = 2.4f;
constexpr float kBarWidth = 680.0f;
const Color kAccent{1.0f, 0.478f, 0.102f, 1.0f};
const Color kInk{0.949f, 0.957f, 0.969f, 1.0f};

// Both anchors sit on the same point, so the size is absolute and does not stretch with the
// parent; the position is an offset from that point.
RectTransform* Node(const char* name, RectTransform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

// An empty path leaves a plain coloured rectangle. Images ignore taps unless asked, so decoration
// never takes one meant for the close button.
Image* Paint(RectTransform* rt, Color color, const std::string& spritePath, bool sliced, bool catchesTaps = false) {
  auto* image = rt->gameObject().AddComponent<Image>();
  image->color = color;
  image->raycastTarget = catchesTaps;
  if (!spritePath.empty()) {
    image->sprite = Sprite::Load(spritePath);
    image->type = sliced ? Image::Type::Sliced : Image::Type::Simple;
    image->preserveAspect = !sliced;
  }
  return image;
}

Text* Label(RectTransform* rt, std::string text, int size, Color color, TextAnchor alignment, bool bold) {
  auto* label = rt->gameObject().AddComponent<Text>();
  label->SetText(std::move(text));
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  label->fontStyle = bold ? Text::FontStyle::Bold : Text::FontStyle::Normal;
  label->raycastTarget = false;
  return label;
}

// Replaces the first "{0}" only, and returns a format without one unchanged: "Reward in {0}" with
// "5" becomes "Reward in 5".
std::string Replace(std::string format, const std::string& value) {
  if (const auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, value);
  return format;
}

}  // namespace

LocalAdScreen* LocalAdScreen::Open(const LocalAdsSettings& settings, std::function<void()> onEarned,
                                   std::function<void()> onClosed) {
  Engine& engine = Engine::Current();
  // Activation is held back until the settings, the callbacks and the whole widget tree are in
  // place.
  engine.BeginDeferActivation();
  GameObject* go = GameObject::Create("Local Advert");
  auto* screen = go->AddComponent<LocalAdScreen>();
  screen->m_settings = settings;
  screen->m_onEarned = std::move(onEarned);
  screen->m_onClosed = std::move(onClosed);
  screen->Build();
  engine.EndDeferActivation();
  engine.scenes().DontDestroyOnLoad(*go);
  return screen;
}

void LocalAdScreen::Build() {
  auto* canvas = gameObject().AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->matchWidthOrHeight = 1.0f;
  gameObject().AddComponent<GraphicRaycaster>();
  RectTransform* root = &canvas->rectTransform();

  RectTransform* backdrop = RectTransform::Create("Backdrop", root);
  backdrop->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  backdrop->SetSizeDelta({0.0f, 0.0f});
  Paint(backdrop, {0.03f, 0.04f, 0.07f, 0.94f}, "", false, true);  // the game behind takes no taps

  RectTransform* badge = Node("Badge", root, {0.0f, 1.0f}, {70.0f, -44.0f}, {84.0f, 40.0f});
  Paint(badge, kAccent, "", false);
  Label(RectTransform::Create("Text", badge), "AD", 24, {0.08f, 0.09f, 0.12f, 1.0f}, TextAnchor::MiddleCenter, true)
      ->rectTransform()
      .SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});

  // The picture, texts and progress bar are children of the card and ride along with its slide and
  // float; the badge, countdown and close button hang on the root and stay still.
  m_card = Node("Card", root, {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);
  Paint(m_card.get(), m_settings.cardSprite.empty() ? Color{0.12f, 0.14f, 0.2f, 1.0f} : Color::white(),
        m_settings.cardSprite, true);
  Paint(Node("Stripe", m_card.get(), {0.5f, 1.0f}, {0.0f, -6.0f}, {kCardSize.x - 40.0f, 8.0f}), kAccent, "", false);
  m_picture = Node("Picture", m_card.get(), {0.5f, 0.5f}, {-200.0f, 50.0f}, {300.0f, 160.0f});
  Paint(m_picture.get(), m_settings.pictureSprite.empty() ? kAccent : Color::white(), m_settings.pictureSprite, false);
  Label(Node("Headline", m_card.get(), {0.5f, 0.5f}, {170.0f, 105.0f}, {360.0f, 80.0f}), m_settings.headline, 50, kInk,
        TextAnchor::MiddleLeft, true);
  Label(Node("Tagline", m_card.get(), {0.5f, 0.5f}, {170.0f, 5.0f}, {360.0f, 110.0f}), m_settings.tagline, 26,
        {0.78f, 0.8f, 0.85f, 1.0f}, TextAnchor::UpperLeft, false);
  Label(Node("Offer", m_card.get(), {0.5f, 0.5f}, {-200.0f, -75.0f}, {300.0f, 60.0f}), m_settings.offerText, 40, kAccent,
        TextAnchor::MiddleCenter, true);
  RectTransform* track = Node("Progress", m_card.get(), {0.5f, 0.5f}, {0.0f, -170.0f}, {kBarWidth, 14.0f});
  Paint(track, {0.06f, 0.07f, 0.1f, 1.0f}, "", false);
  m_fill = Node("Fill", track, {0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 14.0f});
  // With pivot and anchor both on the left edge, widening the fill in Animate extends it to the
  // right only.
  m_fill->SetPivot({0.0f, 0.5f});
  Paint(m_fill.get(), kAccent, "", false);

  // Left empty here because the Animate call at the end of Build writes the first countdown text.
  m_countdown = Label(Node("Countdown", root, {1.0f, 1.0f}, {-290.0f, -46.0f}, {360.0f, 50.0f}), "", 28, kInk,
                      TextAnchor::MiddleRight, true);
  RectTransform* close = Node("Close Button", root, {1.0f, 1.0f}, {-56.0f, -46.0f}, {72.0f, 72.0f});
  Image* closeImage = Paint(close, m_settings.closeSprite.empty() ? Color{0.2f, 0.22f, 0.28f, 1.0f} : Color::white(),
                            m_settings.closeSprite, false, true);
  if (m_settings.closeIcon.empty())
    Label(RectTransform::Create("Text", close), "X", 36, kInk, TextAnchor::MiddleCenter, true)
        ->rectTransform()
        .SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  else
    Paint(Node("Icon", close, {0.5f, 0.5f}, {0.0f, 0.0f}, {38.0f, 38.0f}), Color::white(), m_settings.closeIcon, false);
  m_close = close->gameObject().AddComponent<Button>();
  m_close->targetGraphic = closeImage;
  // The listener holds a Ref rather than a bare this, so a tap arriving after the screen is gone
  // does nothing.
  const Ref<LocalAdScreen> self(this);
  m_close->onClick.AddListener([self] {
    if (self) self->Close();
  });
  close->gameObject().SetActive(false);
  // Sets the opening pose at time zero, with the card at y = -560 and an empty bar, so the screen
  // does not depend on a first Update to look right.
  Animate();
}

// Rounds up, so 0.8 seconds left still shows 1, and 0 appears only when the time is used up. The
// max keeps a frame that overshoots the end from going negative.
int LocalAdScreen::secondsLeft() const {
  return static_cast<int>(std::ceil(std::max(0.0f, m_settings.watchSeconds - m_elapsed)));
}

void LocalAdScreen::Update() {
  m_elapsed += Time::unscaledDeltaTime();
  // Earn comes before Animate: once m_earned is set, Animate leaves the countdown text alone and
  // the reward text stays.
  if (!m_earned && m_elapsed >= m_settings.watchSeconds) Earn();
  Animate();
}

void LocalAdScreen::Animate() {
  const float slide = Mathf::Clamp01(m_elapsed / kSlideSeconds);
  // A cubic ease-out, fast at first and slowing into place. Halfway through the slide, at 0.225 s,
  // ease is 1 - 0.125 = 0.875, which puts the card at y = -70 before the bob is added.
  const float ease = 1.0f - (1.0f - slide) * (1.0f - slide) * (1.0f - slide);
  const float bob = 6.0f * std::sin(2.0f * Mathf::PI * m_elapsed / kBobSeconds);
  m_card->SetAnchoredPosition({0.0f, Mathf::LerpUnclamped(-560.0f, 0.0f, ease) + bob});
  const float pulse = 1.0f + 0.04f * std::sin(2.0f * Mathf::PI * m_elapsed / 1.2f);
  m_picture->SetLocalScale({pulse, pulse, 1.0f});
  // A watch time of zero or less counts as a full bar, which avoids dividing by zero. At 2.5 of 5
  // seconds the fill is 340 of 680 units wide.
  const float progress = m_settings.watchSeconds > 0.0f ? Mathf::Clamp01(m_elapsed / m_settings.watchSeconds) : 1.0f;
  m_fill->SetSizeDelta({kBarWidth * progress, 14.0f});
  if (!m_earned) m_countdown->SetText(Replace(m_settings.countdownFormat, std::to_string(secondsLeft())));
}

// Update calls this only while m_earned is false, so setting the flag here makes the reward a
// one-time event. The callback comes last, when the screen already shows its earned state.
void LocalAdScreen::Earn() {
  m_earned = true;
  m_countdown->SetText(m_settings.rewardReadyText);
  m_close->gameObject().SetActive(true);
  if (m_onEarned) m_onEarned();
}

void LocalAdScreen::Close() {
  // Ignores calls before the reward is earned, and any repeat after Close or Dismiss, so onClosed
  // runs at most once.
  if (!m_earned || m_closed) return;
  m_closed = true;
  // Outside a frame the screen goes at once: keep what to call before it does.
  const std::function<void()> onClosed = std::move(m_onClosed);
  Object::Destroy(&gameObject());
  if (onClosed) onClosed();
}

void LocalAdScreen::Dismiss() {
  // Marking the screen closed turns any later Close into a no-op, so onClosed cannot follow a
  // dismissal.
  m_closed = true;
  Object::Destroy(&gameObject());
}

}  // namespace engine
