// The eleven catalogue steps of the boot and the order the boot runs them in.
#include <memory>
#include <optional>
#include <utility>

#include "network/FileManager.h"
#include "data/DataExtensions.h"
#include "data/DataManager.h"
#include "network/NetworkController.h"
#include "network/response/catalogues/CatalogueRecord.h"
#include "platform/CacheFormat.h"
#include "start/StartController.h"

namespace Ornavel::Start {
namespace {

namespace Response = Network::Response;

Network::NetworkController& Controller() {
    return *Network::NetworkController::Instance();
}

DataManager& Data() {
    return *DataManager::Instance();
}

// The stuff catalogue's group of a kind, for splitting the ships' extra prices.
std::optional<E_StuffGroup> StuffGroupOf(E_StuffTypeId id) {
    // An unknown id and an entry without a value both give no group.
    const auto* type = Data().StuffTypes().Get(id);
    if (type == nullptr || !*type) {
        return std::nullopt;
    }
    return (*type)->Group;
}

}  // namespace

// Shared body of the catalogue steps. `store` puts a parsed body into the game data and is used
// for both sources, the cache file and the server's reply, so a catalogue ends up the same
// whichever it came from. The template argument picks the file path, the reply type and the record
// name together, which keeps one catalogue from being read as another.
template <class Body>
Engine::Routine StartController::Catalogue(bool loadFromCache, Send send,
                                           std::function<void(const Body&)> store, SuccessAction success,
                                           ErrorAction error) {
    const std::filesystem::path path = Core::FileManager::CataloguePath<Body>();
    // With `loadFromCache` false the file is not even looked at, but a fresh reply is still saved
    // over it below for later starts.
    if (loadFromCache && Core::FileManager::Exists(path)) {
        // A file that does not read back has been deleted by now and counts as a miss.
        if (const std::optional<Body> cached = Core::FileManager::Deserialize<Body>(path)) {
            store(*cached);
            if (success) {
                success();
            }
            // A cache hit ends the step here: no request is sent and `error` cannot be called.
            co_return;
        }
    }
    // Reached when the cache is not wanted, does not exist or could not be read. `send` is moved
    // because this is its last use, while `store` is copied into the callback.
    Engine::Routine step = Retrying(
        std::move(send),
        [store, path](const Network::Request& request) {
            const std::shared_ptr<const Body> body = request.GetResponse<Body>();
            // A reply without a readable body neither replaces the catalogue in memory nor touches
            // the saved file.
            if (!body) {
                return;
            }
            store(*body);
            // The catalogue is set either way: an unwritable file (reported by the write) only
            // costs the next start a request.
            Platform::CacheFormat::Save(path, *body, Response::CatalogueRecord<Body>::Name);
        },
        std::move(success), std::move(error));
    co_await std::move(step);
}

// Awaits the steps strictly one after another, so a later catalogue can rely on the earlier ones
// being stored.
Engine::Routine StartController::LoadCatalogues() {
    using Factory = Engine::Routine (StartController::*)(bool, SuccessAction, ErrorAction);
    // The order matters for at least one pair: the ship step looks up stuff groups through
    // `StuffGroupOf`, so the stuff types must come before it. A new entry also shifts the progress
    // indices, which are counted from the position in this table.
    static constexpr Factory kSteps[] = {
        &StartController::ReceivingStuffTypes,       &StartController::ReceivingChestTypes,
        &StartController::ReceivingShipTypes,        &StartController::ReceivingSkinTypes,
        &StartController::ReceivingAchievementTypes, &StartController::ReceivingFrameTypes,
        &StartController::ReceivingEmotionTypes,     &StartController::ReceivingShellTypes,
        &StartController::ReceivingLocationTypes,    &StartController::ReceivingDailyWinTypes,
        &StartController::ReceivingPiggyBankTypes,
    };
    // Progress indices 7 to 17.
    int progress = 7;
    for (const Factory factory : kSteps) {
        // The index is set before the step runs, so the bar shows the step in progress: the first
        // entry uses 7 and the eleventh 7 + 10 = 17.
        SetQueryProgress(progress++);
        // A pending bundle update turns the cache off, so the catalogues are fetched anew together
        // with the content. The empty actions mean that these steps raise no success or failure of
        // their own.
        Engine::Routine step = (this->*factory)(!Data().NeedUpdateBundle(), {}, {});
        co_await std::move(step);
    }
}

// Like the other receiving steps, this is no coroutine itself: it hands back the routine of
// `Catalogue`, which starts with its own copies of the lambdas. They capture nothing and reach the
// singletons when called, so the routine may outlive this call.
Engine::Routine StartController::ReceivingStuffTypes(bool loadFromCache, SuccessAction success,
                                                     ErrorAction error) {
    return Catalogue<Response::StuffTypesBody>(
        loadFromCache, [] { return Controller().GetStuffTypes(); },
        [](const Response::StuffTypesBody& body) {
            Data().SetStuffTypes(DataExtensions::ToStuffTypes(body.data.stuff_types));
        },
        std::move(success), std::move(error));
}

// The actions are moved on, since `Catalogue` is their last user and decides whether the cache or
// the server path calls them.
Engine::Routine StartController::ReceivingChestTypes(bool loadFromCache, SuccessAction success,
                                                     ErrorAction error) {
    return Catalogue<Response::ChestTypesBody>(
        loadFromCache, [] { return Controller().GetChestTypes(); },
        [](const Response::ChestTypesBody& body) {
            Data().SetChestTypes(DataExtensions::ToChestTypes(body.data.chest_types));
        },
        std::move(success), std::move(error));
}

// Depends on the stuff catalogue already being stored. Run before it, `StuffGroupOf` would find no
// types and the conversion would get no group for any extra price.
Engine::Routine StartController::ReceivingShipTypes(bool loadFromCache, SuccessAction success,
                                                    ErrorAction error) {
    return Catalogue<Response::ShipTypesBody>(
        loadFromCache, [] { return Controller().GetShipTypes(); },
        [](const Response::ShipTypesBody& body) {
            // The lookup is passed as a function, so the conversion itself needs no access to the
            // game data.
            Data().SetShipTypes(DataExtensions::ToShipTypes(body.data.ship_types, StuffGroupOf));
        },
        std::move(success), std::move(error));
}

// The conversion happens inside the store callback, so the cache file keeps the server's body and
// not the converted types; a change to the conversion therefore also applies to files saved
// earlier.
Engine::Routine StartController::ReceivingSkinTypes(bool loadFromCache, SuccessAction success,
                                                    ErrorAction error) {
    return Catalogue<Response::SkinTypesBody>(
        loadFromCache, [] { return Controller().GetSkinTypes(); },
        [](const Response::SkinTypesBody& body) {
            Data().SetSkinTypes(DataExtensions::ToSkinTypes(body.data.skin_types));
        },
        std::move(success), std::move(error));
}

// Called from the boot with empty actions; another caller can pass its own and gets `success` from
// a cache hit as well.
Engine::Routine StartController::ReceivingAchievementTypes(bool loadFromCache, SuccessAction success,
                                                           ErrorAction error) {
    return Catalogue<Response::AchievementTypesBody>(
        loadFromCache, [] { return Controller().GetAchievementTypes(); },
        [](const Response::AchievementTypesBody& body) {
            Data().SetAchievementTypes(DataExtensions::ToAchievementTypes(body.data.achievement_types));
        },
        std::move(success), std::move(error));
}

Engine::Routine StartController::ReceivingFrameTypes(bool loadFromCache, SuccessAction success,
                                                     ErrorAction error) {
    return Catalogue<Response::FrameTypesBody>(
        loadFromCache, [] { return Controller().GetFrameTypes(); },
        [](const Response::FrameTypesBody& body) {
            Data().SetFrameTypes(DataExtensions::ToFrameTypes(body.data.frame_types));
        },
        std::move(success), std::move(error));
}

// `Send` builds a request only when called, so a cache hit costs no network traffic.
Engine::Routine StartController::ReceivingEmotionTypes(bool loadFromCache, SuccessAction success,
                                                       ErrorAction error) {
    return Catalogue<Response::EmotionTypesBody>(
        loadFromCache, [] { return Controller().GetEmotionTypes(); },
        [](const Response::EmotionTypesBody& body) {
            Data().SetEmotionTypes(DataExtensions::ToEmotionTypes(body.data.emotion_types));
        },
        std::move(success), std::move(error));
}

Engine::Routine StartController::ReceivingShellTypes(bool loadFromCache, SuccessAction success,
                                                     ErrorAction error) {
    return Catalogue<Response::ShellTypesBody>(
        loadFromCache, [] { return Controller().GetShellTypes(); },
        [](const Response::ShellTypesBody& body) {
            Data().SetShellTypes(DataExtensions::ToShellTypes(body.data.shell_types));
        },
        std::move(success), std::move(error));
}

// The setter runs before the file is written, so the locations are usable in this run even when
// saving fails.
Engine::Routine StartController::ReceivingLocationTypes(bool loadFromCache, SuccessAction success,
                                                        ErrorAction error) {
    return Catalogue<Response::LocationTypesBody>(
        loadFromCache, [] { return Controller().GetLocationTypes(); },
        [](const Response::LocationTypesBody& body) {
            Data().SetLocationTypes(DataExtensions::ToLocationTypes(body.data.location_types));
        },
        std::move(success), std::move(error));
}

// The reply's field is `daily_won_types`, spelled differently from the step and the setter; it has
// to match the body's declaration.
Engine::Routine StartController::ReceivingDailyWinTypes(bool loadFromCache, SuccessAction success,
                                                        ErrorAction error) {
    return Catalogue<Response::DailyWinTypesBody>(
        loadFromCache, [] { return Controller().GetDailyWinTypes(); },
        [](const Response::DailyWinTypesBody& body) {
            Data().SetDailyWinTypes(DataExtensions::ToDailyWinTypes(body.data.daily_won_types));
        },
        std::move(success), std::move(error));
}

// Last entry of the boot's table, so once it returns the whole set of catalogues has been worked
// through.
Engine::Routine StartController::ReceivingPiggyBankTypes(bool loadFromCache, SuccessAction success,
                                                         ErrorAction error) {
    return Catalogue<Response::PiggyBankTypesBody>(
        loadFromCache, [] { return Controller().GetPiggyBankTypes(); },
        [](const Response::PiggyBankTypesBody& body) {
            Data().SetPiggyBankTypes(DataExtensions::ToPiggyBankTypes(body.data.piggy_bank_types));
        },
        std::move(success), std::move(error));
}

}  // namespace Ornavel::Start
