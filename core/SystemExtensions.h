#pragma once
// Small stateless helpers shared across the client: the MD5 text digest of request signing, the
// texts of countdowns and durations, a weekday helper, log texts of arrays and maps, removal
// from a map by predicate, scroll-view geometry and store-receipt parsing. Any thread; the
// time texts read the current language's table, so they belong to the main thread.
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/DateTime.h"
#include "base/Format.h"
#include "base/Secret.h"
#include "base/TimeSpan.h"
#include "core/TransactionReceiptData.h"

namespace Engine {
class RectTransform;
class ScrollRect;
}  // namespace Engine

namespace Ornavel::Core {

class SystemExtensions {
public:
    // MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string HashMD5(std::string_view text);

    // "left_days", "left_hours" or "left_minutes" with the largest whole unit; anything under a
    // minute (zero and negative spans too) reads as one minute.
    static std::string ToLeftDateTimeFormat(float seconds);
    static std::string ToLeftDateTimeFormat(int seconds);
    static std::string ToLeftDateTimeFormat(Base::TimeSpan span);

    // "date_time_1" (days, hours, minutes) when there are days, else "date_time_2" (hours,
    // minutes); seconds are dropped.
    static std::string ToDateTimeFormat(int days, int hours, int minutes);
    static std::string ToDateTimeFormat(Base::TimeSpan span);
    static std::string ToDateTimeFormat(float seconds);
    static std::string ToDateTimeFormat(int seconds);

    // "hh:mm:ss" with at least two digits each; the hours are not wrapped at 24.
    static std::string ToTimeFormat(int hours, int minutes, int seconds);
    static std::string ToTimeFormat(Base::TimeSpan span);
    static std::string ToTimeFormat(float seconds);
    static std::string ToTimeFormat(int seconds);

    // The first date strictly after `date` on `day` (1 to 7 days later), same time of day.
    static Base::DateTime NextDayOfWeek(Base::DateTime date, Base::DayOfWeek day);

    // Scroll geometry on normalized positions (0..1, vertically 1 is the top). The scroll-view
    // forms read the rectangle sizes of the view's content (0 without one), of its viewport (its
    // own rectangle without one) and of the item, and the item's anchored position; an item laid
    // out downward from the content's top has a negative y, of which they take the distance.
    static float GetCenterVerticalNormalizedPosition(const Engine::ScrollRect& scrollRect,
                                                     const Engine::RectTransform& item);
    static float GetCenterHorizontalNormalizedPosition(const Engine::ScrollRect& scrollRect,
                                                       const Engine::RectTransform& item);
    static bool IsFullVisibleVertically(const Engine::ScrollRect& scrollRect,
                                        const Engine::RectTransform& item);
    static bool IsFullVisibleHorizontally(const Engine::ScrollRect& scrollRect,
                                          const Engine::RectTransform& item);
    static bool IsFullVisible(const Engine::ScrollRect& scrollRect, const Engine::RectTransform& item);
    static float GetNearFullVisibleVerticalNormalizedPosition(const Engine::ScrollRect& scrollRect,
                                                              const Engine::RectTransform& item);
    static float GetCenterVerticalNormalizedPosition(float contentHeight, float viewportHeight,
                                                     float selectedPositionY);
    static float GetCenterHorizontalNormalizedPosition(float contentWidth, float viewportWidth,
                                                       float selectedPositionX);
    // `selectedPositionY`/`selectedPositionX` is the item's top/left edge inside the content.
    static bool IsFullVisibleVertically(float contentHeight, float viewportHeight,
                                        float verticalNormalizedPosition, float selectedPositionY,
                                        float selectedHeight);
    static bool IsFullVisibleHorizontally(float contentWidth, float viewportWidth,
                                          float horizontalNormalizedPosition, float selectedPositionX,
                                          float selectedWidth);
    static float GetNearFullVisibleVerticalNormalizedPosition(float contentHeight, float viewportHeight,
                                                              float verticalNormalizedPosition,
                                                              float selectedPositionY, float selectedHeight);

    // The order data of a store receipt ("Payload" -> "json" -> orderId, productId,
    // purchaseToken, purchaseTime in Unix milliseconds); nothing when any step fails.
    static std::optional<TransactionReceiptData> JsonToReceiptData(std::string_view receipt);

    static bool FloatEquals(float a, float b, float precision);

    // The text of one value in a log text: texts as they are, booleans "True"/"False", numbers
    // in the en-US form, records by their ToString(), enumerations by their ToString() where
    // they have one; an absent (null) value is the empty text.
    template <class T>
    static std::string ValueText(const T& value);

    // "[Array]" and the elements joined with ","; "null" for an absent array.
    template <class T>
    static std::string ArrayToString(const std::vector<T>* array);
    template <class T>
    static std::string ArrayToString(const std::vector<T>& array) {
        return ArrayToString(&array);
    }

    // "[Dictionary]" and the entries as key:value joined with ",", in the map's order; "null"
    // for an absent map.
    template <class Map>
    static std::string DictionaryToString(const Map* map);
    template <class Map>
    requires(!std::is_pointer_v<Map>) static std::string DictionaryToString(const Map& map) {
        return DictionaryToString(&map);
    }

    // Removes every entry whose (key, value) satisfies the predicate. The keys are copied first
    // and each value is read again at its turn, so the predicate may change the map.
    template <class Map, class Predicate>
    static void RemoveAll(Map& map, Predicate predicate);
};

namespace Detail {
template <class T>
inline constexpr bool kIsPointerLike = std::is_pointer_v<T>;
template <class T>
inline constexpr bool kIsPointerLike<std::shared_ptr<T>> = true;
template <class T, class D>
inline constexpr bool kIsPointerLike<std::unique_ptr<T, D>> = true;
template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;
}  // namespace Detail

template <class T>
std::string SystemExtensions::ValueText(const T& value) {
    static_assert(!std::is_same_v<T, Base::Secret>, "a secret has no log text");
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (Detail::kIsPointerLike<T>) {
        return value ? ValueText(*value) : std::string();
    } else if constexpr (Detail::kIsOptional<T>) {
        return value ? ValueText(*value) : std::string();
    } else if constexpr (requires { value.ToString(); }) {
        return value.ToString();
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (requires { ToString(value); }) {
            return ToString(value);
        } else {
            return Base::Format("{0}", static_cast<std::underlying_type_t<T>>(value));
        }
    } else {
        return Base::Format("{0}", value);
    }
}

template <class T>
std::string SystemExtensions::ArrayToString(const std::vector<T>* array) {
    if (array == nullptr) {
        return "null";
    }
    std::string text = "[Array]";
    bool first = true;
    for (const auto& element : *array) {
        if (!first) {
            text += ",";
        }
        first = false;
        text += ValueText(element);
    }
    return text;
}

template <class Map>
std::string SystemExtensions::DictionaryToString(const Map* map) {
    if (map == nullptr) {
        return "null";
    }
    std::string text = "[Dictionary]";
    bool first = true;
    for (const auto& [key, value] : *map) {
        if (!first) {
            text += ",";
        }
        first = false;
        text += ValueText(key);
        text += ":";
        text += ValueText(value);
    }
    return text;
}

template <class Map, class Predicate>
void SystemExtensions::RemoveAll(Map& map, Predicate predicate) {
    std::vector<typename Map::key_type> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    for (const auto& key : keys) {
        if constexpr (requires {
                          map.Get(key);
                          map.Remove(key);
                      }) {
            auto* value = map.Get(key);
            if (value != nullptr && predicate(key, *value)) {
                map.Remove(key);
            }
        } else {
            const auto found = map.find(key);
            if (found != map.end() && predicate(found->first, found->second)) {
                map.erase(found);
            }
        }
    }
}

}  // namespace Ornavel::Core
