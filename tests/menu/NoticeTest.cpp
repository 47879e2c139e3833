// Badges over the menu: which kinds each data store event recomputes, the sums and numbers the
// badges show, and the badges the menu's buttons carry.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/stuff/Chest.h"
#include "data/stuff/ChestType.h"
#include "data/quests/DailyQuest.h"
#include "data/DataManager.h"
#include "data/quests/E_DailyQuestType.h"
#include "data/stuff/E_StuffGroup.h"
#include "data/store/Product.h"
#include "data/stuff/Stuff.h"
#include "data/stuff/StuffType.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/canvas/UiBuilder.h"
#include "menu/MenuFixture.h"
#include "ui/notices/NoticeManager.h"
#include "ui/notices/NoticeView.h"

namespace MenuTest {
namespace {

using Ornavel::DataManager;
using Ornavel::E_StuffGroup;
using Ornavel::E_StuffTypeId;
using Ornavel::Menu::E_NoticeType;
using Ornavel::Menu::NoticeManager;
using Ornavel::UI::NoticeView;
using Ornavel::UI::NumericNoticeView;

// Shared by the chest type, the chest entry and the raised chest events, so all of them refer to
// the same kind.
constexpr int kChestTypeId = 4;

// Records every kind a data store event makes it recompute.
class RecordingNoticeManager : public NoticeManager {
public:
    // Handlers in the base class reach this override through virtual dispatch. It notes the kind
    // and then runs the real recount, so counts and announcements still work as they do without
    // the recorder.
    void UpdateState(E_NoticeType noticeType) override {
        updated.push_back(noticeType);
        NoticeManager::UpdateState(noticeType);
    }
    std::vector<E_NoticeType> updated;
};

// Gives each test a known store: four kinds of stuff, one kind of chest with none held, and counts
// recomputed from that store. Tests then change the store or raise its events and read the counts,
// the announcements or the badges.
class NoticeTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the code below would run on a half-built fixture.
        if (HasFatalFailure()) {
            return;
        }
        Ornavel::StuffTypeMap types;
        // One kind from each of four groups, because the group decides which notices a stuff
        // change recomputes. Iron is left out on purpose of the type map: the event test uses it
        // as a kind with no known type.
        const std::pair<E_StuffTypeId, E_StuffGroup> kinds[] = {
            {E_StuffTypeId::Gold, E_StuffGroup::Resources},
            {E_StuffTypeId::BoostCatch, E_StuffGroup::Boosters},
            {E_StuffTypeId::DraftKutter, E_StuffGroup::Drafts},
            {E_StuffTypeId::FolioLinkor, E_StuffGroup::Folios}};
        // Starts from the stuffs the base fixture provided, so entries already there keep their
        // amounts and just the missing ones are added with 0. The type map, in contrast, starts
        // empty and ends with these four kinds.
        Ornavel::StuffMap stuffs = Data()->Stuffs();
        for (const auto& [id, group] : kinds) {
            types.Set(id, std::make_shared<Ornavel::StuffType>(
                              id, std::vector<std::shared_ptr<Ornavel::Stuff>>{},
                              std::vector<std::shared_ptr<Ornavel::Stuff>>{}, true, group, 0, 0));
            // As the stuff mapper does, every kind has its entry.
            if (stuffs.Get(id) == nullptr) {
                stuffs.Set(id, std::make_shared<Ornavel::Stuff>(id, 0));
            }
        }
        Data()->SetStuffTypes(types);
        Data()->SetStuffs(stuffs);
        // The same object goes into the type map and into the chest entry below, so both see one
        // type.
        auto chestType = std::make_shared<Ornavel::ChestType>(kChestTypeId, 1,
                                                              std::vector<std::shared_ptr<Ornavel::Stuff>>{});
        Ornavel::ChestTypeMap chestTypes;
        chestTypes.Set(kChestTypeId, chestType);
        Data()->SetChestTypes(chestTypes);
        // As the chest mapper does, every chest kind has its entry, none held.
        Ornavel::ChestMap chests;
        chests.Set(kChestTypeId, std::make_shared<Ornavel::Chest>(chestType, 0));
        Data()->SetChests(chests);
        // The store was set directly, past the events the manager listens to, and the manager lives
        // for the process: count every kind again, as the manager does when it is made, so no count
        // of an earlier test's store is left.
        for (int kind = 0; kind < Ornavel::Menu::kNoticeTypeCount; ++kind) {
            // The cast relies on the kinds being numbered from 0 without gaps up to
            // kNoticeTypeCount. The loop must come after the store is filled, or the counts would
            // describe the old contents.
            Manager()->UpdateState(static_cast<E_NoticeType>(kind));
        }
        // Subscribing after the recount keeps its announcements out of announced_, which therefore
        // starts empty in each test.
        tokens_ = NoticeManager::onNoticeStateChanged.Subscribe(
            [this](E_NoticeType kind, int count) { announced_.emplace_back(kind, count); });
    }
    void TearDown() override {
        // The event is static and outlives the test, while the subscribed lambda holds this
        // fixture's pointer. Leaving it subscribed would let a later announcement write into a
        // destroyed fixture.
        NoticeManager::onNoticeStateChanged.Unsubscribe(tokens_);
        MenuFixture::TearDown();
    }

    static DataManager* Data() { return DataManager::Instance(); }
    static NoticeManager* Manager() { return NoticeManager::Instance(); }

    // A badge of these kinds under an active object of the scene, started.
    template <class T>
    T* PlaceBadge(std::vector<E_NoticeType> kinds) {
        Engine::GameObject* parent =
            Engine::UiBuilder::CreateRect(nullptr, "BadgeHolder", {100.0f, 100.0f})->GetGameObject();
        T* view = T::Create(parent, std::move(kinds));
        // One step lets the new badge start before the test looks at it; the first check in the
        // sum test already depends on the badge having taken its hidden state.
        runner.Step();
        return view;
    }

    Engine::EventToken tokens_;
    // Kind and new count of each announcement, in the order they came. A test clears it before the
    // part it wants to observe.
    std::vector<std::pair<E_NoticeType, int>> announced_;
};

// The events are raised by hand without changing the store, so this checks which recounts an event
// triggers, not what they yield. The sign of a chest change matters: -1 recounts ChestAvailable,
// while 1 recounts ChestNew as well.
TEST_F(NoticeTest, EachDataEventRecomputesItsKindsInOrder) {
    using K = E_NoticeType;
    using Items = std::vector<std::shared_ptr<Ornavel::ReceivedItem>>;
    struct Case {
        const char* event;
        std::function<void()> raise;
        std::vector<K> kinds;
    };
    // The products differ just in their group, so a different result between the two purchases
    // below can come from the group alone.
    const auto product = [](Ornavel::E_ProductGroup group) {
        return std::make_shared<Ornavel::Product>(
            9, "", "", false, 0.0f, std::vector<std::shared_ptr<Ornavel::Stuff>>{}, "", 0.0f, true, 0, 0,
            group, 0, Base::DateTime(), Base::DateTime(), Items{}, Ornavel::ProductExtraData{});
    };
    const Case cases[] = {
        {"gold changed",
         [] { DataManager::onStuffChanged.Raise(E_StuffTypeId::Gold, 10); },
         {K::SelectShipCanCreate, K::SelectShipCanUpgrade}},
        {"booster changed",
         [] { DataManager::onStuffChanged.Raise(E_StuffTypeId::BoostCatch, 1); },
         {K::StuffNew}},
        {"draft changed",
         [] { DataManager::onStuffChanged.Raise(E_StuffTypeId::DraftKutter, 1); },
         {K::SelectShipCanCreate, K::SelectShipCanUpgrade, K::StuffNew}},
        {"folio changed",
         [] { DataManager::onStuffChanged.Raise(E_StuffTypeId::FolioLinkor, -1); },
         {K::SelectShipCanCreate, K::SelectShipCanUpgrade, K::StuffNew}},
        {"unknown stuff changed", [] { DataManager::onStuffChanged.Raise(E_StuffTypeId::Iron, 1); }, {}},
        {"chest lost", [] { DataManager::onChestChanged.Raise(kChestTypeId, -1); }, {K::ChestAvailable}},
        {"chest won",
         [] { DataManager::onChestChanged.Raise(kChestTypeId, 1); },
         {K::ChestAvailable, K::ChestNew}},
        {"premium",
         [] { DataManager::onPremiumActivated.Raise(); },
         {K::BattleSeasonRewardComplete, K::DailyQuestComplete}},
        {"select ship",
         [] { DataManager::onSelectShipChanged.Raise(nullptr); },
         {K::SelcetShipSkinNew, K::SelectShipCanCreate, K::SelectShipCanUpgrade}},
        {"ship built",
         [] { DataManager::onShipCreated.Raise(nullptr, {}, E_StuffTypeId::None); },
         {K::SelectShipCanCreate, K::SelectShipCanUpgrade}},
        {"ship raised",
         [] { DataManager::onShipUpgraded.Raise(nullptr, {}, E_StuffTypeId::None, true); },
         {K::SelectShipCanCreate, K::SelectShipCanUpgrade}},
        {"new skin",
         [] { DataManager::onNewSkinAdded.Raise(nullptr); },
         {K::AllShipsSkinNew, K::SelcetShipSkinNew}},
        {"level", [] { DataManager::onUserLevelChenged.Raise(1, 2); }, {K::SelectShipCanCreate}},
        {"new shell seen", [] { DataManager::onNewShellSelected.Raise(nullptr); }, {K::ShellNew}},
        {"event points",
         [] { DataManager::onBattleEventPointsAdded.Raise(5); },
         {K::BattleEventRewardComplete}},
        {"daily offer bought",
         [&] {
             DataManager::onProductBuy.Raise(product(Ornavel::E_ProductGroup::FirstDailyOffer), 1, Items{},
                                             nullptr);
         },
         {K::AdsProductAvailable}},
        {"gold pack bought",
         [&] {
             DataManager::onProductBuy.Raise(product(Ornavel::E_ProductGroup::Golds), 1, Items{}, nullptr);
         },
         {}},
    };
    Engine::GameObject* object = Engine::GameObject::Create("RecordingNoticeManager");
    auto* recorder = object->AddComponent<RecordingNoticeManager>();
    for (const Case& c : cases) {
        // Also drops whatever was recorded while the component was being added, so the first case
        // starts clean like the others.
        recorder->updated.clear();
        c.raise();
        // Whole vectors are compared, so a missing, extra, repeated or reordered recount fails. An
        // empty list means the event must cause no recount.
        EXPECT_EQ(recorder->updated, c.kinds) << c.event;
    }
}

TEST_F(NoticeTest, ABadgeOfTwoKindsShowsTheirSumAndAnUnchangedCountStaysSilent) {
    // ChestNew is not among the badge's kinds, so the chest gain below adds its 3 held chests and
    // nothing for being new.
    auto* view = PlaceBadge<NumericNoticeView>({E_NoticeType::StuffNew, E_NoticeType::ChestAvailable});
    EXPECT_FALSE(view->GetGameObject()->IsActiveSelf()) << "nothing waits yet";

    Data()->ChangeChest(kChestTypeId, 3);
    auto* stuff = Data()->Stuffs().Get(E_StuffTypeId::Gold);
    ASSERT_NE(stuff, nullptr);
    (*stuff)->SetIsNew(true);
    // Raised by hand after the flag is set so that StuffNew is counted again. It becomes 1, and
    // the badge shows 3 + 1 = 4.
    DataManager::onNewStuffSelcted.Raise(E_StuffTypeId::Gold);
    EXPECT_EQ(Manager()->GetNoticeState(E_NoticeType::ChestAvailable), 3);
    EXPECT_EQ(Manager()->GetNoticeState(E_NoticeType::StuffNew), 1);
    EXPECT_TRUE(view->GetGameObject()->IsActiveSelf());
    EXPECT_EQ(view->ValueText()->GetText(), "4");

    // Removes the announcements of the changes above, so anything found afterwards comes from the
    // two raises below.
    announced_.clear();
    DataManager::onNewStuffSelcted.Raise(E_StuffTypeId::Gold);
    // The event reports a loss, but the store still holds 3 chests. The recount reads the store
    // rather than the event's amount, gets 3 again and announces nothing.
    DataManager::onChestChanged.Raise(kChestTypeId, -1);
    EXPECT_TRUE(announced_.empty()) << "the counts did not move";
    (*stuff)->SetIsNew(false);
}

TEST_F(NoticeTest, ANumericBadgeWritesItsNumberUpTo99AndKeepsItsTextWhenHidden) {
    // With no kinds given, no count feeds the badge and its state comes from SetState alone.
    auto* view = PlaceBadge<NumericNoticeView>({});
    struct Case {
        int value;
        bool shown;
        const char* text;
    };
    // The order matters because one badge goes through all the rows. After 250 the text is 99+,
    // and 0 hides the badge but leaves that text; 7 replaces it, and -3 hides the badge with 7
    // still written.
    const Case cases[] = {{1, true, "1"},    {99, true, "99"}, {100, true, "99+"}, {250, true, "99+"},
                          {0, false, "99+"}, {7, true, "7"},   {-3, false, "7"}};
    for (const Case& c : cases) {
        view->SetState(c.value);
        EXPECT_EQ(view->GetGameObject()->IsActiveSelf(), c.shown) << c.value;
        EXPECT_EQ(view->ValueText()->GetText(), c.text) << c.value;
    }
}

TEST_F(NoticeTest, ALockedQuestCountsOnlyOncePremiumUnlockedIt) {
    using Ornavel::DailyQuest;
    // The quests share their progress values and differ in the premium, locked and received flags,
    // so these decide which of them count.
    const auto quest = [](int id, bool premium, bool locked, bool received) {
        return std::make_shared<DailyQuest>(id, static_cast<Ornavel::E_DailyQuestType>(1), id, 3, 3,
                                            std::vector<std::shared_ptr<Ornavel::ReceivedItem>>{}, premium,
                                            locked, received, false);
    };
    DataManager::DailyQuestMap quests;
    // Quest 1 is open and unclaimed and counts, quest 2 is held back by its lock, and quest 3 is
    // already received. The first count is therefore 1.
    quests.Set(1, quest(1, false, false, false));
    quests.Set(2, quest(2, true, true, false));
    quests.Set(3, quest(3, false, false, true));
    Data()->SetDailyQuests(quests);
    // Replacing the quest map does not by itself bring the count up to date here, so a progress
    // event is raised to have it recomputed.
    DataManager::onDailyQuestProgressChanged.Raise(nullptr);
    EXPECT_EQ(Manager()->GetNoticeState(E_NoticeType::DailyQuestComplete), 1);

    // Unlocking every quest changes something for quest 2 alone. Quest 3 stays received, so the
    // count after the premium event is 2, not 3.
    for (const auto& [key, held] : Data()->DailyQuests()) {
        held->Unlock();
    }
    DataManager::onPremiumActivated.Raise();
    EXPECT_EQ(Manager()->GetNoticeState(E_NoticeType::DailyQuestComplete), 2);
    Data()->SetDailyQuests({});
}

TEST_F(NoticeTest, AChestRewardLightsTheInventoryButton) {
    ShowMenu();
    // The badge is still hidden at this point and has to be found all the same. The pointer is
    // kept, and the checks after the chest change look at the same object.
    Engine::GameObject* badge =
        Engine::GameObject::Find("Canvas/AdaptivePanel/BottomMenu/Group/InventoryButton/NoticeView", true);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->IsActiveSelf());

    Data()->ChangeChest(kChestTypeId, 2);
    EXPECT_TRUE(badge->IsActiveSelf());
    // Two chests held and one kind of chest newly won.
    EXPECT_EQ(badge->GetComponent<NumericNoticeView>()->ValueText()->GetText(), "3");
    for (const char* other : {"StoreButton", "ShipsButton", "QuestsButton"}) {
        Engine::GameObject* button = Engine::GameObject::Find(
            std::string("Canvas/AdaptivePanel/BottomMenu/Group/") + other + "/NoticeView", true);
        // Stops the test if the path no longer leads to a badge, since the next line would
        // otherwise use a null pointer.
        ASSERT_NE(button, nullptr) << other;
        EXPECT_FALSE(button->IsActiveSelf()) << other;
    }
}

}  // namespace
}  // namespace MenuTest
