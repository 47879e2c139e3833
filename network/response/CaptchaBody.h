#pragma once
#include <string>

#include "network/response/Body.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// `url` is the address of the captcha picture.
struct CaptchaData {
    int id = 0;
    std::string url{};

    bool operator==(const CaptchaData&) const = default;
};
ORNAVEL_JSON_RECORD(CaptchaData, id, url)

// The reply of `user/captcha/create`.
struct CaptchaBody : Body {
    CaptchaData data{};

    bool operator==(const CaptchaBody&) const = default;
};
ORNAVEL_JSON_RECORD(CaptchaBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
