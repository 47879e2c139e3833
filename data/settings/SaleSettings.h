#pragma once
#include <string>

namespace Ornavel {

// The server's timing rules of the sales, a part of the server settings; every time is a whole
// number of seconds.
class SaleSettings {
public:
    SaleSettings() = default;
    SaleSettings(int battleSeasonPassCreateUserTime, int battleSeasonPassDurationTime,
                 float discount30TotalInappPrice, int discount30CreateUserTime,
                 int discount30x2UserInGameTime, int discount30x2DurationTime,
                 int discount50x2UserOutGameTime, int discount50x2DurationTime,
                 int discount80x2UserOutGameTime, int discount80x2DurationTime);

    // "[SaleSettings] BattleSeasonPassCreateUserTime: ..., " with every field by name in order.
    std::string ToString() const;

    int BattleSeasonPassCreateUserTime = 0;
    int BattleSeasonPassDurationTime = 0;
    // US dollars.
    float Discount30TotalInappPrice = 0.0f;
    int Discount30CreateUserTime = 0;
    int Discount30x2UserInGameTime = 0;
    int Discount30x2DurationTime = 0;
    int Discount50x2UserOutGameTime = 0;
    int Discount50x2DurationTime = 0;
    int Discount80x2UserOutGameTime = 0;
    int Discount80x2DurationTime = 0;
};

}  // namespace Ornavel
