// The holiday event, customization preview and store transit windows: the holiday's banner and
// countdown that leaves the window open, the cosmetic tried on the player's card, the price icon
// of a currency price, and the store group handed on OK.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OfferWindowFixture.h"
#include "core/bundles/BundleFixture.h"
#include "data/DataManager.h"
#include "data/cosmetics/EmotionType.h"
#include "data/cosmetics/EmotionTypeResources.h"
#include "data/cosmetics/FrameType.h"
#include "data/cosmetics/FrameTypeResources.h"
#include "data/events/HolidayEvent.h"
#include "data/store/ProductResources.h"
#include "data/ServedBundles.h"
#include "data/cosmetics/ShellType.h"
#include "data/cosmetics/ShellTypeResources.h"
#include "data/stuff/StuffTypeResources.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "ui/views/EmotionView.h"
#include "ui/views/PlayerInfoView.h"
#include "ui/views/ShipRenderHandler.h"
#include "windows/skins/CustomizationPreviewWindow.h"
#include "windows/offers/HolidayEventWindow.h"
#include "windows/offers/StoreTransitWindow.h"

namespace WindowsTest {
namespace {

using Ornavel::E_ProductGroup;
using Ornavel::E_ReceivedItemType;
using Ornavel::ReceivedItem;
using Ornavel::UI::Window::CustomizationPreviewWindow;
using Ornavel::UI::Window::HolidayEventWindow;
using Ornavel::UI::Window::StoreTransitWindow;

// The collection keys end in the last constructor argument of the types set up below: frame 5 and
// emotion 12 carry 2 and read "Abyss", while shell 7 carries 3 and reads "Reef".
constexpr const char* kCosmeticTexts =
    "received_item_name_9 ~ Coral frame\n"
    "received_item_name_10 ~ Cheer\n"
    "received_item_name_11 ~ Fire shell\n"
    "customization_collection_2 ~ Abyss\n"
    "customization_collection_3 ~ Reef\n";

// Adds one cosmetic of each previewed kind and the served bundles that hold the banner, frame and
// emotion views. The shell has no bundle here, because its test reads the ship renderer and not a
// view.
class HolidayPreviewTransitTest : public OfferWindowFixture {
protected:
    // The template paths must match those written into the bundle assets in SetUp. The object
    // names, such as "CoralFrame", are what the tests look for to prove that the right view was
    // built.
    void RegisterExtras() override {
        Engine::Resources::RegisterTemplate(
            "Tests/Banner", [] { return Engine::GameObject::CreateWith<Engine::RectTransform>("Banner"); });
        Engine::Resources::RegisterTemplate("Tests/Frame", [] {
            return Engine::GameObject::CreateWith<Engine::RectTransform>("CoralFrame");
        });
        // The root carries an EmotionView because the preview test reaches the object through the
        // card's GetEmotionView.
        Engine::Resources::RegisterTemplate("Tests/Emotion", [] {
            Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("Cheer");
            root->AddComponent<Ornavel::UI::EmotionView>();
            return root;
        });
    }
    void SetUp() override {
        OfferWindowFixture::SetUp();
        // The base has already set a language table without the cosmetic names, so the whole table
        // is set again with them appended.
        Ornavel::Core::Localization::Instance()->SetLanguage(
            "EN", std::string(WindowTest::kTexts) + kOfferTexts + kCosmeticTexts);
        // A served template is a small JSON text naming a registered template. For the banner the
        // bytes are {"template": "Tests/Banner"}.
        const auto asset = [](const char* name, const char* path) {
            return Ornavel::Core::BundleAsset{
                name, Ornavel::Core::AssetKind::Template,
                BundleTest::Bytes(std::string(R"({"template": ")") + path + "\"}")};
        };
        // The ids in the asset names tie each asset to its record: HolidayEvent_4 to the event
        // built with id 4, FrameType_5 to frame 5 and EmotionType_12 to emotion 12. Changing an id
        // means changing both places.
        bundles_ = std::make_unique<DataTest::ServedBundles>(runner);
        bundles_->Add("holiday_events/holiday_event_4", {asset("HolidayEvent_4_Banner", "Tests/Banner")});
        bundles_->Add("frame_types2/group_0", {asset("FrameType_5_View", "Tests/Frame")});
        bundles_->Add("emotion_types2/group_0", {asset("EmotionType_12_1_View", "Tests/Emotion")});
        // A fatal assertion inside Load would merely return from Load, so this wrapper is what
        // ends SetUp as well.
        ASSERT_NO_FATAL_FAILURE(bundles_->Load());

        Ornavel::DataManager& store = *Ornavel::DataManager::Instance();
        // The type records give the preview its rarity, which picks the colour of the name, and
        // its collection number, which picks the collection text.
        Ornavel::DataManager::FrameTypeMap frames;
        frames.Set(5, std::make_shared<Ornavel::FrameType>(5, Ornavel::E_FrameRarity::Epic, 2));
        store.SetFrameTypes(std::move(frames));
        Ornavel::DataManager::ShellTypeMap shells;
        shells.Set(7, std::make_shared<Ornavel::ShellType>(7, Ornavel::E_ShellRarity::Legendary, 3));
        store.SetShellTypes(std::move(shells));
        Ornavel::DataManager::EmotionTypeMap emotions;
        emotions.Set(12, std::make_shared<Ornavel::EmotionType>(12, Ornavel::E_EmotionRarity::Rare, 2));
        store.SetEmotionTypes(std::move(emotions));
        // One renderer serves all the windows of a test, so its demo shot count adds up from one
        // preview to the next.
        renderer_ = Engine::GameObject::Create("ShipPreview")->AddComponent<Ornavel::UI::ShipRenderHandler>();
    }
    // The bundles were built on the runner, so they are released before the base fixture takes its
    // scene down.
    void TearDown() override {
        bundles_.reset();
        OfferWindowFixture::TearDown();
    }

    // Wraps a single cosmetic in a customization product with id 300 + typeId, so frame 5 becomes
    // product 305. An empty price makes it a real money product at 1.99, and a filled one makes it
    // a currency product.
    static std::shared_ptr<Ornavel::Product> Cosmetic(E_ReceivedItemType type, int typeId,
                                                      std::vector<Ornavel::Stuff> price = {}) {
        return MakeOffer({.id = 300 + typeId,
                          .group = E_ProductGroup::Customizations,
                          .isDonate = price.empty(),
                          .donatePrice = 1.99f,
                          .price = std::move(price),
                          .items = {std::make_shared<ReceivedItem>(type, typeId, 1)}});
    }

    // Created in SetUp and reset in TearDown, so the served assets last for the whole test body.
    std::unique_ptr<DataTest::ServedBundles> bundles_;
    // The ship preview handed to each Show, kept so that the tests can read the shell and the
    // volleys it was given.
    Engine::Ref<Ornavel::UI::ShipRenderHandler> renderer_;
};

// The event ends three seconds after it is built, so the test can run past the end on the fake
// clock and look at the window on both sides of it.
TEST_F(HolidayPreviewTransitTest, TheHolidayShowsItsBannerAndAtItsEndAnEmptyDateTextWithTheWindowStillOpen) {
    auto* window = Manager()->LoadWindow<HolidayEventWindow>();
    // This handler would log a line and hide the window if the close event were raised, so an
    // empty log further down proves that it was not.
    HideOnClose(window, "holiday");
    window->onStoreButtonClicked.Subscribe([this] { log.Add("store " + std::to_string(Clicks())); });
    // Id 4 selects the served banner. The start lies an hour back and the end three seconds ahead,
    // so the holiday is running when the window opens.
    const auto event = std::make_shared<Ornavel::HolidayEvent>(
        4, InSeconds(-3600), InSeconds(3), std::vector<std::shared_ptr<ReceivedItem>>{}, true,
        Ornavel::HolidayEvent::SwapProductMap{}, std::vector<int>{}, 1.0f,
        Ornavel::E_HardCurrencyDiscountType::Discount50, true);
    window->Show(event, true);
    ASSERT_EQ(window->Contianer()->GetGameObject()->GetChildCount(), 1);
    EXPECT_EQ(window->Contianer()->GetGameObject()->GetChild(0)->Name(), "Banner");
    // Three seconds left still read as one minute, so the countdown text does not fall to "0 min"
    // before the end.
    EXPECT_EQ(window->DateEndText()->GetText(), "Holiday ends in 1 min");

    Engine::Button* close = window->CloseButtons().front().Get();
    ASSERT_NO_FATAL_FAILURE(FinishShow(window));
    // The close button stays hidden for a while after the show has ended: it is still off at 1.4
    // seconds and on at 1.6.
    runner.RunSeconds(1.4f);
    EXPECT_FALSE(close->GetGameObject()->IsActiveSelf());
    runner.RunSeconds(0.2f);
    EXPECT_TRUE(close->GetGameObject()->IsActiveSelf());

    // By now at least 3.6 seconds have run since the show, which is past the three seconds the
    // holiday had left.
    runner.RunSeconds(2.0f);
    EXPECT_EQ(window->DateEndText()->GetText(), "");
    EXPECT_TRUE(window->IsActive());
    EXPECT_TRUE(log.Names().empty()) << "the end does not close it";

    // The handler notes the click count at the moment it runs. A count equal to the one taken
    // before the press means no click was played ahead of the event.
    const int clicks = Clicks();
    window->StoreButton()->Click();
    EXPECT_EQ(log.Names(), std::vector<std::string>{"store " + std::to_string(clicks)}) << "no click sound";
}

// Each block loads the window, shows one kind of cosmetic without animation and hides it again
// before the next. The expected colours come from the same rarities that SetUp gave the types.
TEST_F(HolidayPreviewTransitTest, ThePreviewPutsTheFrameTheShellOrTheEmotionOnThePlayersCard) {
    const Engine::Color epicFrame =
        Ornavel::FrameTypeResources::GetRarityNameColor(Ornavel::E_FrameRarity::Epic);
    const Engine::Color legendaryShell =
        Ornavel::ShellTypeResources::GetRarityNameColor(Ornavel::E_ShellRarity::Legendary);
    const Engine::Color rareEmotion =
        Ornavel::EmotionTypeResources::GetRarityNameColor(Ornavel::E_EmotionRarity::Rare);
    {
        auto* window = Manager()->LoadWindow<CustomizationPreviewWindow>();
        window->Show(Cosmetic(E_ReceivedItemType::Frame, 5), renderer_.Get(), false);
        EXPECT_EQ(window->TypeText()->GetText(), "Coral frame");
        EXPECT_EQ(window->TypeText()->GetColor(), epicFrame);
        EXPECT_EQ(window->CollectionText()->GetText(), "Collection: Abyss");
        // This has to be a fatal check, because the next line reads through the pointer.
        ASSERT_NE(window->GetPlayerInfoView()->FrameGO(), nullptr);
        EXPECT_EQ(window->GetPlayerInfoView()->FrameGO()->Name(), "CoralFrame");
        // A frame fires no volley. The count is read again in the shell block, where a value of 1
        // also shows that the emotion fired none.
        EXPECT_EQ(renderer_->DemoShotCount(), 0);
        window->Hide(false);
    }
    {
        auto* window = Manager()->LoadWindow<CustomizationPreviewWindow>();
        window->Show(Cosmetic(E_ReceivedItemType::Emotion, 12), renderer_.Get(), false);
        EXPECT_EQ(window->TypeText()->GetText(), "Cheer");
        EXPECT_EQ(window->TypeText()->GetColor(), rareEmotion);
        EXPECT_EQ(window->CollectionText()->GetText(), "Collection: Abyss");
        EXPECT_EQ(window->GetPlayerInfoView()->EmotionTypeId(), 12);
        ASSERT_NE(window->GetPlayerInfoView()->GetEmotionView(), nullptr) << "the Hello view";
        EXPECT_EQ(window->GetPlayerInfoView()->GetEmotionView()->GetGameObject()->Name(), "Cheer");
        window->Hide(false);
    }
    {
        auto* window = Manager()->LoadWindow<CustomizationPreviewWindow>();
        window->Show(Cosmetic(E_ReceivedItemType::Shell, 7), renderer_.Get(), false);
        EXPECT_EQ(window->TypeText()->GetText(), "Fire shell");
        EXPECT_EQ(window->TypeText()->GetColor(), legendaryShell);
        EXPECT_EQ(window->CollectionText()->GetText(), "Collection: Reef");
        EXPECT_EQ(renderer_->ShellTypeId(), 7);
        EXPECT_EQ(renderer_->DemoShotCount(), 1) << "a volley at once";
        // The volleys come about three seconds apart: after the first at once, the count is still
        // 1 at 2.9 seconds, 2 at 3.1 and 3 at 6.1.
        runner.RunSeconds(2.9f);
        EXPECT_EQ(renderer_->DemoShotCount(), 1);
        runner.RunSeconds(0.2f);
        EXPECT_EQ(renderer_->DemoShotCount(), 2);
        runner.RunSeconds(3.0f);
        EXPECT_EQ(renderer_->DemoShotCount(), 3);
        window->Hide(false);
        // Seven seconds would leave room for two more volleys at that pace, so an unchanged count
        // proves that the hide stopped them.
        runner.RunSeconds(7.0f);
        EXPECT_EQ(renderer_->DemoShotCount(), 3) << "none once the window is gone";
    }
    {
        // Any other kind leaves the card and the texts as they are.
        auto* window = Manager()->LoadWindow<CustomizationPreviewWindow>();
        // Read before the show, so the comparison holds whatever text the freshly loaded window
        // starts with.
        const std::string before = window->TypeText()->GetText();
        window->Show(Cosmetic(E_ReceivedItemType::Location, 3), renderer_.Get(), false);
        EXPECT_EQ(window->TypeText()->GetText(), before);
        // The first block put a frame on the card, so this also shows that it has not carried over
        // to this window.
        EXPECT_EQ(window->GetPlayerInfoView()->FrameGO(), nullptr);
        window->Hide(false);
    }
}

// Runs the same frame through both kinds of price, then checks the buy event before and after the
// hide.
TEST_F(HolidayPreviewTransitTest, ARealMoneyPriceHasNoIconAndACurrencyPriceShowsItsIconAtNativeSize) {
    // The odd size of 44 by 38 lets the checks below tell the sprite's own size from a size set in
    // the window's layout.
    Engine::Resources::RegisterSprite(
        Ornavel::StuffTypeResources::GetPriceIconPath(Ornavel::E_StuffTypeId::HardCurrency), 44, 38);
    struct Case {
        std::vector<Ornavel::Stuff> price;
        const char* text;
        bool icon;
    };
    // The empty price takes the 1.99 that Cosmetic fills in and shows no icon, while 250 of the
    // hard currency shows the bare number beside its icon.
    for (const Case& c : {Case{{}, "1.99 $", false},
                          Case{{Ornavel::Stuff(Ornavel::E_StuffTypeId::HardCurrency, 250)}, "250", true}}) {
        SCOPED_TRACE(c.text);
        auto* window = Manager()->LoadWindow<CustomizationPreviewWindow>();
        std::vector<std::string> events;
        window->onBuyButtonClicked.Subscribe([&] { events.push_back("buy " + std::to_string(Clicks())); });
        window->Show(Cosmetic(E_ReceivedItemType::Frame, 5, c.price), renderer_.Get(), false);
        EXPECT_EQ(window->PriceText()->GetText(), c.text);
        EXPECT_EQ(window->PriceImage()->GetGameObject()->IsActiveSelf(), c.icon);
        if (c.icon) {
            ASSERT_NE(window->PriceImage()->GetSprite(), nullptr);
            EXPECT_EQ(window->PriceImage()->GetSprite()->Width(), 44);
            EXPECT_EQ(window->PriceImage()->GetRectTransform()->Size(), (Engine::Vector2{44.0f, 38.0f}));
        }
        // Buttons start to listen in the frame after the show, so a press before this step would
        // go unheard.
        runner.Step();
        const int clicks = Clicks();
        window->BuyButton()->Click();
        // The count noted by the handler is one higher than before the press, so the click sound
        // comes first and the event second.
        EXPECT_EQ(events, std::vector<std::string>{"buy " + std::to_string(clicks + 1)});
        window->Hide(true);
        window->BuyButton()->Click();
        EXPECT_EQ(events.size(), 1u) << "dropped at hide";
        runner.RunSeconds(0.5f);
    }
}

// The window does not open the store itself. It keeps the group it was shown with, and the handler
// reads that group back when OK is pressed.
TEST_F(HolidayPreviewTransitTest, TheStoreTransitForAMissingKeyHandsTheKeysGroupOnOk) {
    auto* window = Manager()->LoadWindow<StoreTransitWindow>();
    std::vector<std::string> opened;
    // The menu's handler opens the store at the window's group.
    window->onOkButtonClicked.Subscribe([&, window] {
        opened.push_back(std::to_string(static_cast<int>(window->ProductGroup())) + " after " +
                         std::to_string(Clicks()));
    });
    // The group is looked up from the missing item, so the test covers the mapping from the event
    // chest key to the Keys group as well as the window.
    window->Show("No keys", "Buy keys in the store",
                 Ornavel::ProductResources::GetProductGroup(Ornavel::E_StuffTypeId::EventChestKey), false);
    EXPECT_EQ(window->TitleText()->GetText(), "No keys");
    EXPECT_EQ(window->MessageText()->GetText(), "Buy keys in the store");
    EXPECT_EQ(window->ProductGroup(), E_ProductGroup::Keys);
    runner.Step();
    const int clicks = Clicks();
    window->OkButton()->Click();
    // 210 is the number of the Keys group as the handler casts it, and the added one is the click
    // sound played before the event.
    EXPECT_EQ(opened, std::vector<std::string>{"210 after " + std::to_string(clicks + 1)});
    window->Hide(true);
    // A second press after the hide must add nothing, since the hide drops the subscription.
    window->OkButton()->Click();
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace WindowsTest
