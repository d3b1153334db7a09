#include "EnetLibrary.h"

#include <enet/enet.h>

namespace engine::net {

namespace {
int g_users = 0;  // main thread only, like everything of the network
}

EnetLibrary::EnetLibrary() {
  if (g_users == 0 && enet_initialize() != 0) return;
  ++g_users;
  m_ok = true;
}

EnetLibrary::~EnetLibrary() {
  if (!m_ok) return;
  if (--g_users == 0) enet_deinitialize();
}

}  // namespace engine::net
