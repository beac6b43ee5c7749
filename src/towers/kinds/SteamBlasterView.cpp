/*
 * Finds the steam particle systems and the cone object under a tower view and drives them by aim
 * angle, gold state and the shared cone switch. Bind must come first: it fills the pointers the
 * other methods use, and a part it doesn't find stays null and is skipped.
 */
#include "towers/kinds/SteamBlasterView.h"

#include "core/SessionValue.h"
#include "platform/AppSettings.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "towers/TowerView.h"

namespace ok {

// Each session starts with it on in developer mode.
bool& SteamBlasterView::showCone() {
    static SessionValue<std::optional<bool>> value{std::nullopt};
    std::optional<bool>& shown = *value;
    // Filled from the setting on the first call only, so a value written through the returned
    // reference stays.
    if (!shown) shown = AppSettings::Get().developerMode;
    return *shown;
}

void SteamBlasterView::Bind(TowerView& view) {
    GameObject* steam = view.GetGameObject().Find("Steam");
    steam_[0] = steam != nullptr ? steam->GetComponent<ParticleEmitter>() : nullptr;
    for (std::size_t i = 0; i < 2; ++i) {
        GameObject* child = steam != nullptr ? steam->GetChild(i) : nullptr;
        steam_[i + 1] = child != nullptr ? child->GetComponent<ParticleEmitter>() : nullptr;
    }
    // The untinted colour, kept so that Update can go back to it when gold is false.
    if (steam_[0] != nullptr) regular_ = steam_[0]->color;
    cone_ = view.GetGameObject().Find("Cone");
    SetEmission(false);
}

void SteamBlasterView::SetEmission(bool on) {
    for (ParticleEmitter* emitter : steam_) {
        if (emitter == nullptr) continue;
        if (on) {
            emitter->Play();
        } else {
            emitter->Stop();
        }
    }
}

bool SteamBlasterView::Emitting() const { return steam_[0] != nullptr && steam_[0]->IsEmitting(); }

void SteamBlasterView::Update(float aimAngleDegrees, bool gold) {
    if (cone_ != nullptr) {
        if (const bool show = showCone(); cone_->ActiveSelf() != show) cone_->SetActive(show);
        cone_->GetTransform().SetLocalRotation(180.0f - aimAngleDegrees);
    }
    if (steam_[0] != nullptr) {
        // The aim comes in degrees and startRotation takes radians: 90 becomes about 1.5708.
        steam_[0]->startRotation = aimAngleDegrees * 0.017453292f;
        steam_[0]->color = gold ? kGoldSteam : regular_;
    }
}

}  // namespace ok
