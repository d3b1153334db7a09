#pragma once
// Keeps ENet initialised while anything uses it: the first user initialises it, the last one ends it.

namespace engine::net {

class EnetLibrary {
 public:
  EnetLibrary();
  ~EnetLibrary();
  EnetLibrary(const EnetLibrary&) = delete;
  EnetLibrary& operator=(const EnetLibrary&) = delete;

  bool ok() const { return m_ok; }

 private:
  bool m_ok = false;
};

}  // namespace engine::net
