#pragma once

namespace Ornavel::Services {

// The player's answer to the rate-app prompt, as the server keeps it in the player's record and
// as every report sends it.
enum class E_RateAppStatus {
    NativeShowed = -3,
    NoMoreShow = -2,
    Closed = -1,
    NotRated = 0,
    OneStar = 1,
    TwoStars = 2,
    ThreeStars = 3,
    FourStars = 4,
    FiveStars = 5,
};

}  // namespace Ornavel::Services
