/*
 * Guards matches with a turned-arrow picture. CreateCaptcha stores an answer in degrees and
 * returns the picture's URL; ServeCaptchaPicture takes the id back out of that path and draws the
 * PNG afresh from the stored answer, so no image is kept. AnswerCaptcha then checks the player's
 * reply against the same row and, when it is right, marks the row used and resets the player's
 * match count. The picture base is shared by the whole process and has its own mutex; everything
 * else lives in the database.
 */
#include "server/match/Captcha.h"

#include <array>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string_view>
#include <random>
#include <vector>

#include <zlib.h>

#include "server/core/Accounts.h"
#include "server/core/Refusal.h"
#include "server/core/Router.h"
#include "server/core/Store.h"
#include "server/core/World.h"
#include "server/match/Matches.h"
#include "server/match/MatchWorld.h"

namespace Ornavel::Server::Match {

namespace {

std::int64_t NowMs(const Call& call) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(call.clock.Now().time_since_epoch()).count();
}

// PNG stores its integers with the highest byte first, whatever the machine's own byte order.
void Be32(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// Appends one PNG chunk: length, type, data, checksum. The length counts the data alone, while the
// CRC covers type and data together, which is why the two are joined in `body` first. `type` must
// have four characters.
void Chunk(std::string& png, const char* type, const std::string& data) {
    Be32(png, static_cast<std::uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    png += body;
    Be32(png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                               static_cast<uInt>(body.size()))));
}

// Inside the upright arrow of a unit square centred at the origin (y grows upwards)?
bool InArrow(double x, double y) {
    // The head narrows from a half-width of 0.333 at y = 0.05 to a point at y = 0.42; the shaft
    // below it has a constant half-width of 0.11.
    if (y >= 0.05 && y <= 0.42) return std::abs(x) <= (0.42 - y) * 0.9;  // head
    if (y >= -0.40 && y < 0.05) return std::abs(x) <= 0.11;              // shaft
    return false;
}

}  // namespace

std::string CaptchaPng(int answer, int size) {
    // The picture is the upright arrow turned clockwise by `answer`; a point of the picture is in
    // the arrow when, turned back counter-clockwise... i.e. turned by -answer, it lands inside.
    const double a = -answer * 3.14159265358979323846 / 180.0;
    // For an answer of 90, c is about 0 and s is -1, so the point (0.4, 0) at the right edge maps
    // to (0, 0.4), inside the head: the drawn arrow points right.
    const double c = std::cos(a), s = std::sin(a);
    std::string raw;
    raw.reserve(static_cast<std::size_t>(size) * (size * 3 + 1));
    for (int row = 0; row < size; ++row) {
        // Each PNG row starts with a filter byte, 0 for unfiltered, hence the extra 1 per row in
        // the reserve: 128 pixels take 385 bytes.
        raw.push_back('\0');
        for (int col = 0; col < size; ++col) {
            // Samples the centre of the pixel and flips the row, because rows count downwards
            // while y grows upwards.
            const double x = (col + 0.5) / size - 0.5;
            const double y = 0.5 - (row + 0.5) / size;
            // Undo a counter-clockwise turn of -answer (a clockwise turn by answer).
            const double ux = c * x + s * y;
            const double uy = -s * x + c * y;
            const bool on = InArrow(ux, uy);
            const bool ring = std::hypot(x, y) > 0.47 && std::hypot(x, y) < 0.5;
            const std::array<unsigned char, 3> colour = on ? std::array<unsigned char, 3>{176, 38, 30}
                                                  : ring ? std::array<unsigned char, 3>{90, 60, 30}
                                                         : std::array<unsigned char, 3>{236, 222, 190};
            raw.append(reinterpret_cast<const char*>(colour.data()), 3);
        }
    }
    // `packedSize` goes in as the worst-case capacity and comes back as the real length, so the
    // string is cut to it afterwards; leftover zeros would otherwise end up in the IDAT chunk.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    Be32(header, static_cast<std::uint32_t>(size));
    Be32(header, static_cast<std::uint32_t>(size));
    // The explicit length is needed because the literal holds zero bytes, at which a plain C
    // string would end.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return png;
}

void MigrateCaptchas(Store& store) {
    // `answer` holds degrees, and `used` becomes 1 when the captcha is answered correctly or a
    // newer one replaces it. `created_ms` comes from the call's clock, the same one the lifetime
    // check reads.
    store.Migrate("captchas-1", R"SQL(
CREATE TABLE captchas(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL,
  answer INTEGER NOT NULL,
  created_ms INTEGER NOT NULL,
  used INTEGER NOT NULL DEFAULT 0
);
)SQL");
}

std::optional<int> CaptchaAnswer(Store& store, std::int64_t captchaId) {
    auto answer = store.QueryInt("SELECT answer FROM captchas WHERE id = ?", captchaId);
    if (!answer) return std::nullopt;
    return static_cast<int>(*answer);
}

namespace {
std::mutex baseMutex;
std::string pictureBase = "http://127.0.0.1:8080/";
}  // namespace

void SetCaptchaPictureBase(std::string base) {
    // CaptchaPictureUrl appends "captcha/" directly, so the base has to end in a slash.
    if (!base.empty() && base.back() != '/') base += '/';
    std::lock_guard lock(baseMutex);
    pictureBase = std::move(base);
}

std::string CaptchaPictureUrl(std::int64_t captchaId) {
    std::lock_guard lock(baseMutex);
    return pictureBase + "captcha/" + std::to_string(captchaId) + ".png";
}

std::optional<HttpReply> ServeCaptchaPicture(const HttpRequest& request, Store& store) {
    constexpr std::string_view prefix = "/captcha/";
    constexpr std::string_view suffix = ".png";
    const std::string_view path(request.path);
    // An empty result hands the request on; from here on every path under the prefix gets a reply,
    // even a malformed one.
    if (!path.starts_with(prefix)) return std::nullopt;
    HttpReply reply;
    reply.contentType = "text/plain";
    const std::string_view idText = path.substr(prefix.size());
    std::int64_t id = 0;
    // For "12.png" the first non-digit is at 2, which equals 6 - 4, so only digits stand before
    // the suffix. At most 15 digits are allowed, so std::stoll cannot go out of range.
    const bool shaped = idText.size() > suffix.size() && idText.ends_with(suffix) &&
                        idText.find_first_not_of("0123456789") == idText.size() - suffix.size() &&
                        idText.size() - suffix.size() <= 15;
    if (shaped) id = std::stoll(std::string(idText.substr(0, idText.size() - suffix.size())));
    if (request.method != "GET") {
        reply.status = 405;
        reply.body = "method not allowed";
        return reply;
    }
    std::optional<std::string> png;
    if (shaped) {
        Store::Transaction transaction(store, Store::Access::Read);
        png = CaptchaPicture(store, id);
    }
    // A malformed name and an unknown id both end here with the same 404.
    if (!png) {
        reply.status = 404;
        reply.body = "not found";
        return reply;
    }
    reply.contentType = "image/png";
    reply.body = std::move(*png);
    return reply;
}

std::optional<std::string> CaptchaPicture(Store& store, std::int64_t captchaId) {
    auto answer = CaptchaAnswer(store, captchaId);
    if (!answer) return std::nullopt;
    return CaptchaPng(*answer);
}

nlohmann::json CreateCaptcha(Call& call) {
    const int action = call.params.Int("action");
    if (action != 1) throw Refused(Code::SOMETHING_NOT_FOUND, "no captcha for action " + std::to_string(action));
    // One engine per thread needs no lock. It is separate from the generator in Random, so
    // Random::Seed does not make these answers repeatable.
    static thread_local std::mt19937 engine{std::random_device{}()};
    // Gives 30 to 330 in steps of 30; 0 and 360 are left out because the arrow would already stand
    // upright.
    const int answer = 30 * std::uniform_int_distribution<int>(1, 11)(engine);
    call.store.Exec("INSERT INTO captchas(user_id, answer, created_ms) VALUES(?, ?, ?)", call.userId, answer,
                    NowMs(call));
    // Read straight after the insert, before a later one could change the last id.
    const std::int64_t id = call.store.LastInsertId();
    Accounts::Add(call.store, call.userId, "showed_captcha", 1);
    Accounts::Add(call.store, call.userId, "showed_captcha_today", 1);
    // A new captcha spends the player's older ones, so a picture is not guessed at over and over.
    call.store.Exec("UPDATE captchas SET used = 1 WHERE user_id = ? AND id <> ?", call.userId, id);
    return {{"id", id}, {"url", CaptchaPictureUrl(id)}};
}

nlohmann::json AnswerCaptcha(Call& call) {
    const std::int64_t id = call.params.Int64("captcha_id");
    const int answer = call.params.Int("answer");
    // Matching on the user as well makes another player's captcha look like an unknown one.
    auto row = call.store.QueryRow("SELECT answer, created_ms, used FROM captchas WHERE id = ? AND user_id = ?", id,
                                   call.userId);
    if (!row) throw Refused(Code::SOMETHING_NOT_FOUND, "no captcha " + std::to_string(id));
    // A used or expired captcha is refused before the answer is compared, so even the right answer
    // gets CAPTCHA_EXPIRED.
    if (row->Int(2) != 0) throw Refused(Code::CAPTCHA_EXPIRED, "the captcha was already answered");
    const auto lifetime = static_cast<std::int64_t>(call.world.Get<MatchWorld>().captchaLifetimeSeconds) * 1000;
    // The limit itself still counts as in time; only a greater age is refused.
    if (NowMs(call) - row->Int(1) > lifetime) throw Refused(Code::CAPTCHA_EXPIRED, "the captcha has expired");
    // Brings any turn into 0 to 359 first, so -30 and 690 both count as 330. The added 360 is
    // needed because % keeps the sign of a negative number.
    if (((answer % 360) + 360) % 360 != row->Int(0)) throw Refused(Code::INCORRECT_CAPTCHA, "wrong answer");
    call.store.Exec("UPDATE captchas SET used = 1 WHERE id = ?", id);
    call.store.Exec("UPDATE match_players SET matches_since_captcha = 0 WHERE user_id = ?", call.userId);
    Accounts::Add(call.store, call.userId, "done_captcha", 1);
    Accounts::Add(call.store, call.userId, "done_captcha_today", 1);
    return nullptr;
}

}  // namespace Ornavel::Server::Match
