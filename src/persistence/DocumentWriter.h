#pragma once
// The thread that owns the game's document files while a game runs. A save on the game's thread
// only hands over the document's bytes; the writer puts everything handed over since its last
// round on disk in one batch (each document crash-safe as before: a temporary file, flushed,
// renamed over the old one) and skips the ones whose bytes are already there. A document handed
// over twice before its round is written once, the later bytes. Until it is on disk, the game
// reads what it handed over, so nothing it saved seems to go back.
//
// Off unless the program starts it: tests and tools that read the files straight after a save
// keep the plain synchronous writes. Flush() waits for everything handed over (at quit, when the
// app leaves for the background, before a fresh session over the same files).
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace ok {

class DocumentWriter {
public:
    // The process's writer; null while writes are synchronous.
    static DocumentWriter* Get();
    static void Start();
    // Flushes and stops the thread; saves are synchronous again.
    static void Stop();
    // Waits until every document handed over is written (a no-op without a writer).
    static void FlushAll();

    ~DocumentWriter();

    // The documents of one save moment go to disk in one round: while a moment is open the
    // writer leaves what is handed over alone. Harmless without a writer.
    class Moment {
    public:
        Moment();
        ~Moment();
        Moment(const Moment&) = delete;
        Moment& operator=(const Moment&) = delete;

    private:
        DocumentWriter* writer_;
    };

    // id names the document in the log.
    void Put(const std::filesystem::path& path, std::string_view id, std::string_view bytes);
    void Erase(const std::filesystem::path& path, std::string_view id);
    // What was handed over for path and is not yet written: bytes, or none for a removal.
    // Empty outer optional: nothing pending, the disk has it.
    std::optional<std::optional<std::string>> Pending(const std::filesystem::path& path) const;
    void Flush();

    // Figures: rounds written, documents written and skipped as unchanged, seconds spent writing.
    struct Stats {
        long rounds = 0;
        long written = 0;
        long unchanged = 0;
        double seconds = 0.0;
    };
    Stats GetStats() const;

private:
    DocumentWriter();
    void Run();
    struct Entry {
        std::string id;
        std::optional<std::string> bytes;  // none: remove the file
    };
    using Batch = std::map<std::filesystem::path, Entry>;
    void WriteRound(const Batch& batch);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    Batch pending_;
    // The round being written: still what a load must see until it is on disk.
    Batch writing_;
    bool busy_ = false;
    int openMoments_ = 0;
    int flushes_ = 0;  // a flush waited for inside an open moment still gets its documents written
    bool stopping_ = false;
    Stats stats_;
    std::thread thread_;
};

}  // namespace ok
