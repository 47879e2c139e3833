#pragma once
#include <cstdint>

namespace Ornavel {

// Which reaction of an emotion is shown.
enum class E_EmotionItemType : std::int32_t {
    Hello = 1,
    Win = 2,
    Loss = 3,
};

}  // namespace Ornavel
