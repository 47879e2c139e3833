// The skins page reached by the ship page's skins button: the order of the cards, the current
// skin's mark and title, what the action window offers, applying and selling on the fake game
// server, centring a card partly out of view, and the new marks cleared on leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "core/ObjectPool.h"
#include "core/SystemExtensions.h"
#include "data/ships/Ship.h"
#include "data/ships/ShipInfo.h"
#include "data/ships/ShipType.h"
#include "data/ships/Skin.h"
#include "data/ships/SkinType.h"
#include "data/ships/SkinTypeResources.h"
#include "data/stuff/Stuff.h"
#include "engine/scene/Template.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/text/Text.h"
#include "ui/views/SkinView.h"
#include "menu/economy/ships/ShipPage.h"
#include "menu/economy/skins/SkinTabButton.h"
#include "menu/economy/skins/SkinsPage.h"
#include "ui/notices/E_NoticeType.h"
#include "ui/notices/NoticeManager.h"
#include "ui/notices/NoticeView.h"
#include "ui/dialogs/ErrorWindow.h"
#include "ui/pages/SelectableTabGroup.h"
#include "windows/skins/SkinActionWindow.h"
#include "windows/skins/SkinConfirmSellWindow.h"
#include "windows/skins/SkinInfoWindow.h"

namespace MenuTest {
namespace {

using Ornavel::E_SkinRarity;
using Ornavel::E_StuffTypeId;
using Ornavel::Skin;
using Ornavel::Menu::SkinsPage;
using Ornavel::Menu::SkinTabButton;
using TestSupport::FakeReply;
using namespace Ornavel::UI::Window;

// The new-skins badge is looked up as a child of this path too, so a moved button changes both the
// presses and the badge lookup.
constexpr const char* kSkinsButton = "Canvas/AdaptivePanel/MainScrollView/Content/ShipPage/SkinsButton";
constexpr const char* kSkinsBackButton = "Canvas/AdaptivePanel/SkinsPage/BackButton";
// The ship id differs from the type id so that the request check can tell which of the two was
// sent as ship_id.
constexpr int kShipType = 3;
constexpr int kShipId = 900;

// The title nests two of these texts: the colour and the name fill ship_skin_color_name, and the
// result fills ship_skin_select, giving "Wearing [hex]Storm". Skin type 8 has no name because no
// test reads one.
constexpr const char* kSkinTexts =
    "ship_skin_select ~ Wearing {0}\n"
    "ship_skin_not_created ~ Build the ship to wear a skin\n"
    "ship_skin_color_name ~ [{0}]{1}\n"
    "skin_type_name_7 ~ Gull\n"
    "skin_type_name_40 ~ Storm\n"
    "skin_type_name_41 ~ Abyss\n";

// A test first puts a ship in the store with HoldShip(), then walks to the page with OpenPage().
// The menu is already showing by then, so the page has to pick up the ship when it is opened, not
// when the menu starts.
class SkinsPageTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The texts go in before the menu is shown, so views that read them on showing find them.
        SetTexts(std::string(kMenuTexts) + kSkinTexts);
        ShowMenu();
    }

    void TearDown() override {
        // Empties the ships in the shared data manager while the base fixture is still up.
        Store().SetShips({});
        MenuFixture::TearDown();
    }

    static Ornavel::DataManager& Store() { return *Ornavel::DataManager::Instance(); }

    // Skins 101 (type 40, rarity 5, sells for 300 gold), 102 (type 7, rarity 2, not for sale) and
    // 103 (type 41, rarity 5, 500 gold), in that map order; built ships wear 101.
    std::shared_ptr<Ornavel::Ship> HoldShip(bool created, int extraSkins = 0) {
        using namespace Ornavel;
        const auto gold = [](int count) {
            return std::vector<std::shared_ptr<Stuff>>{std::make_shared<Stuff>(E_StuffTypeId::Gold, count)};
        };
        // Types 40 and 41 share a rarity, so only the type id can order them, and 7 stands between
        // them here. The order of adding therefore matches neither sort key, and an unsorted page
        // would fail.
        ShipsTopic::SkinTypeMap skinTypes;
        skinTypes.Set(
            40, std::make_shared<SkinType>(40, E_SkinRarity::LegendaryUltraRare, 2, kShipType, gold(300)));
        skinTypes.Set(7, std::make_shared<SkinType>(7, E_SkinRarity::Rare, 1, kShipType,
                                                    std::vector<std::shared_ptr<Stuff>>{}));
        skinTypes.Set(
            41, std::make_shared<SkinType>(41, E_SkinRarity::LegendaryUltraRare, 2, kShipType, gold(500)));
        // The filler type has the lowest rarity of the four, which places its cards below the
        // three named ones.
        skinTypes.Set(8, std::make_shared<SkinType>(8, E_SkinRarity::Normal, 1, kShipType, gold(10)));
        Store().SetSkinTypes(skinTypes);
        auto type = std::make_shared<ShipType>();
        type->Id = kShipType;
        auto ship = std::make_shared<Ship>(type);
        for (const auto& [id, typeId] : std::vector<std::pair<int, int>>{{101, 40}, {102, 7}, {103, 41}}) {
            ship->AddSkin(
                std::make_shared<Skin>(id, *skinTypes.Get(typeId), std::vector<E_SkinPropertyType>{}));
        }
        // Plain cards low in the list, to scroll.
        for (int i = 0; i < extraSkins; ++i) {
            // Ids run upwards from 200, so eight extra skins end at 207, the card used by the
            // scrolling test.
            ship->AddSkin(
                std::make_shared<Skin>(200 + i, *skinTypes.Get(8), std::vector<E_SkinPropertyType>{}));
        }
        // The info names skin 101 of type 40, and SetCurrSkin() picks by id, so the skins must
        // have been added before. An unbuilt ship still owns its skins but has no info and wears
        // none.
        if (created) {
            ship->SetShipInfo(std::make_shared<ShipInfo>(kShipId, kShipType, 1, 101, 40,
                                                         std::vector<E_SkinPropertyType>{}));
            ship->SetCurrSkin(101);
        }
        // Replaces all ships in the store, so calling this again starts a new case. The returned
        // pointer is the stored ship itself, which lets a test see what the page changes in it.
        ShipsTopic::ShipMap ships;
        ships.Set(kShipType, ship);
        Store().SetShips(std::move(ships));
        Store().SetSelectShip(kShipType);
        return ship;
    }

    // The ships page by the bottom menu, then its skins button.
    SkinsPage* OpenPage() {
        auto* ships = PageOf<Ornavel::Menu::Ships::ShipPage>();
        // On a repeat visit the back button has already led to the ship page, so the bottom menu
        // is skipped. Otherwise the step log is cleared first, or a "focus ShipPage" left from
        // earlier would end the wait at once.
        if (Main()->GetCurrentPage() != ships) {
            steps_.Clear();
            Tap(kShipsButton);
            const auto& steps = steps_.Steps();
            EXPECT_TRUE(runner.RunUntil(
                [&] { return std::find(steps.begin(), steps.end(), "focus ShipPage") != steps.end(); }, 600));
            Settle();
        }
        Press(kSkinsButton);
        Settle();
        auto* page = PageOf<SkinsPage>();
        EXPECT_TRUE(page != nullptr && page->IsShow());
        return page;
    }

    // The cards in their order on the page, as "id:rarity/type".
    static std::vector<std::string> Cards(const SkinsPage& page) {
        std::vector<std::pair<int, std::string>> placed;
        // Walks the children of the scroll content, so the result is the order really laid out,
        // not that of the data.
        Engine::GameObject* content = page.GetScrollRect()->Content()->GetGameObject();
        std::vector<std::string> cards;
        for (int i = 0; i < content->GetChildCount(); ++i) {
            const auto* card = content->GetChild(i)->GetComponent<SkinTabButton>();
            if (card == nullptr || !card->GetGameObject()->IsActiveSelf()) {
                // Children that are not cards, and cards that are switched off, do not count as
                // shown.
                continue;
            }
            const Skin& skin = *card->GetSkin();
            cards.push_back(std::to_string(skin.Id()) + ":" +
                            std::to_string(static_cast<int>(skin.Rarity())) + "/" +
                            std::to_string(skin.TypeId()));
        }
        return cards;
    }
    // Collects every marked card instead of stopping at the first, so comparing with {101} also
    // fails when an old mark was left on beside the new one.
    static std::vector<int> Marked(const SkinsPage& page) {
        std::vector<int> marked;
        for (const auto& [id, ref] : page.TabGroup()->TabButtons()) {
            if (static_cast<SkinTabButton*>(ref.Get())->SelectGO()->IsActiveSelf()) {
                marked.push_back(id);
            }
        }
        return marked;
    }
    // Clicks the button directly instead of a point on the screen, so a card scrolled out of view
    // can be tapped as well. One step then lets the window open; a missing card is recorded as a
    // failure and gives null.
    SkinActionWindow* TapCard(const SkinsPage& page, int skinId) {
        SkinTabButton* card = page.CardOf(skinId);
        EXPECT_NE(card, nullptr) << skinId;
        if (card == nullptr) {
            return nullptr;
        }
        card->GetButton()->Click();
        runner.Step();
        return OpenWindow<SkinActionWindow>();
    }
    // Puts both buttons into one word pair, such as "apply -" for a skin that can be worn but not
    // sold.
    static std::string Offers(const Engine::Button* apply, const Engine::Button* sell) {
        return std::string(apply->Interactable() ? "apply" : "-") + " " +
               (sell->Interactable() ? "sell" : "-");
    }
    void CloseAndWait(BaseWindow* window) {
        // The window may be destroyed during the waits. The Ref then turns false, where a raw
        // pointer would dangle, and below a destroyed window counts as closed just like an
        // inactive one.
        const Engine::Ref<BaseWindow> held(window);
        // A window takes its close request once its show has ended.
        EXPECT_TRUE(RunUntil([&] { return held && held->IsStopped(); }));
        window->CloseButtons().front()->Click();
        EXPECT_TRUE(RunUntil([&] { return !held || !held->GetGameObject()->IsActiveInHierarchy(); }));
        Settle();
    }
};

TEST_F(SkinsPageTest, CardsGoByRarityThenTypeAndTheCurrentSkinIsMarkedAndNamed) {
    HoldShip(true);
    SkinsPage* page = OpenPage();
    // Both keys run downwards: rarity 5 comes before 2, and within rarity 5 type 41 comes before
    // 40. Skin 103 leads although it was added last.
    EXPECT_EQ(Cards(*page), (std::vector<std::string>{"103:5/41", "101:5/40", "102:2/7"}));
    EXPECT_EQ(Marked(*page), std::vector<int>{101});
    // The colour is taken from the same resource function as the page's, so changing the palette
    // does not break the test.
    const std::string hex = Ornavel::SkinTypeResources::HexRgb(
        Ornavel::SkinTypeResources::GetSkinRarityNameColor(E_SkinRarity::LegendaryUltraRare));
    EXPECT_EQ(page->TitleText()->GetText(), "Wearing [" + hex + "]Storm");
    EXPECT_FALSE(page->NoSkinsGO()->IsActiveSelf());
    EXPECT_EQ(page->CardOf(102)->GetSkinView()->NameText()->GetText(), "Gull");
    // 1.0 is the top of the list, where the page has to open.
    EXPECT_EQ(page->GetScrollRect()->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(SkinsPageTest, TheActionWindowOffersApplyAndSellByTheShipTheCurrentSkinAndTheSellPrice) {
    struct Case {
        const char* name;
        bool created;
        int skin;
        const char* offers;
    };
    // Apply needs a built ship and a skin other than the current one; selling needs a sell price
    // and a skin that is not current. An unbuilt ship has no current skin, which is why 101 can be
    // sold there but not in the first case.
    const std::vector<Case> cases{
        {"the current skin", true, 101, "- -"},
        {"another sellable skin", true, 103, "apply sell"},
        {"a skin without a sell price", true, 102, "apply -"},
        {"an unbuilt ship, sellable", false, 101, "- sell"},
        {"an unbuilt ship, not for sale", false, 102, "- -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoldShip(c.created);
        SkinsPage* page = OpenPage();
        if (!c.created) {
            EXPECT_EQ(page->TitleText()->GetText(), "Build the ship to wear a skin");
            EXPECT_TRUE(Marked(*page).empty());
        }
        SkinActionWindow* action = TapCard(*page, c.skin);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(Offers(action->ApplyButton(), action->SellButton()), c.offers);
        SkinTabButton* card = page->CardOf(c.skin);
        EXPECT_FALSE(card->GetSkinView()->GetGameObject()->IsActiveSelf())
            << "the window stands in its place";
        // The mark is hidden along with the view, which matters in the first case, where the
        // tapped card is the current skin and was marked.
        EXPECT_FALSE(card->SelectGO()->IsActiveSelf());

        action->InfoButton()->Click();
        auto* info = OpenWindow<SkinInfoWindow>();
        ASSERT_NE(info, nullptr);
        // The info window has its own pair of buttons and must follow the same rules as the action
        // window it was opened from.
        EXPECT_EQ(Offers(info->ApplyButton(), info->SellButton()), c.offers);
        CloseAndWait(info);
        // Closing the info window ends the whole selection: no tab stays active and the card is
        // visible again, so the same card could be tapped anew.
        EXPECT_EQ(page->TabGroup()->ActiveTabIndex(), Ornavel::UI::TabGroup::UNACTIVE_INDEX);
        EXPECT_TRUE(card->GetSkinView()->GetGameObject()->IsActiveSelf());
        Press(kSkinsBackButton);
        Settle();
    }
}

TEST_F(SkinsPageTest, ApplyingMovesTheMarkAfterTheServerAndARefusalChangesNothing) {
    const auto ship = HoldShip(true);
    SkinsPage* page = OpenPage();
    // The refused attempt comes first, while 101 is worn, so the checks after it show that neither
    // the ship nor the mark moves before the server agrees.
    server_.SetReply("ship/skin/current", FakeReply::Refusal(640, "no"));
    TapCard(*page, 103)->ApplyButton()->Click();
    ASSERT_TRUE(RunUntil([] { return OpenWindow<ErrorWindow>() != nullptr; }));
    EXPECT_EQ(OpenWindow<ErrorWindow>()->TitleText()->GetText(), "Error 640");
    EXPECT_EQ(ship->CurrSkin()->Id(), 101);
    EXPECT_EQ(Marked(*page), std::vector<int>{101});
    OpenWindow<ErrorWindow>()->OkButton()->Click();
    Settle();

    server_.SetReply("ship/skin/current", FakeReply::Ok("{}"));
    TapCard(*page, 103)->ApplyButton()->Click();
    ASSERT_TRUE(RunUntil([&] { return ship->CurrSkin()->Id() == 103; }));
    // The refused request is counted too, so there are two and the accepted one is at index 1. Its
    // ship_id has to be 900, the ship's id, not the type id 3.
    const auto sent = server_.RequestsTo("ship/skin/current");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].FormValue("ship_id"), std::to_string(kShipId));
    EXPECT_EQ(sent[1].FormValue("skin_id"), "103");
    // The wait above ends as soon as the ship's data changes; settling gives the page time to move
    // its mark and title.
    Settle();
    EXPECT_EQ(Marked(*page), std::vector<int>{103});
    EXPECT_NE(page->TitleText()->GetText().find("Abyss"), std::string::npos);
}

TEST_F(SkinsPageTest, SellingConfirmsCreditsAndReturnsTheCardTheLastLeavingTheNoSkinsMark) {
    // An unbuilt ship wears nothing, so no skin is held back from sale as the current one.
    const auto ship = HoldShip(false);
    // Only sellable skins are left, so the last sale empties the page.
    ship->RemoveSkin(*ship->Skins().Get(102));
    SkinsPage* page = OpenPage();
    // The pool counts returned objects by the template's root object, so that root is fetched here
    // for the check at the end.
    Engine::GameObject* cardTemplate =
        Engine::Resources::Load<Engine::Template>(SkinsPage::kCardTemplatePath)->GetRoot();
    // Sales are measured from whatever gold the player starts with: 500 more after the first sale
    // and 800 more after the second.
    const int gold = (*Store().Stuffs().Get(E_StuffTypeId::Gold))->Count;
    server_.SetReply("skin/sell", FakeReply::Ok("{}"));
    struct Case {
        int skin;
        int credit;
    };
    int credited = 0;
    for (const Case c : {Case{103, 500}, Case{101, 300}}) {
        SCOPED_TRACE(c.skin);
        TapCard(*page, c.skin)->SellButton()->Click();
        auto* confirm = OpenWindow<SkinConfirmSellWindow>();
        ASSERT_NE(confirm, nullptr);
        EXPECT_TRUE(server_.RequestsTo("skin/sell").size() == (c.skin == 103 ? 0u : 1u)) << "sent only on OK";
        // As in CloseAndWait(), the window's show must have ended before its button is pressed.
        ASSERT_TRUE(RunUntil([&] { return confirm->IsStopped(); }));
        confirm->OkButton()->Click();
        ASSERT_TRUE(RunUntil([&] { return !ship->Skins().Contains(c.skin); }));
        credited += c.credit;
        EXPECT_EQ((*Store().Stuffs().Get(E_StuffTypeId::Gold))->Count, gold + credited);
        EXPECT_EQ(page->CardOf(c.skin), nullptr);
        EXPECT_EQ(server_.RequestsTo("skin/sell").back().FormValue("skin_id"), std::to_string(c.skin));
        // After 103 is sold, 101 is still there and the mark must stay off; only the second sale
        // empties the page.
        EXPECT_EQ(page->NoSkinsGO()->IsActiveSelf(), c.skin == 101);
        Settle();
    }
    EXPECT_EQ(Ornavel::Core::ObjectPool::CountPooled(cardTemplate), 2) << "back in the pool";
    EXPECT_TRUE(Cards(*page).empty());
}

TEST_F(SkinsPageTest, ACardPartlyOutOfViewIsCentredBeforeItsWindowOpens) {
    // Three named skins and eight plain ones make eleven cards, enough to push the last ones below
    // the visible area.
    HoldShip(true, 8);
    SkinsPage* page = OpenPage();
    runner.RunFrames(2);
    Engine::ScrollRect* scroll = page->GetScrollRect();
    SkinTabButton* low = page->CardOf(207);
    ASSERT_NE(low, nullptr);
    const auto& rect = *static_cast<const Engine::RectTransform*>(low->GetTransform());
    // Guards the premise: if card 207 already fitted in the view, no scrolling would be needed and
    // the checks below would prove nothing.
    ASSERT_FALSE(Ornavel::Core::SystemExtensions::IsFullVisibleVertically(*scroll, rect));
    ASSERT_NE(TapCard(*page, 207), nullptr);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(),
                    Ornavel::Core::SystemExtensions::GetCenterVerticalNormalizedPosition(*scroll, rect));
    // The page opens at 1.0, so a lower value shows that the tap really scrolled the list.
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 1.0f);
}

TEST_F(SkinsPageTest, LeavingClearsTheShipsNewMarksAndItsBadgeCountDrops) {
    const auto ship = HoldShip(true);
    // The marks are set before the page opens, so the cards are built with them. Skin 101 is left
    // unmarked for contrast.
    for (const int id : {102, 103}) {
        (*ship->Skins().Get(id))->SetIsNew(true);
    }
    SkinsPage* page = OpenPage();
    EXPECT_TRUE(page->CardOf(102)->NoticeGO()->IsActiveSelf());
    EXPECT_FALSE(page->CardOf(101)->NoticeGO()->IsActiveSelf());
    EXPECT_EQ(ship->ContainsNewSkinCount(), 2);
    // A tap clears its own card's mark.
    SkinActionWindow* action = TapCard(*page, 103);
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(page->CardOf(103)->NoticeGO()->IsActiveSelf());
    // Only the tapped card's mark is gone. The one on 102 stays, which leaves something for
    // closing the page to clear.
    EXPECT_EQ(ship->ContainsNewSkinCount(), 1);
    const Engine::GameObject* badgeObject =
        Engine::GameObject::Find(std::string(kSkinsButton) + "/NoticeView", true);
    ASSERT_NE(badgeObject, nullptr);
    const auto* badge = badgeObject->GetComponent<Ornavel::UI::NumericNoticeView>();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->GetGameObject()->IsActiveSelf());
    // The badge belongs to the button on the ship page, yet it has to follow the count from 2 to 1
    // while the skins page is still open.
    EXPECT_EQ(badge->ValueText()->GetText(), "1");
    CloseAndWait(action);
    Press(kSkinsBackButton);
    Settle();
    EXPECT_FALSE(page->IsShow());
    // Skin 102 was never tapped, so its mark can only have been cleared by leaving the page.
    EXPECT_EQ(ship->ContainsNewSkinCount(), 0);
    EXPECT_FALSE(badge->GetGameObject()->IsActiveSelf());
    // The store holds a single ship, so the notice state covering all ships has to fall to 0
    // together with that ship's own count.
    EXPECT_EQ(Ornavel::Menu::NoticeManager::Instance()->GetNoticeState(
                  Ornavel::Menu::E_NoticeType::AllShipsSkinNew),
              0);
}

}  // namespace
}  // namespace MenuTest
