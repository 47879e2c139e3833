/*
 * Sends signed requests to a server on this machine and times them. Get and Post put the key and
 * the signature ahead of the fields and hand the text to Send, which fills an Answer and keeps the
 * salt the server returned for signing later requests. Join comes first, because it obtains the
 * key the others carry. As an answer can change the salt, the requests of one Client follow each
 * other and must not run on several threads at once.
 */
#pragma once
// A protocol client of the game server for the server benchmarks: plain HTTP on loopback, one
// connection per request as the game's client makes them, signing as the protocol asks.
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/core/Crypto.h"

namespace ServerBench {

using Fields = std::vector<std::pair<std::string, std::string>>;

// A fresh data folder for one run, removed afterwards.
struct DataFolder {
    std::filesystem::path path;
    DataFolder() {
        // A random number and a clock reading together keep the folders of runs side by side
        // apart.
        path = std::filesystem::temp_directory_path() /
               ("ornavel-bench-" + std::to_string(std::random_device{}()) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(path);
    }
    ~DataFolder() {
        // The overload with an error code reports a failed removal instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
};

// A default Answer, with code -1 and null data, also stands for a request that got no response or
// was never sent.
struct Answer {
    int code = -1;  // the envelope's code, or the HTTP status when there is no envelope
    nlohmann::json data;
    double seconds = 0;
};

class Client {
public:
    Client(int port, std::string firstSalt) : port_(port), firstSalt_(std::move(firstSalt)) {}

    // user/generate_key then user/create; the two answers.
    std::pair<Answer, Answer> Join() {
        // Sent without key or signature, since there is no key yet. A salt in this answer already
        // counts for the signature of user/create.
        auto key = Send("GET", "user/generate_key", "", "");
        if (key.code != 200) return {key, Answer{}};
        ukey_ = key.data.value("ukey", std::string());
        return {key, Post("user/create", {})};
    }

    // The signature is made from the raw values, while the query carries them escaped.
    Answer Get(const std::string& path, const Fields& fields) {
        std::string query = "ukey=" + Escape(ukey_) + "&code=" + Code(fields);
        for (const auto& [name, value] : fields) query += "&" + name + "=" + Escape(value);
        return Send("GET", path, query, "");
    }

    // codeFirst only swaps the two leading parameters; the signature is the same either way.
    Answer Post(const std::string& path, const Fields& fields, bool codeFirst = false) {
        std::string body = codeFirst ? "code=" + Code(fields) + "&ukey=" + Escape(ukey_)
                                     : "ukey=" + Escape(ukey_) + "&code=" + Code(fields);
        for (const auto& [name, value] : fields) body += "&" + name + "=" + Escape(value);
        return Send("POST", path, "", body);
    }

private:
    static std::string Escape(const std::string& text) {
        static const char* hex = "0123456789ABCDEF";
        std::string out;
        // Read as unsigned, a byte above 127 stays valid for isalnum and gives table indexes from
        // 0 to 15.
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

    // Joins names and values without separators, in the order given: a=1 and b=2 become "a1b2".
    // Reordering the fields therefore changes the signature.
    std::string Code(const Fields& fields) const {
        std::string third;
        for (const auto& [name, value] : fields) third += name + value;
        return Ornavel::Server::Crypto::SignatureCode(firstSalt_, salt_, third);
    }

    Answer Send(const std::string& method, const std::string& path, const std::string& query,
                const std::string& body) {
        httplib::Client http("127.0.0.1", port_);
        http.set_connection_timeout(5);
        http.set_read_timeout(15);
        const std::string target = "/api/" + path + (query.empty() ? "" : "?" + query);
        // The span covers connecting, sending and receiving, but not the parsing of the answer
        // below.
        const auto start = std::chrono::steady_clock::now();
        auto result = method == "GET" ? http.Get(target)
                                      : http.Post(target, body, "application/x-www-form-urlencoded");
        Answer answer;
        answer.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!result) return answer;
        answer.code = result->status;
        if (result->status != 200) return answer;
        // With exceptions turned off, malformed JSON yields a discarded value, which is no object
        // and so ends as code -2.
        auto envelope = nlohmann::json::parse(result->body, nullptr, false);
        if (!envelope.is_object()) {
            answer.code = -2;
            return answer;
        }
        answer.code = envelope.value("code", -3);
        if (envelope.contains("data")) answer.data = envelope["data"];
        // Only a successful answer with a non-empty salt replaces the stored one; after a refusal
        // the next request is signed with the salt held before.
        if (answer.code == 200 && envelope.contains("salt2") && envelope["salt2"].is_string() &&
            !envelope["salt2"].get<std::string>().empty())
            salt_ = envelope["salt2"].get<std::string>();
        return answer;
    }

    int port_;
    std::string firstSalt_;
    std::string ukey_;
    std::string salt_;
};

// The 28 fields of a round with the given totals.
inline Fields RoundFields(int matchId, int round, int attack, int defense) {
    static const char* names[] = {
        "match_id", "lucky_chip_type", "no_more_steps", "round_number", "attack", "defense", "buff_heart",
        "buff_octopus", "buff_parrot", "buff_scatter", "buff_spyglass", "boost_catch", "boost_clean",
        "boost_shuffle", "boost_hint", "combo_max", "combo_5x", "combo_7x", "collect_four_in_row",
        "collect_five_in_row", "chip_wheel", "chip_bomb", "chip_blades", "chip_cannon", "chip_barrel",
        "chip_revolver", "chip_shield", "chip_parrot"};
    Fields f;
    for (const char* name : names) f.emplace_back(name, "0");
    // The indexes are positions in names: 0 is match_id, 3 round_number, 4 attack and 5 defense.
    // They must be changed along with the list; the other fields stay "0".
    f[0].second = std::to_string(matchId);
    f[3].second = std::to_string(round);
    f[4].second = std::to_string(attack);
    f[5].second = std::to_string(defense);
    return f;
}

}  // namespace ServerBench
