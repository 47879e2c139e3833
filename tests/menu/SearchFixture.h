#pragma once
// The real Menu scene over the real Main, signed in at the fake game server, with the main page
// shown and the scene's own pages of the road into a match (home, opponent search, battle event
// page, event match creation) at hand. Time runs only when
// a test advances it; between advances, frames of no time let the transfers complete, so every
// wait of the routines is reached at a known moment.
//
//   server_.SetReply("match/new", FakeReply::Ok(R"({"match_id":5})"));
//   home->AttackButton()->Click();
//   FinishSwitch();
//   Advance(1.0f);
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/AudioManager.h"
#include "core/scenes/E_SceneBuildIndex.h"
#include "core/time/TimeManager.h"
#include "data/events/BattleEvent.h"
#include "data/DataManager.h"
#include "data/cosmetics/Location.h"
#include "data/cosmetics/LocationType.h"
#include "data/player/UserInfo.h"
#include "engine/assets/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/loop/Screen.h"
#include "engine/scene/Template.h"
#include "engine/loop/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/text/Text.h"
#include "data/match/Match.h"
#include "menu/MenuControllerOff.h"
#include "menu/shell/MenuInterface.h"
#include "menu/battleevents/BattleEventCreationMatchPage.h"
#include "menu/battleevents/BattleEventHandler.h"
#include "menu/battleevents/BattleEventPage.h"
#include "menu/home/HomePage.h"
#include "menu/searchopponent/SearchOpponentPage.h"
#include "data/player/E_SocialType.h"
#include "ui/dialogs/ErrorWindow.h"
#include "windows/ServerWindowFixture.h"

namespace MenuTest {

class SearchFixture : public WindowsTest::ServerWindowFixture {
protected:
    using HomePage = Ornavel::Menu::Home::HomePage;
    using SearchOpponentPage = Ornavel::Menu::SearchOpponent::SearchOpponentPage;
    using BattleEventPage = Ornavel::Menu::BattleEvents::BattleEventPage;
    using CreationMatchPage = Ornavel::Menu::BattleEvents::BattleEventCreationMatchPage;
    using Menu = Ornavel::Menu::MenuInterface;

    static inline const Base::DateTime kNow{2026, 7, 14, 12, 0, 0};
    // Owned locations: two of the PvP group and one of another group.
    static constexpr int kPvpLocations[] = {21, 22};
    static constexpr int kOtherLocation = 31;

    void RegisterExtras() override {
        for (const char* clip :
             {"Music/Menu", "Music/SearchOpponent", "Sounds/Click2", "Sounds/BattleStart"}) {
            Engine::Resources::RegisterAudioClip(clip, 0.5f);
        }
    }

    void SetUp() override {
        // Set before the scene loads, so no reply carries today's date.
        server_.SetDate("Tue, 14 Jul 2026 12:00:00 GMT");
        ServerWindowFixture::SetUp();
        SetTexts(
            "search_opponent_search ~ Searching\n"
            "error_505 ~ Broken\n");
        Ornavel::Core::TimeManager::Instance()->SetNetworkDateTime(kNow);
        Ornavel::DataManager& store = *Ornavel::DataManager::Instance();
        auto user =
            std::make_shared<Ornavel::UserInfo>(7, "PT", "Corsair", "Corsair#7", "", false, nullptr, "",
                                                Ornavel::Network::E_SocialType::None, 1, 0, 0, 0, 0, "");
        user->TestGroup = 3;
        store.SetUserInfo(user, nullptr);
        Ornavel::DataManager::LocationTypeMap types;
        Ornavel::DataManager::LocationMap locations;
        const auto own = [&](int id, int group) {
            auto type = std::make_shared<Ornavel::LocationType>(id, Ornavel::E_LocationRarity::Normal, group);
            types.Set(id, type);
            locations.Set(id, std::make_shared<Ornavel::Location>(id, type));
        };
        own(kOtherLocation, 2);
        for (const int id : kPvpLocations) {
            own(id, 1);
        }
        store.SetLocationTypes(types);
        store.SetLocations(locations);

        created_ = Ornavel::DataManager::onMatchCreated.Subscribe(
            [this](std::shared_ptr<Ornavel::Match> match) { matches.push_back(match); });
        canceled_ = Ornavel::DataManager::onMatchCanceled.Subscribe([this] {
            canceledSearchTimes.push_back(Ornavel::DataManager::Instance()->TimeSearchOpponent());
        });

        {
            const MenuTest::MenuControllerOff controllerOff;
            Engine::SceneManager::LoadSceneAsync(static_cast<int>(Ornavel::Core::E_SceneBuildIndex::Menu));
            runner.RunFrames(3);
        }
        menu = Engine::GameObject::FindObjectOfType<Menu>();
        ASSERT_NE(menu, nullptr);
        handler = Engine::GameObject::FindObjectOfType<Ornavel::Menu::BattleEvents::BattleEventHandler>();
        ASSERT_NE(handler, nullptr);
        // The scene's own pages, wired by its builder.
        home = Engine::GameObject::FindObjectOfType<HomePage>(true);
        search = Engine::GameObject::FindObjectOfType<SearchOpponentPage>(true);
        eventPage = Engine::GameObject::FindObjectOfType<BattleEventPage>(true);
        creation = Engine::GameObject::FindObjectOfType<CreationMatchPage>(true);
        ASSERT_TRUE(home != nullptr && search != nullptr && eventPage != nullptr && creation != nullptr);
        menu->ShowNextPage(menu->MainPage());
        runner.Step();
        Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::SystemSetting);
        showed_ = Ornavel::UI::Page::onPageShowed.Subscribe([this](Ornavel::UI::Page* page) {
            if (page == search) {
                searchShownAt = Engine::Time::UnscaledTime();
            }
        });
    }

    void TearDown() override {
        Ornavel::UI::Page::onPageShowed.Unsubscribe(showed_);
        Ornavel::DataManager::onMatchCreated.Unsubscribe(created_);
        Ornavel::DataManager::onMatchCanceled.Unsubscribe(canceled_);
        Ornavel::DataManager& store = *Ornavel::DataManager::Instance();
        store.SetBattleEvent(nullptr);
        store.SetBattleEventType(nullptr);
        store.SetLocations({});
        store.SetLocationTypes({});
        store.SetUserInfo(nullptr, nullptr);
        Engine::Screen::SetSleepTimeout(Engine::SleepTimeout::SystemSetting);
        ServerWindowFixture::TearDown();
    }

    // Frames of no time until the condition holds, so transfers complete while the clock stands.
    bool Await(const std::function<bool()>& condition) {
        return TestSupport::RunUntilTransferred(runner, condition, std::chrono::milliseconds(10000), 0.0f);
    }
    // Frames of no time, enough for any answer on its way to be taken.
    void Settle() {
        for (int i = 0; i < 40; ++i) {
            runner.Step(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // One frame of that length, then the transfers it started are settled.
    void Advance(float seconds) {
        runner.Step(seconds);
        Settle();
    }
    // A page switch behind the preloader, which animates on unscaled time.
    void FinishSwitch() {
        for (int i = 0; i < 100 && menu->IsSwitching(); ++i) {
            runner.Step(0.1f);
        }
        ASSERT_FALSE(menu->IsSwitching());
        Settle();
    }

    std::size_t Count(const std::string& path) const { return server_.RequestsTo(path).size(); }
    std::string Query(const std::string& path, std::size_t index, const std::string& name) const {
        const auto requests = server_.RequestsTo(path);
        if (index >= requests.size()) {
            return "<no request>";
        }
        // GET requests carry their fields in the query, POST requests in the form.
        return requests[index].QueryValue(name).value_or(
            requests[index].FormValue(name).value_or("<absent>"));
    }
    static std::string MusicPath() {
        const Engine::AudioSource* source = Ornavel::Core::AudioManager::Instance()->GetSource(
            Ornavel::Core::AudioManager::E_AudioChanel::Music);
        return source != nullptr && source->Clip() ? source->Clip()->Path() : "none";
    }
    // Closes the error window on screen and returns its title.
    std::string CloseError() {
        if (!Await([&] { return Manager()->GetInTurn<Ornavel::UI::Window::ErrorWindow>() != nullptr; })) {
            return "no error window";
        }
        const Engine::Ref<Ornavel::UI::Window::ErrorWindow> error =
            Manager()->GetInTurn<Ornavel::UI::Window::ErrorWindow>();
        runner.Step(0.0f);
        const std::string title = error->TitleText()->GetText();
        error->OkButton()->Click();
        Advance(0.1f);
        return title;
    }

    static std::string Pairing(int locationTypeId, const std::string& extraRewards = "[]") {
        return R"({"user":{"nickname":"Corsair","level":7},"opponent":{"nickname":"Blackbeard","level":9},)"
               R"("curr_location_type_id":)" +
               std::to_string(locationTypeId) + R"(,"extra_rewards":)" + extraRewards + "}";
    }

    Menu* menu = nullptr;
    Ornavel::Menu::BattleEvents::BattleEventHandler* handler = nullptr;
    HomePage* home = nullptr;
    SearchOpponentPage* search = nullptr;
    BattleEventPage* eventPage = nullptr;
    CreationMatchPage* creation = nullptr;
    std::vector<std::shared_ptr<Ornavel::Match>> matches;
    std::vector<float> canceledSearchTimes;
    double searchShownAt = -1.0;

private:
    Engine::EventToken created_{};
    Engine::EventToken canceled_{};
    Engine::EventToken showed_{};
};

}  // namespace MenuTest
