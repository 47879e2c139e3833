#pragma once
// User keys and their second salts. A key is issued before its account exists (user/create makes
// the account of a key); each key keeps the last `kSaltWindow` second salts it was given, since
// the client signs requests that run side by side with whichever salt it held when it sent them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/core/Store.h"

namespace Ornavel::Server {

class Keys {
public:
    static constexpr int kSaltWindow = 8;

    struct Salt {
        std::int64_t id = 0;
        std::string text;
    };

    static void Migrate(Store& store);

    // A new key without an account.
    static std::string IssueKey(Store& store, std::int64_t now);
    // Whether the key was ever issued, and the account it belongs to (0 when none yet).
    static std::optional<std::int64_t> UserOf(Store& store, std::string_view ukey);
    static void Bind(Store& store, std::string_view ukey, std::int64_t userId);
    // Any key of an account, the newest; nothing when the account has none.
    static std::optional<std::string> KeyOfUser(Store& store, std::int64_t userId);

    // A fresh second salt for the key; the oldest beyond the window are forgotten.
    static std::string IssueSalt(Store& store, std::string_view ukey, std::int64_t now);
    // The key's salts, newest first (at most the window).
    static std::vector<Salt> RecentSalts(Store& store, std::string_view ukey);
    // Salts of any key issued at or after `since`, newest first, at most `limit`; with the key.
    static std::vector<std::pair<std::string, Salt>> SaltsSince(Store& store, std::int64_t since, int limit);

    // Records that `code` signed a request to `path` with that salt; false when it already did.
    static bool UseOnce(Store& store, std::int64_t saltId, std::string_view code, std::string_view path);
};

}  // namespace Ornavel::Server
