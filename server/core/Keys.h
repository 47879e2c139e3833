#pragma once
// User keys and their second salts (ids rise per key). A key is issued before its account exists (user/create makes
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

    // A fresh second salt for the key; the oldest beyond the window are forgotten. The salt may be
    // drawn beforehand (`NewSalt`), outside the transaction that issues it.
    static std::string IssueSalt(Store& store, std::string_view ukey, std::int64_t now);
    static std::string IssueSalt(Store& store, std::string_view ukey, std::int64_t now, std::string salt);
    static std::string NewSalt();
    // The key's salts, newest first (at most the window).
    static std::vector<Salt> RecentSalts(Store& store, std::string_view ukey);
    // Whether the salt is still in its key's window.
    static bool SaltIsKept(Store& store, std::string_view ukey, std::int64_t saltId);
    // Salts of any key issued at or after `since`, newest first, at most `limit`; with the key.
    static std::vector<std::pair<std::string, Salt>> SaltsSince(Store& store, std::int64_t since, int limit);

    // A signed request that was carried out: its signature (the salt it was made with, by its key
    // and id, and the code) on its path, the digest of the whole request and the reply it got.
    struct Handled {
        std::string request;  // digest
        std::optional<std::string> reply;  // none for a request recorded before replies were kept
    };
    static std::optional<Handled> FindHandled(Store& store, std::string_view ukey, std::int64_t saltId,
                                              std::string_view code, std::string_view path);
    static void RememberHandled(Store& store, std::string_view ukey, std::int64_t saltId, std::string_view code,
                                std::string_view path, std::string_view request, std::string_view reply);
};

}  // namespace Ornavel::Server
