#pragma once
// Routines and delayed calls, resumed at their phase of the frame loop.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Runs the routine up to its first wait; `owner` may be null for engine-owned routines.
  RoutineHandle Start(Routine routine, Component* owner);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component* owner);
  int runningCount() const { return static_cast<int>(m_routines.size()); }

  void AddInvoke(Component* owner, std::string name, std::function<void()> call, double dueTime, float repeat);
  void CancelInvoke(const Component* owner, const std::string* name);
  bool IsInvoking(const Component* owner, const std::string& name) const;

  // Called by the frame loop at each phase.
  void ResumeAfterFixedStep();
  void ResumeInUpdate();
  void ResumeAtEndOfFrame();

 private:
  struct Entry {
    Routine::Handle handle;
    Ref<Component> owner;
    bool owned = false;
    int frame = 0;         // frame in which the wait began
    bool endPhase = false;  // the wait began during the end-of-frame phase
    double due = 0.0;
  };
  struct Invoke {
    Ref<Component> owner;
    std::string name;
    std::function<void()> call;
    double due;
    float repeat;
    std::uint64_t order;
  };

  /// Resumes one routine; returns false when it has ended and must be removed.
  bool Step(Entry& e);
  void Arm(Entry& e);
  bool OwnerGone(const Entry& e) const;
  void Destroy(Entry& e);
  template <class Pred>
  void ResumeWhere(Pred ready);

  std::vector<Entry> m_routines;
  std::vector<Invoke> m_invokes;
  std::uint64_t m_invokeOrder = 0;
  bool m_inEndPhase = false;
};

}  // namespace engine
