/*
 * Gives a test a server over a temporary folder of its own, whose files, clock and response delay
 * the test can change, and can point the game's server setting at it and back.
 */
#include "support/LiveopsFixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "platform/AppSettings.h"

namespace fs = std::filesystem;

namespace ok::test {

fs::path LiveopsFixture::MakeRoot() {
    static std::atomic<int> counter{0};
    // The process id separates test programs running side by side, the counter fixtures within
    // one; leftovers under a reused id are cleared next.
    fs::path root = fs::temp_directory_path() /
                    ("ovenkeep-liveops-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root);
    fs::create_directories(root / "configs");
    fs::create_directories(root / "okp");
    return root;
}

void LiveopsFixture::RemoveRoot() const {
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void LiveopsFixture::RestoreGameServer() {
    // Does nothing unless the setting was taken over, so repeated calls are harmless.
    if (usedAsGameServer_) AppSettings::Get().server = previousServer_;
    usedAsGameServer_ = false;
}

std::string LiveopsFixture::BaseUrl() const { return server_->BaseUrl(); }

std::string LiveopsFixture::Url(std::string_view path) const { return BaseUrl() + std::string(path); }

int LiveopsFixture::Port() const { return server_->Port(); }

void LiveopsFixture::WriteFile(const std::string& relative, const std::string& content) const {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream out(root_ / relative, std::ios::binary);
    out << content;
}

void LiveopsFixture::RemoveFile(const std::string& relative) const {
    std::error_code ec;
    fs::remove(root_ / relative, ec);
}

void LiveopsFixture::SetServerTime(std::int64_t secondsSince1970) {
    if (secondsSince1970 < 0) {
        server_->SetTimeSource(nullptr);
    } else {
        // The clock stands still at the given second; a negative value removes this source again.
        server_->SetTimeSource([secondsSince1970] { return secondsSince1970; });
    }
}

void LiveopsFixture::SetResponseDelay(std::chrono::milliseconds delay) { server_->SetResponseDelay(delay); }

void LiveopsFixture::UseAsGameServer() {
    // Saved on the first call only; a second would otherwise store the fixture's own address as
    // the one to restore.
    if (!usedAsGameServer_) previousServer_ = AppSettings::Get().server;
    usedAsGameServer_ = true;
    AppSettings::Get().server = BaseUrl();
}

}  // namespace ok::test
