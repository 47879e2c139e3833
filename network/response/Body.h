#pragma once
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// The envelope of every server reply. Each reply record derives from it and adds its `data`, so a
// request handle can keep any reply behind a pointer to the envelope and hand it back as the
// operation's own type; a failed request keeps a plain envelope.
//
// In every reply record each member has an initializer, `{}` where the type needs none, so that
// designated initializers may leave any member out without tripping -Wmissing-field-initializers.
struct Body {
    int code = 0;
    std::string message{};
    std::string salt2{};

    Body() = default;
    Body(const Body&) = default;
    Body(Body&&) = default;
    Body& operator=(const Body&) = default;
    Body& operator=(Body&&) = default;
    virtual ~Body() = default;

    bool operator==(const Body&) const = default;
};
ORNAVEL_JSON_RECORD(Body, code, message, salt2)

// Reads a reply text into the operation's reply record: nothing on success, else the reader's
// message. `out` is replaced only on success, so a broken reply never leaves a half-filled record.
// Missing keys keep their initial values and unknown keys are ignored. A text that holds no object
// at all (empty, `null`, an array) is a failure, since it carries no envelope to judge.
template <class T>
std::optional<std::string> ReadBody(std::string_view text, T& out) {
    static_assert(std::is_base_of_v<Body, T>, "reply records derive from Response::Body");
    try {
        const auto value = nlohmann::json::parse(text.begin(), text.end());
        if (!value.is_object())
            return std::string("expected an object, got ") + value.type_name();
        T record;
        if (auto error = Platform::Json::ReadValue(value, record))
            return error;
        out = std::move(record);
        return std::nullopt;
    } catch (const std::exception& exception) {
        return std::string(exception.what());
    }
}

}  // namespace Ornavel::Network::Response
