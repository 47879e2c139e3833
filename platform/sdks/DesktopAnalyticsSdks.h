#pragma once
// The analytics and attribution SDKs of this machine, which has none of those services: each class
// offers the operations its service's SDK offers the game and records every call it was asked to
// make, one line per call in call order, in `Calls()` (and, when a log folder is set, appended to
// "analytics_sdk.log" there). A line is the SDK's name, the operation and its arguments with
// their kinds ("devtodev.customEvent Battle_Round {round: int 3, increase: text True}"), so a
// test sees what the service would have received, typed. Keys and secrets are never written:
// an initialisation line says only that a key was given, and the key is kept for the test to
// read (`Key()`); receipts and signatures are never written either.
//
// Facebook's initialisation is asynchronous: its answer is scripted by `CompleteInit`, delivered
// at the start of the next frame, never inside a call. Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/Secret.h"
#include "platform/FrameDeliveries.h"

namespace Platform {

using AnalyticsValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;
using AnalyticsTexts = std::vector<std::pair<std::string, std::string>>;
using AnalyticsCounts = std::vector<std::pair<std::string, int>>;

// "bool True", "int 3", "long 3", "float 0.25", "double 0.25", "text Win".
std::string Describe(const AnalyticsValue& value);
// "{a: int 1, b: text x}"; "{}" when empty.
std::string Describe(const AnalyticsParameters& parameters);
// "{a: x, b: y}".
std::string Describe(const AnalyticsTexts& texts);
std::string Describe(const AnalyticsCounts& counts);

class AnalyticsCallLog {
public:
    static constexpr const char* kLogFileName = "analytics_sdk.log";

    explicit AnalyticsCallLog(std::string sdkName) : sdkName_(std::move(sdkName)) {}

    // "sdk.operation" followed by the arguments, when given.
    void Record(const std::string& operation, const std::string& arguments = {});
    const std::vector<std::string>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }
    // Lines from now on are also appended to the log file in this folder; empty stops that.
    void SetLogFolder(std::filesystem::path folder) { logFolder_ = std::move(folder); }

private:
    std::string sdkName_;
    std::vector<std::string> calls_;
    std::filesystem::path logFolder_;
};

class DesktopAmplitudeSdk final {
public:
    AnalyticsCallLog& Log() { return log_; }
    const std::vector<std::string>& Calls() const { return log_.Calls(); }
    const std::string& Key() const { return key_; }

    void SetLogging(bool enabled);
    void TrackSessionEvents(bool enabled);
    void Init(const std::string& apiKey);
    void SetUserId(const std::string& userId);
    void SetUserProperty(const std::string& name, const AnalyticsValue& value);
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters);
    void LogRevenue(const std::string& productId, int quantity, double price);

private:
    AnalyticsCallLog log_{"amplitude"};
    std::string key_;
};

class DesktopAppsFlyerSdk final {
public:
    AnalyticsCallLog& Log() { return log_; }
    const std::vector<std::string>& Calls() const { return log_.Calls(); }
    const std::string& Key() const { return key_; }

    void SetIsDebug(bool enabled);
    // The game passes no conversion listener.
    void InitSdk(const std::string& devKey);
    void SetCustomerUserId(const std::string& userId);
    void StartSdk();
    void SendEvent(const std::string& name, const AnalyticsTexts& values);

private:
    AnalyticsCallLog log_{"appsflyer"};
    std::string key_;
};

class DesktopFacebookSdk final {
public:
    AnalyticsCallLog& Log() { return log_; }
    const std::vector<std::string>& Calls() const { return log_.Calls(); }
    bool IsInitialized() const { return initialized_; }

    // Starts the initialisation; `onInitComplete` is called when `CompleteInit` is answered.
    void Init(std::function<void()> onInitComplete);
    void ActivateApp();
    void SetUserId(const std::string& userId);
    void UpdateUserProperties(const AnalyticsTexts& properties);
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const std::optional<AnalyticsParameters>& parameters);
    void LogPurchase(double amount, const std::string& currency, const AnalyticsTexts& parameters);

    // Test script: the pending initialisation ends in the next frame, initialised or not.
    void CompleteInit(bool initialized);

private:
    AnalyticsCallLog log_{"facebook"};
    bool initialized_ = false;
    std::function<void()> onInitComplete_;
    FrameDeliveries deliveries_;
};

class DesktopDevToDevSdk final {
public:
    AnalyticsCallLog& Log() { return log_; }
    const std::vector<std::string>& Calls() const { return log_.Calls(); }
    const std::string& AppId() const { return appId_; }
    const Base::Secret& SecretKey() const { return secretKey_; }

    void SetUserId(const std::string& userId);
    void Initialize(const std::string& appId, const Base::Secret& secretKey);
    void SetLogEnabled(bool enabled);
    void SetCustomUserData(const std::string& key, const AnalyticsValue& value);
    void CustomEvent(const std::string& name);
    // Numbers are 32-bit or 64-bit integers or 64-bit floats; everything else arrives as text.
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters);
    void RealPayment(const std::string& orderId, double price, const std::string& productId,
                     const std::string& currency);
    void Tutorial(int step);
    void LevelUp(int level, const AnalyticsCounts& resources);
    void InAppPurchase(const std::string& productId, const std::string& purchaseType, int purchaseAmount,
                       const AnalyticsCounts& price);

private:
    AnalyticsCallLog log_{"devtodev"};
    std::string appId_;
    Base::Secret secretKey_;
};

class DesktopTenjinSdk final {
public:
    AnalyticsCallLog& Log() { return log_; }
    const std::vector<std::string>& Calls() const { return log_.Calls(); }
    const std::string& Key() const { return key_; }
    // The receipt and signature of the last transaction, which the log never shows.
    const std::string& LastReceipt() const { return lastReceipt_; }
    const std::string& LastSignature() const { return lastSignature_; }

    // The instance of this API key; the desktop has one.
    void GetInstance(const std::string& apiKey);
    void Connect();
    void SetAppStoreType(const std::string& storeType);
    void Transaction(const std::string& productId, const std::string& currency, int quantity,
                     double unitPrice, const std::optional<std::string>& transactionId,
                     const std::string& receipt, const std::string& signature);

private:
    AnalyticsCallLog log_{"tenjin"};
    std::string key_;
    std::string lastReceipt_;
    std::string lastSignature_;
};

class DesktopVelkSdk final {
public:
    struct Parameters {
        std::string appId;
        Base::Secret clientSecret;
        // The options for the other mobile platform.
        bool paymentsCheck = true;
        bool autoPaymentTracking = false;
    };
    struct TrackerParameters {
        Base::Secret sdkKey;
        bool forwardMetrics = false;
    };

    AnalyticsCallLog& Log() { return log_; }
    const std::vector<std::string>& Calls() const { return log_.Calls(); }
    const Parameters& ServiceParameters() const { return parameters_; }
    const TrackerParameters& Tracker() const { return tracker_; }

    void Initialize(const Parameters& parameters, const TrackerParameters& tracker);
    void SetUserId(const std::string& userId);
    void TrackerRegistration();
    void TrackerLogin();
    void MetricsTrackPurchase(const std::string& productId, double price, const std::string& currency,
                              const std::string& transactionId);

private:
    AnalyticsCallLog log_{"velk"};
    Parameters parameters_;
    TrackerParameters tracker_;
};

}  // namespace Platform
