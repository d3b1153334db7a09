/*
 * Draws a text label and reports the size it would like. Draw works out the on-screen scale from
 * the object's transform, gets a style in screen pixels from StyleAt and passes the string to the
 * draw context. preferredSize measures with the same StyleAt at scale 1. Both share the font path
 * that StyleAt keeps until the font name changes.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Resources.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Relies on the anchors being numbered row by row, left to right: value 5 gives 5 % 3 = 2, so
// Right. Draw passes the whole anchor on separately.
TextAlignment LineAlignment(TextAnchor a) {
  switch (static_cast<int>(a) % 3) {
    case 0: return TextAlignment::Left;
    case 1: return TextAlignment::Center;
    default: return TextAlignment::Right;
  }
}

}  // namespace

Text::Text() { color = Color(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f); }

TextStyle Text::StyleAt(float pixelsPerUnit, float wrapWidth) const {
  TextStyle s;
  s.size = std::max(1, static_cast<int>(std::lround(float(fontSize) * pixelsPerUnit)));
  s.bold = fontStyle == FontStyle::Bold;
  s.alignment = LineAlignment(alignment);
  // A wrap width of 0 turns wrapping off, so a wrapping label whose width rounds to 0 gets 1
  // instead.
  s.wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(1, int(std::lround(wrapWidth))) : 0;
  if (!font.empty()) {
    if (font != m_fontKey) {
      // Resolved once per change: a file lookup per label per frame would add up.
      Resources* res = Engine::TryCurrent() ? &Engine::Current().resources() : nullptr;
      auto path = res ? res->Resolve(font) : std::nullopt;
      m_fontKey = font;
      // An unresolved name is kept as given, and it too is remembered until the font changes.
      m_fontPath = path ? path->string() : font;
    }
    s.font = m_fontPath;
  }
  return s;
}

Vector2 Text::preferredSize() const {
  UISystem* ui = UISystem::Find();
  TextRenderer* tr = ui ? ui->textRenderer() : nullptr;
  if (!tr || m_text.empty()) return {};
  TextStyle s = StyleAt(1.0f, 0.0f);
  // StyleAt turns a width of 0 into 1 for a wrapping label, so wrapping is switched off here to
  // measure unbroken lines.
  s.wrapWidth = 0;
  return tr->Measure(m_text, s);
}

void Text::Draw(UIDrawContext& context) {
  if (m_text.empty() || fontSize <= 0) return;
  const Rect r = rectTransform().rect();
  Affine2D xf = context.LocalDownToScreen(transform());
  // Render at the on-screen pixel size and draw unscaled, so glyphs never get resampled.
  const float scale = std::sqrt(std::fabs(xf.a * xf.d - xf.b * xf.c));
  // The scale is the square root of the area factor, so stretches of 2 and 8 give 4. A collapsed
  // label stops here, before the division by scale below.
  if (scale <= 1e-4f) return;
  // The text's y runs downwards, so the top edge becomes the smallest y: y -10, height 20 and
  // scale 2 give y -20, height 40.
  const Rect scaled{r.x * scale, -r.yMax() * scale, r.width * scale, r.height * scale};
  xf = xf * Affine2D::Scale({1.0f / scale, 1.0f / scale});
  const TextStyle style = StyleAt(scale, scaled.width);
  context.draw().DrawText(m_text, style, scaled, color * DrawColor(context), alignment, xf);
}

void Text::Deserialize(const FieldReader& reader) {
  Graphic::Deserialize(reader);
  reader.Read("text", m_text);
  reader.Read("font", font);
  reader.Read("fontSize", fontSize);
  reader.ReadEnum("fontStyle", fontStyle, kFontStyleNames);
  reader.ReadEnum("alignment", alignment, kTextAnchorNames);
  reader.ReadEnum("horizontalOverflow", horizontalOverflow, kHorizontalWrapModeNames);
}

}  // namespace engine
