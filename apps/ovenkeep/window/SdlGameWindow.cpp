// The window module: the game's SDL window behind GameWindow. It is built apart from the program
// and finds the game itself (scene graph, input, log, sound manager) in the program that loads it.
#include "GameWindow.h"
#include "audio/IAudioBackend.h"
#include "frontend/sdl/Frontend.h"
#include "frontend/sdl/GraphicsPreload.h"

namespace ok::app {
namespace {

class SdlGameWindow final : public GameWindow {
public:
    bool Open() override { return frontend_.Open(FrontendOptions{}); }
    bool PumpEvents() override { return frontend_.PumpEvents(); }
    bool InBackground() const override { return frontend_.InBackground(); }
    void Render(const Scene& scene) override { frontend_.Render(scene); }
    bool SaveScreenshot(const std::string& pngPath) override { return frontend_.SaveScreenshot(pngPath); }
    void Close() override { frontend_.Close(); }
    std::unique_ptr<IAudioBackend> MakeAudioBackend() override { return frontend_.MakeAudioBackend(); }
    void SetAdverts(IRewardedAds* ads) override { frontend_.SetAdverts(ads); }
    void SetTheme(std::string_view theme) override { frontend_.SetTheme(theme); }

private:
    SdlFrontend frontend_;
};

}  // namespace
}  // namespace ok::app

extern "C" __attribute__((visibility("default"))) ok::app::GameWindow* ovenkeep_make_window() {
    return new ok::app::SdlGameWindow();
}

// Called on the preloading thread right after the module is mapped, while the game sets itself up.
extern "C" __attribute__((visibility("default"))) void ovenkeep_prepare_window() { ok::PreloadGraphicsLibraries(); }
