#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "network/response/Body.h"
#include "platform/http/HttpRequest.h"

namespace Ornavel::Network {

// How an operation lays out its address or form. Most operations are `Signed`; the others are
// the server's exceptions to that pattern, each used by the operations that name it.
enum class E_RequestForm {
    // `ukey`, `code`, then the parameters.
    Signed,
    // As `Signed` once a user key is known; before that the bare address, since the server
    // settings are read before any account exists.
    BareWithoutKey,
    // Nothing but the address (a new user key is asked for before there is one).
    NoQuery,
    // `ukey`, then the parameters, without a signature.
    Unsigned,
    // `code`, then the parameters: the account is looked up by its platform account instead.
    WithoutUkey,
    // `code`, `ukey`, then the parameters (the round form).
    CodeFirst,
};

// Reads a reply text into the operation's reply record; null with the reader's message when the
// text holds no such record.
using ReplyReader = std::shared_ptr<const Response::Body> (*)(std::string_view text, std::string& error);

template <class T>
std::shared_ptr<const Response::Body> ReadReply(std::string_view text, std::string& error) {
    auto record = std::make_shared<T>();
    if (auto failure = Response::ReadBody(text, *record)) {
        error = std::move(*failure);
        return nullptr;
    }
    return record;
}

// One server operation as data: everything its wrapper on NetworkController needs to build,
// sign and complete the request.
struct Operation {
    // The wrapper's name, for log lines and test reports.
    std::string_view name;
    Platform::HttpMethod method;
    // Appended to the server address, which ends with "/".
    std::string_view path;
    // Wire names in send and signing order, separated by ','. Names after a '|' are optional
    // trailing parameters that a call may leave out ("type|params").
    std::string_view parameters;
    ReplyReader read;
    // Whether an accepted reply's `salt2` becomes the second salt.
    bool withSalt;
    E_RequestForm form;

    constexpr std::size_t ParameterCount() const { return CountNames(parameters); }
    constexpr std::size_t RequiredCount() const {
        return CountNames(parameters.substr(0, parameters.find('|')));
    }

    std::vector<std::string_view> ParameterNames() const;

private:
    static constexpr bool IsSeparator(char c) { return c == ',' || c == '|'; }
    static constexpr std::size_t CountNames(std::string_view text) {
        std::size_t count = 0;
        bool inName = false;
        for (const char c : text) {
            if (IsSeparator(c)) {
                inName = false;
            } else if (!inName) {
                inName = true;
                ++count;
            }
        }
        return count;
    }
};

}  // namespace Ornavel::Network
