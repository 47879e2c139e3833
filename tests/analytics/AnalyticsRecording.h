/*
 * Writes each call on the adapter interface as a line of text and appends it to a vector in call
 * order. Describe renders one value as its kind and its text, DescribeMap joins rendered entries
 * in the map's own order, and the overrides build their line from these and hand it to Record. The
 * lines pile up until a test clears them, so a test empties the vector before the step it wants to
 * compare.
 */
#pragma once
// An analytics adapter that writes down every call it gets, one line per call with each value's
// kind, so that a test compares names, key order, kinds and values in one go:
// "SendEvent Battle_Round {round_number: int 3, result: text Win}".
#include <string>
#include <variant>
#include <vector>

#include "base/Format.h"
#include "engine/scene/Behaviour.h"
#include "services/purchases/StorePurchase.h"
#include "analytics/IAdapter.h"

namespace ServicesTest {

inline std::string Describe(const Ornavel::AnalyticsSided::Value& value) {
    using Ornavel::AnalyticsSided::ToText;
    // One exact overload per type keeps int 3 and long 3 apart. Both enumerations are labelled
    // enum, so only their text tells them apart.
    struct Kind {
        const char* operator()(int) const { return "int"; }
        const char* operator()(std::int64_t) const { return "long"; }
        const char* operator()(float) const { return "float"; }
        const char* operator()(double) const { return "double"; }
        const char* operator()(bool) const { return "bool"; }
        const char* operator()(const std::string&) const { return "text"; }
        const char* operator()(Ornavel::E_DailyQuestType) const { return "enum"; }
        const char* operator()(Ornavel::E_AchievementTypeId) const { return "enum"; }
    };
    return std::string(std::visit(Kind{}, value)) + " " + ToText(value);
}

template <class Map, class Render>
std::string DescribeMap(const Map& map, Render render) {
    std::string text = "{";
    for (const auto& [key, value] : map) {
        // Before the first entry the text holds only the brace, so its size is 1 and no comma is
        // put in; an empty map gives {}.
        text += (text.size() > 1 ? ", " : "") + key + ": " + render(value);
    }
    return text + "}";
}

class RecordingAdapter final : public Engine::Behaviour, public Ornavel::AnalyticsSided::IAdapter {
public:
    using Parameters = Ornavel::AnalyticsSided::Parameters;
    using Counts = Ornavel::AnalyticsSided::Counts;
    using Value = Ornavel::AnalyticsSided::Value;

    void Init(const std::optional<std::string>& userId, bool isDebug) override {
        Record("Init " + userId.value_or("null") + " " + Base::ToString(isDebug));
    }
    void SetUserId(const std::string& value) override { Record("SetUserId " + value); }
    void SetUserParam(const std::string& param, const Value& value) override {
        Record("SetUserParam " + param + " " + Describe(value));
    }
    void SendRegistrationUser(const std::string& userId) override {
        Record("SendRegistrationUser " + userId);
    }
    void SendLoginUser(const std::string& userId) override { Record("SendLoginUser " + userId); }
    // A missing map is written as null and an empty one as {}, so a test can tell them apart.
    void SendEvent(const std::string& eventName, const Parameters* parameters) override {
        // Only the address is kept, so it can be read through only while the caller's map is
        // alive.
        lastParameters = parameters;
        Record("SendEvent " + eventName + " " +
               (parameters ? DescribeMap(*parameters, [](const Value& v) { return Describe(v); })
                           : std::string("null")));
    }
    // The line holds just the store id and the amount, so a wrong price in the purchase would not
    // show here.
    void SendRealPayment(const Ornavel::Services::StorePurchase& purchase, int amount) override {
        Record("SendRealPayment " + purchase.Product.StoreSpecificId + " " + Base::ToString(amount));
    }
    void SendTutorialStep(int value) override { Record("SendTutorialStep " + Base::ToString(value)); }
    void SendLevelUp(int beforeLevel, int level, const Counts& resources) override {
        Record("SendLevelUp " + Base::ToString(beforeLevel) + " " + Base::ToString(level) + " " +
               DescribeMap(resources, [](int v) { return Base::ToString(v); }));
    }
    void SendInAppPurchase(const std::string& productId, const std::string& purchaseType, int purchaseAmount,
                           const Counts& price) override {
        Record("SendInAppPurchase " + productId + " " + purchaseType + " " + Base::ToString(purchaseAmount) +
               " " + DescribeMap(price, [](int v) { return Base::ToString(v); }));
    }

    std::vector<std::string> calls;
    const Parameters* lastParameters = nullptr;
    // When set, every line also goes here after the name, so that several adapters share one
    // order.
    std::vector<std::string>* journal = nullptr;
    // Put before each journal line to tell which adapter wrote it; the lines in calls leave it
    // out.
    std::string name;

private:
    void Record(std::string line) {
        // The journal takes its copy first, because the line is moved into calls afterwards.
        if (journal) {
            journal->push_back(name + ": " + line);
        }
        calls.push_back(std::move(line));
    }
};

}  // namespace ServicesTest
