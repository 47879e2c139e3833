// The player's data steps of the boot, run after the catalogues they are built against.
#include <algorithm>
#include <memory>
#include <utility>

#include "base/Log.h"
#include "core/boot/AppConfig.h"
#include "core/localization/Localization.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "engine/loop/Waits.h"
#include "network/E_ExceptionType.h"
#include "network/NetworkController.h"
#include "network/response/Achievement.h"
#include "network/response/BattleEvent.h"
#include "network/response/catalogues/BattleEventType.h"
#include "network/response/BattleSeason.h"
#include "network/response/Chest.h"
#include "network/response/DailyQuest.h"
#include "network/response/DailyWin.h"
#include "network/response/HolidayEvent.h"
#include "network/response/Product.h"
#include "network/response/Season.h"
#include "network/response/StuffsBody.h"
#include "network/response/UserGalleryBody.h"
#include "start/StartController.h"
#include "ui/dialogs/MessageWindow.h"
#include "ui/windowing/WindowManager.h"

namespace Ornavel::Start {
namespace {

namespace Response = Network::Response;
using Network::E_ExceptionType;

// Fetches the player's own data during the boot and puts it into the shared DataManager, one
// server request after another. LoadPlayerData fixes the order and decides which optional steps
// run. The other steps mostly pair a request with a lambda that converts the typed reply through
// DataExtensions and stores the result. Several conversions look entries up in catalogues already
// held by DataManager, so these must be loaded first. Where the server may refuse because the
// player has no such thing, a list of tolerated codes turns the refusal into success, sometimes
// clearing the stored value. Finishing an open match is the exception: it is tried once and may
// show a message.
constexpr const char* kLogPrefix = "StartController";

// Dereferences the singleton without a check, so the controller must exist before a step sends its
// request.
Network::NetworkController& Controller() {
    return *Network::NetworkController::Instance();
}

// The store lambdas call this when a reply arrives rather than when the step is built, so they
// read the catalogues as they stand at that moment. The manager must exist by then.
DataManager& Data() {
    return *DataManager::Instance();
}

// Failure codes reach the steps as plain int, so enumerators are converted before they go into a
// tolerated list.
constexpr int Code(E_ExceptionType type) {
    return static_cast<int>(type);
}

// Hands the typed reply to `store`; a reply of another type (logged by the request) stores nothing.
template <class Body, class F>
std::function<void(const Network::Request&)> Typed(F store) {
    // The callback owns `store` because it runs frames after this helper has returned. It returns
    // nothing, so a caller cannot tell from it whether a reply was stored.
    return [store = std::move(store)](const Network::Request& request) {
        // The shared pointer keeps the body alive while `store` runs. The reference passed on is
        // meant for that call only, so a store action must convert or copy what it wants to keep.
        if (const std::shared_ptr<const Body> body = request.GetResponse<Body>()) {
            store(body->data);
        }
    };
}

// The current ship named by the gallery, or, when it names no built ship, the first built one
// (else the first class), so the pages always have a ship to show.
void SetCurrentShip(DataManager& data, int shipId) {
    // The map is keyed by ship type id, while `shipId` is the id of one built ship. The two must
    // not be mixed: the first branch selects by ship id, the fallbacks by key.
    const auto& ships = data.Ships();
    // An entry may be null or not yet built, so both are ruled out before the id is compared. An
    // unbuilt ship never matches, even if its id equals `shipId`.
    const auto named = std::find_if(ships.begin(), ships.end(), [shipId](const auto& entry) {
        return entry.second && entry.second->IsCreated() && entry.second->Id() == shipId;
    });
    if (named != ships.end()) {
        data.SetCurrShipWithId(shipId);
        return;
    }
    Base::Log::Warning(kLogPrefix,
                       "The current ship " + std::to_string(shipId) + " is not built; another is chosen");
    // Example: type 1 is unbuilt, type 2 is built with ship id 57, and the server names ship 99.
    // Nothing matches 99, a warning is logged, and this search stops at type 2, which becomes
    // current. Had the server named 57, the earlier branch would have chosen it by id. "First"
    // means the map's iteration order.
    const auto built = std::find_if(ships.begin(), ships.end(), [](const auto& entry) {
        return entry.second && entry.second->IsCreated();
    });
    if (built != ships.end()) {
        data.SetCurrShipWithTypeId(built->first);
    } else if (!ships.Empty()) {
        // Reached when no ship is built: the first entry is chosen by type even though it is
        // unbuilt. With an empty map nothing is selected, which is why the gallery step tests the
        // current ship afterwards.
        data.SetCurrShipWithTypeId(ships.begin()->first);
    }
}

}  // namespace

// Not a coroutine itself: it turns the code list and the `absent` action into one predicate and
// hands back the routine made by Retrying. A code outside the list keeps the ordinary error window
// and repeat.
Engine::Routine StartController::RetryingTolerating(Send send, Store store, std::vector<int> tolerated,
                                                    std::function<void()> absent, SuccessAction success,
                                                    ErrorAction error) {
    // The list and the action are moved into the predicate because it is asked on later frames,
    // when this function's parameters are gone.
    Tolerate tolerate = [tolerated = std::move(tolerated), absent = std::move(absent)](int code) {
        if (std::find(tolerated.begin(), tolerated.end(), code) == tolerated.end()) {
            return false;
        }
        // `absent` runs before true is returned, so stale data is already cleared when the step
        // succeeds. An empty action means the stored value stays as it was.
        if (absent) {
            absent();
        }
        return true;
    };
    return Retrying(std::move(send), std::move(store), std::move(tolerate), std::move(success),
                    std::move(error));
}

// Runs the steps strictly one at a time, since later ones read what earlier ones stored. The steps
// get empty actions, so results are passed on through DataManager alone.
Engine::Routine StartController::LoadPlayerData() {
    Engine::Routine step;
    DataManager& data = Data();
    // Pairs a step with its progress index. The indexes are fixed per step, so a skipped step
    // leaves a gap instead of shifting those after it: without a battle season the index goes from
    // 26 to 28. Adding a step here means renumbering the later ones and checking QUERY_COUNT.
    const auto run = [&](int progress, Engine::Routine routine) {
        SetQueryProgress(progress);
        return routine;
    };
    // Runs before the steps that load player data, and does not end until its message window, if
    // one is shown, has closed.
    step = run(18, SendingFinishMatch({}, {}));
    co_await std::move(step);
    step = run(19, ReceivingUserDailyWin({}, {}));
    co_await std::move(step);
    step = run(20, ReceivingUserStuffs({}, {}));
    co_await std::move(step);
    step = run(21, ReceivingUserGallery({}, {}));
    co_await std::move(step);
    step = run(22, ReceivingUserChests({}, {}));
    co_await std::move(step);
    step = run(23, ReceivingSeasonCurrent({}, {}));
    co_await std::move(step);
    // The id is read after the season step has finished, so it belongs to the season just stored.
    // With no season stored the request still goes out, with id 0, unlike the battle season below.
    step = run(24, ReceivingSeasonInfo(data.Season() ? data.Season()->Id : 0, {}, {}));
    co_await std::move(step);
    step = run(25, ReceivingSeasonReward({}, {}));
    co_await std::move(step);
    step = run(26, ReceivingBattleSeasonCurrent({}, {}));
    co_await std::move(step);
    // The preceding step stores null when the server reports no battle season, so this test skips
    // a request that would have no id to send.
    if (data.BattleSeason()) {
        step = run(27, ReceivingBattleSeasonInfo(data.BattleSeason()->Id, {}, {}));
        co_await std::move(step);
    }
    step = run(28, ReceivingBattleEventFinish({}, {}));
    co_await std::move(step);
    step = run(29, ReceivingBattleEventCurrent({}, {}));
    co_await std::move(step);
    // Same pattern as the battle season: without a current event there is no type id to ask for,
    // and the index goes from 29 to 31.
    if (data.BattleEvent()) {
        step = run(30, ReceivingBattleEventType(data.BattleEvent()->TypeId, {}, {}));
        co_await std::move(step);
    }
    step = run(31, ReceivingUserAchievements({}, {}));
    co_await std::move(step);
    step = run(32, ReceivingUserDailyQuests({}, {}));
    co_await std::move(step);
    step = run(33, ReceivingHolidayEventCurrent({}, {}));
    co_await std::move(step);
    step = run(34, ReceivingFinishBattleSeason({}, {}));
    co_await std::move(step);
    step = run(35, ReceivingBattleSeasonLastChance({}, {}));
    co_await std::move(step);
    step = run(36, ReceivingUserProducts({}, {}));
    co_await std::move(step);
}

// Written as its own coroutine instead of using Retrying, because a refusal must neither open an
// error window nor be repeated. An accepted finish holds the boot until the player closes the
// message.
Engine::Routine StartController::SendingFinishMatch(SuccessAction success, ErrorAction error) {
    const Network::RequestPtr request = Controller().FinishMatch(0);
    // Checks once per frame, giving control back to the engine loop between checks.
    while (!request->IsDone()) {
        co_await Engine::NextFrame();
    }
    // Most boots have no open match: the refusal is expected and shown nowhere.
    if (request->IsError()) {
        if (error) {
            error(request->ResponseCode(), request->ResponseMessage());
        }
        co_return;
    }
    // Success is reported before the window is loaded, so it does not depend on the window
    // appearing or on when the player closes it.
    if (success) {
        success();
    }
    const Engine::Ref<UI::Window::MessageWindow> window =
        UI::Window::WindowManager::Instance()->LoadWindow<UI::Window::MessageWindow>();
    // If the window cannot be loaded the step simply ends. The match is already finished on the
    // server, so only the message is lost.
    if (!window) {
        co_return;
    }
    // Subscribed before Show, so a press cannot come before its handler. The handler holds its own
    // Ref and tests it again, since the window may have been destroyed by the time the button
    // event is raised.
    window->onOkButtonClicked.Subscribe([window] {
        if (window) {
            window->Hide(true);
        }
    });
    Core::Localization* texts = Core::Localization::Instance();
    window->Show(texts->Get("window_finish_match_title"), texts->Get("window_finish_match_message"), true);
    // Ends when the window is hidden or destroyed. Testing the Ref first lets the boot go on if
    // the window disappears without the button being pressed.
    while (window && window->IsActive()) {
        co_await Engine::NextFrame();
    }
}

// The reply's `daily_won` is matched against the daily win catalogue, so that catalogue has to be
// in DataManager before this step's reply arrives.
Engine::Routine StartController::ReceivingUserDailyWin(SuccessAction success, ErrorAction error) {
    return Retrying(
        [] { return Controller().GetDailyWin(); },
        Typed<Response::DailyWinBody>([](const Response::DailyWinData& data) {
            Data().SetDailyWin(DataExtensions::ToDailyWin(data.daily_won, Data().DailyWinTypes()));
        }),
        std::move(success), std::move(error));
}

Engine::Routine StartController::ReceivingUserStuffs(SuccessAction success, ErrorAction error) {
    return Retrying([] { return Controller().GetStuffs(); },
                    Typed<Response::StuffsBody>([](const Response::StuffsData& data) {
                        // Both collections come from the same reply and are replaced together, so
                        // the used items always match the stock they were sent with.
                        Data().SetStuffs(DataExtensions::ToStuffs(data.stuffs));
                        Data().SetUsedStuffs(DataExtensions::ToUsedStuffs(data.used_stuffs));
                    }),
                    std::move(success), std::move(error));
}

// One reply fills all the collections first and then the current choices. Keep that order:
// SetCurrentShip searches the ships just stored, and the other current ids refer to the lists from
// this same reply.
Engine::Routine StartController::ReceivingUserGallery(SuccessAction success, ErrorAction error) {
    return Retrying(
        [] { return Controller().GetUserGallery(); },
        Typed<Response::UserGalleryBody>([](const Response::UserGalleryData& data) {
            DataManager& store = Data();
            // Skins are passed in together with the ships and built into them, which is why this
            // step stores no separate skin list.
            store.SetShips(
                DataExtensions::CreateShips(data.ships, data.skins, store.ShipTypes(), store.SkinTypes()));
            store.SetFrames(DataExtensions::ToFrames(data.frames, store.FrameTypes()));
            store.SetEmotions(DataExtensions::ToEmotions(data.emotions, store.EmotionTypes()));
            store.SetShells(DataExtensions::ToShells(data.shells, store.ShellTypes()));
            store.SetLocations(DataExtensions::ToLocations(data.locations, store.LocationTypes()));
            SetCurrentShip(store, data.curr_ship_id);
            // The current ship can be null when the gallery is empty, so it is tested before use.
            // The selection is made by type id, while the server's `curr_ship_id` is a ship id.
            if (store.CurrShip()) {
                store.SetSelectShip(store.CurrShip()->TypeId());
            } else {
                Base::Log::Warning(kLogPrefix, "The gallery holds no ship; none is current");
            }
            // These ids are passed on as received. Only the ship gets a fallback in this step.
            store.SetCurrFrameWithId(data.curr_frame_id);
            store.SetCurrEmotionWithId(data.curr_emotion_id);
            store.SetCurrShellWithId(data.curr_shell_id);
            store.SetCurrLocationWithId(data.curr_location_id);
        }),
        std::move(success), std::move(error));
}

// Chests are built from the reply and the chest catalogue together, so the catalogue must be
// stored first.
Engine::Routine StartController::ReceivingUserChests(SuccessAction success, ErrorAction error) {
    return Retrying([] { return Controller().GetUserChests(); },
                    Typed<Response::UserChestsBody>([](const Response::UserChestsData& data) {
                        Data().SetChests(DataExtensions::CreateChests(data.chests, Data().ChestTypes()));
                    }),
                    std::move(success), std::move(error));
}

// No code is tolerated here, so a missing season is treated like any other failure, with an error
// window and another attempt.
Engine::Routine StartController::ReceivingSeasonCurrent(SuccessAction success, ErrorAction error) {
    return Retrying([] { return Controller().GetSeasonCurrent(); },
                    Typed<Response::SeasonBody>([](const Response::SeasonData& data) {
                        Data().SetSeason(DataExtensions::ToSeason(data.season));
                    }),
                    std::move(success), std::move(error));
}

// The id is captured by value, so each repeated attempt asks for the same season even if the
// stored one changes meanwhile.
Engine::Routine StartController::ReceivingSeasonInfo(int seasonId, SuccessAction success, ErrorAction error) {
    return Retrying([seasonId] { return Controller().GetSeasonInfo(seasonId); },
                    Typed<Response::SeasonInfoBody>([](const Response::SeasonInfoData& data) {
                        Data().SetSeasonInfo(DataExtensions::ToSeasonInfo(data.season_info));
                    }),
                    std::move(success), std::move(error));
}

Engine::Routine StartController::ReceivingSeasonReward(SuccessAction success, ErrorAction error) {
    // A reward taken already or never earned leaves the stored one in place.
    return RetryingTolerating([] { return Controller().GetSeasonReward(); },
                              Typed<Response::SeasonRewardBody>([](const Response::SeasonRewardData& data) {
                                  Data().SetSeasonReward(DataExtensions::ToSeasonReward(data));
                              }),
                              {Code(E_ExceptionType::ABSENCE_SEASON_WITHOUT_GETTING_REWARD),
                               Code(E_ExceptionType::ABSENCE_SEASON_REWARD)},
                              {}, std::move(success), std::move(error));
}

// An absent battle season is a normal state and ends the step with success.
Engine::Routine StartController::ReceivingBattleSeasonCurrent(SuccessAction success, ErrorAction error) {
    return RetryingTolerating([] { return Controller().GetBattleSeasonCurrent(); },
                              Typed<Response::BattleSeasonBody>([](const Response::BattleSeasonData& data) {
                                  Data().SetBattleSeason(DataExtensions::ToBattleSeason(data.battle_season));
                              }),
                              {Code(E_ExceptionType::ABSENCE_BATTLE_SEASON)},
                              [] {
                                  Data().SetBattleSeason(nullptr);
                                  // The details are cleared along with the season because
                                  // LoadPlayerData skips the details step when there is no season.
                                  // Otherwise those of an earlier season would remain.
                                  Data().SetBattleSeasonInfo(nullptr);
                              },
                              std::move(success), std::move(error));
}

Engine::Routine StartController::ReceivingBattleSeasonInfo(int battleSeasonId, SuccessAction success,
                                                           ErrorAction error) {
    return Retrying(
        [battleSeasonId] { return Controller().GetBattleSeasonInfo(battleSeasonId); },
        Typed<Response::BattleSeasonInfoBody>([](const Response::BattleSeasonInfoData& data) {
            Data().SetBattleSeasonInfo(DataExtensions::ToBattleSeasonInfo(data.battle_season_info));
        }),
        std::move(success), std::move(error));
}

// Asks the server to finish a battle event before the current one is requested. Having none to
// finish clears the stored result, so a result from an earlier run is not taken for a new one.
Engine::Routine StartController::ReceivingBattleEventFinish(SuccessAction success, ErrorAction error) {
    return RetryingTolerating(
        [] { return Controller().FinishBattleEvent(); },
        Typed<Response::BattleEventFinishBody>([](const Response::BattleEventFinishData& data) {
            Data().SetBattleEventFinish(DataExtensions::ToBattleEventFinish(data.battle_event_finish));
        }),
        {Code(E_ExceptionType::ABSENCE_BATTLE_EVENT)}, [] { Data().SetBattleEventFinish(nullptr); },
        std::move(success), std::move(error));
}

Engine::Routine StartController::ReceivingBattleEventCurrent(SuccessAction success, ErrorAction error) {
    return RetryingTolerating([] { return Controller().GetBattleEventCurrent(); },
                              Typed<Response::BattleEventBody>([](const Response::BattleEventData& data) {
                                  Data().SetBattleEvent(DataExtensions::ToBattleEvent(data.battle_event));
                              }),
                              {Code(E_ExceptionType::ABSENCE_BATTLE_EVENT)},
                              [] {
                                  Data().SetBattleEvent(nullptr);
                                  Data().SetBattleEventInfo(nullptr);
                                  // The type is fetched only while an event is stored, so it has
                                  // to be dropped here together with the event and its info.
                                  // Clearing the event alone would leave the other two describing
                                  // something that is gone.
                                  Data().SetBattleEventType(nullptr);
                              },
                              std::move(success), std::move(error));
}

Engine::Routine StartController::ReceivingBattleEventType(int battleEventTypeId, SuccessAction success,
                                                          ErrorAction error) {
    return Retrying([battleEventTypeId] { return Controller().GetBattleEventType(battleEventTypeId); },
                    Typed<Response::BattleEventTypeBody>([](const Response::BattleEventTypeData& data) {
                        Data().SetBattleEventType(DataExtensions::ToBattleEventType(data.battle_event_type));
                    }),
                    std::move(success), std::move(error));
}

// Progress is joined with the achievement catalogue, which therefore has to be loaded beforehand.
Engine::Routine StartController::ReceivingUserAchievements(SuccessAction success, ErrorAction error) {
    return Retrying([] { return Controller().GetUserAchievements(); },
                    Typed<Response::AchievementsBody>([](const Response::AchievementsData& data) {
                        Data().SetAchievements(
                            DataExtensions::ToAchievements(data.achievements, Data().AchievementTypes()));
                    }),
                    std::move(success), std::move(error));
}

Engine::Routine StartController::ReceivingUserDailyQuests(SuccessAction success, ErrorAction error) {
    return Retrying([] { return Controller().GetDailyQuests(); },
                    Typed<Response::DailyQuestsBody>([](const Response::DailyQuestsData& data) {
                        Data().SetDailyQuests(DataExtensions::ToDailyQuests(data.daily_quests));
                    }),
                    std::move(success), std::move(error));
}

// Having no holiday event is tolerated and stores null, so an event that has ended does not linger
// from an earlier run.
Engine::Routine StartController::ReceivingHolidayEventCurrent(SuccessAction success, ErrorAction error) {
    return RetryingTolerating([] { return Controller().GetHolidayEventCurrent(); },
                              Typed<Response::HolidayEventBody>([](const Response::HolidayEventData& data) {
                                  Data().SetHolidayEvent(DataExtensions::ToHolidayEvent(data.holiday_event));
                              }),
                              {Code(E_ExceptionType::ABSENCE_HOLIDAY_EVENT)},
                              [] { Data().SetHolidayEvent(nullptr); }, std::move(success), std::move(error));
}

// The empty absent action leaves an earlier finish result stored when there is no battle season,
// unlike the battle event finish, which clears its own.
Engine::Routine StartController::ReceivingFinishBattleSeason(SuccessAction success, ErrorAction error) {
    return RetryingTolerating(
        [] { return Controller().FinishBattleSeason(); },
        Typed<Response::BattleSeasonFinishBody>([](const Response::BattleSeasonFinishData& data) {
            Data().SetBattleSeasonFinish(DataExtensions::ToBattleSeasonFinish(data.battle_season_finish));
        }),
        {Code(E_ExceptionType::ABSENCE_BATTLE_SEASON)}, {}, std::move(success), std::move(error));
}

// All three refusals mean there is no offer to fetch. They end the step with success and leave the
// stored last chance unchanged.
Engine::Routine StartController::ReceivingBattleSeasonLastChance(SuccessAction success, ErrorAction error) {
    return RetryingTolerating(
        [] { return Controller().GetBattleSeasonLastChance(); },
        Typed<Response::BattleSeasonLastChanceBody>([](const Response::BattleSeasonLastChanceData& data) {
            Data().SetBattleSeasonLastChance(
                DataExtensions::ToBattleSeasonLastChance(data.battle_season_last_chance));
        }),
        {Code(E_ExceptionType::ABSENCE_BATTLE_SEASON), Code(E_ExceptionType::REWARD_IS_NOT_AVAILABLE),
         Code(E_ExceptionType::REWARD_ALREADY_ISSUED)},
        {}, std::move(success), std::move(error));
}

// The last player data step. The products must be stored before InitializePurchase, which
// registers the real-money ones and copies the store's prices into them.
Engine::Routine StartController::ReceivingUserProducts(SuccessAction success, ErrorAction error) {
    return Retrying([] { return Controller().GetProducts(); },
                    Typed<Response::ProductsBody>([](const Response::ProductsData& data) {
                        Data().SetProducts(DataExtensions::ToProducts(data.products));
                    }),
                    std::move(success), std::move(error));
}

}  // namespace Ornavel::Start
