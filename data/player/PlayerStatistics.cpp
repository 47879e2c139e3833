/*
 * Routes reads of the running statistics to the source registered with SetSource. The stored
 * function pointers are looked up at each call, so a newly set source takes effect at the next
 * read, and Instance falls back to one shared record of zeros.
 */
#include "data/player/PlayerStatistics.h"

namespace Ornavel {

namespace {

// A function-local static is built on first use, so SetSource may run during the static
// initialisation of another source file, whatever the order.
PlayerStatistics::Source& CurrentSource() {
    static PlayerStatistics::Source source;
    return source;
}

// What a program without a statistics mirror reads: nothing played, nothing bought.
class NoStatistics final : public PlayerStatistics {
public:
    int MatchesEnded() const override { return 0; }
    int CurrentMatchesEnded() const override { return 0; }
    Base::DateTime CreateDate() const override { return Base::DateTime(); }
    bool IsInappBuying() const override { return false; }
    bool IsHardInappBuying() const override { return false; }
    float TotalInappPrice() const override { return 0.0f; }
    int AttackMax() const override { return 0; }
    int DefenseMax() const override { return 0; }
    std::shared_ptr<BaseStatisticsData> CreateNowBaseStatisticsData() const override {
        return std::make_shared<BaseStatisticsData>(0, 0, 0, 0, 0);
    }
};

}  // namespace

void PlayerStatistics::SetSource(Source source) {
    CurrentSource() = source;
}

const PlayerStatistics* PlayerStatistics::Existing() {
    const Source& source = CurrentSource();
    return source.existing != nullptr ? source.existing() : nullptr;
}

const PlayerStatistics& PlayerStatistics::Instance() {
    const Source& source = CurrentSource();
    if (source.instance != nullptr) {
        if (const PlayerStatistics* statistics = source.instance()) {
            return *statistics;
        }
    }
    // Reached without a source and also when the source's instance function returns null.
    static const NoStatistics none;
    return none;
}

}  // namespace Ornavel
