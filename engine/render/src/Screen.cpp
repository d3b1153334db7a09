/*
 * Reports the current render system's backend size, or the default width and height while there is
 * none.
 */
#include "engine/render/Screen.h"

#include "engine/render/RenderSystem.h"

namespace engine {

int Screen::width() {
  RenderSystem* rs = RenderSystem::Current();
  return rs ? rs->backend().width() : kDefaultWidth;
}

int Screen::height() {
  RenderSystem* rs = RenderSystem::Current();
  return rs ? rs->backend().height() : kDefaultHeight;
}

}  // namespace engine
