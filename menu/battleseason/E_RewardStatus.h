#pragma once

namespace Ornavel::Menu::BattleSeason {

// What one reward cell of the ladder shows; the page computes it, the cell only draws it.
enum class E_RewardStatus {
    // The level has no reward on this side.
    None = 0,
    // A premium reward while the pass is not bought.
    Locked = 1,
    NotProgress = 2,
    InProgress = 3,
    // Reached and not yet claimed: the claim button shows.
    Completed = 4,
    Received = 5,
};

}  // namespace Ornavel::Menu::BattleSeason
