/*
 * Maps bundle names to routes and sets what the loopback server answers there. Serving and
 * withdrawing both set a route's standing answer, so the later call decides, while a queued answer
 * takes the next request. Names are joined to the platform as given, without escaping.
 */
#include "support/FakeBundleServer.h"

#include <utility>

namespace TestSupport {

FakeBundleServer::FakeBundleServer(LoopbackServer::Scheme scheme, std::string platform)
    : platform_(std::move(platform)), server_(scheme) {}

std::string FakeBundleServer::BundleUrl() const {
    return server_.BaseUrl();
}

std::string FakeBundleServer::PlatformUrl() const {
    return BundleUrl() + "/" + platform_ + "/";
}

std::string FakeBundleServer::PathOf(std::string_view name) const {
    return "/" + platform_ + "/" + std::string(name);
}

void FakeBundleServer::Serve(std::string_view name, const std::vector<std::uint8_t>& bytes) {
    Serve(name, std::string(bytes.begin(), bytes.end()));
}

// Replaces an earlier Withdraw for the same name too, as both go through SetAnswer on one path.
void FakeBundleServer::Serve(std::string_view name, std::string bytes) {
    LoopbackAnswer answer = LoopbackAnswer::Reply(200, std::move(bytes));
    answer.contentType = "application/octet-stream";
    server_.SetAnswer(PathOf(name), std::move(answer));
}

void FakeBundleServer::QueueAnswer(std::string_view name, LoopbackAnswer answer) {
    server_.QueueAnswer(PathOf(name), std::move(answer));
}

void FakeBundleServer::Withdraw(std::string_view name) {
    LoopbackAnswer missing = LoopbackAnswer::Reply(404, "no such bundle");
    missing.contentType = "text/plain";
    server_.SetAnswer(PathOf(name), std::move(missing));
}

// Counts requests, not successes: one answered 404 after Withdraw counts as well.
std::size_t FakeBundleServer::DownloadsOf(std::string_view name) const {
    return server_.RequestsTo(PathOf(name)).size();
}

}  // namespace TestSupport
