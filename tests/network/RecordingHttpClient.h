#pragma once
// An HTTP client that sends nothing: it keeps every request and its transfer, and the test
// completes a transfer with the reply it chooses (the way a real client would in its pump).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/http/IHttpClient.h"

class RecordingHttpClient final : public Platform::IHttpClient {
public:
    struct Sent {
        Platform::HttpRequest request;
        Platform::HttpHandle transfer;
    };

    Platform::HttpHandle Send(Platform::HttpRequest request, Callback) override {
        auto transfer = std::make_shared<Platform::HttpTransfer>(request.url);
        sent_.push_back(Sent{std::move(request), transfer});
        return transfer;
    }
    void Pump() override {}
    std::size_t InFlight() const override {
        std::size_t count = 0;
        for (const auto& sent : sent_) {
            count += sent.transfer->IsDone() ? 0 : 1;
        }
        return count;
    }

    const std::vector<Sent>& All() const { return sent_; }
    const Sent& Last() const { return sent_.back(); }

    // Completes the latest transfer with an HTTP reply.
    void ReplyLast(int status, std::string body,
                   std::vector<std::pair<std::string, std::string>> headers = {}) {
        Platform::HttpResponse response;
        response.outcome = Platform::HttpOutcome::Completed;
        response.status = status;
        response.body = std::move(body);
        response.bodyBytes = static_cast<std::int64_t>(response.body.size());
        for (auto& [name, value] : headers) {
            response.headers.Add(std::move(name), std::move(value));
        }
        sent_.back().transfer->Complete(std::move(response));
    }

private:
    std::vector<Sent> sent_;
};
