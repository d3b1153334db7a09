/*
 * Runs coroutines and delayed calls in step with the engine's frame. Start drives a routine to its
 * first wait at once; after that each Resume method gives ResumeWhere the test for its phase, Step
 * resumes the routine and Arm records what the next test needs. Running code may add or remove
 * entries, so they are looked up again by handle afterwards. Destroy sets the done flag that a
 * waiting parent polls.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrows the exception in flight so that Guarded handles it; the outer catch takes what
    // Guarded lets through.
    Guarded([] { throw; });
  } catch (...) {
    Log::Error("A routine ended with an unknown exception.");
  }
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  // An awaited routine becomes an entry of its own with the parent's owner, and the parent waits
  // on its shared state.
  RoutineHandle h = Engine::Current().scheduler().Start(std::move(child), owner);
  return ChildAwaiter{h.state};
}

Scheduler::~Scheduler() {
  for (auto& e : m_routines)
    if (e.handle) e.handle.destroy();
}

RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  h.promise().owner = owner;
  // Taken before the first step, since a routine that finishes at once is destroyed along with its
  // promise.
  RoutineHandle result{h.promise().state};
  Entry e;
  e.handle = h;
  e.owner = owner;
  // A dead owner reads as null later; this flag tells that case from a routine started without an
  // owner.
  e.owned = owner != nullptr;
  m_routines.push_back(e);
  if (!Step(m_routines.back())) {
    for (auto& x : m_routines)
      if (x.handle == h) {
        Destroy(x);
        break;
      }
  }
  return result;
}

bool Scheduler::Step(Entry& e) {
  Routine::Handle h = e.handle;
  // A suspension that sets no wait kind stays None, which ResumeInUpdate treats like NextFrame.
  h.promise().wait = WaitKind::None;
  h.resume();
  // The vector may have grown while the routine ran; find the entry again by its handle.
  auto it = std::find_if(m_routines.begin(), m_routines.end(), [&](const Entry& x) { return x.handle == h; });
  if (h.done()) return false;
  if (it != m_routines.end()) Arm(*it);
  return true;
}

void Scheduler::Arm(Entry& e) {
  TimeState& t = Engine::Current().time();
  auto& p = e.handle.promise();
  e.frame = t.frameCount;
  e.endPhase = m_inEndPhase;
  if (p.wait == WaitKind::Seconds) e.due = (t.inFixedStep ? t.fixedTime : t.time) + p.seconds;
  if (p.wait == WaitKind::SecondsRealtime) e.due = t.unscaledTime + p.seconds;
}

// An inactive owner counts as gone too, so deactivating it ends its routines for good when
// ResumeWhere next runs, instead of pausing them.
bool Scheduler::OwnerGone(const Entry& e) const {
  if (!e.owned) return false;
  Component* c = e.owner.get();
  return !c || c->destroyPending() || !c->gameObject().activeInHierarchy();
}

void Scheduler::Destroy(Entry& e) {
  if (!e.handle) return;
  auto h = e.handle;
  e.handle = nullptr;
  // Copied out because h.destroy() frees the promise that holds it.
  auto state = h.promise().state;
  // Find by handle: the reference may be stale after growth.
  for (auto& x : m_routines)
    if (x.handle == h) x.handle = nullptr;
  // The handle is cleared in m_routines first, as destroying the frame runs destructors of its
  // locals, which must not find it there.
  h.destroy();
  state->done = true;
  std::erase_if(m_routines, [](const Entry& x) { return !x.handle; });
}

template <class Pred>
void Scheduler::ResumeWhere(Pred ready) {
  // Collect first: resuming may start or stop other routines.
  std::vector<Routine::Handle> due;
  std::vector<Routine::Handle> gone;
  for (auto& e : m_routines) {
    if (!e.handle) continue;
    if (OwnerGone(e))
      gone.push_back(e.handle);
    else if (ready(e))
      due.push_back(e.handle);
  }
  auto find = [&](Routine::Handle h) -> Entry* {
    for (auto& e : m_routines)
      if (e.handle == h) return &e;
    return nullptr;
  };
  for (auto h : gone)
    if (Entry* e = find(h)) Destroy(*e);
  for (auto h : due) {
    Entry* e = find(h);
    // A routine resumed earlier in this pass may have stopped this one or deactivated its owner,
    // so both are checked again.
    if (!e || OwnerGone(*e)) continue;
    if (!Step(*e)) {
      if (Entry* again = find(h)) Destroy(*again);
    }
  }
}

void Scheduler::Stop(const RoutineHandle& handle) {
  if (!handle.state) return;
  for (auto& e : m_routines)
    if (e.handle && e.handle.promise().state == handle.state) {
      Destroy(e);
      return;
    }
}

void Scheduler::StopAll(const Component* owner) {
  // Collected first because each Destroy erases from m_routines.
  std::vector<Routine::Handle> hs;
  for (auto& e : m_routines)
    if (e.handle && e.owned && e.owner.get() == owner) hs.push_back(e.handle);
  for (auto h : hs)
    for (auto& e : m_routines)
      if (e.handle == h) {
        Destroy(e);
        break;
      }
}

void Scheduler::ResumeAfterFixedStep() {
  ResumeWhere([](const Entry& e) { return e.handle.promise().wait == WaitKind::FixedUpdate; });
}

void Scheduler::ResumeInUpdate() {
  TimeState& t = Engine::Current().time();
  ResumeWhere([&](const Entry& e) {
    auto& p = e.handle.promise();
    switch (p.wait) {
      case WaitKind::None:
      // A routine that began waiting in frame 10 goes on in frame 11 at the earliest.
      case WaitKind::NextFrame: return t.frameCount > e.frame;
      case WaitKind::Seconds: return t.time >= e.due;
      case WaitKind::SecondsRealtime: return t.unscaledTime >= e.due;
      case WaitKind::Until: return p.predicate && p.predicate();
      case WaitKind::Child: return !p.child || p.child->done;
      case WaitKind::FixedUpdate:
      case WaitKind::EndOfFrame: return false;
    }
    return false;
  });

  // Delayed calls that are due, earliest first; a call may add or cancel others.
  std::vector<std::pair<double, std::uint64_t>> sorted;
  for (auto& inv : m_invokes)
    if (inv.due <= t.time) sorted.emplace_back(inv.due, inv.order);
  // Calls due at the same time run in the order they were added.
  std::sort(sorted.begin(), sorted.end());
  for (auto& [due, order] : sorted) {
    auto it = std::find_if(m_invokes.begin(), m_invokes.end(), [&](const Invoke& i) { return i.order == order; });
    if (it == m_invokes.end()) continue;
    Component* owner = it->owner.get();
    if (!owner || owner->destroyPending()) {
      m_invokes.erase(it);
      continue;
    }
    // Copied, and rescheduled or erased before it runs, because the call may change m_invokes; a
    // call that cancels itself thus also ends its repeats. A late repeat runs once per update: due
    // 1.0 with repeat 0.5 at time 2.2 runs now and is next due at 1.5.
    auto call = it->call;
    if (it->repeat > 0.0f)
      it->due += it->repeat;
    else
      m_invokes.erase(it);
    Guarded(call);
  }
}

void Scheduler::ResumeAtEndOfFrame() {
  int frame = Engine::Current().time().frameCount;
  // Arm copies this flag into the entry, so a wait begun during this phase isn't ready again in
  // the same frame, while one begun earlier in the frame is.
  m_inEndPhase = true;
  ResumeWhere([&](const Entry& e) {
    return e.handle.promise().wait == WaitKind::EndOfFrame && (e.frame != frame || !e.endPhase);
  });
  m_inEndPhase = false;
}

void Scheduler::AddInvoke(Component* owner, std::string name, std::function<void()> call, double dueTime,
                          float repeat) {
  m_invokes.push_back(Invoke{owner, std::move(name), std::move(call), dueTime, repeat, ++m_invokeOrder});
}

// A null name cancels all of the owner's calls.
void Scheduler::CancelInvoke(const Component* owner, const std::string* name) {
  std::erase_if(m_invokes, [&](const Invoke& i) {
    return i.owner.get() == owner && (!name || i.name == *name);
  });
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& name) const {
  return std::any_of(m_invokes.begin(), m_invokes.end(),
                     [&](const Invoke& i) { return i.owner.get() == owner && i.name == name; });
}

}  // namespace engine
