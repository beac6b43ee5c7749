// Every label on every button of every panel fits its box at the shipped font: laid out exactly
// as the window draws it, with the texts the game puts there and the widest amounts they can show.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "BattleWindow.h"
#include "battle/Battle.h"
#include "enemies/EnemiesController.h"
#include "core/NumberFormatter.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"

namespace ok::test {
namespace {

// The widest text a label can come to show: a price (a label named for one, or a sentence about
// cookies or cupcakes) gets the widest amount NumberFormatter can write; any other number (a
// wave, a count) gains a digit and becomes all nines.
std::string WidestPlausible(const std::string& name, const std::string& text) {
    const bool price = name.find("Price") != std::string::npos || text.find("cookies") != std::string::npos ||
                       text.find("cupcakes") != std::string::npos;
    const std::string widestPrice = NumberFormatter::Format(18446744073709551615ull);
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) {
            out += text[i++];
            continue;
        }
        std::size_t digits = 0;
        for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) != 0 || text[i] == ',' || text[i] == '.'); ++i) {
            digits += std::isdigit(static_cast<unsigned char>(text[i])) != 0 ? 1 : 0;
        }
        // A shortened amount (1.25K) loses its suffix too: the widest one has its own.
        for (const char* suffix : {"Qa", "Qi", "K", "M", "B", "t"}) {
            if (text.compare(i, std::char_traits<char>::length(suffix), suffix) == 0) {
                i += std::char_traits<char>::length(suffix);
                break;
            }
        }
        out += price ? widestPrice : std::string(digits + 1, '9');
    }
    return out;
}

bool OnButton(const GameObject& o) {
    for (const GameObject* p = &o; p != nullptr; p = p->Parent()) {
        if (p->GetComponent<Button>() != nullptr) return true;
    }
    return false;
}

// Every label on a button under the object, shown or not (a panel's other state, such as the
// prestige offer, counts too).
void Collect(GameObject& o, std::vector<GameObject*>& out) {
    if (Text* t = o.GetComponent<Text>(); t != nullptr && t->IsEnabled() && !t->value.empty() && OnButton(o)) out.push_back(&o);
    for (const auto& child : o.Children()) Collect(*child, out);
}

std::string PathOf(const GameObject& o) {
    std::string path = o.Name();
    for (const GameObject* p = o.Parent(); p != nullptr; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

class LabelFitTest : public BattleWindow {
protected:
    // Lays out every button label under the panel as the window would, each as it stands and
    // with its widest plausible text, and reports those that do not fit.
    void CheckLabels(GameObject& panel) {
        std::vector<GameObject*> labels;
        Collect(panel, labels);
        SceneRenderer& renderer = frontend_.GetSceneRenderer();
        const Viewport& view = frontend_.GetViewport();
        for (GameObject* o : labels) {
            // Hidden parts are laid out as if shown: their boxes do not depend on it.
            std::vector<GameObject*> hidden;
            for (GameObject* p = o; p != nullptr; p = p->Parent()) {
                if (!p->ActiveSelf()) hidden.push_back(p);
            }
            for (GameObject* p : hidden) p->SetActive(true);
            Text& t = *o->GetComponent<Text>();
            const std::string kept = t.value;
            for (const std::string& text : {kept, WidestPlausible(o->Name(), kept)}) {
                t.value = text;
                const TextFit* fit = renderer.FitOf(*o, view);
                ++checked_;
                if (fit == nullptr) {
                    ADD_FAILURE() << PathOf(*o) << " has no box";
                    continue;
                }
                EXPECT_TRUE(fit->fits) << PathOf(*o) << " \"" << text << "\" needs " << fit->width << " x " << fit->height
                                       << " px at its smallest, on " << fit->lines << " lines";
            }
            t.value = kept;
            for (GameObject* p : hidden) p->SetActive(false);
        }
    }
    std::size_t checked_ = 0;
};

TEST_F(LabelFitTest, EveryButtonLabelOfEveryPanelFitsItsBox) {
    if (!frontend_.Texts().HasFont()) GTEST_SKIP() << "no DejaVu font installed";
    BuildFirstTowerAndClearWave1();
    UIManager& ui = UIManager::Get();
    for (std::size_t i = 0; i < ui.PopupCount(); ++i) {
        Popup* popup = ui.PopupAt(i);
        if (popup == nullptr) continue;
        popup->ShowWithoutTriggeringAnimation();
        Step(2);
        CheckLabels(popup->GetGameObject());
        popup->HideWithoutTriggeringAnimation();
        Step(1);
    }
    ASSERT_GT(ui.PopupCount(), 10u);

    // The texts the game writes in play: a lost wave's choices and the paid retry's price.
    ASSERT_NE(battle().GetEnemiesController()->SpawnEnemy(EnemyType::Boss0Naked, 30, 1.0f, true, true), nullptr);
    battle().IncreaseTotalEnemyCount();
    ASSERT_TRUE(StepUntil([&] { return battle().GetLoseState().visible; }, 120.0f));
    StepSeconds(0.5f);
    for (std::size_t i = 0; i < ui.PopupCount(); ++i) {
        if (Popup* popup = ui.PopupAt(i); popup != nullptr && popup->IsOpen()) CheckLabels(popup->GetGameObject());
    }
    ASSERT_TRUE(Press("RetryButton"));
    StepSeconds(0.5f);
    ASSERT_TRUE(battle().GetTryAgainState().visible);
    for (std::size_t i = 0; i < ui.PopupCount(); ++i) {
        if (Popup* popup = ui.PopupAt(i); popup != nullptr && popup->IsOpen()) CheckLabels(popup->GetGameObject());
    }
    EXPECT_GT(checked_, 100u);
}

}  // namespace
}  // namespace ok::test
