// Replays fuzz inputs without libFuzzer, so that the default (gcc) build and its sanitizer build
// run every committed corpus and regression input as a test. Arguments are files or folders.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Runs the one linked fuzz target over stored inputs. The main loop takes the arguments in order
// and passes each file to Replay, which hands the target its whole content. A target that aborts
// ends the process there, so the closing summary and exit status 1 speak only of files that could
// not be read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

int Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());
        return 1;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::printf("replay: %s (%zu bytes)\n", file.c_str(), bytes.size());
    // An abort does not flush stdio, so without this the name of the crashing input could be lost.
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int failures = 0;
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = argv[i];
        std::error_code ec;
        if (std::filesystem::is_directory(arg, ec)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(arg))
                if (entry.is_regular_file() && entry.path().filename() != ".gitkeep") files.push_back(entry.path());
            // Directory iteration has no fixed order; sorting makes every run replay a folder in
            // the same sequence.
            std::sort(files.begin(), files.end());
            for (const auto& file : files) failures += Replay(file), ++replayed;
        } else if (std::filesystem::exists(arg, ec)) {
            failures += Replay(arg);
            ++replayed;
        }
    }
    // Unreadable files count in both numbers: three files with one unreadable print "3 inputs, 1
    // unreadable" and exit with 1.
    std::printf("replay: %d inputs, %d unreadable\n", replayed, failures);
    return failures == 0 ? 0 : 1;
}
