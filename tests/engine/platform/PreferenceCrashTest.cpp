// A writer process killed in the middle of a burst of writes must leave a store that opens and
// holds every value whose Set had returned.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>

#include "PlatformTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {
namespace {

constexpr int kBurst = 300;

std::string Key(int i) { return "k" + std::to_string(i); }

// Each key's value is a function of its index, in one of the three types by turn, so a value
// from a half-written transaction would show.
void WriteValue(PreferenceStore& store, int i) {
  switch (i % 3) {
    case 0: store.SetInt(Key(i), i * 7919); break;
    case 1: store.SetFloat(Key(i), static_cast<float>(i) + 0.25f); break;
    default: store.SetString(Key(i), std::string(static_cast<std::size_t>(i % 50 + 1) * 40, static_cast<char>('a' + i % 26))); break;
  }
  store.SetInt("last", i);
}

void ExpectValue(const PreferenceStore& store, int i) {
  SCOPED_TRACE(Key(i));
  switch (i % 3) {
    case 0: EXPECT_EQ(store.GetInt(Key(i), -1), i * 7919); break;
    case 1: EXPECT_EQ(store.GetFloat(Key(i), -1.0f), static_cast<float>(i) + 0.25f); break;
    default: EXPECT_EQ(store.GetString(Key(i)), std::string(static_cast<std::size_t>(i % 50 + 1) * 40, static_cast<char>('a' + i % 26))); break;
  }
}

// The child writes the burst and reports each index through the pipe once its Set returned.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int reportFd, int firstKey) {
  PreferenceStore store = PreferenceStore::Open(file);
  for (int i = firstKey; i < firstKey + kBurst; ++i) {
    WriteValue(store, i);
    if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
  }
  _exit(0);
}

// Reads reports until `stopAfter` arrived (or the writer ended), kills the writer, then collects
// the reports it managed to send before dying. `killed` tells whether it died of the kill.
std::set<int> KillWriterAfter(pid_t writer, int reportFd, int stopAfter, bool& killed) {
  std::set<int> committed;
  int index = 0;
  while (static_cast<int>(committed.size()) < stopAfter && read(reportFd, &index, sizeof index) == sizeof index)
    committed.insert(index);
  kill(writer, SIGKILL);
  while (read(reportFd, &index, sizeof index) == sizeof index) committed.insert(index);
  int status = 0;
  waitpid(writer, &status, 0);
  killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return committed;
}

TEST(PreferenceCrashTest, KilledWriterLeavesEveryCommittedValue) {
  ::test::TempFolder dir;
  const std::filesystem::path file = dir / "preferences.sqlite";
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> moment(1, kBurst - 1);

  int killedMidBurst = 0;
  // Rounds write onto the same file, so later kills also hit a store that already holds data.
  // The first round kills before any write is reported, perhaps while the file is created.
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int firstKey = round * kBurst;
    const int stopAfter = round == 0 ? 0 : moment(random);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      close(pipeFds[0]);
      RunWriter(file, pipeFds[1], firstKey);
    }
    close(pipeFds[1]);
    bool killed = false;
    const std::set<int> committed = KillWriterAfter(writer, pipeFds[0], stopAfter, killed);
    close(pipeFds[0]);
    ASSERT_GE(static_cast<int>(committed.size()), stopAfter);
    if (killed && static_cast<int>(committed.size()) < kBurst) ++killedMidBurst;

    LogCapture log;
    PreferenceStore store = PreferenceStore::Open(file);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    for (int i : committed) ExpectValue(store, i);
    // A write in flight when the writer died is either wholly there or absent.
    for (int i = firstKey; i < firstKey + kBurst; ++i)
      if (store.HasKey(Key(i))) ExpectValue(store, i);
    if (!committed.empty()) {
      const int lastReported = *committed.rbegin();
      EXPECT_GE(store.GetInt("last"), lastReported);
      EXPECT_LE(store.GetInt("last"), lastReported + 1);
    }
    for (int i = 0; i < firstKey; ++i) ExpectValue(store, i);  // earlier rounds' values are still there
    // Fill in what this round's writer did not get to, so every later round checks all of them.
    for (int i = firstKey; i < firstKey + kBurst; ++i)
      if (!store.HasKey(Key(i))) WriteValue(store, i);
  }
  // The kill points lie well before the end of each burst; if no writer was cut short, the checks
  // above tested nothing.
  EXPECT_GT(killedMidBurst, 0);
}

}  // namespace
}  // namespace engine
