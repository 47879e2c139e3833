/*
 * Models the reply that starts an analytics session: the id sits under data, beside the envelope
 * fields from Body, and reads 0 until it is filled.
 */
#pragma once
#include "network/response/Body.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

struct SessionData {
    int session_id = 0;

    bool operator==(const SessionData&) const = default;
};
ORNAVEL_JSON_RECORD(SessionData, session_id)

// The reply of `analytics/session/start`.
struct SessionBody : Body {
    SessionData data{};

    bool operator==(const SessionBody&) const = default;
};
ORNAVEL_JSON_RECORD(SessionBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
