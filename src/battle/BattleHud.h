#pragma once
// The battle's heads-up display on the UI canvas: the cookie and rainbow-cookie counters, the
// wave progress bar with its wave number, and the wave banner, and the main buttons. Built from code at set-up and
// refreshed once a frame from the battle's state.
namespace ok {

class Battle;
class GameObject;
class Image;
class Text;

class BattleHud {
public:
    // Builds the widgets under the UI root and hands the banner its view.
    void Build(GameObject& uiRoot, Battle& battle);
    void Update(const Battle& battle);

private:
    Text* softText_ = nullptr;
    Text* hardText_ = nullptr;
    Text* waveText_ = nullptr;
    Image* waveFill_ = nullptr;
    Text* fastForwardText_ = nullptr;
    GameObject* banner_ = nullptr;
};

}  // namespace ok
