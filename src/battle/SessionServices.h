#pragma once
// The wiring between the session's services, done once per game session by its first battle
// (the data folder is chosen by then): the documents' storages, the sound players, the
// tutorial's questions to the statistics, the secure clock, the advert service.
namespace ok {

struct SessionServices {
    static void Start();
    [[nodiscard]] static bool Started();
};

}  // namespace ok
