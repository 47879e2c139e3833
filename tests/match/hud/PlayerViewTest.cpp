/*
 * Builds a player card under a bare root object and checks what it shows: the player's texts, the
 * row of running potions, the buff icons and the lucky chip panels. The fixture registers the
 * templates, creates the card and hands it the potion view template; each test then fills the card
 * through Init and reads the widgets back. Frames advance only when a test asks for them, so some
 * checks look at the state right after a call and others at what is left once animations have run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/player/PlayerInfo.h"
#include "data/stuff/UsedStuff.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/text/Text.h"
#include "game/hud/HudTemplates.h"
#include "game/hud/HudWidgets.h"
#include "game/hud/PlayerView.h"
#include "ui/views/UsedStuffView.h"

namespace HudTest {
namespace {

using Ornavel::E_StuffTypeId;
using Ornavel::PlayerInfo;
using Ornavel::UsedStuff;
using Ornavel::UsedStuffMap;
using Ornavel::Game::E_ChipType;
using Ornavel::Game::UI::PlayerView;

// A card as the HUD builds it, at 20 frames a second.
class PlayerCard : public ::testing::Test {
protected:
    // Registration has to come before the load, which finds the potion view's template by its
    // path. One frame then runs, so each test starts from a card that has been through a step.
    void SetUp() override {
        Ornavel::Game::UI::RegisterHudTemplates();
        Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("Root");
        card = PlayerView::Create(root, "PlayerView");
        card->SetTemplates(nullptr,
                           Engine::Resources::Load<Engine::Template>(Ornavel::Game::UI::kUsedStuffViewPath)
                               ->GetComponent<Ornavel::Game::UI::UsedStuffView>());
        runner.Step();
    }

    static PlayerInfo Info() {
        return PlayerInfo(false, "alias", "DE", "Anne", 7, 500, false, nullptr, nullptr, nullptr, 1, 1, 1, 1);
    }
    // Collects the count texts in the order in which the container's children are searched, so a
    // comparison with a list checks the order of the views as well as their amounts.
    std::vector<std::string> PotionCounts() const {
        std::vector<std::string> counts;
        for (auto* view : card->UsedStuffContainer()
                              ->GetGameObject()
                              ->GetComponentsInChildren<Ornavel::Game::UI::UsedStuffView>()) {
            counts.push_back(view->CountText()->GetText());
        }
        return counts;
    }

    Engine::HeadlessRunner runner{0.05f};
    PlayerView* card = nullptr;
};

TEST_F(PlayerCard, InitFillsTheCardAndListsThePotionsByStuffType) {
    UsedStuffMap potions;
    // Each potion has its own count, so the count tells which potion a view belongs to. They are
    // added as 3, 1, 2 while the card must list 1, 2, 3, so keeping the order of insertion would
    // fail.
    potions.Set(E_StuffTypeId::PotionNewbie, std::make_shared<UsedStuff>(E_StuffTypeId::PotionNewbie, 3));
    potions.Set(E_StuffTypeId::PotionExpX2, std::make_shared<UsedStuff>(E_StuffTypeId::PotionExpX2, 1));
    potions.Set(E_StuffTypeId::PotionExpX3, std::make_shared<UsedStuff>(E_StuffTypeId::PotionExpX3, 2));
    card->Init(Info(), false, &potions);
    EXPECT_EQ(card->NicknameText()->GetText(), "Anne");
    EXPECT_EQ(card->GetHpBar()->GetText()->GetText(), "500");
    EXPECT_EQ(PotionCounts(), (std::vector<std::string>{"1", "2", "3"})) << "ascending stuff type";

    // The second card gets no potion template and a null map, and Init must accept both and leave
    // the container empty.
    Engine::GameObject* other = Engine::GameObject::CreateWith<Engine::RectTransform>("Other");
    PlayerView* opponent = PlayerView::Create(other, "OpponentView");
    opponent->Init(Info(), true, nullptr);
    EXPECT_EQ(opponent->UsedStuffContainer()->GetChildCount(), 0);
}

// The running potions stand in a row of their own: none covers the card's name, ship or hit
// points, nor another potion.
TEST_F(PlayerCard, ThePotionsStandInARowClearOfTheCardsTexts) {
    UsedStuffMap potions;
    potions.Set(E_StuffTypeId::PotionNewbie, std::make_shared<UsedStuff>(E_StuffTypeId::PotionNewbie, 3));
    potions.Set(E_StuffTypeId::PotionExpX2, std::make_shared<UsedStuff>(E_StuffTypeId::PotionExpX2, 1));
    card->Init(Info(), false, &potions);
    // As the HUD's canvas lays its rows out before it draws.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<Engine::RectTransform*>(card->UsedStuffContainer()));
    struct Box {
        float x0, y0, x1, y1;
        // The comparisons are strict, so boxes that only share an edge do not overlap: one ending
        // at x = 100 and another starting there pass.
        bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    // Takes the smallest and largest x and y over the corners, starting from the first one, so the
    // result does not depend on the order in which the corners come.
    const auto boxOf = [](const Engine::RectTransform* rect) {
        const auto corners = rect->WorldCorners();
        Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const auto& c : corners) {
            box = {std::min(box.x0, c.x), std::min(box.y0, c.y), std::max(box.x1, c.x), std::max(box.y1, c.y)};
        }
        return box;
    };
    const std::vector<std::pair<const char*, Box>> texts = {
        {"nickname", boxOf(card->NicknameText()->GetRectTransform())},
        {"ship", boxOf(card->ShipText()->GetRectTransform())},
        {"hit points", boxOf(static_cast<Engine::RectTransform*>(card->GetHpBar()->GetTransform()))},
    };
    std::vector<Box> shown;
    for (auto* view : card->UsedStuffContainer()->GetGameObject()->GetComponentsInChildren<Ornavel::Game::UI::UsedStuffView>()) {
        const Box box = boxOf(static_cast<Engine::RectTransform*>(view->GetTransform()));
        for (const auto& [name, text] : texts) {
            EXPECT_FALSE(box.Overlaps(text)) << "a potion covers the " << name;
        }
        // Each box is compared with those before it and added afterwards, so every pair is checked
        // once and no box is compared with itself.
        for (const Box& other : shown) {
            EXPECT_FALSE(box.Overlaps(other)) << "two potions on one spot";
        }
        shown.push_back(box);
    }
    // Without this count the loop would also pass with no potion views at all.
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(PlayerCard, TheHeartBuffBlinksTheBarUntilItIsHiddenAndOtherKindsShowNothing) {
    card->Init(Info(), false, nullptr);
    // The bar's colour is kept before the buff starts, because the blinking is expected to be
    // undone to exactly this colour.
    const Engine::Color rest = card->GetHpBar()->FillImage()->GetColor();
    card->ShowBuff(E_ChipType::HeartBuff);
    EXPECT_TRUE(card->HeartBuffIcon()->IsShowed());
    EXPECT_TRUE(card->GetHpBar()->GetAnimator()->IsEnabled());
    // Ten frames of 0.05 s are half a second, time for an icon's showing or hiding animation to
    // finish.
    runner.RunFrames(10);
    EXPECT_TRUE(card->HeartBuffIcon()->GetAnimator()->IsEnabled()) << "the heart keeps beating";
    card->ShowBuff(E_ChipType::OctopusBuff);
    runner.RunFrames(10);
    EXPECT_FALSE(card->OctopusBuffIcon()->GetAnimator()->IsEnabled()) << "other icons stand still once shown";

    card->HideBuff(E_ChipType::HeartBuff);
    // No frame has run since HideBuff, so the bar must stop blinking and regain its colour within
    // the call. The icon is given ten more frames before it has to be gone.
    EXPECT_FALSE(card->GetHpBar()->GetAnimator()->IsEnabled());
    EXPECT_EQ(card->GetHpBar()->FillImage()->GetColor(), rest);
    runner.RunFrames(10);
    EXPECT_FALSE(card->HeartBuffIcon()->IsShowed());

    card->HideBuff(E_ChipType::ParrotBuff);
    EXPECT_FALSE(card->ParrotBuffIcon()->IsShowed()) << "hiding a hidden icon does nothing";
    EXPECT_FALSE(card->ParrotBuffIcon()->GetAnimator()->IsEnabled());
    card->ShowBuff(E_ChipType::Bomb);
    // The octopus icon is still shown from earlier in the test, so this checks that HideBuffs
    // reaches an icon that was not hidden by its own kind.
    card->HideBuffs();
    runner.RunFrames(10);
    EXPECT_FALSE(card->OctopusBuffIcon()->IsShowed());
}

// Exactly one of the two panels is active after each Set, and going from no chip to a chip must
// switch both.
TEST_F(PlayerCard, TheLuckyChipViewShowsOnlyTheNoChipPanelWithoutALuckyChip) {
    auto* view = Ornavel::Game::UI::LuckyChipView::Create(card->GetGameObject());
    view->Set(E_ChipType::None);
    EXPECT_FALSE(view->IconPanel()->IsActiveSelf());
    EXPECT_TRUE(view->NoChipPanel()->IsActiveSelf());
    view->Set(E_ChipType::Wheel);
    EXPECT_TRUE(view->IconPanel()->IsActiveSelf());
    EXPECT_FALSE(view->NoChipPanel()->IsActiveSelf());
}

}  // namespace
}  // namespace HudTest
