#pragma once
// A player speaking the protocol straight to the server's router, without sockets: it keeps its
// key and second salt, signs every request as the client does and reads the envelopes.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/core/Crypto.h"
#include "server/core/Router.h"

namespace ServerTest {

using Fields = std::vector<std::pair<std::string, std::string>>;

inline std::string Encode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

class MatchPlayer {
public:
    MatchPlayer(Ornavel::Server::Router& router, std::string firstSalt)
        : router_(&router), firstSalt_(std::move(firstSalt)) {}

    // The same player talking to a restarted server.
    void Reconnect(Ornavel::Server::Router& router) { router_ = &router; }

    // user/generate_key and user/create: a fresh guest account.
    void Join() {
        auto key = Raw("GET", "user/generate_key", "", "");
        ukey_ = key["data"]["ukey"].get<std::string>();
        salt_ = key["salt2"].get<std::string>();
        Expect(Post("user/create", {}), 200);
    }

    // Speaks for an account whose key another client holds.
    void UseKey(std::string ukey) { ukey_ = std::move(ukey); }

    // user/generate_salt: a fresh second salt, as the client asks for one when another device (or
    // the game itself) has used the key since.
    void Resalt() {
        auto reply = Raw("GET", "user/generate_salt", "ukey=" + Encode(ukey_), "");
        Expect(reply, 200);
    }

    nlohmann::json Get(const std::string& path, const Fields& fields) {
        std::string query = "ukey=" + Encode(ukey_) + "&code=" + Code(fields);
        for (const auto& [name, value] : fields) query += "&" + name + "=" + Encode(value);
        return Raw("GET", path, query, "");
    }

    nlohmann::json Post(const std::string& path, const Fields& fields, bool codeFirst = false) {
        return Raw("POST", path, "", Form(fields, codeFirst));
    }

    // The form `Post` sends now, signed with the current salt.
    std::string Form(const Fields& fields, bool codeFirst = false) const {
        std::string body = codeFirst ? "code=" + Code(fields) + "&ukey=" + Encode(ukey_)
                                     : "ukey=" + Encode(ukey_) + "&code=" + Code(fields);
        for (const auto& [name, value] : fields) body += "&" + name + "=" + Encode(value);
        return body;
    }
    // Posts a form as it stands. With `lost`, the reply never reaches the player: its salt is not
    // taken, as when the network drops it.
    nlohmann::json Send(const std::string& path, const std::string& form, bool lost = false) {
        return Raw("POST", path, "", form, !lost);
    }

    static int CodeOf(const nlohmann::json& envelope) { return envelope.value("code", -1); }
    static void Expect(const nlohmann::json& envelope, int code) {
        if (CodeOf(envelope) != code)
            throw std::runtime_error("expected " + std::to_string(code) + ", got " + envelope.dump());
    }

    const std::string& Key() const { return ukey_; }

private:
    std::string Code(const Fields& fields) const {
        std::string third;
        for (const auto& [name, value] : fields) third += name + value;
        return Ornavel::Server::Crypto::SignatureCode(firstSalt_, salt_, third);
    }

    nlohmann::json Raw(const std::string& method, const std::string& path, const std::string& query,
                       const std::string& body, bool takeSalt = true) {
        Ornavel::Server::HttpRequest request;
        request.method = method;
        request.path = "/api/" + path;
        request.query = query;
        request.body = body;
        if (method == "POST") request.headers["content-type"] = "application/x-www-form-urlencoded";
        const auto reply = router_->Dispatch(request);
        if (reply.status != 200) return {{"code", reply.status}, {"message", reply.body}};
        auto envelope = nlohmann::json::parse(reply.body, nullptr, false);
        if (envelope.is_discarded()) throw std::runtime_error("the reply is no JSON: " + reply.body);
        if (takeSalt && CodeOf(envelope) == 200 && envelope.contains("salt2") && envelope["salt2"].is_string() &&
            !envelope["salt2"].get<std::string>().empty())
            salt_ = envelope["salt2"].get<std::string>();
        return envelope;
    }

    Ornavel::Server::Router* router_;
    std::string firstSalt_;
    std::string ukey_;
    std::string salt_;
};

}  // namespace ServerTest
