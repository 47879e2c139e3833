#include "server/core/Keys.h"

#include "server/core/Crypto.h"

namespace Ornavel::Server {

void Keys::Migrate(Store& store) {
    store.Migrate("keys-1", R"sql(
        CREATE TABLE user_keys (
            ukey TEXT PRIMARY KEY,
            user_id INTEGER NOT NULL DEFAULT 0,
            created_at INTEGER NOT NULL
        );
        CREATE INDEX user_keys_by_user ON user_keys (user_id);
        CREATE TABLE salts (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            ukey TEXT NOT NULL,
            salt TEXT NOT NULL,
            issued_at INTEGER NOT NULL
        );
        CREATE INDEX salts_by_key ON salts (ukey, id);
        CREATE INDEX salts_by_time ON salts (issued_at);
        CREATE TABLE used_codes (
            salt_id INTEGER NOT NULL,
            code TEXT NOT NULL,
            path TEXT NOT NULL,
            PRIMARY KEY (salt_id, code, path)
        );
    )sql");
    // A request sent again after its reply was lost gets that reply once more.
    store.Migrate("keys-2", R"sql(
        ALTER TABLE used_codes ADD COLUMN request TEXT;
        ALTER TABLE used_codes ADD COLUMN reply TEXT;
    )sql");
    // Salts are issued with every reply, so each page a new one touches costs every request: the
    // ids need no sequence of their own (the newest salt of all is never the one forgotten, so an
    // id is never issued twice), and only social/user, which runs beside the writers, looks salts
    // up by time.
    store.Migrate("keys-3", R"sql(
        CREATE TABLE salts_kept (
            id INTEGER PRIMARY KEY,
            ukey TEXT NOT NULL,
            salt TEXT NOT NULL,
            issued_at INTEGER NOT NULL
        );
        INSERT INTO salts_kept (id, ukey, salt, issued_at) SELECT id, ukey, salt, issued_at FROM salts;
        DROP TABLE salts;
        ALTER TABLE salts_kept RENAME TO salts;
        CREATE INDEX salts_by_key ON salts (ukey, id);
    )sql");
    // A key's salts, and the replies kept with them, lie together in one tree ordered by the key:
    // issuing a salt and forgetting the oldest one change one page, where a table and its index
    // changed three (the new salt at the end of the table, the forgotten one in its middle, and
    // the index). Salt ids rise per key; the ids of an earlier store stay as they were.
    store.Migrate("keys-4", R"sql(
        CREATE TABLE key_salts (
            ukey TEXT NOT NULL,
            id INTEGER NOT NULL,
            salt TEXT NOT NULL,
            issued_at INTEGER NOT NULL,
            PRIMARY KEY (ukey, id)
        ) WITHOUT ROWID;
        INSERT INTO key_salts (ukey, id, salt, issued_at) SELECT ukey, id, salt, issued_at FROM salts;
        CREATE TABLE key_used_codes (
            ukey TEXT NOT NULL,
            salt_id INTEGER NOT NULL,
            code TEXT NOT NULL,
            path TEXT NOT NULL,
            request TEXT,
            reply TEXT,
            PRIMARY KEY (ukey, salt_id, code, path)
        ) WITHOUT ROWID;
        INSERT INTO key_used_codes (ukey, salt_id, code, path, request, reply)
            SELECT s.ukey, u.salt_id, u.code, u.path, u.request, u.reply FROM used_codes u JOIN salts s ON s.id = u.salt_id;
        DROP TABLE used_codes;
        DROP TABLE salts;
        ALTER TABLE key_salts RENAME TO salts;
        ALTER TABLE key_used_codes RENAME TO used_codes;
    )sql");
}

std::string Keys::IssueKey(Store& store, std::int64_t now) {
    for (;;) {
        std::string key = Crypto::RandomHex(16);
        if (store.QueryInt("SELECT 1 FROM user_keys WHERE ukey = ?", key))
            continue;
        store.Exec("INSERT INTO user_keys (ukey, user_id, created_at) VALUES (?, 0, ?)", key, now);
        return key;
    }
}

std::optional<std::int64_t> Keys::UserOf(Store& store, std::string_view ukey) {
    if (ukey.empty())
        return std::nullopt;
    return store.QueryInt("SELECT user_id FROM user_keys WHERE ukey = ?", ukey);
}

void Keys::Bind(Store& store, std::string_view ukey, std::int64_t userId) {
    store.Exec("UPDATE user_keys SET user_id = ? WHERE ukey = ?", userId, ukey);
}

std::optional<std::string> Keys::KeyOfUser(Store& store, std::int64_t userId) {
    auto row = store.QueryRow("SELECT ukey FROM user_keys WHERE user_id = ? ORDER BY created_at DESC, rowid DESC LIMIT 1",
                              userId);
    if (!row)
        return std::nullopt;
    return row->Text(0);
}

std::string Keys::NewSalt() {
    return Crypto::RandomHex(16);
}

std::string Keys::IssueSalt(Store& store, std::string_view ukey, std::int64_t now) {
    return IssueSalt(store, ukey, now, NewSalt());
}

std::string Keys::IssueSalt(Store& store, std::string_view ukey, std::int64_t now, std::string salt) {
    // The key's newest salts: the next id follows the newest, and the oldest of a full window is
    // the newest one to leave it once this salt is in.
    const auto newest = store.QueryRows("SELECT id FROM salts WHERE ukey = ? ORDER BY id DESC LIMIT ?", ukey,
                                        kSaltWindow);
    const std::int64_t id = newest.empty() ? 1 : newest.front().Int(0) + 1;
    store.Exec("INSERT INTO salts (ukey, id, salt, issued_at) VALUES (?, ?, ?, ?)", ukey, id, salt, now);
    // That salt and every older one go with the requests they signed.
    if (newest.size() == static_cast<std::size_t>(kSaltWindow)) {
        const std::int64_t past = newest.back().Int(0);
        store.Exec("DELETE FROM used_codes WHERE ukey = ? AND salt_id <= ?", ukey, past);
        store.Exec("DELETE FROM salts WHERE ukey = ? AND id <= ?", ukey, past);
    }
    return salt;
}

std::vector<Keys::Salt> Keys::RecentSalts(Store& store, std::string_view ukey) {
    std::vector<Salt> salts;
    for (const Row& row : store.QueryRows("SELECT id, salt FROM salts WHERE ukey = ? ORDER BY id DESC LIMIT ?", ukey,
                                          kSaltWindow))
        salts.push_back(Salt{row.Int(0), row.Text(1)});
    return salts;
}

bool Keys::SaltIsKept(Store& store, std::string_view ukey, std::int64_t saltId) {
    return store.QueryInt("SELECT 1 FROM salts WHERE ukey = ? AND id = ?", ukey, saltId).has_value();
}

std::vector<std::pair<std::string, Keys::Salt>> Keys::SaltsSince(Store& store, std::int64_t since, int limit) {
    std::vector<std::pair<std::string, Salt>> salts;
    for (const Row& row : store.QueryRows(
             "SELECT ukey, id, salt FROM salts WHERE issued_at >= ? ORDER BY issued_at DESC LIMIT ?", since, limit))
        salts.emplace_back(row.Text(0), Salt{row.Int(1), row.Text(2)});
    return salts;
}

std::optional<Keys::Handled> Keys::FindHandled(Store& store, std::string_view ukey, std::int64_t saltId,
                                               std::string_view code, std::string_view path) {
    auto row = store.QueryRow(
        "SELECT request, reply FROM used_codes WHERE ukey = ? AND salt_id = ? AND code = ? AND path = ?", ukey, saltId,
        code, path);
    if (!row)
        return std::nullopt;
    Handled handled{.request = row->Text(0), .reply = std::nullopt};
    if (!row->IsNull(1))
        handled.reply = row->Text(1);
    return handled;
}

void Keys::RememberHandled(Store& store, std::string_view ukey, std::int64_t saltId, std::string_view code,
                           std::string_view path, std::string_view request, std::string_view reply) {
    store.Exec("INSERT INTO used_codes (ukey, salt_id, code, path, request, reply) VALUES (?, ?, ?, ?, ?, ?)", ukey,
               saltId, code, path, request, reply);
}

}  // namespace Ornavel::Server
