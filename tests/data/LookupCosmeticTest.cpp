// The skin and cosmetic lookups: group bundles of 20 type ids, pictures, views and shell
// templates read from bundles built and served on loopback, rarity colours and backgrounds shared
// with the skins, collection names, and missing content or catalogue entries giving nothing or
// white.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataManagerFixture.h"
#include "ServedBundles.h"
#include "core/bundles/BundleFixture.h"
#include "core/localization/Localization.h"
#include "data/cosmetics/EmotionTypeResources.h"
#include "data/cosmetics/FrameTypeResources.h"
#include "data/cosmetics/LocationTypeResources.h"
#include "data/player/PlayerInfo.h"
#include "data/seasons/Season.h"
#include "data/cosmetics/ShellTypeResources.h"
#include "data/ships/ShipTypeResources.h"
#include "data/ships/SkinTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "game/battle/ShellObject.h"
#include "ui/views/EmotionView.h"
#include "ui/views/PlayerInfoView.h"
#include "support/ArtlessResources.h"

namespace DataTest {
namespace {

using Ornavel::EmotionTypeResources;
using Ornavel::FrameTypeResources;
using Ornavel::LocationTypeResources;
using Ornavel::ShellTypeResources;
using Ornavel::SkinTypeResources;
using Ornavel::Core::AssetKind;

// Checks the static lookups that turn a type id or a rarity into colours, names, pictures, views
// and shells. Rarity and collection come from the store's catalogues or from a record passed in,
// while most pictures and the templates come from content bundles. CosmeticLookups sets the texts
// and guards the catalogues, and CosmeticBundleLookups adds template factories and served bundles
// on top. A template asset in a bundle holds only a path, which leads to a factory registered with
// Engine::Resources, so both halves must be in place before a view is asked for. Colours are
// compared as four byte values, red first and alpha last.
std::vector<int> Bytes(Engine::Color color) {
    return {color.RedByte(), color.GreenByte(), color.BlueByte(), color.AlphaByte()};
}

// Gives the bytes of a small JSON object, such as {"template": "Tests/Plain"}. The path is put in
// without escaping, so it must hold no quotes or backslashes.
std::vector<std::uint8_t> TemplateAsset(const std::string& path) {
    return BundleTest::Bytes(R"({"template": ")" + path + R"("})");
}

// The tests replace catalogues of the process's one store, so the fixture keeps the earlier skin,
// emotion and location maps and puts them back afterwards. A test that replaces another catalogue
// must save and restore that one here too.
class CosmeticLookups : public DataStoreFixture {
protected:
    void SetUp() override {
        DataStoreFixture::SetUp();
        // One "key ~ text" pair per line. The doubled backslash leaves the two characters \n
        // inside the last text, and the lookup turns them into a real line break, as
        // "Brig\nKraken" shows further down.
        Ornavel::Core::Localization::Instance()->SetLanguage("EN",
                                                             "customization_collection_4 ~ Deep sea\n"
                                                             "ship_type_name_3 ~ Brig\n"
                                                             "skin_type_name_45 ~ Kraken\n"
                                                             "ship_name_skin_two_line ~ {0}\\n{1}\n");
        previousSkinTypes_ = Store().SkinTypes();
        previousEmotionTypes_ = Store().EmotionTypes();
        previousLocationTypes_ = Store().LocationTypes();
    }
    void TearDown() override {
        Store().SetSkinTypes(previousSkinTypes_);
        Store().SetEmotionTypes(previousEmotionTypes_);
        Store().SetLocationTypes(previousLocationTypes_);
        DataStoreFixture::TearDown();
    }

private:
    Ornavel::DataManager::SkinTypeMap previousSkinTypes_;
    Ornavel::DataManager::EmotionTypeMap previousEmotionTypes_;
    Ornavel::DataManager::LocationTypeMap previousLocationTypes_;
};

TEST_F(CosmeticLookups, GroupBundlesHoldTwentyTypeIdsEach) {
    struct Case {
        int typeId;
        int group;
    };
    // The group is the type id divided by 20, rounded down. The cases sit on both sides of the
    // borders: 19 / 20 gives 0, 20 / 20 gives 1, 39 / 20 gives 1 and 40 / 20 gives 2.
    for (const Case c : {Case{0, 0}, Case{19, 0}, Case{20, 1}, Case{39, 1}, Case{40, 2}, Case{45, 2}}) {
        EXPECT_EQ(SkinTypeResources::GetGroup(c.typeId), c.group) << c.typeId;
        EXPECT_EQ(EmotionTypeResources::GetGroup(c.typeId), c.group) << c.typeId;
        EXPECT_EQ(FrameTypeResources::GetGroup(c.typeId), c.group) << c.typeId;
        EXPECT_EQ(ShellTypeResources::GetGroup(c.typeId), c.group) << c.typeId;
    }
}

// One table of rarity name colours serves the skins and all four cosmetic kinds, by rarity number.
TEST_F(CosmeticLookups, RarityNameColoursAndBackgroundsAreTheSkinsOfTheSameNumber) {
    // Row n - 1 holds the colour of rarity number n, as rarities count from 1.
    const std::vector<std::vector<int>> expected = {{232, 232, 232, 255},
                                                    {84, 224, 255, 255},
                                                    {245, 80, 255, 255},
                                                    {255, 205, 105, 255},
                                                    {255, 103, 0, 255}};
    for (int rarity = 1; rarity <= 5; ++rarity) {
        EXPECT_EQ(
            Bytes(SkinTypeResources::GetSkinRarityNameColor(static_cast<Ornavel::E_SkinRarity>(rarity))),
            expected[rarity - 1])
            << rarity;
    }
    // The cosmetic kinds are compared for rarities 1 to 4 only. The fifth row is checked for skins
    // alone.
    for (int rarity = 1; rarity <= 4; ++rarity) {
        const std::vector<int>& colour = expected[rarity - 1];
        EXPECT_EQ(
            Bytes(EmotionTypeResources::GetRarityNameColor(static_cast<Ornavel::E_EmotionRarity>(rarity))),
            colour);
        EXPECT_EQ(Bytes(FrameTypeResources::GetRarityNameColor(static_cast<Ornavel::E_FrameRarity>(rarity))),
                  colour);
        EXPECT_EQ(Bytes(ShellTypeResources::GetRarityNameColor(static_cast<Ornavel::E_ShellRarity>(rarity))),
                  colour);
        EXPECT_EQ(
            Bytes(LocationTypeResources::GetRarityNameColor(static_cast<Ornavel::E_LocationRarity>(rarity))),
            colour);
    }

    const TestSupport::ArtlessResources noArt;
    // Epic is rarity number 3, so this one sprite serves the skins and the four cosmetic kinds
    // below. The checks compare pointers: the kinds must return the same sprite object, not one
    // that looks alike.
    Engine::Resources::RegisterSprite("SkinSmallBgs/SkinSmallBg_3", 200, 200);
    const auto bg = SkinTypeResources::GetSmallBg(Ornavel::E_SkinRarity::Epic);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(EmotionTypeResources::GetBgSprite(Ornavel::E_EmotionRarity::Epic), bg);
    EXPECT_EQ(FrameTypeResources::GetBgSprite(Ornavel::E_FrameRarity::Epic), bg);
    EXPECT_EQ(ShellTypeResources::GetBgSprite(Ornavel::E_ShellRarity::Epic), bg);
    EXPECT_EQ(LocationTypeResources::GetBgSprite(Ornavel::E_LocationRarity::Epic), bg);
    EXPECT_EQ(FrameTypeResources::GetBgSprite(Ornavel::E_FrameRarity::Rare), nullptr) << "not registered";

    // The capture starts here, so the expected text can come only from the lookup below. Number 9
    // is no known rarity: it gives opaque white and a log line that names the number.
    LogCapture log;
    EXPECT_EQ(Bytes(SkinTypeResources::GetSkinRarityNameColor(static_cast<Ornavel::E_SkinRarity>(9))),
              (std::vector<int>{255, 255, 255, 255}));
    EXPECT_TRUE(log.Contains("E_SkinRarity 9"));
}

// By type id the rarity comes from the store's catalogue; a type it lacks is white, with a warning.
TEST_F(CosmeticLookups, ColoursByTypeIdReadTheCatalogue) {
    Ornavel::DataManager::SkinTypeMap skins;
    skins.Set(45, std::make_shared<Ornavel::SkinType>(45, Ornavel::E_SkinRarity::Legendary, 2, 3,
                                                      std::vector<std::shared_ptr<Ornavel::Stuff>>{}));
    Store().SetSkinTypes(std::move(skins));
    Ornavel::DataManager::EmotionTypeMap emotions;
    // Rare with collection 4. The record is kept in a variable as well, because the lookups take
    // either a type id, resolved through the catalogue, or the record itself.
    const auto rareEmotion = std::make_shared<Ornavel::EmotionType>(12, Ornavel::E_EmotionRarity::Rare, 4);
    emotions.Set(12, rareEmotion);
    Store().SetEmotionTypes(std::move(emotions));
    Ornavel::DataManager::LocationTypeMap locations;
    locations.Set(6, std::make_shared<Ornavel::LocationType>(6, Ornavel::E_LocationRarity::Epic, 1));
    Store().SetLocationTypes(std::move(locations));

    EXPECT_EQ(Bytes(SkinTypeResources::GetSkinRarityNameColor(45)), (std::vector<int>{255, 205, 105, 255}));
    EXPECT_EQ(Bytes(EmotionTypeResources::GetRarityNameColor(12)), (std::vector<int>{84, 224, 255, 255}));
    EXPECT_EQ(Bytes(EmotionTypeResources::GetRarityNameColor(*rareEmotion)),
              (std::vector<int>{84, 224, 255, 255}));
    EXPECT_EQ(Bytes(LocationTypeResources::GetRarityNameColor(6)), (std::vector<int>{245, 80, 255, 255}));
    EXPECT_EQ(EmotionTypeResources::GetCollectionName(*rareEmotion), "Deep sea");
    EXPECT_EQ(FrameTypeResources::GetCollectionName(7), "customization_collection_7")
        << "missing text gives its key";
    EXPECT_EQ(SkinTypeResources::GetName(45), "Kraken");
    // The two-line text puts the ship name at {0} and the skin name at {1}, here ship type 3 and
    // skin type 45.
    EXPECT_EQ(Ornavel::ShipTypeResources::GetNameWithSkinTwoLine(3, 45), "Brig\nKraken");

    LogCapture log;
    const std::vector<int> white = {255, 255, 255, 255};
    // These ids are next to the catalogued ones or, for shells, in a catalogue this test leaves
    // alone. The result must be white and never a neighbour's colour, with a warning naming the
    // catalogue and the id.
    EXPECT_EQ(Bytes(SkinTypeResources::GetSkinRarityNameColor(44)), white);
    EXPECT_EQ(Bytes(EmotionTypeResources::GetRarityNameColor(13)), white);
    EXPECT_EQ(Bytes(ShellTypeResources::GetRarityNameColor(2)), white);
    EXPECT_EQ(Bytes(LocationTypeResources::GetRarityNameColor(7)), white);
    EXPECT_TRUE(log.Contains("Does not exist SkinTypes id: 44"));
    EXPECT_TRUE(log.Contains("Does not exist EmotionTypes id: 13"));
    EXPECT_TRUE(log.Contains("Does not exist ShellTypes id: 2"));
    EXPECT_TRUE(log.Contains("Does not exist LocationTypes id: 7"));
}

// Adds real bundle content to the lookups. Groups are left out on purpose, such as frame group 0
// and shell group 1, so that tests can tell an unloaded bundle from a loaded one that lacks the
// asset.
class CosmeticBundleLookups : public CosmeticLookups {
protected:
    void SetUp() override {
        CosmeticLookups::SetUp();
        Engine::Resources::RegisterTemplate("Tests/EmotionBubble", [] {
            Engine::GameObject* root = Engine::GameObject::Create("EmotionBubble");
            auto* skeleton = root->AddComponent<Engine::SkeletonAnimation>();
            // The show animation lasts 0.5 seconds, which is the time the view test has to step
            // past before idle can start.
            skeleton->SetSkeletonData(
                std::make_shared<const Engine::SkeletonData>(*Engine::SkeletonData::FromJson(
                    nlohmann::json::parse(R"({"skins": ["default"], "animations": [
                    {"name": "show", "duration": 0.5}, {"name": "idle", "duration": 1.0}]})"))));
            auto* view = root->AddComponent<Ornavel::UI::EmotionView>();
            view->SetSkeletonGraphic(skeleton);
            view->SetShowAnimation("show");
            view->SetIdleAnimation("idle");
            return root;
        });
        // A bare object without components. It is enough for frame and location views, and it
        // stands for the wrong kind of content where an EmotionView or a ShellObject is expected.
        Engine::Resources::RegisterTemplate("Tests/Plain",
                                            [] { return Engine::GameObject::Create("Plain"); });
        Engine::Resources::RegisterTemplate("Tests/Shell", [] {
            Engine::GameObject* root = Engine::GameObject::Create("Shell");
            // The speed of 5 is a marker: a test can see by it that a copy took over the
            // template's values.
            root->AddComponent<Ornavel::Game::ShellObject>()->SetSpeed(5.0f);
            return root;
        });

        bundles_ = std::make_unique<ServedBundles>(runner_);
        // View names join the emotion type id and the number of the item type.
        // EmotionType_7_2_View is the Win view of emotion 7, and EmotionType_8_1_View is the Hello
        // view of emotion 8.
        bundles_->Add("emotion_types2/group_0",
                      {{"EmotionType_7_2_View", AssetKind::Template, TemplateAsset("Tests/EmotionBubble")},
                       {"EmotionType_8_1_View", AssetKind::Template, TemplateAsset("Tests/Plain")}});
        // Each icon is as wide as its type id, so the width alone proves which picture a lookup
        // returned.
        bundles_->Add("emotion_types2/group_1",
                      {{"EmotionType_39_Icon", AssetKind::Sprite, BundleTest::Png(39, 39)}});
        bundles_->Add("emotion_types2/group_2",
                      {{"EmotionType_40_Icon", AssetKind::Sprite, BundleTest::Png(40, 40)}});
        bundles_->Add("frame_types2/group_1",
                      {{"FrameType_21_Icon", AssetKind::Sprite, BundleTest::Png(21, 21)},
                       {"FrameType_21_View", AssetKind::Template, TemplateAsset("Tests/Plain")}});
        bundles_->Add("shell_types2/group_0",
                      {{"ShellType_3_Bullet", AssetKind::Template, TemplateAsset("Tests/Shell")},
                       {"ShellType_4_Bullet", AssetKind::Template, TemplateAsset("Tests/Plain")},
                       {"ShellType_3_Icon", AssetKind::Sprite, BundleTest::Png(3, 3)}});
        // Locations share one bundle without groups, so id 45 is found here and not in a group 2.
        bundles_->Add("location_types",
                      {{"LocationType_45_Icon", AssetKind::Sprite, BundleTest::Png(45, 45)},
                       {"LocationType_45_View", AssetKind::Template, TemplateAsset("Tests/Plain")}});
        bundles_->Add("skin_types/group_1",
                      {{"SkinType_20_SkinSmall", AssetKind::Sprite, BundleTest::Png(20, 10)}});
        // A fatal failure inside Load would end only that helper. This wrapper makes it end SetUp
        // too, and the test body is then skipped.
        ASSERT_NO_FATAL_FAILURE(bundles_->Load());
    }
    void TearDown() override {
        // The bundles were built on runner_, which belongs to the base fixture, so they are let go
        // while it still exists.
        bundles_.reset();
        CosmeticLookups::TearDown();
    }

    std::unique_ptr<ServedBundles> bundles_;
};

// Each id is looked for in its own group bundle only: an icon in the wrong group is not found.
TEST_F(CosmeticBundleLookups, IconsComeFromTheGroupBundleOfTheirId) {
    // A missing sprite gives -1, so the comparison fails with a readable value where a null
    // pointer would crash the test run.
    const auto width = [](const std::shared_ptr<const Engine::Sprite>& sprite) {
        return sprite ? sprite->Width() : -1;
    };
    // Neighbouring ids on both sides of a group border: 39 is looked up in group 1 and 40 in group
    // 2.
    EXPECT_EQ(width(EmotionTypeResources::GetIconSprite(39)), 39);
    EXPECT_EQ(width(EmotionTypeResources::GetIconSprite(40)), 40);
    EXPECT_EQ(width(FrameTypeResources::GetIconSprite(21)), 21);
    EXPECT_EQ(width(ShellTypeResources::GetIconSprite(3)), 3);
    EXPECT_EQ(width(LocationTypeResources::GetIconSprite(45)), 45);
    EXPECT_EQ(width(SkinTypeResources::GetSmallSprite(20)), 20);

    EXPECT_EQ(EmotionTypeResources::GetIconSprite(19), nullptr) << "group 0 lacks it";
    EXPECT_EQ(FrameTypeResources::GetIconSprite(1), nullptr) << "group 0 is not loaded";
    EXPECT_EQ(ShellTypeResources::GetIconSprite(23), nullptr) << "group 1 is not loaded";
    EXPECT_EQ(LocationTypeResources::GetIconSprite(3), nullptr);
    EXPECT_EQ(SkinTypeResources::GetSmallSprite(0), nullptr);
}

TEST_F(CosmeticBundleLookups, EmotionViewsArePlacedUnderTheParentAndPlayShowThenIdle) {
    Engine::GameObject* container = Engine::GameObject::Create("EmotionContainer");
    Ornavel::UI::EmotionView* view =
        EmotionTypeResources::GetEmotionView(7, Ornavel::E_EmotionItemType::Win, container->GetTransform());
    ASSERT_NE(view, nullptr);
    // The short form places the new view under the parent at the origin with a scale of one.
    EXPECT_EQ(view->GetGameObject()->GetParent(), container);
    EXPECT_EQ(view->GetGameObject()->GetTransform()->LocalPosition(), Engine::Vector3());
    EXPECT_EQ(view->GetGameObject()->GetTransform()->LocalScale(), Engine::Vector3::One());

    view->Show();
    Engine::SkeletonAnimation* skeleton = view->SkeletonGraphic();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton->GetCurrent(0)->AnimationName(), "show");
    EXPECT_FALSE(skeleton->GetCurrent(0)->Loop());
    // 0.6 seconds is past the 0.5 second show animation, so the looping idle must have taken over
    // on the same track without another call to the view.
    skeleton->Update(0.6f);
    ASSERT_NE(skeleton->GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton->GetCurrent(0)->AnimationName(), "idle");
    EXPECT_TRUE(skeleton->GetCurrent(0)->Loop());

    Ornavel::UI::EmotionView* placed =
        EmotionTypeResources::GetEmotionView(7, Ornavel::E_EmotionItemType::Win, container->GetTransform(),
                                             Engine::Vector3(0, 40, 0), Engine::Vector3(0.8f, 0.8f, 1));
    ASSERT_NE(placed, nullptr);
    // A second request for the same emotion makes another copy with its own position and scale. It
    // neither reuses nor moves the first.
    EXPECT_NE(placed, view);
    EXPECT_EQ(placed->GetGameObject()->GetTransform()->LocalPosition(), Engine::Vector3(0, 40, 0));
    EXPECT_EQ(placed->GetGameObject()->GetTransform()->LocalScale(), Engine::Vector3(0.8f, 0.8f, 1));

    view->Hide();
    placed->Hide();
    // Hidden views leave their parent by the end of a step, so the children are counted after it.
    runner_.Step();
    EXPECT_EQ(container->GetChildCount(), 0);
}

TEST_F(CosmeticBundleLookups, MissingEmotionViewsGiveNothingAndLeaveNoCopy) {
    Engine::GameObject* container = Engine::GameObject::Create("EmotionContainer");
    LogCapture log;
    // Loss is item type 3, and group 0 holds only item type 2 for emotion 7. The bundle itself is
    // loaded, so the log names both the missing view and the bundle.
    EXPECT_EQ(
        EmotionTypeResources::GetEmotionView(7, Ornavel::E_EmotionItemType::Loss, container->GetTransform()),
        nullptr);
    EXPECT_TRUE(log.Contains("No view EmotionType_7_3_View in bundle emotion_types2/group_0"));
    EXPECT_EQ(
        EmotionTypeResources::GetEmotionView(8, Ornavel::E_EmotionItemType::Hello, container->GetTransform()),
        nullptr)
        << "the view has no EmotionView";
    // Emotion 40 belongs to group 2, which is loaded but holds only an icon.
    EXPECT_EQ(EmotionTypeResources::GetEmotionView(40, Ornavel::E_EmotionItemType::Hello,
                                                   container->GetTransform()),
              nullptr);
    // The step lets pending removals finish. A copy that was made and then rejected, as may happen
    // for emotion 8, would otherwise still be counted.
    runner_.Step();
    EXPECT_EQ(container->GetChildCount(), 0);
}

TEST_F(CosmeticBundleLookups, FrameAndLocationViewsAreNewCopies) {
    Engine::GameObject* frame = FrameTypeResources::GetView(21);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetParent(), nullptr);
    // Each call makes a new object, and a frame view starts without a parent, so the caller has to
    // place it.
    EXPECT_NE(FrameTypeResources::GetView(21), frame);
    EXPECT_EQ(FrameTypeResources::GetView(22), nullptr);

    Engine::GameObject* container = Engine::GameObject::Create("LocationContainer");
    Engine::GameObject* location = LocationTypeResources::GetView(45, container->GetTransform());
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->GetParent(), container);
    EXPECT_EQ(location->GetTransform()->LocalPosition(), Engine::Vector3());
    EXPECT_EQ(location->GetTransform()->LocalScale(), Engine::Vector3::One());
    Engine::GameObject* placed = LocationTypeResources::GetView(
        45, container->GetTransform(), Engine::Vector3(0, -300, 0), Engine::Vector3(2, 2, 1));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetTransform()->LocalPosition(), Engine::Vector3(0, -300, 0));
    EXPECT_EQ(placed->GetTransform()->LocalScale(), Engine::Vector3(2, 2, 1));
    EXPECT_EQ(LocationTypeResources::GetView(46, container->GetTransform()), nullptr);
    // Only the two copies of location 45 are there. The failed request for 46 must leave no empty
    // child behind.
    EXPECT_EQ(container->GetChildCount(), 2);
}

// The shell lookup hands out the template's own component, which is never woken; the battle
// makes its copies from it.
TEST_F(CosmeticBundleLookups, ShellObjectIsTheTemplatesOwnComponent) {
    Ornavel::Game::ShellObject* shell = ShellTypeResources::GetShellObject(3);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->Speed(), 5.0f);
    // Unlike the views, repeated calls return the same pointer. A caller that changed or destroyed
    // this object would affect later shots, so battle code works on copies.
    EXPECT_EQ(ShellTypeResources::GetShellObject(3), shell);
    EXPECT_FALSE(shell->GetGameObject()->IsActiveInHierarchy());

    Engine::GameObject* battle = Engine::GameObject::Create("Battle");
    // Instantiating the component copies its whole object, puts the copy under the battle object
    // and returns the copy's own ShellObject with the speed of 5 carried over.
    Ornavel::Game::ShellObject* shot = Engine::Instantiate(shell, battle);
    ASSERT_NE(shot, nullptr);
    EXPECT_NE(shot, shell);
    EXPECT_EQ(shot->Speed(), 5.0f);
    EXPECT_EQ(shot->GetGameObject()->GetParent(), battle);

    EXPECT_EQ(ShellTypeResources::GetShellObject(4), nullptr) << "no ShellObject on it";
    EXPECT_EQ(ShellTypeResources::GetShellObject(5), nullptr) << "missing";
}

// The player card: the win streak badge from a streak of 2, and the emotion bubble in its
// container, replaced by the next emotion, none for the "no emotion" type, gone with the card.
TEST_F(CosmeticBundleLookups, PlayerCardShowsTheStreakBadgeAndOneEmotionBubble) {
    Engine::GameObject* card = Engine::GameObject::Create("PlayerCard");
    auto* view = card->AddComponent<Ornavel::UI::PlayerInfoView>();
    Engine::GameObject* badge = Engine::GameObject::Create("WinStreak", card);
    Engine::GameObject* bubbles = Engine::GameObject::Create("Emotions", card);
    Ornavel::UI::PlayerInfoView::Parts parts;
    parts.winStreakGO = badge;
    parts.winStreakText = Engine::UiBuilder::CreateText(badge, "Count", "");
    parts.nicknameText = Engine::UiBuilder::CreateText(card, "Nickname", "");
    parts.emotionContainer = bubbles->GetTransform();
    view->SetParts(parts);
    // The streak travels inside the season record and the emotion type id inside the player
    // record. The tests vary just these two.
    const auto player = [](int winStreak, int emotionTypeId) {
        return Ornavel::PlayerInfo(false, "alias", "DE", "Anne", 12, 100, false, nullptr,
                                   std::make_shared<Ornavel::Season>(1, 0, 40, winStreak), nullptr, 0,
                                   emotionTypeId, 0, 0);
    };
    for (const auto& [streak, shown] :
         std::vector<std::pair<int, bool>>{{0, false}, {1, false}, {2, true}, {9, true}}) {
        view->Set(player(streak, 7));
        EXPECT_EQ(badge->IsActiveSelf(), shown) << streak;
        // The text follows the streak even while the badge is hidden, so streaks 0 and 1 still
        // write "0" and "1".
        EXPECT_EQ(parts.winStreakText->GetText(), std::to_string(streak));
    }
    EXPECT_EQ(parts.nicknameText->GetText(), "Anne");

    // Uses emotion type 7 from the last player set, so the bubble comes from EmotionType_7_2_View
    // in group 0.
    view->ShowEmotion(Ornavel::E_EmotionItemType::Win);
    ASSERT_NE(view->GetEmotionView(), nullptr);
    EXPECT_EQ(view->GetEmotionView()->GetGameObject()->GetParent(), bubbles);
    view->ShowEmotion(Ornavel::E_EmotionItemType::Win);
    // The replaced bubble may stay a child until the step is over, so a count taken before it
    // would not be reliable.
    runner_.Step();
    EXPECT_EQ(bubbles->GetChildCount(), 1) << "the second bubble replaces the first";
    // The bundle has no loss bubble for this emotion: the shown one goes and none comes.
    view->ShowEmotion(Ornavel::E_EmotionItemType::Loss);
    runner_.Step();
    EXPECT_EQ(view->GetEmotionView(), nullptr);
    EXPECT_EQ(bubbles->GetChildCount(), 0);

    view->ShowEmotion(Ornavel::E_EmotionItemType::Win);
    ASSERT_NE(view->GetEmotionView(), nullptr);
    // Switching the card off must also drop its bubble, and the view must then return null and not
    // a pointer to a removed object.
    card->SetActive(false);
    runner_.Step();
    EXPECT_EQ(view->GetEmotionView(), nullptr);
    EXPECT_EQ(bubbles->GetChildCount(), 0);

    // The card is switched on again first, so that the missing bubble below is due to the emotion
    // type and not to an inactive card.
    card->SetActive(true);
    view->SetEmotion(Ornavel::UI::PlayerInfoView::kNoEmotionTypeId);
    view->ShowEmotion(Ornavel::E_EmotionItemType::Win);
    EXPECT_EQ(view->GetEmotionView(), nullptr);
    runner_.Step();
    EXPECT_EQ(bubbles->GetChildCount(), 0);
}

}  // namespace
}  // namespace DataTest
