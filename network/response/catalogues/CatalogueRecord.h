#pragma once
#include <array>
#include <string_view>
#include <tuple>

#include "network/response/catalogues/AchievementTypesBody.h"
#include "network/response/catalogues/ChestTypesBody.h"
#include "network/response/catalogues/DailyWinTypesBody.h"
#include "network/response/catalogues/EmotionTypesBody.h"
#include "network/response/catalogues/FrameTypesBody.h"
#include "network/response/catalogues/LocationTypesBody.h"
#include "network/response/catalogues/PiggyBankTypesBody.h"
#include "network/response/catalogues/ShellTypesBody.h"
#include "network/response/catalogues/ShipTypesBody.h"
#include "network/response/catalogues/SkinTypesBody.h"
#include "network/response/catalogues/StuffTypesBody.h"

namespace Ornavel::Network::Response {

// The catalogue replies kept whole in the cache files. `Name` is both the file name in the data
// folder and the record name stored inside the file, so a file read as another catalogue is a
// miss. Only the eleven catalogues have a name: asking for any other reply does not compile.
template <class T>
struct CatalogueRecord;

#define ORNAVEL_CATALOGUE_RECORD(Type)                  \
    template <>                                         \
    struct CatalogueRecord<Type> {                      \
        static constexpr std::string_view Name = #Type; \
    };

ORNAVEL_CATALOGUE_RECORD(AchievementTypesBody)
ORNAVEL_CATALOGUE_RECORD(ChestTypesBody)
ORNAVEL_CATALOGUE_RECORD(DailyWinTypesBody)
ORNAVEL_CATALOGUE_RECORD(EmotionTypesBody)
ORNAVEL_CATALOGUE_RECORD(FrameTypesBody)
ORNAVEL_CATALOGUE_RECORD(LocationTypesBody)
ORNAVEL_CATALOGUE_RECORD(PiggyBankTypesBody)
ORNAVEL_CATALOGUE_RECORD(ShellTypesBody)
ORNAVEL_CATALOGUE_RECORD(ShipTypesBody)
ORNAVEL_CATALOGUE_RECORD(SkinTypesBody)
ORNAVEL_CATALOGUE_RECORD(StuffTypesBody)

#undef ORNAVEL_CATALOGUE_RECORD

// The eleven catalogue replies, in the order of their names below.
using CatalogueBodies = std::tuple<AchievementTypesBody, ChestTypesBody, DailyWinTypesBody, EmotionTypesBody,
                                   FrameTypesBody, LocationTypesBody, PiggyBankTypesBody, ShellTypesBody,
                                   ShipTypesBody, SkinTypesBody, StuffTypesBody>;

namespace Detail {
template <class... T>
constexpr std::array<std::string_view, sizeof...(T)> CatalogueNames(const std::tuple<T...>*) {
    return {CatalogueRecord<T>::Name...};
}
}  // namespace Detail

inline constexpr auto kCatalogueRecordNames =
    Detail::CatalogueNames(static_cast<const CatalogueBodies*>(nullptr));

}  // namespace Ornavel::Network::Response
