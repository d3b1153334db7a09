#include "Random.h"

namespace sfx {

double Random::Uniform() {
    // xorshift64* (Vigna): small, fast and good enough for noise
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    const std::uint64_t v = m_state * 0x2545F4914F6CDD1Dull;
    return static_cast<double>(v >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace sfx
