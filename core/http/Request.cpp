/*
 * Carries a call's handle from pending to completed. Both Success forms and Fail end in Complete,
 * which accepts the first result and drops later ones, so a caller that has seen a result will not
 * see it change.
 */
#include "core/http/Request.h"

#include <utility>

#include "base/Format.h"

namespace Ornavel::Network {

namespace {

// Without a '?' find gives npos, and substr then keeps the whole address.
std::string WithoutQuery(const std::string& url) {
    return url.substr(0, url.find('?'));
}

}  // namespace

// url_ is read from transfer_, not from the moved parameter; this works because transfer_ is
// declared before url_.
Request::Request(Platform::HttpHandle transfer)
    : transfer_(std::move(transfer)), url_(transfer_ ? WithoutQuery(transfer_->Url()) : std::string()) {}

Request::Request(std::string url) : url_(WithoutQuery(url)) {}

void Request::Success() {
    auto envelope = std::make_shared<Response::Body>();
    envelope->code = 200;
    envelope->message = "OK";
    Success(std::move(envelope));
}

void Request::Success(std::shared_ptr<const Response::Body> value) {
    Complete(std::move(value), false);
}

void Request::Fail(int code, std::string message) {
    auto envelope = std::make_shared<Response::Body>();
    envelope->code = code == 200 ? 0 : code;
    envelope->message = std::move(message);
    Complete(std::move(envelope), true);
}

bool Request::Complete(std::shared_ptr<const Response::Body> value, bool isError) {
    if (isDone_) {
        Base::Log::Warning("Request", "completed twice; the second result is dropped: " + ToString());
        return false;
    }
    response_ = std::move(value);
    isDone_ = true;
    isError_ = isError;
    // Transfer() is null from here on; url_ is a separate copy, so Url() and ToString still work.
    transfer_.reset();
    return true;
}

std::string Request::ToString() const {
    return Base::Format("Request Url: {0} ResponseCode: {1} ResponseMessage: {2} IsDone: {3} IsError: {4}",
                        url_, ResponseCode(), ResponseMessage(), isDone_, isError_);
}

}  // namespace Ornavel::Network
