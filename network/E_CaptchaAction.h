#pragma once
#include <cstdint>

namespace Ornavel::Network {

// What a captcha guards, sent as `action` when one is created.
enum class E_CaptchaAction : std::int32_t {
    CreateMatch = 1,
};

}  // namespace Ornavel::Network
