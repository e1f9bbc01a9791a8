#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pilotsmith::test {

// A fresh empty folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& path, std::string_view bytes);
std::string readFile(const std::filesystem::path& path);

// Fixture folder of the test tree.
std::filesystem::path fixturesDir();

// The lines of the sample character (fixtures/sample_character.txt) that the model's tests,
// the windows' tests and the fuzzers' seeds all start from.
std::vector<std::string> sampleCharacterLines();

} // namespace pilotsmith::test
