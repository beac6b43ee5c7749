/*
 * Gathers corrections per field while a record is brought into range, and logs them only when the
 * collector is destroyed.
 */
#include "persistence/RecordRanges.h"

#include "platform/Log.h"

namespace ok {

RecordRanges::~RecordRanges() {
    for (const Finding& f : findings_) {
        std::string line = "Saved value out of range in " + dataId_ + ": " + f.field + " " + f.first;
        if (f.kept.empty()) {
            line += " dropped";
        } else {
            line += ", using " + f.kept;
            // Dropped entries already carry their total in the text; levels -5, -2 and -1 give
            // "level -5, using 0 (3 values)".
            if (f.count > 1) line += " (" + std::to_string(f.count) + " values)";
        }
        line += ".";
        Log::Warning(line);
    }
}

void RecordRanges::Note(const char* field, std::string value, std::string kept, std::size_t count) {
    changes_ += count;
    for (Finding& f : findings_) {
        // Matches by text; a repeat's own value and replacement are discarded.
        if (f.field == field) {
            f.count += count;
            return;
        }
    }
    findings_.push_back({field, std::move(value), std::move(kept), count});
}

}  // namespace ok
