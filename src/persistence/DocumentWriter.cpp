#include "persistence/DocumentWriter.h"

#include <chrono>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/LocalNotifications.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace ok {
namespace {

// Process-lived: it outlives game sessions (a scenario restarts several over the same files).
std::unique_ptr<DocumentWriter>& Instance() {
    static std::unique_ptr<DocumentWriter> writer;
    return writer;
}

// The reminders' list is one more document of the data folder: its saves leave the frame too (the
// one at every return to the game used to wait for the disk twice before the first frame).
bool PutReminders(const fs::path& file, std::string_view bytes, std::string* error) {
    DocumentWriter* writer = DocumentWriter::Get();
    if (writer == nullptr) return WriteFileAtomic(file, bytes, error);
    writer->Put(file, file.filename().string(), bytes);
    return true;
}

std::optional<std::string> ReadReminders(const fs::path& file) {
    if (DocumentWriter* writer = DocumentWriter::Get()) {
        if (auto pending = writer->Pending(file)) return *pending;
    }
    return ReadWholeFile(file);
}

}  // namespace

DocumentWriter* DocumentWriter::Get() { return Instance().get(); }

void DocumentWriter::Start() {
    if (!Instance()) Instance().reset(new DocumentWriter());
    LocalNotifications::SetStore({&PutReminders, &ReadReminders});
}

void DocumentWriter::Stop() {
    LocalNotifications::SetStore({});
    Instance().reset();
}

void DocumentWriter::FlushAll() {
    if (DocumentWriter* writer = Get()) writer->Flush();
}

DocumentWriter::Moment::Moment() : writer_(Get()) {
    if (writer_ == nullptr) return;
    std::lock_guard lock(writer_->mutex_);
    ++writer_->openMoments_;
}

DocumentWriter::Moment::~Moment() {
    if (writer_ == nullptr) return;
    {
        std::lock_guard lock(writer_->mutex_);
        --writer_->openMoments_;
    }
    writer_->wake_.notify_one();
}

DocumentWriter::DocumentWriter() : thread_([this] { Run(); }) {}

DocumentWriter::~DocumentWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void DocumentWriter::Put(const fs::path& path, std::string_view id, std::string_view bytes) {
    {
        std::lock_guard lock(mutex_);
        pending_.insert_or_assign(path, Entry{std::string(id), std::string(bytes)});
    }
    wake_.notify_one();
}

void DocumentWriter::Erase(const fs::path& path, std::string_view id) {
    {
        std::lock_guard lock(mutex_);
        pending_.insert_or_assign(path, Entry{std::string(id), std::nullopt});
    }
    wake_.notify_one();
}

std::optional<std::optional<std::string>> DocumentWriter::Pending(const fs::path& path) const {
    std::lock_guard lock(mutex_);
    if (auto it = pending_.find(path); it != pending_.end()) return it->second.bytes;
    if (auto it = writing_.find(path); it != writing_.end()) return it->second.bytes;
    return std::nullopt;
}

void DocumentWriter::Flush() {
    std::unique_lock lock(mutex_);
    ++flushes_;
    wake_.notify_one();
    done_.wait(lock, [this] { return pending_.empty() && !busy_; });
    --flushes_;
}

DocumentWriter::Stats DocumentWriter::GetStats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

void DocumentWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || (!pending_.empty() && (openMoments_ == 0 || flushes_ > 0)); });
        if (pending_.empty()) break;  // stopping, and everything is written
        writing_.swap(pending_);
        busy_ = true;
        lock.unlock();
        WriteRound(writing_);
        lock.lock();
        writing_.clear();
        busy_ = false;
        done_.notify_all();
    }
}

// Only this thread touches writing_'s contents while busy_; the game only reads them under the lock.
void DocumentWriter::WriteRound(const Batch& batch) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<AtomicWrite> writes;
    std::vector<const std::string*> ids;
    long unchanged = 0;
    for (const auto& [path, entry] : batch) {
        const std::optional<std::string>& bytes = entry.bytes;
        if (!bytes) {
            std::error_code ec;
            fs::remove(path, ec);
            if (ec) Log::Error("Error while removing file: " + entry.id + ": " + ec.message());
            continue;
        }
        // Most documents of a save moment have not changed; reading one back is far cheaper
        // than a write that waits for the disk.
        if (const auto current = ReadWholeFile(path); current && *current == *bytes) {
            ++unchanged;
            continue;
        }
        writes.push_back({path, *bytes, false, {}});
        ids.push_back(&entry.id);
    }
    WriteFilesAtomic(writes);
    for (std::size_t i = 0; i < writes.size(); ++i) {
        if (writes[i].written) continue;
        Log::Error("Error while saving to file: " + *ids[i]);
        Log::Warning(writes[i].error);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::lock_guard lock(mutex_);
    ++stats_.rounds;
    stats_.written += static_cast<long>(writes.size());
    stats_.unchanged += unchanged;
    stats_.seconds += seconds;
}

}  // namespace ok
