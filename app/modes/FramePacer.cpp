/*
 * Judges each frame against its due time, then moves that time on by one frame.
 */
#include "modes/FramePacer.h"

namespace app {

bool FramePacer::StartFrame(double now) {
  // After a 2 s stall, just 0.25 s of lag remains to catch up.
  if (now - m_due > kMaxLag) m_due = now - kMaxLag;
  const bool late = now > m_due + m_frame;
  const bool draw = !late || m_undrawn >= kMaxUndrawn;
  m_undrawn = draw ? 0 : m_undrawn + 1;
  m_due += m_frame;
  return draw;
}

}  // namespace app
