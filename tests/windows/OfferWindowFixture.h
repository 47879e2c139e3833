#pragma once
// The scene Main with the offer and season windows' texts, the server clock set by the test, and
// small builders of the records those windows show. Countdowns run on the engine's fake clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "core/time/TimeManager.h"
#include "data/store/E_ProductGroup.h"
#include "data/store/Product.h"
#include "data/stuff/Stuff.h"
#include "engine/scene/Ref.h"
#include "engine/loop/Time.h"
#include "engine/ui/text/Text.h"
#include "ui/WindowTestFixture.h"

namespace WindowsTest {

inline constexpr const char* kOfferTexts =
    "time_left ~ Left {0}\n"
    "left_minutes ~ {0} min\n"
    "left_hours ~ {0} h\n"
    "left_days ~ {0} d\n"
    "special_ended ~ The offer has ended\n"
    "window_hard_currency_sale_text_1 ~ Bonus on your first pearls\n"
    "window_hard_currency_sale_text_9 ~ Eighty off and double pearls\n"
    "holiday_event_date_end ~ Holiday ends in {0}\n"
    "customization_collection ~ Collection: {0}\n"
    "store_time_left ~ Ends in {0}\n"
    "piggy_bank_main_title ~ Piggy bank\n"
    "piggy_bank_extra_title ~ Fill it with wins\n"
    "piggy_bank_description ~ Break it for its rubies\n"
    "piggy_bank_title_last_chance ~ Last chance\n"
    "piggy_bank_description_last_chance ~ Break it before it is gone\n"
    "battle_season_number ~ Season {0}\n"
    "battle_season_name_7 ~ Kraken Tide\n"
    "battle_season_date_end ~ Season ends in {0}\n"
    "window_bp_sale_info_date_end ~ Sale ends in {0}\n"
    "window_last_chance_battle_season_rewards_count ~ {0} rewards\n"
    "window_finish_battle_season_rewards_value ~ {0} of {1}\n";

// 2026-06-01 12:00:00 UTC.
inline const Base::DateTime kNow = Base::DateTime::FromUnixMilliseconds(1780315200000);

struct OfferSpec {
    int id = 1;
    Ornavel::E_ProductGroup group = Ornavel::E_ProductGroup::Special;
    Base::DateTime endDate = Base::DateTime::MinValue();
    bool isDonate = false;
    float donatePrice = 0.0f;
    std::vector<Ornavel::Stuff> price = {};
    std::string oldDisplayPrice = {};
    float discount = 0.0f;
    std::vector<std::shared_ptr<Ornavel::ReceivedItem>> items = {};
    int styleType = 0;
};

inline std::shared_ptr<Ornavel::Product> MakeOffer(const OfferSpec& spec) {
    std::vector<std::shared_ptr<Ornavel::Stuff>> price;
    for (const Ornavel::Stuff& line : spec.price) {
        price.push_back(std::make_shared<Ornavel::Stuff>(line));
    }
    Ornavel::ProductExtraData extra;
    extra.StyleType = spec.styleType;
    return std::make_shared<Ornavel::Product>(spec.id, "", "offer." + std::to_string(spec.id), spec.isDonate,
                                              spec.donatePrice, std::move(price), spec.oldDisplayPrice,
                                              spec.discount, true, 0, 0, spec.group, 0,
                                              Base::DateTime::MinValue(), spec.endDate, spec.items, extra);
}

// Which frames wrote a label: the probe empties the label after each look, so every write is
// seen, even one that writes the same text again.
class TextWrites {
public:
    explicit TextWrites(Engine::Text* text) : text_(text) {}

    // Looks once; call after the show and after each frame.
    void Look() {
        if (text_ && !text_->GetText().empty()) {
            frames_.push_back(Engine::Time::FrameCount());
            last_ = text_->GetText();
            text_->SetText("");
        }
    }
    const std::vector<std::int64_t>& Frames() const { return frames_; }
    const std::string& Last() const { return last_; }

private:
    Engine::Ref<Engine::Text> text_;
    std::vector<std::int64_t> frames_;
    std::string last_;
};

class OfferWindowFixture : public WindowTest::MainScene {
protected:
    void SetUp() override {
        MainScene::SetUp();
        Ornavel::Core::Localization::Instance()->SetLanguage("EN",
                                                             std::string(WindowTest::kTexts) + kOfferTexts);
        Ornavel::Core::TimeManager::Instance()->SetNetworkDateTime(kNow);
    }

    static Base::DateTime Now() { return Ornavel::Core::TimeManager::Instance()->NetworkDateTime(); }
    static Base::DateTime InSeconds(double seconds) { return Now().AddSeconds(seconds); }

    // The opener's close handler: notes the frame and the clicks heard so far, then hides.
    template <class W>
    void HideOnClose(W* window, const std::string& name) {
        const Engine::Ref<W> self(window);
        window->onCloseButtonClicked.Subscribe([this, self, name] {
            log.Add(name + " close " + std::to_string(Clicks()));
            if (self) {
                self->Hide(false);
            }
        });
    }

    // Frames until the show animation of the window has ended.
    void FinishShow(const Ornavel::UI::Window::BaseWindow* window) {
        ASSERT_TRUE(runner.RunUntil([&] { return window->IsStopped(); }, 600));
    }

    WindowTest::EventLog log;
};

}  // namespace WindowsTest
