/*
 * Gives a test a directory of its own and points DataFolder at it for the object's lifetime. The
 * override is static, so of two overlapping objects the first to go takes it from the other.
 */
#include "support/TempDataFolder.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/DataFolder.h"

namespace fs = std::filesystem;

namespace ok::test {

TempDataFolder::TempDataFolder() {
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("ovenkeep-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A folder left by a crashed run may bear the same process id and counter.
    fs::remove_all(path_);
    fs::create_directories(path_);
    DataFolder::SetOverride(path_);
}

TempDataFolder::~TempDataFolder() {
    DataFolder::SetOverride(std::nullopt);
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void TempDataFolder::Write(const std::string& name, const std::string& content) const {
    fs::create_directories((path_ / name).parent_path());
    std::ofstream out(path_ / name, std::ios::binary);
    out << content;
}

std::string TempDataFolder::Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace ok::test
