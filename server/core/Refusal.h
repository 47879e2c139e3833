#pragma once
// A handler refuses a request by throwing `Refused`: the router answers an HTTP 200 envelope with
// the code and message, and nothing the handler changed is kept.
#include <exception>
#include <string>
#include <utility>

#include "server/core/Codes.h"

namespace Ornavel::Server {

struct Refused : std::exception {
    int code = 0;
    std::string message;

    Refused(int code, std::string message) : code(code), message(std::move(message)) {}
    Refused(Code code, std::string message) : code(static_cast<int>(code)), message(std::move(message)) {}

    const char* what() const noexcept override { return message.c_str(); }
};

}  // namespace Ornavel::Server
