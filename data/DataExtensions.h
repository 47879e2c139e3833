#pragma once
// The one place that turns the server's reply records into the data store's records. Every
// function is pure: it builds new records from a reply record (and, for some, a catalogue the
// caller passes in), never changes the store and keeps nothing. Callers hand the result to one
// store operation.
//
// Conventions: a model field takes the reply field of the same name in snake_case; numbers kept
// as an enumeration are taken as the value of the same number without a range check; lists keep
// the server's order; a required date text is parsed as en-US and converted to UTC, a text with
// a zone by its zone and one without as device local time. A required date that does not read
// leaves the unset date, with a warning, rather than failing the whole reply.
#include <memory>
#include <vector>

#include "core/SettingsInfo.h"
#include "data/ReceivedItem.h"
#include "data/UserInfo.h"
#include "network/response/PlayerInfo.h"
#include "network/response/ReceivedItem.h"
#include "network/response/SettingsInfoBody.h"
#include "network/response/UserInfo.h"
#include "services/BaseStatisticsData.h"
#include "tutorial/TutorialSettings.h"

namespace Ornavel {

class DataExtensions {
public:
    DataExtensions() = delete;

    // Rewards: one item per element, in order.
    static std::vector<std::shared_ptr<ReceivedItem>> ToReceivedItems(
        const std::vector<Network::Response::ReceivedItem>& values);
    static std::shared_ptr<ReceivedItem> ToReceivedItem(const Network::Response::ReceivedItem& value);

    // The tutorial state, both ways: the reverse form is what `user/tutorial_settings` sends.
    static std::shared_ptr<Ornavel::TutorialSettings> ToTutorialSettings(
        const Network::Response::TutorialSettings& value);
    static Network::Response::TutorialSettings ToTutorialSettings(const Ornavel::TutorialSettings& value);

    // The player's own record; its statistics fields are read by ToBaseStatisticsData.
    static std::shared_ptr<Ornavel::UserInfo> ToUserInfo(const Network::Response::UserInfo& value);
    // The full statistics of the player's own record, with the account's creation date.
    static std::shared_ptr<BaseStatisticsData> ToBaseStatisticsData(const Network::Response::UserInfo& value);
    // The short statistics of a player card: the five counts, everything else 0 and no date.
    static std::shared_ptr<BaseStatisticsData> ToBaseStatisticsData(
        const Network::Response::Statistics& value);

    // The server settings with their five nested records. The iOS version is not read.
    static std::shared_ptr<Ornavel::SettingsInfo> ToSettingsInfo(
        const Network::Response::SettingsInfoData& value);
    static Ornavel::RateAppSettings ToRateAppSettings(const Network::Response::RateAppSettings& value);
    static Ornavel::BattleEventSettings ToBattleEventSettings(
        const Network::Response::BattleEventSettings& value);
    static Ornavel::AuthorizationSettings ToAuthorizationSettings(
        const Network::Response::AuthorizationSettings& value);
    static Ornavel::SaleSettings ToSaleSettings(const Network::Response::SaleSettings& value);
    // Absent channel lists read as empty lists, so neither list of the result is absent.
    static Ornavel::AdsSettings ToAdsSettings(const Network::Response::AdsSettings& value);
};

}  // namespace Ornavel
