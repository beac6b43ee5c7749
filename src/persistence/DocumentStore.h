#pragma once
// Where the game's documents live. A player's are on disk in the data folder, each save written
// so that a crash or a power cut leaves the old document or the new one: that is the game's
// mode, always. The balance simulator plays thousands of save moments a minute and needs none
// of that: it chooses the memory mode for its run, where every store opened shares one set of
// documents in memory, as the stores over one data folder share its files.
#include <memory>

#include "persistence/IPersistentData.h"

namespace ok {

class DocumentStore {
public:
    enum class Mode { Disk, Memory };

    // Process-wide. Entering the memory mode starts from no documents at all, as a fresh data
    // folder does.
    static void SetMode(Mode mode);
    static Mode CurrentMode();
    // A store of the documents straight in the data folder (or the shared memory ones).
    static std::shared_ptr<IPersistentData> Open();
};

}  // namespace ok
