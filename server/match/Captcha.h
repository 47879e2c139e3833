#pragma once
// The rotate-the-picture captcha that may guard a new match: the server draws an arrow turned away
// from upright by a multiple of 30 degrees; the answer is the turn, counter-clockwise, that sets it
// upright again. A captcha is answered once, within its lifetime.
#include <cstdint>
#include <optional>
#include <string>

namespace Ornavel::Server {
class Store;
struct Call;
struct HttpRequest;
struct HttpReply;
}  // namespace Ornavel::Server

namespace Ornavel::Server::Match {

void MigrateCaptchas(Store& store);

// A PNG of `size` × `size` pixels: an arrow that points up once turned by `answer` degrees
// counter-clockwise.
std::string CaptchaPng(int answer, int size = 128);

// Where the pictures are served: the server's own address ("http://127.0.0.1:8080/"), set by the
// server once it knows its port. A captcha's `url` is this followed by "captcha/<id>.png".
void SetCaptchaPictureBase(std::string base);
std::string CaptchaPictureUrl(std::int64_t captchaId);

// Answers "GET /captcha/<id>.png" with the picture (404 for an unknown id); nothing for any other
// request, which the router then takes.
std::optional<HttpReply> ServeCaptchaPicture(const HttpRequest& request, Store& store);

// The picture of a captcha, a PNG, or nothing for an unknown id.
std::optional<std::string> CaptchaPicture(Store& store, std::int64_t captchaId);

// The answer of a captcha, or nothing when there is no such captcha.
std::optional<int> CaptchaAnswer(Store& store, std::int64_t captchaId);

}  // namespace Ornavel::Server::Match
