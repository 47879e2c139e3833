#pragma once
// A sensitive text: the user key, a push token, an e-mail address, a purchase receipt. It has
// no stream operator, no conversion to text and is refused by Base::Format at compile time, so
// it cannot reach a log line by accident; `Reveal()` is spelled out at the one place that must
// send it.
#include <string>
#include <utility>

namespace Base {

class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : value_(std::move(value)) {}

    const std::string& Reveal() const { return value_; }
    bool Empty() const { return value_.empty(); }

    friend bool operator==(const Secret&, const Secret&) = default;

private:
    std::string value_;
};

}  // namespace Base
