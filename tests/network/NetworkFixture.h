#pragma once
// The headless engine with a NetworkController, and the log lines written meanwhile.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/loop/HeadlessRunner.h"
#include "network/NetworkController.h"
#include "support/LogCapture.h"
#include "support/RunUntilTransferred.h"

namespace NetworkTest {

using LogCapture = TestSupport::LogCapture;

class NetworkFixture : public ::testing::Test {
protected:
    using NetworkController = Ornavel::Network::NetworkController;

    NetworkController& Controller() { return *NetworkController::Instance(); }

    // Steps frames, with a short sleep between them so real transfers can progress, until the
    // condition holds; false when it still does not after `limit` of wall-clock time.
    bool RunUntil(const std::function<bool()>& condition,
                  std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
        return TestSupport::RunUntilTransferred(runner_, condition, limit);
    }

    LogCapture log_;
    Engine::HeadlessRunner runner_;
};

}  // namespace NetworkTest
