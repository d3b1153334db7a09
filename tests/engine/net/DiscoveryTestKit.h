#pragma once
// A discovery whose response body is one string, recording what it hears, and settings that keep
// one test run's datagrams apart from any other's on the machine (port and handshake of its own).

#include <unistd.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/NetworkDiscoveryBase.h"

namespace nettest {

using namespace engine::net;

class TextDiscovery : public NetworkDiscoveryBase {
 public:
  using NetworkDiscoveryBase::NetworkDiscoveryBase;
  std::string text = "hello";
  std::vector<std::pair<std::string, Endpoint>> heard;

 protected:
  bool WriteResponse(NetWriter& body, const Endpoint&) override {
    body.WriteString(text);
    return true;
  }
  void HandleResponse(NetReader& body, const Endpoint& sender) override {
    std::string s = body.ReadString();
    if (body.AtEnd()) heard.emplace_back(s, sender);
  }
};

inline DiscoverySettings OwnDiscoverySettings(std::vector<std::string> broadcast) {
  static const std::uint64_t handshake = std::random_device{}() * 0x100000001ull + 1;
  DiscoverySettings s;
  s.port = std::uint16_t(40000 + getpid() % 20000);
  s.handshake = handshake;
  s.broadcastAddresses = std::move(broadcast);
  return s;
}

}  // namespace nettest
