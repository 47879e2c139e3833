/*
 * Builds the public card of one player from three sources: the account row, the gallery JSON and
 * the season standing. The account is read first, so an unknown id is refused before anything else
 * is asked. The gallery is then searched by the ids it marks as current, with small lookup helpers
 * that turn a missing or mistyped value into 0 or an empty result instead of an exception.
 */
#include "server/account/PlayerCard.h"

#include "server/core/Accounts.h"
#include "server/inventory/Gallery.h"
#include "server/progress/Progress.h"

namespace Ornavel::Server {
namespace {

// The shared null is static because a reference is returned. A value that is not an object has no
// members to find, so it gives the null as well.
const nlohmann::json& Member(const nlohmann::json& object, const char* name) {
    static const nlohmann::json none;
    auto found = object.find(name);
    return found == object.end() ? none : *found;
}

int IntMember(const nlohmann::json& object, const char* name) {
    const nlohmann::json& value = Member(object, name);
    return value.is_number_integer() ? value.get<int>() : 0;
}

const nlohmann::json& FindById(const nlohmann::json& list, int id) {
    static const nlohmann::json none = nlohmann::json::object();
    // An id of 0 must stop here: an entry without an id also reads as 0 and would otherwise match.
    if (!list.is_array() || id == 0)
        return none;
    for (const auto& entry : list)
        if (entry.is_object() && IntMember(entry, "id") == id)
            return entry;
    return none;
}

Network::Response::Ship ShipOf(const nlohmann::json& entry) {
    return {.id = IntMember(entry, "id"),
            .type_id = IntMember(entry, "type_id"),
            .level = IntMember(entry, "level"),
            .skin_id = IntMember(entry, "skin_id"),
            .type_skin_id = IntMember(entry, "type_skin_id")};
}

// Values in `properties` that are not integers are dropped, so [5, "x", 7] gives 5 and 7.
Network::Response::Skin SkinOf(const nlohmann::json& entry) {
    Network::Response::Skin skin{.id = IntMember(entry, "id"), .type_id = IntMember(entry, "type_id"), .properties = {}};
    const nlohmann::json& properties = Member(entry, "properties");
    if (properties.is_array())
        for (const auto& value : properties)
            if (value.is_number_integer())
                skin.properties.push_back(value.get<int>());
    return skin;
}

int TypeOf(const nlohmann::json& list, int id) {
    if (!list.is_array() || id == 0)
        return 0;
    for (const auto& entry : list)
        if (entry.is_object() && IntMember(entry, "id") == id)
            return IntMember(entry, "type_id");
    return 0;
}

}  // namespace

Network::Response::PlayerInfo PlayerCardOf(Call& call, std::int64_t userId) {
    const Network::Response::UserInfo info = Accounts::Info(call.store, userId);
    Network::Response::PlayerInfo card;
    card.alias = info.alias;
    card.country = info.country;
    card.nickname = info.nickname;
    card.level = info.level;
    card.statistics = {.total_won = info.total_won,
                       .total_lost = info.total_lost,
                       .total_draw = info.total_draw,
                       .attack_max = info.attack_max,
                       .defense_max = info.defense_max};

    // The gallery and the season are asked for that player, not for the caller.
    Call other{.params = call.params,
               .store = call.store,
               .world = call.world,
               .clock = call.clock,
               .userId = userId,
               .ukey = {},
               .appVersion = {},
               .bundleVersion = 0,
               .osType = {}};
    const nlohmann::json gallery = GalleryOf(other);
    // Without a gallery object the ship, skin and cosmetics keep their defaults.
    if (gallery.is_object()) {
        card.ship = ShipOf(FindById(Member(gallery, "ships"),
                                                      IntMember(gallery, "curr_ship_id")));
        // Needs the ship filled in first, since the skin is the one that ship wears. With
        // curr_ship_id 7 and ship 7 holding skin_id 3, this looks up skin 3; with no ship found,
        // skin_id is 0 and the skin stays empty.
        card.skin = SkinOf(FindById(Member(gallery, "skins"), card.ship.skin_id));
        card.frame_type_id = TypeOf(Member(gallery, "frames"), IntMember(gallery, "curr_frame_id"));
        card.emotion_type_id = TypeOf(Member(gallery, "emotions"), IntMember(gallery, "curr_emotion_id"));
        card.shell_type_id = TypeOf(Member(gallery, "shells"), IntMember(gallery, "curr_shell_id"));
        card.location_type_id =
            TypeOf(Member(gallery, "locations"), IntMember(gallery, "curr_location_id"));
    }
    card.season = Progress::SeasonStanding(other, userId);
    return card;
}

}  // namespace Ornavel::Server
