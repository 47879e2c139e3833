// The chest's revealed-item cards on the engine clock: the count-up from the owned amount in at
// most ten ticks of 0.1 s, the skin card that never counts, and the summary cell's show clip.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RewardFixture.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/animation/Animator.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "ui/views/SkinPropertiesView.h"
#include "ui/views/SkinView.h"
#include "ui/WindowTestFixture.h"
#include "ui/views/ReceivedItemView.h"
#include "windows/chest/AnimationReceivedItemView.h"
#include "windows/chest/SkinAnimationReceivedItemView.h"
#include "windows/chest/SmallAnimationReceivedItemView.h"

namespace WindowsTest {
namespace {

using Ornavel::UI::Window::OpenChest::AnimationReceivedItemView;
using Ornavel::UI::Window::OpenChest::SkinAnimationReceivedItemView;
using Ornavel::UI::Window::OpenChest::SmallAnimationReceivedItemView;

// Builds the cards from their registered templates under one parent and drives them frame by
// frame, with a reward catalogue supplying what the player already owns, such as 120 gold, 950
// experience and 3 chests. Make instantiates a view, Card also gives it an item, and Run plays a
// count-up while recording the total at each tick. Ticks are observed through the sound they play,
// so the sounds and templates have to be registered before a card is made.
class RevealedItemViewsTest : public WindowTest::MainScene {
protected:
    void RegisterExtras() override {
        RegisterRewardSounds();
        RegisterItemViews();
        // Width and height differ, so the icon test can tell that the image took the sprite's own
        // size and did not swap or square it.
        Engine::Resources::RegisterSprite("StuffIcons/StuffIcon_1", 64, 48);
        for (int type : {6, 7}) {
            // The factory keeps its own copy of the type, because it can run after the loop
            // variable is gone.
            Engine::Resources::RegisterTemplate(
                "SkinProperties/SkinProperty_" + std::to_string(type), [type] {
                    return Engine::GameObject::CreateWith<Engine::RectTransform>("Property" +
                                                                                 std::to_string(type));
                });
        }
    }
    void SetUp() override {
        MainScene::SetUp();
        Ornavel::Core::Localization::Instance()->SetLanguage("EN",
                                                             std::string(WindowTest::kTexts) + kRewardTexts);
        catalogue_ = std::make_unique<RewardCatalogue>();
        parent_ = Engine::GameObject::CreateWith<Engine::RectTransform>("Cards");
        // Ten frames make a second: a tick every other frame.
        runner.SetFrameSeconds(0.05f);
    }
    // Undoes SetUp in reverse: destroying the parent takes the cards with it while the catalogue
    // and the scene still exist.
    void TearDown() override {
        Engine::Destroy(parent_);
        catalogue_.reset();
        MainScene::TearDown();
    }

    // Copies the template under the shared parent and returns the component on the copy's root.
    // The result is null when the template can't be loaded or the root lacks the component. The
    // load check is an EXPECT because a GoogleTest ASSERT can't be used in a function that returns
    // a value.
    template <class T>
    T* Make(const char* path) {
        const auto source = Engine::Resources::Load<Engine::Template>(path);
        EXPECT_TRUE(source) << path;
        Engine::GameObject* copy = source ? source->Instantiate(parent_) : nullptr;
        return copy != nullptr ? copy->GetComponent<T>() : nullptr;
    }
    AnimationReceivedItemView* Card(const ItemPtr& item) {
        auto* card = Make<AnimationReceivedItemView>(AnimationReceivedItemView::kTemplatePath);
        card->Set(item);
        return card;
    }
    // A running total over the whole test, so callers take a reading first and compare against it.
    static int Ticks() { return Audio().CountPlayed("Tick"); }

    // What Run observed. A framesAfterLastTick still at -1 means the card never stopped within the
    // frames allowed.
    struct CountUp {
        std::string before;
        // The total after each tick, in order.
        std::vector<std::string> ticks;
        std::string after;
        // Frames from the last tick until the card stopped animating.
        int framesAfterLastTick = -1;
    };
    // Starts the card and looks at it once before the first step and then after each one. When the
    // tick sound's total has grown, the text shown at that moment is recorded, so two ticks within
    // one frame would give a single entry.
    CountUp Run(AnimationReceivedItemView* card) {
        CountUp result;
        result.before = card->TotalValueText()->GetText();
        const int ticksBefore = Ticks();
        int seen = 0;
        int lastTickFrame = 0;
        card->StartAnimation();
        // Sixty frames of 0.05 s are 3 s, well beyond the longest count: ten ticks 0.1 s apart and
        // the closing wait take about 1 s. The limit keeps a card that never ends from hanging the
        // test.
        for (int frame = 0; frame <= 60; ++frame) {
            // Checked before IsAnimation, so a tick falling in the card's last frame is still
            // recorded. At frame 0 this catches a tick played inside StartAnimation itself.
            if (Ticks() - ticksBefore > seen) {
                seen = Ticks() - ticksBefore;
                result.ticks.push_back(card->TotalValueText()->GetText());
                lastTickFrame = frame;
            }
            if (!card->IsAnimation()) {
                // Two frames make up one wait of 0.1 s. With no tick at all lastTickFrame stays 0,
                // so a card that ends at once gives 0.
                result.framesAfterLastTick = frame - lastTickFrame;
                break;
            }
            runner.Step();
        }
        result.after = card->TotalValueText()->GetText();
        return result;
    }

    // Holds the owned amounts the cards count from; created after the base scene and released
    // before it.
    std::unique_ptr<RewardCatalogue> catalogue_;
    Engine::GameObject* parent_ = nullptr;
};

// The step is a tenth of the amount rounded up, which keeps the count within ten ticks, and the
// last tick is cut to the exact total. For 15 gold the step is 2: seven ticks go from 120 to 134
// and the eighth adds only 1.
TEST_F(RevealedItemViewsTest, TheCountUpAddsTheChestAmountToTheOwnedOneInAtMostTenTicks) {
    struct Case {
        const char* name;
        ItemPtr item;
        std::vector<std::string> ticks;
        std::string final;
    };
    // The rows cover an amount of zero, amounts below ten that go up by 1, and larger ones that
    // don't divide evenly. For 101 experience the step is 11, so nine ticks reach 1049 and the
    // tenth stops at 1051.
    const Case cases[] = {
        {"nothing", Gold(0), {}, "120"},
        {"one", Gold(1), {"121"}, "121"},
        {"fifteen in steps of two",
         Gold(15),
         {"122", "124", "126", "128", "130", "132", "134", "135"},
         "135"},
        {"101 experience in steps of eleven",
         Item(E_ReceivedItemType::Exp, 0, 101),
         {"961", "972", "983", "994", "1005", "1016", "1027", "1038", "1049", "1051"},
         "1051"},
        {"chests", Item(E_ReceivedItemType::Chest, kChestType, 2), {"4", "5"}, "5"},
        {"another kind starts from 0",
         Item(E_ReceivedItemType::BattlePoints, 0, 25),
         {"3", "6", "9", "12", "15", "18", "21", "24", "25"},
         "25"},
        {"a stuff the player has none of",
         Item(E_ReceivedItemType::Stuff, static_cast<int>(E_StuffTypeId::Iron), 3),
         {"1", "2", "3"},
         "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationReceivedItemView* card = Card(c.item);
        ASSERT_NE(card, nullptr);
        const CountUp run = Run(card);
        EXPECT_EQ(run.ticks, c.ticks);
        EXPECT_EQ(run.after, c.final);
        EXPECT_FALSE(card->IsCounting());
        // The last tick is followed by one more wait of 0.1 s before the final total; an empty
        // chest ends at once.
        EXPECT_EQ(run.framesAfterLastTick, c.ticks.empty() ? 0 : 2);
    }
}

// A card that has been set but not started shows the amount owned before the chest, without the
// reward added.
TEST_F(RevealedItemViewsTest, TheCardNamesTheItemAndShowsTheOwnedTotalUntilItStarts) {
    struct Case {
        ItemPtr item;
        const char* name;
        const char* group;
        const char* total;
    };
    const Case cases[] = {
        // A stuff is named by its short name, everything else by the reward's display name.
        {Gold(15), "Gold", "Resources", "120"},
        {Item(E_ReceivedItemType::Exp, 0, 40), "Experience", "Level", "950"},
        {Item(E_ReceivedItemType::Chest, kChestType, 1), "Gold chest", "Chests", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationReceivedItemView* card = Card(c.item);
        EXPECT_EQ(card->NameText()->GetText(), c.name);
        EXPECT_EQ(card->GroupText()->GetText(), c.group);
        EXPECT_EQ(card->TotalValueText()->GetText(), c.total);
        EXPECT_FALSE(card->IsAnimation());
        // The item's own view keeps its count but shows no name of its own.
        ASSERT_EQ(card->Container()->GetGameObject()->GetChildCount(), 1);
        auto* view =
            card->Container()->GetGameObject()->GetChild(0)->GetComponent<Ornavel::UI::ReceivedItemView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->NameText()->GetText(), "");
        // Five frames are 0.25 s, long enough for a tick to show if Set had started the count.
        runner.RunFrames(5);
        EXPECT_EQ(card->TotalValueText()->GetText(), c.total) << "nothing counts before StartAnimation";
    }
    AnimationReceivedItemView* gold = Card(Gold(1));
    ASSERT_TRUE(gold->TotalIconImage()->GetSprite());
    // The expected size is that of the sprite registered in RegisterExtras.
    EXPECT_EQ(gold->TotalIconImage()->GetRectTransform()->SizeDelta(), Engine::Vector2(64.0f, 48.0f));
}

// Both cards exist before either runs, and the first one's result must not leak into the second:
// 120 + 7 gives 127, not 132.
TEST_F(RevealedItemViewsTest, TwoLinesOfOneStuffEachCountFromWhatWasOwnedBeforeTheChest) {
    AnimationReceivedItemView* first = Card(Gold(5));
    AnimationReceivedItemView* second = Card(Gold(7));
    EXPECT_EQ(first->TotalValueText()->GetText(), "120");
    EXPECT_EQ(second->TotalValueText()->GetText(), "120");
    EXPECT_EQ(Run(first).after, "125");
    EXPECT_EQ(Run(second).after, "127");
    // The count-up is display only; the amount in the store has to stay as it was.
    EXPECT_EQ(RewardCatalogue::Count(E_StuffTypeId::Gold), kOwnedGold) << "the cards book nothing";
}

TEST_F(RevealedItemViewsTest, EndingTheAnimationMidCountShowsTheFinalTotalAndStopsTheTicks) {
    AnimationReceivedItemView* card = Card(Gold(50));
    card->StartAnimation();
    // For 50 gold the step is 5. The first tick comes with the start and the next ones after 0.1 s
    // and 0.2 s, so four frames give three ticks and 120 + 15 = 135.
    runner.RunFrames(4);
    ASSERT_EQ(card->TotalValueText()->GetText(), "135");
    ASSERT_TRUE(card->IsCounting());
    const int ticks = Ticks();

    // Breaking off jumps straight to 120 + 50 and has to stop the pending ticks as well as the
    // display.
    card->BreakAnimation();
    EXPECT_FALSE(card->IsAnimation());
    EXPECT_FALSE(card->IsCounting());
    EXPECT_EQ(card->TotalValueText()->GetText(), "170");
    // Twenty frames are 1 s, more than the seven remaining ticks would have needed, so a count
    // still running would be heard here.
    runner.RunFrames(20);
    EXPECT_EQ(Ticks(), ticks);
    EXPECT_EQ(card->TotalValueText()->GetText(), "170");
}

// The animator rests until the card starts. No frame is run before the checks, because the first
// tick already happens inside StartAnimation.
TEST_F(RevealedItemViewsTest, EachTickPlaysTheChangePulseFromItsStart) {
    AnimationReceivedItemView* card = Card(Gold(3));
    Engine::Animator* animator = card->GetAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_FALSE(animator->IsEnabled());
    card->StartAnimation();
    EXPECT_TRUE(animator->IsEnabled());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("ChangeAnimation"));
}

// The skin card goes through the same Set and StartAnimation calls but has nothing to count, so it
// is finished by the time StartAnimation returns.
TEST_F(RevealedItemViewsTest, TheSkinCardNamesShipAndRarityAndEndsWithinItsStart) {
    auto* card = Make<SkinAnimationReceivedItemView>(SkinAnimationReceivedItemView::kTemplatePath);
    ASSERT_NE(card, nullptr);
    card->Set(SkinItem(kKrakenSkin, 900));
    EXPECT_EQ(card->ShipNameWithSkinText()->GetText(), "Brig of Kraken");
    EXPECT_EQ(card->SkinRarityText()->GetText(), "Epic");
    // Taken from the resource table instead of written out, so the test checks that both texts use
    // the rarity's colour, whatever that colour is.
    const Engine::Color epic =
        Ornavel::SkinTypeResources::GetSkinRarityNameColor(Ornavel::E_SkinRarity::Epic);
    EXPECT_EQ(card->SkinRarityText()->GetColor(), epic);
    Ornavel::Menu::SkinView* skinView = card->GetSkinView();
    ASSERT_NE(skinView, nullptr);
    EXPECT_EQ(skinView->NameText()->GetText(), "Kraken");
    EXPECT_EQ(skinView->NameText()->GetColor(), epic);
    // A skin without properties empties the list and shows the marker.
    ASSERT_NE(skinView->GetSkinPropertiesView(), nullptr);
    EXPECT_TRUE(skinView->GetSkinPropertiesView()->NonePropertiesGO()->IsActiveSelf());

    const int ticks = Ticks();
    card->StartAnimation();
    EXPECT_FALSE(card->IsAnimation());
    // Half a second without a tick shows that no count was left running in the background.
    runner.RunFrames(10);
    EXPECT_EQ(Ticks(), ticks);
}

TEST_F(RevealedItemViewsTest, ASkinCardSetAgainKeepsOnlyTheLastSkinsPropertyRows) {
    using Ornavel::E_SkinPropertyType;
    Ornavel::Menu::SkinView* card = Ornavel::Menu::SkinView::Create(parent_, true);
    Engine::GameObject* list = card->GetSkinPropertiesView()->VerticalLayoutGroup()->GetGameObject();
    // Reads the list afresh at each call, so the same lambda serves after each Set.
    const auto rows = [list] {
        std::vector<std::string> names;
        for (int i = 0; i < list->GetChildCount(); ++i) {
            names.push_back(list->GetChild(i)->Name());
        }
        return names;
    };
    // The rows must follow the order in which the properties are passed.
    card->Set(kKrakenSkin, Ornavel::E_SkinRarity::Epic,
              {E_SkinPropertyType::CollectWheelsAdd_1, E_SkinPropertyType::CollectBombsAdd_1});
    EXPECT_EQ(rows(), (std::vector<std::string>{"Property6", "Property7"}));
    EXPECT_FALSE(card->GetSkinPropertiesView()->NonePropertiesGO()->IsActiveSelf());
    card->Set(kBrigSkin, Ornavel::E_SkinRarity::Normal, {E_SkinPropertyType::CollectBombsAdd_1});
    // No frame runs between Set and this check, so the earlier rows have to leave the list within
    // Set itself; a removal put off to the end of the frame would still show them here.
    EXPECT_EQ(rows(), std::vector<std::string>{"Property7"});
    EXPECT_EQ(card->NameText()->GetText(), "Plain");

    // A card without a properties list draws the rest.
    Ornavel::Menu::SkinView* plain = Ornavel::Menu::SkinView::Create(parent_, false);
    // A property is passed on purpose although there is no list to put it in; Set must get past
    // that and still draw the name.
    plain->Set(kKrakenSkin, Ornavel::E_SkinRarity::Epic, {E_SkinPropertyType::CollectWheelsAdd_1});
    EXPECT_EQ(plain->NameText()->GetText(), "Kraken");
}

// Unlike the larger card, the cell has no separate start: Set alone switches the animator on and
// begins the clip.
TEST_F(RevealedItemViewsTest, TheSummaryCellPlaysItsShowClipOnceAndShowsTheItemView) {
    auto* cell = Make<SmallAnimationReceivedItemView>(SmallAnimationReceivedItemView::kTemplatePath);
    ASSERT_NE(cell, nullptr);
    cell->Set(Gold(15));
    Engine::Animator* animator = cell->GetAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsEnabled());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("ShowAnimation"));
    auto* view = cell->GetGameObject()->GetComponentInChildren<Ornavel::UI::ReceivedItemView>();
    ASSERT_NE(view, nullptr);
    // The item view keeps its own name here, whereas inside the larger card it is blank.
    EXPECT_EQ(view->NameText()->GetText(), "Gold");
    EXPECT_EQ(view->CountText()->GetText(), "15");
    // Eight frames are 0.4 s, by which time the clip must have reached its end event.
    runner.RunFrames(8);
    EXPECT_FALSE(animator->IsEnabled()) << "the clip's end event switches the animator off";
}

}  // namespace
}  // namespace WindowsTest
