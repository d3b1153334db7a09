#pragma once
// A temporary folder for one test: made with a unique name under the system's temporary folder
// (ctest runs the tests of one binary in parallel processes) and removed with everything in it
// when the object goes, so a test run leaves nothing behind.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace test {

class TempFolder {
 public:
  /// `tag` starts the folder's name, so a leftover (a killed run) says which test made it.
  explicit TempFolder(std::string_view tag = "test") {
    std::string pattern = (std::filesystem::temp_directory_path() / ("dr_" + std::string(tag) + "_XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder " + pattern);
    m_path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path operator/(std::string_view name) const { return m_path / name; }
  std::string string() const { return m_path.string(); }

 private:
  std::filesystem::path m_path;
};

}  // namespace test
