// Atomic replacement of files: a writer killed at any moment leaves the old file or the new
// one, and a failed write leaves the old file as it was.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <engine/serialization/FileIO.h>

#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

class FileIO : public testing::Test {
 protected:
  static std::vector<std::uint8_t> Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()));
  }

  const test::TempFolder m_tmp{"file_io"};
  const fs::path m_folder = m_tmp.path();
};

TEST_F(FileIO, WritesANewFileThenReplacesItLeavingNoTemporaryFile) {
  const fs::path path = m_folder / "vehicle_car01.veh";
  ASSERT_TRUE(engine::WriteFileAtomically(path, std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(Contents(path), (std::vector<std::uint8_t>{1, 2, 3}));
  ASSERT_TRUE(engine::WriteFileAtomically(path, std::vector<std::uint8_t>{9}));
  EXPECT_EQ(Contents(path), (std::vector<std::uint8_t>{9}));
  ASSERT_TRUE(engine::WriteFileAtomically(path, std::vector<std::uint8_t>{}));
  EXPECT_TRUE(Contents(path).empty());
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(FileIO, AFailedWriteSaysWhereAndLeavesTheOldFile) {
  const fs::path missingFolder = m_folder / "absent" / "vehicle_car01.veh";
  const auto written = engine::WriteFileAtomically(missingFolder, std::vector<std::uint8_t>{1});
  ASSERT_FALSE(written);
  EXPECT_NE(written.Error().find(missingFolder.string()), std::string::npos) << written.Error();

  const fs::path folderInTheWay = m_folder / "vehicle_car02.veh";
  fs::create_directory(folderInTheWay);
  fs::path kept = folderInTheWay / "kept";
  std::ofstream(kept) << "old";
  EXPECT_FALSE(engine::WriteFileAtomically(folderInTheWay, std::vector<std::uint8_t>{1}));
  EXPECT_EQ(Contents(kept), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(FilesInFolder(), 1u);  // the temporary file is gone too
}

TEST_F(FileIO, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNewOne) {
  const fs::path path = m_folder / "vehicle_car01.veh";
  const std::size_t size = 512 * 1024;
  const std::vector<std::uint8_t> first(size, 'A');
  const std::vector<std::uint8_t> second(size + 1, 'B');
  ASSERT_TRUE(engine::WriteFileAtomically(path, first));

  for (int round = 0; round < 12; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (std::size_t i = 0;; ++i) {  // rewrites until killed
        if (!engine::WriteFileAtomically(path, i % 2 == 0 ? second : first)) {
          ::_exit(1);
        }
      }
    }
    ::usleep(static_cast<useconds_t>(1000 + round * 1700));  // lands at a different step each round
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own";

    const std::vector<std::uint8_t> contents = Contents(path);
    EXPECT_TRUE(contents == first || contents == second) << "round " << round << ": " << contents.size() << " bytes";
  }
  // A killed writer may leave its temporary file; it never takes the car file's name.
  for (const auto& entry : fs::directory_iterator(m_folder)) {
    if (entry.path() != path) {
      EXPECT_EQ(entry.path().filename().string().rfind(".vehicle_car01.veh.tmp-", 0), 0u) << entry.path();
    }
  }
}

TEST_F(FileIO, ReadsWholeFilesAndRefusesMissingOrOversizedOnes) {
  const fs::path path = m_folder / "data.bin";
  ASSERT_TRUE(engine::WriteFileAtomically(path, std::vector<std::uint8_t>(100000, 7)));
  const auto bytes = engine::ReadFileBytes(path);
  ASSERT_TRUE(bytes) << bytes.Error();
  EXPECT_EQ(*bytes, std::vector<std::uint8_t>(100000, 7));
  EXPECT_EQ(bytes.Error(), "");

  struct Refusal {
    fs::path path;
    std::uintmax_t maxBytes;
    std::string start;  // the message names the step and the path first
  };
  for (const Refusal& r : {Refusal{path, 99999, "cannot read " + path.string() + ": larger than 99999 bytes"},
                           Refusal{m_folder / "absent.bin", engine::kDefaultMaxFileBytes,
                                   "cannot open " + (m_folder / "absent.bin").string() + ": "},
                           Refusal{m_folder, engine::kDefaultMaxFileBytes, "cannot read " + m_folder.string() + ": "}}) {
    const auto refused = engine::ReadFileBytes(r.path, r.maxBytes);
    ASSERT_FALSE(refused) << r.path;
    EXPECT_EQ(refused.Error().rfind(r.start, 0), 0u) << refused.Error();
  }
}

}  // namespace

namespace {

// A writer killed mid-write leaves its temporary file; the next save of that file clears old ones
// and leaves a fresh one (another process may be writing it now) and other files' alone.
TEST_F(FileIO, ASaveClearsOldTemporariesOfItsFileOnly) {
  const fs::path path = m_folder / "vehicle_car01.veh";
  const fs::path stale = m_folder / ".vehicle_car01.veh.tmp-AbC123";
  const fs::path fresh = m_folder / ".vehicle_car01.veh.tmp-XyZ789";
  const fs::path other = m_folder / ".vehicle_car02.veh.tmp-AbC123";
  for (const auto& p : {stale, fresh, other}) std::ofstream(p) << "half";
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(stale, old);
  fs::last_write_time(other, old);
  ASSERT_TRUE(engine::WriteFileAtomically(path, std::vector<std::uint8_t>{7}));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(fresh));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_EQ(Contents(path), (std::vector<std::uint8_t>{7}));
}

}  // namespace
