/*
 * Turns durations into localized or clock texts, computes scroll positions and unpacks store
 * receipts. The float time forms truncate to whole seconds and hand over to the int forms, which
 * split the number or build a TimeSpan. The scroll-view overloads measure their objects through
 * ScrollGeometry and pass plain numbers to the float overloads, where the arithmetic lives.
 * Receipt parsing goes through nested JSON texts and gives up at the first layer that does not
 * fit. Nothing is kept between calls, but the localized texts need an existing Localization
 * instance.
 */
#include "core/SystemExtensions.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "base/Math.h"
#include "core/localization/Localization.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "platform/Digest.h"

namespace Ornavel::Core {
namespace {

// The 64-bit parameter widens an int count before the multiplication, so a long countdown does not
// overflow int on its way to ticks.
Base::TimeSpan WholeSeconds(std::int64_t seconds) {
    return Base::TimeSpan::FromTicks(seconds * Base::TimeSpan::TicksPerSecond);
}

// The member `name` of a JSON object as a text, or nothing.
std::optional<std::string> TextMember(const nlohmann::json& object, const char* name) {
    // The type is checked before the read because get<std::string>() throws on a JSON value that
    // is not a string; a number or null therefore counts as missing.
    const auto found = object.find(name);
    if (found == object.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

std::optional<nlohmann::json> ParseObject(std::string_view text) {
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value. Valid JSON that is an array or a bare value is refused too, which lets callers look
    // up members straight away.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

std::string SystemExtensions::HashMD5(std::string_view text) {
    return Platform::Digest::Md5Hex(text);
}

std::string SystemExtensions::ToLeftDateTimeFormat(float seconds) {
    return ToLeftDateTimeFormat(Base::Math::TruncateToInt(seconds));
}

std::string SystemExtensions::ToLeftDateTimeFormat(int seconds) {
    return ToLeftDateTimeFormat(WholeSeconds(seconds));
}

std::string SystemExtensions::ToLeftDateTimeFormat(Base::TimeSpan span) {
    const Localization& texts = *Localization::Instance();
    // Each unit is the whole span divided by that unit's ticks, with the remainder dropped: 47
    // hours read as 1 day, and 5400 seconds fall through the day test and read as 1 hour.
    const std::int64_t days = span.Ticks() / Base::TimeSpan::TicksPerDay;
    if (days > 0) {
        return texts.Get("left_days", days);
    }
    const std::int64_t hours = span.Ticks() / Base::TimeSpan::TicksPerHour;
    if (hours > 0) {
        return texts.Get("left_hours", hours);
    }
    const std::int64_t minutes = span.Ticks() / Base::TimeSpan::TicksPerMinute;
    if (minutes > 0) {
        return texts.Get("left_minutes", minutes);
    }
    // Reached with zero, negative and under-a-minute spans, so a countdown in its last seconds
    // shows 1 and not 0.
    return texts.Get("left_minutes", 1);
}

std::string SystemExtensions::ToDateTimeFormat(int days, int hours, int minutes) {
    const Localization& texts = *Localization::Instance();
    // Zero or negative days select the shorter text, which has no place for them.
    if (days > 0) {
        return texts.Get("date_time_1", days, hours, minutes);
    }
    return texts.Get("date_time_2", hours, minutes);
}

std::string SystemExtensions::ToDateTimeFormat(Base::TimeSpan span) {
    return ToDateTimeFormat(span.Days(), span.Hours(), span.Minutes());
}

std::string SystemExtensions::ToDateTimeFormat(float seconds) {
    return ToDateTimeFormat(Base::Math::TruncateToInt(seconds));
}

std::string SystemExtensions::ToDateTimeFormat(int seconds) {
    // Each remainder feeds the next unit: 93784 seconds give 1 day with 7384 left, then 2 hours
    // with 184 left, then 3 minutes; the last 4 seconds are lost.
    return ToDateTimeFormat(seconds / 86400, seconds % 86400 / 3600, seconds % 86400 % 3600 / 60);
}

std::string SystemExtensions::ToTimeFormat(int hours, int minutes, int seconds) {
    return Base::Format("{0:00}:{1:00}:{2:00}", hours, minutes, seconds);
}

std::string SystemExtensions::ToTimeFormat(Base::TimeSpan span) {
    // Hours come from the total ticks and not from the span's hour component, so a span of 30
    // hours shows 30 instead of losing its full day.
    const std::int64_t totalHours = span.Ticks() / Base::TimeSpan::TicksPerHour;
    return Base::Format("{0:00}:{1:00}:{2:00}", totalHours, span.Minutes(), span.Seconds());
}

std::string SystemExtensions::ToTimeFormat(float seconds) {
    return ToTimeFormat(Base::Math::TruncateToInt(seconds));
}

std::string SystemExtensions::ToTimeFormat(int seconds) {
    // 90061 seconds become 25:01:01, since only minutes and seconds are reduced to their
    // remainders.
    return ToTimeFormat(seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

Base::DateTime SystemExtensions::NextDayOfWeek(Base::DateTime date, Base::DayOfWeek day) {
    const int wanted = static_cast<int>(day);
    const int current = static_cast<int>(date.DayOfWeek());
    // Adding 6 keeps the left operand of % from going negative, as the weekday numbers differ by
    // -6 to 6. The same weekday gives 6 % 7 + 1 = 7 days, the following one 7 % 7 + 1 = 1 day.
    return date.AddDays((wanted - current + 6) % 7 + 1);
}

// With content no larger than the viewport there is nothing to scroll; the formula would divide
// by zero (or by a negative size), so the start position is returned instead.
float SystemExtensions::GetCenterVerticalNormalizedPosition(float contentHeight, float viewportHeight,
                                                            float selectedPositionY) {
    const float scrollable = contentHeight - viewportHeight;
    // Written as a negated comparison so that a NaN size also takes this exit.
    if (!(scrollable > 0.0f)) {
        return 1.0f;
    }
    // Subtracting half the viewport puts the selected point in its middle. With content 1000,
    // viewport 400 and position 500 this is 1 - 300 / 600 = 0.5; position 100 would need a
    // negative offset, so the clamp keeps the view at the top, 1.
    return 1.0f - Base::Math::Clamp01((selectedPositionY - viewportHeight / 2.0f) / scrollable);
}

float SystemExtensions::GetCenterHorizontalNormalizedPosition(float contentWidth, float viewportWidth,
                                                              float selectedPositionX) {
    const float scrollable = contentWidth - viewportWidth;
    if (!(scrollable > 0.0f)) {
        return 0.0f;
    }
    // Not inverted like the vertical form, because 0 is the left end: content 1000, viewport 400
    // and position 350 give 150 / 600 = 0.25.
    return Base::Math::Clamp01((selectedPositionX - viewportWidth / 2.0f) / scrollable);
}

bool SystemExtensions::IsFullVisibleVertically(float contentHeight, float viewportHeight,
                                               float verticalNormalizedPosition, float selectedPositionY,
                                               float selectedHeight) {
    // The offset is the distance from the content's top to the viewport's top. Content 1000,
    // viewport 400 and position 0.5 show the stretch from 300 to 700, so an item at 350 with
    // height 100 passes both tests.
    const float offset = (contentHeight - viewportHeight) * (1.0f - verticalNormalizedPosition);
    return offset < selectedPositionY && offset + viewportHeight > selectedPositionY + selectedHeight;
}

bool SystemExtensions::IsFullVisibleHorizontally(float contentWidth, float viewportWidth,
                                                 float horizontalNormalizedPosition, float selectedPositionX,
                                                 float selectedWidth) {
    const float offset = (contentWidth - viewportWidth) * (1.0f - horizontalNormalizedPosition);
    return offset < selectedPositionX && offset + viewportWidth > selectedPositionX + selectedWidth;
}

float SystemExtensions::GetNearFullVisibleVerticalNormalizedPosition(float contentHeight,
                                                                     float viewportHeight,
                                                                     float verticalNormalizedPosition,
                                                                     float selectedPositionY,
                                                                     float selectedHeight) {
    // The content height is a divisor below; without a positive one the position is handed back
    // unchanged.
    if (!(contentHeight > 0.0f)) {
        return verticalNormalizedPosition;
    }
    const float offset = (contentHeight - viewportHeight) * (1.0f - verticalNormalizedPosition);
    // The top edge is tested first, so an item taller than the viewport that sticks out at both
    // ends moves the view towards the item's top.
    if (offset > selectedPositionY) {
        return verticalNormalizedPosition + (offset - selectedPositionY) / contentHeight;
    }
    if (viewportHeight + offset < selectedPositionY + selectedHeight) {
        return verticalNormalizedPosition -
               (selectedPositionY + selectedHeight - (viewportHeight + offset)) / contentHeight;
    }
    // Both edges lie inside the viewport or touch its border, so the view stays where it is.
    return verticalNormalizedPosition;
}

namespace {

// A missing rectangle counts as zero size, so a scroll view without content reaches the guards of
// the float forms instead of a null dereference.
Engine::Vector2 SizeOf(const Engine::RectTransform* rect) {
    return rect != nullptr ? rect->GetRect().Size() : Engine::Vector2{0.0f, 0.0f};
}

// The sizes and the item position the scroll-view forms of the geometry read.
struct ScrollGeometry {
    Engine::Vector2 content;
    Engine::Vector2 viewport;
    Engine::Vector2 item;
    Engine::Vector2 itemPosition;

    ScrollGeometry(const Engine::ScrollRect& scrollRect, const Engine::RectTransform& itemRect)
        : content(SizeOf(scrollRect.Content())),
          viewport(SizeOf(scrollRect.ViewRect())),
          item(SizeOf(&itemRect)),
          itemPosition(itemRect.AnchoredPosition()) {}

    // Takes the anchored position as the item's centre: y = -150 with height 100 gives a top edge
    // at 100. The absolute value turns the downward negative y into a distance.
    float ItemTop() const { return std::fabs(itemPosition.y) - item.y / 2.0f; }
    float ItemLeft() const { return std::fabs(itemPosition.x) - item.x / 2.0f; }
};

}  // namespace

float SystemExtensions::GetCenterVerticalNormalizedPosition(const Engine::ScrollRect& scrollRect,
                                                            const Engine::RectTransform& item) {
    const ScrollGeometry g(scrollRect, item);
    // Passes the distance of the item's anchored position and not ItemTop(), because the formula
    // centres the very point it is given.
    return GetCenterVerticalNormalizedPosition(g.content.y, g.viewport.y, std::fabs(g.itemPosition.y));
}

float SystemExtensions::GetCenterHorizontalNormalizedPosition(const Engine::ScrollRect& scrollRect,
                                                              const Engine::RectTransform& item) {
    const ScrollGeometry g(scrollRect, item);
    return GetCenterHorizontalNormalizedPosition(g.content.x, g.viewport.x, g.itemPosition.x);
}

bool SystemExtensions::IsFullVisibleVertically(const Engine::ScrollRect& scrollRect,
                                               const Engine::RectTransform& item) {
    const ScrollGeometry g(scrollRect, item);
    return IsFullVisibleVertically(g.content.y, g.viewport.y, scrollRect.VerticalNormalizedPosition(),
                                   g.ItemTop(), g.item.y);
}

bool SystemExtensions::IsFullVisibleHorizontally(const Engine::ScrollRect& scrollRect,
                                                 const Engine::RectTransform& item) {
    const ScrollGeometry g(scrollRect, item);
    return IsFullVisibleHorizontally(g.content.x, g.viewport.x, scrollRect.HorizontalNormalizedPosition(),
                                     g.ItemLeft(), g.item.x);
}

bool SystemExtensions::IsFullVisible(const Engine::ScrollRect& scrollRect,
                                     const Engine::RectTransform& item) {
    return IsFullVisibleVertically(scrollRect, item) && IsFullVisibleHorizontally(scrollRect, item);
}

float SystemExtensions::GetNearFullVisibleVerticalNormalizedPosition(const Engine::ScrollRect& scrollRect,
                                                                     const Engine::RectTransform& item) {
    const ScrollGeometry g(scrollRect, item);
    return GetNearFullVisibleVerticalNormalizedPosition(
        g.content.y, g.viewport.y, scrollRect.VerticalNormalizedPosition(), g.ItemTop(), g.item.y);
}

// The layers are JSON texts stored as strings inside JSON, so each one is read as text and parsed
// again before its members can be reached.
std::optional<TransactionReceiptData> SystemExtensions::JsonToReceiptData(std::string_view receipt) {
    const std::optional<nlohmann::json> outer = ParseObject(receipt);
    if (!outer) {
        return std::nullopt;
    }
    const std::optional<std::string> payloadText = TextMember(*outer, "Payload");
    if (!payloadText) {
        return std::nullopt;
    }
    const std::optional<nlohmann::json> payload = ParseObject(*payloadText);
    if (!payload) {
        return std::nullopt;
    }
    const std::optional<std::string> orderText = TextMember(*payload, "json");
    if (!orderText) {
        return std::nullopt;
    }
    const std::optional<nlohmann::json> order = ParseObject(*orderText);
    if (!order) {
        return std::nullopt;
    }
    std::optional<std::string> orderId = TextMember(*order, "orderId");
    std::optional<std::string> productId = TextMember(*order, "productId");
    std::optional<std::string> purchaseToken = TextMember(*order, "purchaseToken");
    const auto purchaseTime = order->find("purchaseTime");
    // Every field is verified before the dereferences below; a receipt with one missing or wrongly
    // typed field yields nothing, not a partly filled record.
    if (!orderId || !productId || !purchaseToken || purchaseTime == order->end() ||
        !purchaseTime->is_number()) {
        return std::nullopt;
    }
    // Reading as double accepts integer and fractional JSON numbers alike; a value of 1500 lands
    // 1.5 seconds after the Unix epoch, in UTC.
    const double milliseconds = purchaseTime->get<double>();
    const Base::DateTime orderDate =
        Base::DateTime(Base::DateTime::UnixEpochTicks, Base::DateTimeKind::Utc).AddMilliseconds(milliseconds);
    return TransactionReceiptData(std::move(*orderId), std::move(*productId), std::move(*purchaseToken),
                                  orderDate);
}

bool SystemExtensions::FloatEquals(float a, float b, float precision) {
    // The bound is inclusive, so a precision of 0 still accepts identical finite values. A NaN
    // operand makes the comparison false.
    return std::fabs(a - b) <= precision;
}

}  // namespace Ornavel::Core
