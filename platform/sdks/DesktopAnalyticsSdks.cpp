/*
 * Stands in for several analytics SDKs by turning each call into one line of text in an
 * `AnalyticsCallLog`, which keeps the lines in memory and can append them to a file. The
 * `Describe` overloads render values and maps, so argument types and contents can be read back
 * from the line. Keys, receipts and signatures go into members and stay out of the lines. Only the
 * Facebook class answers back: `Init` stores a callback, and `CompleteInit` later delivers the
 * result to it.
 */
#include "platform/sdks/DesktopAnalyticsSdks.h"

#include <fstream>

#include "base/Format.h"

namespace Platform {
namespace {

std::string Flag(bool value) {
    return value ? "True" : "False";
}

// Renders entries in the container's own order, with `render` shaping each value: two counts a=1
// and b=2 give "{a: 1, b: 2}", and an empty container gives "{}".
template <class Entries, class Render>
std::string DescribeEntries(const Entries& entries, Render render) {
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : entries) {
        if (!first) {
            text += ", ";
        }
        first = false;
        text += key;
        text += ": ";
        text += render(value);
    }
    return text + "}";
}

}  // namespace

// Puts the type in front of the value, so that equal numbers of different types stay distinct in
// the log: a 32-bit 5 reads "int 5", a 64-bit one "long 5". The visitor needs an overload for each
// alternative of the variant; a new alternative without a suitable one may fail to compile or
// convert to another type.
std::string Describe(const AnalyticsValue& value) {
    struct Visitor {
        std::string operator()(bool v) const { return "bool " + Flag(v); }
        std::string operator()(std::int32_t v) const { return "int " + Base::ToString(v); }
        std::string operator()(std::int64_t v) const {
            // std::int64_t is a different built-in type from platform to platform; the cast always
            // selects the same `ToString` argument type.
            return "long " + Base::ToString(static_cast<long long>(v));
        }
        std::string operator()(float v) const { return "float " + Base::ToString(v); }
        std::string operator()(double v) const { return "double " + Base::ToString(v); }
        std::string operator()(const std::string& v) const { return "text " + v; }
    };
    return std::visit(Visitor{}, value);
}

std::string Describe(const AnalyticsParameters& parameters) {
    // Values keep their type word inside the braces, as in "{level: int 3}".
    return DescribeEntries(parameters, [](const AnalyticsValue& value) { return Describe(value); });
}

std::string Describe(const AnalyticsTexts& texts) {
    // Every value is a text here, so no type word is added, unlike in parameters.
    return DescribeEntries(texts, [](const std::string& value) { return value; });
}

std::string Describe(const AnalyticsCounts& counts) {
    return DescribeEntries(counts, [](int value) { return Base::ToString(value); });
}

void AnalyticsCallLog::Record(const std::string& operation, const std::string& arguments) {
    std::string line = sdkName_ + "." + operation;
    // A call without arguments leaves no trailing space after the operation's name.
    if (!arguments.empty()) {
        line += " " + arguments;
    }
    if (!logFolder_.empty()) {
        // Opened for appending and closed again on each call, so a line has been handed to the
        // system before the next call and earlier content is kept. If opening fails, the stream
        // writes nothing and does not throw by default, and the call is still kept in memory.
        std::ofstream file(logFolder_ / kLogFileName, std::ios::app);
        file << line << '\n';
    }
    // Moved last, because the file output above still needs the text.
    calls_.push_back(std::move(line));
}

void DesktopAmplitudeSdk::SetLogging(bool enabled) {
    log_.Record("setLogging", Flag(enabled));
}

void DesktopAmplitudeSdk::TrackSessionEvents(bool enabled) {
    log_.Record("trackSessionEvents", Flag(enabled));
}

void DesktopAmplitudeSdk::Init(const std::string& apiKey) {
    // Kept for reading back; the recorded line says only that `init` was called.
    key_ = apiKey;
    log_.Record("init");
}

void DesktopAmplitudeSdk::SetUserId(const std::string& userId) {
    log_.Record("setUserId", userId);
}

void DesktopAmplitudeSdk::SetUserProperty(const std::string& name, const AnalyticsValue& value) {
    log_.Record("setUserProperty", name + " " + Describe(value));
}

void DesktopAmplitudeSdk::LogEvent(const std::string& name) {
    log_.Record("logEvent", name);
}

void DesktopAmplitudeSdk::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // Even an empty set of parameters is written, as "{}", which tells this call from the overload
    // that takes only a name.
    log_.Record("logEvent", name + " " + Describe(parameters));
}

void DesktopAmplitudeSdk::LogRevenue(const std::string& productId, int quantity, double price) {
    // Fields go in argument order, separated by spaces: product, quantity, price.
    log_.Record("logRevenue", productId + " " + Base::ToString(quantity) + " " + Base::ToString(price));
}

void DesktopAppsFlyerSdk::SetIsDebug(bool enabled) {
    log_.Record("setIsDebug", Flag(enabled));
}

void DesktopAppsFlyerSdk::InitSdk(const std::string& devKey) {
    // As with the other keys, the line below leaves the value out.
    key_ = devKey;
    log_.Record("initSDK");
}

void DesktopAppsFlyerSdk::SetCustomerUserId(const std::string& userId) {
    log_.Record("setCustomerUserId", userId);
}

void DesktopAppsFlyerSdk::StartSdk() {
    log_.Record("startSDK");
}

void DesktopAppsFlyerSdk::SendEvent(const std::string& name, const AnalyticsTexts& values) {
    log_.Record("sendEvent", name + " " + Describe(values));
}

void DesktopFacebookSdk::Init(std::function<void()> onInitComplete) {
    // Only stored: nothing answers until `CompleteInit` is called. A second `Init` before that
    // replaces the callback, and the first one is then not called.
    onInitComplete_ = std::move(onInitComplete);
    log_.Record("init");
}

void DesktopFacebookSdk::CompleteInit(bool initialized) {
    // The outcome is captured now but takes effect inside the delivery, so `initialized_` keeps
    // its old value until then and is already updated when the callback runs.
    deliveries_.Deliver([this, initialized] {
        initialized_ = initialized;
        // Taken out first: the callback may start another initialisation.
        std::function<void()> callback = std::move(onInitComplete_);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly. A
        // further `CompleteInit` without a new `Init` then updates the flag and calls nothing.
        onInitComplete_ = nullptr;
        if (callback) {
            callback();
        }
    });
}

void DesktopFacebookSdk::ActivateApp() {
    log_.Record("activateApp");
}

void DesktopFacebookSdk::SetUserId(const std::string& userId) {
    log_.Record("setUserID", userId);
}

void DesktopFacebookSdk::UpdateUserProperties(const AnalyticsTexts& properties) {
    log_.Record("updateUserProperties", Describe(properties));
}

void DesktopFacebookSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                     const std::optional<AnalyticsParameters>& parameters) {
    std::string arguments = name;
    arguments += ' ';
    // An absent value is written as "null" so that the fields keep their places: a bare event
    // reads "name null null". Absent parameters also stay distinct from an empty set, which reads
    // "{}".
    arguments += valueToSum ? Base::ToString(*valueToSum) : std::string("null");
    arguments += ' ';
    arguments += parameters ? Describe(*parameters) : std::string("null");
    log_.Record("logAppEvent", arguments);
}

void DesktopFacebookSdk::LogPurchase(double amount, const std::string& currency,
                                     const AnalyticsTexts& parameters) {
    // The amount comes before the currency, and the parameters always appear, if only as "{}".
    log_.Record("logPurchase", Base::ToString(amount) + " " + currency + " " + Describe(parameters));
}

void DesktopDevToDevSdk::SetUserId(const std::string& userId) {
    log_.Record("setUserId", userId);
}

void DesktopDevToDevSdk::Initialize(const std::string& appId, const Base::Secret& secretKey) {
    appId_ = appId;
    // Both the application id and the secret are held in members; the line carries neither of
    // them.
    secretKey_ = secretKey;
    log_.Record("initialize");
}

void DesktopDevToDevSdk::SetLogEnabled(bool enabled) {
    log_.Record("setLogEnabled", Flag(enabled));
}

void DesktopDevToDevSdk::SetCustomUserData(const std::string& key, const AnalyticsValue& value) {
    // The type word from `Describe` shows which alternative the caller passed, for instance "age
    // int 30".
    log_.Record("setCustomUserData", key + " " + Describe(value));
}

void DesktopDevToDevSdk::CustomEvent(const std::string& name) {
    log_.Record("customEvent", name);
}

void DesktopDevToDevSdk::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    log_.Record("customEvent", name + " " + Describe(parameters));
}

void DesktopDevToDevSdk::RealPayment(const std::string& orderId, double price, const std::string& productId,
                                     const std::string& currency) {
    // The price stands between the order and the product, following the parameters rather than the
    // order used by `InAppPurchase`.
    log_.Record("realPayment", orderId + " " + Base::ToString(price) + " " + productId + " " + currency);
}

void DesktopDevToDevSdk::Tutorial(int step) {
    log_.Record("tutorial", Base::ToString(step));
}

void DesktopDevToDevSdk::LevelUp(int level, const AnalyticsCounts& resources) {
    // Counts are plain ints and carry no type word: level 5 with 10 coins reads "5 {coins: 10}".
    log_.Record("levelUp", Base::ToString(level) + " " + Describe(resources));
}

void DesktopDevToDevSdk::InAppPurchase(const std::string& productId, const std::string& purchaseType,
                                       int purchaseAmount, const AnalyticsCounts& price) {
    // `purchaseAmount` is the number bought; the cost is the map at the end, which can name
    // several currencies.
    log_.Record("inAppPurchase", productId + " " + purchaseType + " " + Base::ToString(purchaseAmount) + " " +
                                     Describe(price));
}

void DesktopTenjinSdk::GetInstance(const std::string& apiKey) {
    key_ = apiKey;
    log_.Record("getInstance");
}

void DesktopTenjinSdk::Connect() {
    log_.Record("connect");
}

void DesktopTenjinSdk::SetAppStoreType(const std::string& storeType) {
    log_.Record("setAppStoreType", storeType);
}

void DesktopTenjinSdk::Transaction(const std::string& productId, const std::string& currency, int quantity,
                                   double unitPrice, const std::optional<std::string>& transactionId,
                                   const std::string& receipt, const std::string& signature) {
    // Each transaction overwrites the receipt and signature of the one before, so only the latest
    // pair can be read back. They are left out of the line.
    lastReceipt_ = receipt;
    lastSignature_ = signature;
    log_.Record("transaction", productId + " " + currency + " " + Base::ToString(quantity) + " " +
                                   Base::ToString(unitPrice) + " " +
                                   (transactionId ? *transactionId : "null"));
}

void DesktopVelkSdk::Initialize(const Parameters& parameters, const TrackerParameters& tracker) {
    // Both structures are copied whole, but only the three switches below reach the log; anything
    // else they hold has to be read from the members.
    parameters_ = parameters;
    tracker_ = tracker;
    log_.Record("initialize", "paymentsCheck " + Flag(parameters.paymentsCheck) + " autoPaymentTracking " +
                                  Flag(parameters.autoPaymentTracking) + " forwardMetrics " +
                                  Flag(tracker.forwardMetrics));
}

void DesktopVelkSdk::SetUserId(const std::string& userId) {
    log_.Record("setUserId", userId);
}

void DesktopVelkSdk::TrackerRegistration() {
    log_.Record("trackerRegistration");
}

void DesktopVelkSdk::TrackerLogin() {
    log_.Record("trackerLogin");
}

void DesktopVelkSdk::MetricsTrackPurchase(const std::string& productId, double price,
                                          const std::string& currency, const std::string& transactionId) {
    // The transaction id is a plain text here, not an optional as in `DesktopTenjinSdk`, so no
    // "null" is substituted.
    log_.Record("metricsTrackPurchase",
                productId + " " + Base::ToString(price) + " " + currency + " " + transactionId);
}

}  // namespace Platform
