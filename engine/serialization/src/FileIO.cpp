/*
 * Writes whole files so that readers see either the old content or the new one, and reads whole
 * files up to a size cap. A write fills a temporary file in the target's own folder, flushes it,
 * and then renames it over the target. Only after that rename are the folder synced and old
 * leftovers swept. Failures up to the rename come back as a Result that names the path and the
 * failed step.
 */
#include "engine/serialization/FileIO.h"

#include <chrono>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

namespace engine {
namespace {

Result<void> Failure(const std::filesystem::path& path, const char* step, int error) {
  return Result<void>::Fail("cannot write " + path.string() + ": " + step + " failed (" +
                            std::generic_category().message(error) + ")");
}

Result<std::vector<std::uint8_t>> ReadFailure(const char* step, const std::filesystem::path& path,
                                              const std::string& why) {
  return Result<std::vector<std::uint8_t>>::Fail(std::string("cannot ") + step + " " + path.string() + ": " + why);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // write may take only part of the data, so each pass continues from the bytes already
    // accepted.
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

/// Makes the rename itself durable. A failure here is not reported: the new file is already
/// in place and whole, and only its survival of a power cut is less certain.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

/// Removes temporary files of `path` that writers killed mid-write left behind. Only old ones go:
/// a fresh one may belong to another process writing the same file right now.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& prefix) {
  using clock = std::filesystem::file_time_type::clock;
  constexpr auto kStale = std::chrono::minutes(2);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // mkostemp replaces XXXXXX with six characters. For car.veh the prefix ".car.veh.tmp-" has 13,
    // so only 19-character names starting with it qualify.
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code timeError;
    const auto written = it->last_write_time(timeError);
    if (!timeError && clock::now() - written > kStale) std::filesystem::remove(it->path(), timeError);
  }
}

}  // namespace

Result<void> WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  if (!path.has_filename()) {
    return Result<void>::Fail("cannot write " + path.string() + ": not a file path");
  }
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // A hidden name that no reader of *.veh and *.pfm mistakes for a car file.
  std::string prefix = ".";
  prefix.append(path.filename().string()).append(".tmp-");
  std::string name = prefix + "XXXXXX";
  // The temporary sits beside the target because rename replaces a file atomically only within one
  // filesystem.
  std::string temporary = (folder / name).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    return Failure(path, "creating a temporary file", errno);
  }
  struct stat existing {};
  // mkostemp creates the file with owner-only access, and the rename would carry that over to the
  // target. An existing target's permission bits are therefore copied, and a new file gets 0644.
  const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;

  const char* step = nullptr;
  int error = 0;
  // Saves errno at once, since the close and unlink that follow can overwrite it.
  const auto fail = [&](const char* what) {
    step = what;
    error = errno;
  };
  // The chain stops at the first failing step. The data is flushed before the rename, so that
  // after a crash the target's name does not lead to content that never reached the disk.
  if (::fchmod(fd, mode) != 0) {
    fail("setting permissions");
  } else if (!WriteAll(fd, bytes)) {
    fail("writing");
  } else if (::fsync(fd) != 0) {
    fail("flushing to disk");
  }
  // The descriptor is closed on both paths, but a close error counts only when no earlier step
  // failed, so the first cause is the one reported.
  if (::close(fd) != 0 && step == nullptr) {
    fail("closing");
  }
  if (step == nullptr && ::rename(temporary.c_str(), path.c_str()) != 0) {
    fail("renaming");
  }
  if (step != nullptr) {
    ::unlink(temporary.c_str());
    return Failure(path, step, error);
  }
  SyncFolder(folder);
  RemoveStaleTemporaries(folder, prefix);
  return Result<void>::Ok();
}

Result<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return ReadFailure("open", path, std::generic_category().message(errno));
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      return ReadFailure("read", path, std::generic_category().message(error));
    }
    if (got == 0) {
      break;
    }
    // Checked before the chunk is appended, so the result never holds more than maxBytes; a file
    // of exactly that size still passes.
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      ::close(fd);
      return ReadFailure("read", path, "larger than " + std::to_string(maxBytes) + " bytes");
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  ::close(fd);
  return Result<std::vector<std::uint8_t>>::Ok(std::move(bytes));
}

}  // namespace engine
