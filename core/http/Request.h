#pragma once
// The handle of one server call. The operation that makes it returns it at once; the caller
// polls it once per frame (or a routine awaits it: it has `IsDone()`), then reads the failure
// code or the typed reply. The completion routine shares it until it completes, which happens
// exactly once: as a success holding the reply record, or as a failure holding a plain envelope
// with the failure code and text. The transfer is released at completion.
//
// Main thread only. Content-bundle downloads use the same handle type.
#include <memory>
#include <string>

#include "base/Log.h"
#include "network/response/Body.h"
#include "platform/http/IHttpClient.h"

namespace Ornavel::Network {

class Request {
public:
    // The address is copied from the transfer; it never carries the query, which holds the
    // user key and the signature.
    explicit Request(Platform::HttpHandle transfer);
    explicit Request(std::string url);

    bool IsDone() const { return isDone_; }
    bool IsError() const { return isError_; }
    // Both defined once IsDone(); 0 and empty before.
    int ResponseCode() const { return response_ ? response_->code : 0; }
    std::string ResponseMessage() const { return response_ ? response_->message : std::string(); }
    const std::string& Url() const { return url_; }
    const Platform::HttpHandle& Transfer() const { return transfer_; }

    // Completes with a new envelope {200, "OK"}.
    void Success();
    void Success(std::shared_ptr<const Response::Body> value);
    // A code of 200 is stored as 0, so a failed handle never reports success.
    void Fail(int code, std::string message);

    // The stored reply as T when it is a T (or derives from it); otherwise null and the
    // warning "Mismatch response type". After a failure the stored record is a plain envelope.
    template <class T>
    std::shared_ptr<const T> GetResponse() const {
        auto typed = std::dynamic_pointer_cast<const T>(response_);
        if (!typed) {
            Base::Log::Warning("Request", "Mismatch response type");
        }
        return typed;
    }

    std::string ToString() const;

private:
    // False, and nothing changed, once the handle has completed.
    bool Complete(std::shared_ptr<const Response::Body> value, bool isError);

    std::shared_ptr<const Response::Body> response_;
    Platform::HttpHandle transfer_;
    std::string url_;
    bool isDone_ = false;
    bool isError_ = false;
};

}  // namespace Ornavel::Network
