/*
 * Checks a set of static helpers: digests, time texts, weekday steps, texts of collections,
 * removal from maps, store receipts and scroll positions. The texts for remaining time and dates
 * read their formats from the shared Localization instance, so their fixture loads a small table
 * before each test. Scroll positions are tested first on plain numbers and then on a laid-out
 * scroll view, from which the helpers read sizes and positions themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "core/SystemExtensions.h"
#include "core/localization/Localization.h"
#include "data/stuff/ReceivedItem.h"
#include "engine/scene/GameObject.h"
#include "engine/loop/HeadlessRunner.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/canvas/UiBuilder.h"

namespace CoreTest {
namespace {

using Base::TimeSpan;
using Ornavel::Core::Localization;
using Ornavel::Core::SystemExtensions;

// Time texts read their formats from the current table; these make every argument visible.
class TimeTexts : public ::testing::Test {
protected:
    // The instance is shared between tests, and one of them empties the table, so it is loaded
    // anew each time.
    void SetUp() override {
        Localization::Instance()->SetLanguage("TEST",
                                              "left_days ~ D={0}\n"
                                              "left_hours ~ H={0}\n"
                                              "left_minutes ~ M={0}\n"
                                              "date_time_1 ~ {0}d {1}h {2}m\n"
                                              "date_time_2 ~ {0}h {1}m\n");
    }
};

TEST(SystemExtensions, HashMD5GivesTheStandardDigestInLowerCase) {
    const std::vector<std::pair<std::string, std::string>> vectors{
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        // UTF-8 bytes as held: the digest of the encoded text, not of any other form.
        {"\xC3\x89sa ~ \xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9",
         "46e6888adbcd1e5632695eccaf5ad522"},
    };
    for (const auto& [text, digest] : vectors) {
        EXPECT_EQ(SystemExtensions::HashMD5(text), digest) << text;
    }
}

TEST_F(TimeTexts, LeftTimeUsesTheLargestWholeUnitAndAtLeastOneMinute) {
    // The unit changes exactly at 3600 and 86400, and the rest is cut, not rounded: 150 seconds
    // are 2 minutes, 200000 are 2 days. Below 60, zero and negative values included, the whole
    // minutes would be 0 or less and are raised to 1.
    const std::vector<std::pair<int, std::string>> table{
        {59, "M=1"},   {0, "M=1"},      {-30, "M=1"},   {60, "M=1"},    {150, "M=2"},    {3599, "M=59"},
        {3600, "H=1"}, {86399, "H=23"}, {86400, "D=1"}, {90000, "D=1"}, {200000, "D=2"},
    };
    for (const auto& [seconds, text] : table) {
        EXPECT_EQ(SystemExtensions::ToLeftDateTimeFormat(seconds), text) << seconds;
        EXPECT_EQ(SystemExtensions::ToLeftDateTimeFormat(TimeSpan::FromSeconds(seconds)), text) << seconds;
    }
    // The float form truncates toward zero first.
    EXPECT_EQ(SystemExtensions::ToLeftDateTimeFormat(3599.9f), "M=59");
    // More than an hour below zero, yet the result is the one-minute minimum and not an hour
    // count.
    EXPECT_EQ(SystemExtensions::ToLeftDateTimeFormat(-3700.0f), "M=1");
}

TEST_F(TimeTexts, DateTimeTextsDropTheSecondsAndTheDaysWhenThereAreNone) {
    // 90061 is 86400 + 3600 + 60 + 1: one of each unit, with the last second dropped. Having a day
    // selects the three-part format; 3660 has none and takes the two-part one.
    EXPECT_EQ(SystemExtensions::ToDateTimeFormat(90061), "1d 1h 1m");
    EXPECT_EQ(SystemExtensions::ToDateTimeFormat(3660), "1h 1m");
    EXPECT_EQ(SystemExtensions::ToDateTimeFormat(59), "0h 0m");
    EXPECT_EQ(SystemExtensions::ToDateTimeFormat(3660.9f), "1h 1m");
    EXPECT_EQ(SystemExtensions::ToDateTimeFormat(TimeSpan(2, 3, 4, 5)), "2d 3h 4m");
    // Separate days, hours and minutes follow the same choice, so zero days gives the short form.
    EXPECT_EQ(SystemExtensions::ToDateTimeFormat(0, 5, 7), "5h 7m");
}

TEST_F(TimeTexts, AnUnknownFormatKeyFormatsTheKeyItself) {
    // With an empty table the lookup gives back the key. It has no placeholder, so the computed
    // minute does not appear in the text.
    Localization::Instance()->SetLanguage("TEST", "");
    EXPECT_EQ(SystemExtensions::ToLeftDateTimeFormat(100), "left_minutes");
}

TEST(SystemExtensions, ToTimeFormatWritesAtLeastTwoDigitsAndDoesNotWrapHours) {
    // 3725 is 1 x 3600 + 2 x 60 + 5.
    EXPECT_EQ(SystemExtensions::ToTimeFormat(3725), "01:02:05");
    EXPECT_EQ(SystemExtensions::ToTimeFormat(360000), "100:00:00");
    EXPECT_EQ(SystemExtensions::ToTimeFormat(0), "00:00:00");
    EXPECT_EQ(SystemExtensions::ToTimeFormat(3725.99f), "01:02:05");
    // The day is folded into the hours, 24 + 2, because this format has no place for days.
    EXPECT_EQ(SystemExtensions::ToTimeFormat(TimeSpan(1, 2, 0, 0)), "26:00:00");
    EXPECT_EQ(SystemExtensions::ToTimeFormat(TimeSpan(0, 0, 59, 7)), "00:59:07");
    EXPECT_EQ(SystemExtensions::ToTimeFormat(1, 2, 3), "01:02:03");
}

TEST(SystemExtensions, NextDayOfWeekIsOneToSevenDaysLaterAtTheSameTime) {
    using Base::DayOfWeek;
    const Base::DateTime monday(2024, 3, 4, 15, 45, 10);
    const Base::DateTime sunday(2024, 3, 10, 8, 0, 0);
    // The same weekday moves a full week on, from the 4th to the 11th, and never gives the
    // starting day itself.
    EXPECT_EQ(SystemExtensions::NextDayOfWeek(monday, DayOfWeek::Monday),
              Base::DateTime(2024, 3, 11, 15, 45, 10));
    EXPECT_EQ(SystemExtensions::NextDayOfWeek(sunday, DayOfWeek::Monday),
              Base::DateTime(2024, 3, 11, 8, 0, 0));
    // Six days on, from Monday the 4th to Sunday the 10th.
    EXPECT_EQ(SystemExtensions::NextDayOfWeek(monday, DayOfWeek::Sunday),
              Base::DateTime(2024, 3, 10, 15, 45, 10));
    EXPECT_EQ(SystemExtensions::NextDayOfWeek(sunday, DayOfWeek::Saturday),
              Base::DateTime(2024, 3, 16, 8, 0, 0));
}

TEST(SystemExtensions, ArrayAndDictionaryTexts) {
    const std::vector<int> none;
    const std::vector<int> numbers{1, 2, 3};
    // An empty list gives the bare prefix, which keeps it apart from the null pointer below.
    EXPECT_EQ(SystemExtensions::ArrayToString(none), "[Array]");
    EXPECT_EQ(SystemExtensions::ArrayToString(static_cast<const std::vector<int>*>(nullptr)), "null");
    EXPECT_EQ(SystemExtensions::ArrayToString(numbers), "[Array]1,2,3");

    const std::vector<std::shared_ptr<Ornavel::ReceivedItem>> items{
        std::make_shared<Ornavel::ReceivedItem>(Ornavel::E_ReceivedItemType::Stuff, 3, 20), nullptr};
    // A null element adds no text but keeps its separator, hence the comma at the end.
    EXPECT_EQ(SystemExtensions::ArrayToString(items), "[Array]" + items[0]->ToString() + ",");

    Base::OrderedMap<std::string, std::shared_ptr<std::string>> map;
    map.Set("zeta", std::make_shared<std::string>("last"));
    map.Set("alpha", nullptr);
    // Setting a key again changes the value and not the position, so zeta is still written before
    // alpha.
    map.Set("zeta", std::make_shared<std::string>("kept its place"));
    EXPECT_EQ(SystemExtensions::DictionaryToString(map), "[Dictionary]zeta:kept its place,alpha:");
    EXPECT_EQ(SystemExtensions::DictionaryToString(static_cast<const std::map<int, int>*>(nullptr)), "null");
    // The std::map orders by key, so 1 comes first although 2 was listed first. Booleans are
    // written with a capital letter.
    EXPECT_EQ(SystemExtensions::DictionaryToString(std::map<int, bool>{{2, true}, {1, false}}),
              "[Dictionary]1:False,2:True");
}

TEST(SystemExtensions, RemoveAllDropsMatchingEntriesAndKeepsTheOrderOfTheRest) {
    Base::OrderedMap<int, int> map{{5, 0}, {1, 3}, {4, -2}, {2, 0}, {3, 7}};
    // The counts 0, -2 and 0 match, which removes keys 5, 4 and 2; 1 and 3 stay in the order they
    // were inserted.
    SystemExtensions::RemoveAll(map, [](int, int count) { return count <= 0; });
    EXPECT_EQ(map.Keys(), (std::vector<int>{1, 3}));

    // A predicate that removes a later entry itself: that entry is then skipped, not read freed.
    std::map<int, int> plain{{1, 1}, {2, 2}, {3, 3}};
    // At key 1 the predicate erases 2, so RemoveAll must not rely on an iterator to the next entry
    // across the call. Key 3 then matches and goes, leaving only 1.
    SystemExtensions::RemoveAll(plain, [&plain](int key, int) {
        if (key == 1) {
            plain.erase(2);
        }
        return key == 3;
    });
    EXPECT_EQ(plain, (std::map<int, int>{{1, 1}}));
}

// The order is text inside the payload, and the payload is again text inside the receipt, so a
// reader has to parse three times. Taking the order as a string lets a test plant broken text at
// the innermost level.
std::string Receipt(const std::string& order) {
    const nlohmann::json payload{{"json", order}, {"signature", "sig"}};
    return nlohmann::json{{"Store", "GooglePlay"}, {"Payload", payload.dump()}}.dump();
}

TEST(SystemExtensions, JsonToReceiptDataReadsTheNestedOrderRecord) {
    const std::string order =
        R"({"orderId":"GPA.1234","productId":"gold_pack","purchaseToken":"token-xyz","purchaseTime":1700000000123})";
    const std::optional<Ornavel::TransactionReceiptData> data =
        SystemExtensions::JsonToReceiptData(Receipt(order));
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->OrderId, "GPA.1234");
    EXPECT_EQ(data->ProductId, "gold_pack");
    EXPECT_EQ(data->PurchaseToken, "token-xyz");
    // The purchase time counts milliseconds from the start of 1970 in UTC: 1700000000 whole
    // seconds give the date and time, and the remaining 123 are the milliseconds.
    EXPECT_EQ(data->OrderDate, Base::DateTime(2023, 11, 14, 22, 13, 20, 123, Base::DateTimeKind::Utc));
    EXPECT_EQ(data->OrderDate.Kind(), Base::DateTimeKind::Utc);

    // A time of 0 is a valid value, the epoch itself, and must not be taken for a missing field.
    const auto epoch = SystemExtensions::JsonToReceiptData(
        Receipt(R"({"orderId":"o","productId":"p","purchaseToken":"t","purchaseTime":0})"));
    ASSERT_TRUE(epoch.has_value());
    EXPECT_EQ(epoch->OrderDate, Base::DateTime(1970, 1, 1, 0, 0, 0, 0, Base::DateTimeKind::Utc));
}

TEST(SystemExtensions, JsonToReceiptDataGivesNothingForABrokenOrPartialReceipt) {
    // The cases go from the outside in: an unreadable or non-object receipt, a missing payload, a
    // payload that is an object or unreadable text, then an unreadable order. The last three
    // orders lack the token or hold a wrong type; a time in quotes or a numeric id is refused, not
    // converted.
    const std::vector<std::string> receipts{
        "not json at all",
        "",
        "[1,2]",
        R"({"Store":"GooglePlay"})",
        R"({"Payload":{"json":"{}"}})",
        R"({"Payload":"not json"})",
        Receipt("not json"),
        Receipt(R"({"orderId":"o","productId":"p","purchaseTime":5})"),
        Receipt(R"({"orderId":"o","productId":"p","purchaseToken":"t","purchaseTime":"5"})"),
        Receipt(R"({"orderId":7,"productId":"p","purchaseToken":"t","purchaseTime":5})"),
    };
    for (const std::string& receipt : receipts) {
        EXPECT_FALSE(SystemExtensions::JsonToReceiptData(receipt).has_value()) << receipt;
    }
}

TEST(SystemExtensions, ScrollGeometryOnNormalizedPositions) {
    // Content 1000, viewport 200: the item at 500 is centred at 1 - (500 - 100) / 800.
    EXPECT_FLOAT_EQ(SystemExtensions::GetCenterVerticalNormalizedPosition(1000, 200, 500), 0.5f);
    // The formula gives 1 - (50 - 100) / 800 = 1.0625, which is limited to 1: an item this near
    // the top cannot be centred.
    EXPECT_FLOAT_EQ(SystemExtensions::GetCenterVerticalNormalizedPosition(1000, 200, 50), 1.0f);
    // Horizontal positions run from 0 at the left: (900 - 100) / 800 is exactly 1.
    EXPECT_FLOAT_EQ(SystemExtensions::GetCenterHorizontalNormalizedPosition(1000, 200, 900), 1.0f);
    // Nothing to scroll: a position, never 0/0.
    EXPECT_EQ(SystemExtensions::GetCenterVerticalNormalizedPosition(200, 200, 100), 1.0f);
    // The fallback is the start of each axis: 1 is the top, 0 is the left.
    EXPECT_EQ(SystemExtensions::GetCenterHorizontalNormalizedPosition(200, 200, 100), 0.0f);

    // At the top (position 1) the viewport shows 0..200.
    EXPECT_TRUE(SystemExtensions::IsFullVisibleVertically(1000, 200, 1.0f, 50, 100));
    // The item's position is its leading edge here, not its centre as above: it covers 150..250
    // and passes the viewport's end at 200.
    EXPECT_FALSE(SystemExtensions::IsFullVisibleVertically(1000, 200, 1.0f, 150, 100));
    EXPECT_TRUE(SystemExtensions::IsFullVisibleHorizontally(1000, 200, 0.0f, 850, 100));
    // Below the viewport: scroll down by the missing 50 of 1000.
    EXPECT_FLOAT_EQ(SystemExtensions::GetNearFullVisibleVerticalNormalizedPosition(1000, 200, 1.0f, 150, 100),
                    0.95f);
    // Above it: scroll up.
    EXPECT_FLOAT_EQ(SystemExtensions::GetNearFullVisibleVerticalNormalizedPosition(1000, 200, 0.0f, 700, 50),
                    0.1f);
    // The item at 50..150 is already in full view, so the current position comes back unchanged.
    EXPECT_FLOAT_EQ(SystemExtensions::GetNearFullVisibleVerticalNormalizedPosition(1000, 200, 1.0f, 50, 100),
                    1.0f);
}

// A 400 by 400 view over content of 1000 by 1000 laid out from its top-left corner, with one
// 100 by 100 item whose top-left corner is at (500, 500) inside the content.
class ScrollViewGeometry : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Canvas* canvas = Engine::UiBuilder::CreateCanvas();
        Engine::GameObject* root =
            Engine::UiBuilder::CreatePanel(canvas->GetGameObject(), "View", {400, 400})->GetGameObject();
        scroll = root->AddComponent<Engine::ScrollRect>();
        Engine::RectTransform* viewport = Engine::UiBuilder::CreateStretched(root, "Viewport");
        auto* content = static_cast<Engine::RectTransform*>(
            Engine::GameObject::CreateWith<Engine::RectTransform>("Content", viewport->GetGameObject())
                ->GetTransform());
        // Both anchors on one corner keep the content from stretching with the viewport, so the
        // size delta below is its actual size.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({1000, 1000});
        item = Engine::UiBuilder::CreateRect(content->GetGameObject(), "Item", {100, 100});
        item->SetAnchors({0, 1}, {0, 1});
        item->SetPivot({0.5f, 0.5f});
        // This places the pivot, here the item's centre, so the corner at 500 becomes 550. Y grows
        // upward, which makes the way down negative.
        item->SetAnchoredPosition({550, -550});
        scroll->SetViewport(viewport);
        scroll->SetContent(content);
        // Keeps the content from drifting on after a test has set a position.
        scroll->SetInertia(false);
        // Gives the canvas a frame to lay itself out before a test reads sizes from it.
        runner.Step();
    }

    // Reads the position back, since the expected results hold only if the view accepted it. A
    // failed ASSERT leaves this helper but not the calling test.
    void ScrollTo(float horizontal, float vertical) {
        scroll->SetNormalizedPosition(Engine::Vector2{horizontal, vertical});
        ASSERT_NEAR(scroll->HorizontalNormalizedPosition(), horizontal, 1e-4);
        ASSERT_NEAR(scroll->VerticalNormalizedPosition(), vertical, 1e-4);
    }

    Engine::HeadlessRunner runner;
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* item = nullptr;
};

TEST_F(ScrollViewGeometry, ReadsTheViewsSizesAndTheItemsPosition) {
    // The item's centre, 550 down and across, goes to the viewport's centre: 350 of 600 scrolled.
    EXPECT_NEAR(SystemExtensions::GetCenterVerticalNormalizedPosition(*scroll, *item), 1.0f - 350.0f / 600.0f,
                1e-5);
    // 350 is the centre 550 less half the viewport, and 600 is the content less the viewport. The
    // horizontal value is not turned round, as it counts from the left.
    EXPECT_NEAR(SystemExtensions::GetCenterHorizontalNormalizedPosition(*scroll, *item), 350.0f / 600.0f,
                1e-5);

    struct Case {
        float horizontal;
        float vertical;
        bool vertically;
        bool horizontally;
        // Equals the vertical input where the item is already in full view; from 1 it becomes 1 -
        // 200 / 1000 = 0.8.
        float nearVertical;
    };
    // Both axes take 600 x (1 - position) as the offset; at 0.2 the viewport spans 480..880,
    // at 1 it spans 0..400, and the item's 500..600 needs 200 more of the 1000.
    for (const Case& c : {Case{0.2f, 0.2f, true, true, 0.2f}, Case{1.0f, 0.2f, true, false, 0.2f},
                          Case{0.2f, 1.0f, false, true, 0.8f}, Case{1.0f, 1.0f, false, false, 0.8f}}) {
        SCOPED_TRACE(::testing::Message() << "at " << c.horizontal << ", " << c.vertical);
        ScrollTo(c.horizontal, c.vertical);
        EXPECT_EQ(SystemExtensions::IsFullVisibleVertically(*scroll, *item), c.vertically);
        EXPECT_EQ(SystemExtensions::IsFullVisibleHorizontally(*scroll, *item), c.horizontally);
        // The combined check needs both axes, so the two mixed cases give false.
        EXPECT_EQ(SystemExtensions::IsFullVisible(*scroll, *item), c.vertically && c.horizontally);
        EXPECT_NEAR(SystemExtensions::GetNearFullVisibleVerticalNormalizedPosition(*scroll, *item),
                    c.nearVertical, 1e-4);
    }
}

}  // namespace
}  // namespace CoreTest
