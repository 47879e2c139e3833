#include "platform/http/HttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "base/Url.h"
#include "platform/Files.h"

namespace Platform {
namespace {

constexpr const char* kLogPrefix = "HttpClient";
constexpr long kMaxRedirects = 10;

void InitialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A line break in a header would let a value start a header of its own (or a new request).
bool IsUnsafeHeaderText(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != text.npos;
}

bool IsTlsError(CURLcode code) {
    switch (code) {
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_USE_SSL_FAILED:
            return true;
        default:
            return false;
    }
}

// The scheme of a refused redirect's target, for the error text; the address itself stays out,
// since its query may carry the user key.
std::string RedirectScheme(const HttpHeaders& headers) {
    const auto location = headers.Find("Location");
    if (!location) {
        return "an address without a location";
    }
    const auto colon = location->find(':');
    const auto slash = location->find('/');
    if (colon == std::string::npos || (slash != std::string::npos && slash < colon)) {
        return "a relative address of a plain http request";
    }
    return "a " + location->substr(0, colon) + " address";
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// The store of trusted authorities of every TLS connection: the system bundle, the system CA
// folder (looked up by hash as a chain needs it) and the extra authority file, made once and
// shared. Left to itself, libcurl parses the whole system bundle, some hundred certificates,
// again for every connection (it keeps a parsed store only when no CA folder is set, and
// Debian's libcurl sets one); when every server call used a connection of its own, that cost
// was most of the client's CPU time while it talked to the server.
class TrustStore {
public:
    // Null when the system bundle cannot be read: libcurl's own loading then stays in place.
    static std::shared_ptr<const TrustStore> Make(const std::string& extraPem) {
        std::string caFile;
        std::string caPath;
        if (CURL* probe = curl_easy_init()) {
            char* value = nullptr;
            if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &value) == CURLE_OK && value != nullptr) {
                caFile = value;
            }
            value = nullptr;
            if (curl_easy_getinfo(probe, CURLINFO_CAPATH, &value) == CURLE_OK && value != nullptr) {
                caPath = value;
            }
            curl_easy_cleanup(probe);
        }
        X509_STORE* store = X509_STORE_new();
        if (store == nullptr) {
            return nullptr;
        }
        auto trust = std::shared_ptr<TrustStore>(new TrustStore(store));
        if (!caFile.empty() && X509_STORE_load_file(store, caFile.c_str()) != 1) {
            ERR_clear_error();
            return nullptr;
        }
        if (!caPath.empty() && X509_STORE_load_path(store, caPath.c_str()) != 1) {
            ERR_clear_error();
            return nullptr;
        }
        if (!extraPem.empty()) {
            BIO* bio = BIO_new_mem_buf(extraPem.data(), static_cast<int>(extraPem.size()));
            if (bio == nullptr) {
                return nullptr;
            }
            while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
                X509_STORE_add_cert(store, certificate);
                X509_free(certificate);
            }
            BIO_free(bio);
        }
        // The flags libcurl gives the stores it makes itself.
        X509_STORE_set_flags(store, X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
        // The read that ends a PEM text leaves a "no start line" error behind.
        ERR_clear_error();
        return trust;
    }

    ~TrustStore() { X509_STORE_free(store_); }
    TrustStore(const TrustStore&) = delete;
    TrustStore& operator=(const TrustStore&) = delete;

    // libcurl's CURLOPT_SSL_CTX_FUNCTION: the connection's context takes the shared store.
    static CURLcode Install(CURL*, void* sslContext, void* self) {
        SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), static_cast<const TrustStore*>(self)->store_);
        return CURLE_OK;
    }

private:
    explicit TrustStore(X509_STORE* store) : store_(store) {}

    X509_STORE* store_;
};

struct Active {
    HttpHandle transfer;
    IHttpClient::Callback callback;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::shared_ptr<const std::string> caBlob;
    std::shared_ptr<const TrustStore> trust;
    HttpResponse response;
    std::int64_t cap = 0;
    bool tooLarge = false;
    bool fileFailed = false;
    bool sendOnce = false;
    // The request has gone out at least once, and no reply's status line has come since.
    bool awaitingReply = false;
    bool resendRefused = false;
    int fd = -1;
    std::string temporaryPath;
    std::filesystem::path target;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

bool IsSuccessStatus(CURL* easy) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status >= 200 && status < 300;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& active = *static_cast<Active*>(user);
    const std::size_t length = size * count;
    if (active.cap > 0 && active.response.bodyBytes + static_cast<std::int64_t>(length) > active.cap) {
        active.tooLarge = true;
        return 0;
    }
    // Only a successful reply goes into the download file; an error page stays in memory,
    // where the caller can read it.
    if (active.fd >= 0 && IsSuccessStatus(active.easy)) {
        const char* cursor = data;
        std::size_t left = length;
        while (left > 0) {
            const ssize_t written = ::write(active.fd, cursor, left);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                active.fileFailed = true;
                return 0;
            }
            cursor += written;
            left -= static_cast<std::size_t>(written);
        }
    } else {
        active.response.body.append(data, length);
    }
    active.response.bodyBytes += static_cast<std::int64_t>(length);
    return length;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& active = *static_cast<Active*>(user);
    const std::size_t length = size * count;
    const std::string_view line(data, length);
    // Each reply of a redirect chain (and an interim 100 Continue) starts with its status
    // line; only the last reply's headers are kept.
    if (line.rfind("HTTP/", 0) == 0) {
        active.awaitingReply = false;
        active.response.headers.Clear();
    } else if (const auto colon = line.find(':'); colon != line.npos) {
        const auto name = Trim(line.substr(0, colon));
        if (!name.empty()) {
            active.response.headers.Add(std::string(name), std::string(Trim(line.substr(colon + 1))));
        }
    }
    return length;
}

// libcurl's CURLOPT_PREREQFUNCTION, called each time the request is about to go out on a
// connection: the first time, after each reply of a redirect, and when libcurl sends it again by
// itself because the reused connection it went out on died before a reply byte came back. That
// last one is refused for a request that is sent once; the transfer then fails.
int BeforeSend(void* user, char*, char*, int, int) {
    auto& active = *static_cast<Active*>(user);
    if (active.sendOnce && active.awaitingReply) {
        active.resendRefused = true;
        return CURL_PREREQFUNC_ABORT;
    }
    active.awaitingReply = true;
    return CURL_PREREQFUNC_OK;
}

}  // namespace

class HttpClient::Core : public std::enable_shared_from_this<HttpClient::Core> {
public:
    Core() {
        InitialiseCurl();
        multi_ = curl_multi_init();
        // Everything runs on the thread that pumps, so the share needs no lock callbacks.
        share_ = curl_share_init();
        if (share_ != nullptr) {
            curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        }
    }

    ~Core() {
        for (auto& [easy, active] : active_) {
            curl_multi_remove_handle(multi_, easy);
            Release(*active);
            HttpResponse response;
            response.outcome = HttpOutcome::Aborted;
            response.error = "client closed";
            active->transfer->Complete(std::move(response));
        }
        active_.clear();
        ready_.clear();
        curl_multi_cleanup(multi_);
        if (share_ != nullptr) {
            curl_share_cleanup(share_);
        }
    }

    bool SetExtraCaFile(const std::filesystem::path& caFile) {
        const auto pem = Files::ReadText(caFile);
        if (!pem.has_value() || !HoldsCertificate(*pem)) {
            Base::Log::Warning(kLogPrefix, "no PEM certificate in " + caFile.string());
            return false;
        }
        trust_ = TrustStore::Make(*pem);
        trustMade_ = true;
        // Where the shared store cannot be made or installed (a TLS library other than
        // OpenSSL), a blob replaces libcurl's CA file, so the system bundle goes into it first;
        // the system CA folder, when libcurl has one, still applies on its own.
        std::string bundle;
        if (CURL* probe = curl_easy_init()) {
            char* systemFile = nullptr;
            if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &systemFile) == CURLE_OK && systemFile != nullptr) {
                bundle = Files::ReadText(systemFile).value_or(std::string());
            }
            curl_easy_cleanup(probe);
        }
        if (!bundle.empty() && bundle.back() != '\n') {
            bundle.push_back('\n');
        }
        caBlob_ = std::make_shared<const std::string>(bundle + *pem);
        return true;
    }

    HttpHandle Send(HttpRequest request, Callback onDone) {
        auto transfer = std::make_shared<HttpTransfer>(request.url);
        for (const auto& [name, value] : request.headers) {
            if (name.empty() || name.find(':') != name.npos || IsUnsafeHeaderText(name) ||
                IsUnsafeHeaderText(value)) {
                FailAtOnce(
                    transfer, std::move(onDone), HttpOutcome::TransportError,
                    "header name or value not allowed: " + std::string(IsUnsafeHeaderText(name) ? "" : name));
                return transfer;
            }
        }

        auto active = std::make_unique<Active>();
        active->transfer = transfer;
        active->callback = std::move(onDone);
        active->cap = request.maxBodyBytes;
        if (!request.downloadFile.empty()) {
            active->target = request.downloadFile;
            const auto folder =
                active->target.has_parent_path() ? active->target.parent_path() : std::filesystem::path(".");
            active->temporaryPath =
                (folder / (active->target.filename().string().insert(0, 1, '.') + ".part-XXXXXX")).string();
            active->fd = ::mkostemp(active->temporaryPath.data(), O_CLOEXEC);
            if (active->fd < 0) {
                active->temporaryPath.clear();
                FailAtOnce(transfer, std::move(active->callback), HttpOutcome::FileError,
                           "cannot create a file beside " + active->target.string());
                return transfer;
            }
        }
        active->easy = curl_easy_init();
        if (active->easy == nullptr) {
            Release(*active);
            FailAtOnce(transfer, std::move(active->callback), HttpOutcome::TransportError,
                       "cannot create a transfer");
            return transfer;
        }
        Configure(*active, request);
        CURL* easy = active->easy;
        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            Release(*active);
            FailAtOnce(transfer, std::move(active->callback), HttpOutcome::TransportError,
                       "cannot start a transfer");
            return transfer;
        }
        active_.emplace(easy, std::move(active));
        transfer->SetCanceller([weak = weak_from_this(), raw = transfer.get()] {
            if (auto core = weak.lock()) {
                core->Abort(raw);
            }
        });
        // Starts the lookup and connection now rather than at the next frame. Whatever this
        // finishes is only reported by Pump.
        int running = 0;
        curl_multi_perform(multi_, &running);
        return transfer;
    }

    void Pump() {
        if (pumping_) {
            return;
        }
        pumping_ = true;
        struct Guard {
            bool& flag;
            ~Guard() { flag = false; }
        } guard{pumping_};

        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            const auto found = active_.find(easy);
            if (found == active_.end()) {
                continue;
            }
            auto active = std::move(found->second);
            active_.erase(found);
            curl_multi_remove_handle(multi_, easy);
            Finish(*active, result);
            Release(*active);
            active->transfer->Complete(std::move(active->response));
            ready_.emplace_back(std::move(active->transfer), std::move(active->callback));
        }

        // Delivered over a list of their own, so a callback may send or cancel freely.
        auto ready = std::move(ready_);
        ready_.clear();
        for (auto& [transfer, callback] : ready) {
            if (callback) {
                callback(transfer->Response());
            }
        }
    }

    void Abort(HttpTransfer* transfer) {
        for (auto found = active_.begin(); found != active_.end(); ++found) {
            if (found->second->transfer.get() != transfer) {
                continue;
            }
            auto active = std::move(found->second);
            active_.erase(found);
            curl_multi_remove_handle(multi_, active->easy);
            Release(*active);
            HttpResponse response;
            response.outcome = HttpOutcome::Aborted;
            response.error = "aborted";
            active->transfer->Complete(std::move(response));
            ready_.emplace_back(std::move(active->transfer), std::move(active->callback));
            return;
        }
    }

    std::size_t InFlight() const { return active_.size(); }

    // True when it returns early because a transfer has finished (or failed at once) and waits
    // for the next Pump: every transfer in active_ is in the multi handle, so fewer running than
    // active means one is done.
    bool WaitUntil(std::chrono::steady_clock::time_point due) {
        using Clock = std::chrono::steady_clock;
        if (pumping_) {
            std::this_thread::sleep_until(due);
            return false;
        }
        if (!ready_.empty()) {
            return true;
        }
        if (!active_.empty()) {
            // One may have finished during the frame that just ended.
            int running = 0;
            curl_multi_perform(multi_, &running);
            if (static_cast<std::size_t>(running) < active_.size()) {
                return true;
            }
        }
        for (;;) {
            const Clock::time_point now = Clock::now();
            if (now >= due) {
                return false;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - now);
            if (active_.empty() || pumping_ || left.count() < 1) {
                std::this_thread::sleep_until(due);
                return false;
            }
            // Returns early when a socket is ready or libcurl's own timer is due; without a
            // socket to watch it waits the whole time-out. Finished transfers stay queued in
            // the multi handle for Pump.
            int ready = 0;
            if (curl_multi_poll(multi_, nullptr, 0, static_cast<int>(left.count()), &ready) != CURLM_OK) {
                std::this_thread::sleep_until(due);
                return false;
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            if (static_cast<std::size_t>(running) < active_.size()) {
                return true;
            }
        }
    }

private:
    static bool HoldsCertificate(const std::string& pem) {
        BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
        if (bio == nullptr) {
            return false;
        }
        X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        const bool found = certificate != nullptr;
        X509_free(certificate);
        BIO_free(bio);
        return found;
    }

    void Configure(Active& active, const HttpRequest& request) {
        CURL* easy = active.easy;
        std::string url = request.url;
        if (!request.query.empty()) {
            url += url.find('?') == url.npos ? '?' : '&';
            url += Base::Url::EncodeForm(request.query);
        }
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &active);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active.errorBuffer);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!trustMade_) {
            trust_ = TrustStore::Make(std::string());
            trustMade_ = true;
        }
        bool trustInstalled = false;
        if (trust_) {
            active.trust = trust_;
            trustInstalled =
                curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, active.trust.get()) == CURLE_OK &&
                curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &TrustStore::Install) == CURLE_OK &&
                // libcurl's own cache of the store it made for an earlier connection would
                // otherwise take the place of the one installed here.
                curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 0L) == CURLE_OK;
            if (trustInstalled) {
                // The shared store holds them already; libcurl need not load them again.
                curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
                curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
            } else {
                curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, nullptr);
            }
        }
        if (caBlob_ && !trustInstalled) {
            active.caBlob = caBlob_;
            curl_blob blob{const_cast<char*>(active.caBlob->data()), active.caBlob->size(), CURL_BLOB_NOCOPY};
            curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
        }
        if (share_ != nullptr) {
            curl_easy_setopt(easy, CURLOPT_SHARE, share_);
        }
        if (request.sendOnce) {
            active.sendOnce = true;
            // libcurl counts idle time in whole seconds: a limit of n reuses connections idle for
            // less than n + 1 s.
            curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN,
                             static_cast<long>(HttpRequest::kSendOnceMaxIdle.count()) - 1L);
            curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, BeforeSend);
            curl_easy_setopt(easy, CURLOPT_PREREQDATA, &active);
        }
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
        if (request.maxBodyBytes > 0) {
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
        }
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &active);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &active);

        if (request.method == HttpMethod::Post) {
            const std::string body = Base::Url::EncodeForm(request.form);
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        } else {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }

        for (const auto& [name, value] : request.headers) {
            // "Name;" is libcurl's way to send a header with an empty value.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            active.headerList = curl_slist_append(active.headerList, line.c_str());
        }
        // Without this libcurl waits for a "100 Continue" before larger POST bodies.
        active.headerList = curl_slist_append(active.headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, active.headerList);
    }

    void Finish(Active& active, CURLcode result) {
        long status = 0;
        curl_easy_getinfo(active.easy, CURLINFO_RESPONSE_CODE, &status);
        HttpResponse& response = active.response;
        response.status = static_cast<int>(status);

        HttpOutcome outcome = HttpOutcome::TransportError;
        if (active.resendRefused) {
            response.error = "the connection closed before the reply; the request was not sent again";
        } else if (active.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            outcome = HttpOutcome::TooLarge;
            response.error = "reply body larger than " + std::to_string(active.cap) + " bytes";
        } else if (active.fileFailed) {
            outcome = HttpOutcome::FileError;
            response.error = "cannot write " + active.target.string();
        } else if (result == CURLE_OK) {
            outcome = HttpOutcome::Completed;
        } else if (result == CURLE_UNSUPPORTED_PROTOCOL && status >= 300 && status < 400) {
            outcome = HttpOutcome::InsecureRedirect;
            response.error = "redirect to " + RedirectScheme(response.headers) +
                             " refused: redirects are followed to https only";
        } else if (result == CURLE_COULDNT_RESOLVE_HOST || result == CURLE_COULDNT_RESOLVE_PROXY) {
            outcome = HttpOutcome::HostNotResolved;
        } else if (result == CURLE_OPERATION_TIMEDOUT) {
            outcome = HttpOutcome::TimedOut;
        } else if (result == CURLE_COULDNT_CONNECT) {
            long osError = 0;
            curl_easy_getinfo(active.easy, CURLINFO_OS_ERRNO, &osError);
            outcome = osError == ECONNREFUSED ? HttpOutcome::ConnectionRefused : HttpOutcome::TransportError;
        } else if (IsTlsError(result)) {
            outcome = HttpOutcome::TlsFailure;
        }
        if (outcome != HttpOutcome::Completed && response.error.empty()) {
            response.error = active.errorBuffer[0] != '\0' ? active.errorBuffer : curl_easy_strerror(result);
        }

        if (active.fd >= 0) {
            const bool keep = outcome == HttpOutcome::Completed && status >= 200 && status < 300;
            if (keep) {
                const bool synced = ::fsync(active.fd) == 0;
                const bool closed = ::close(active.fd) == 0;
                active.fd = -1;
                if (synced && closed && ::rename(active.temporaryPath.c_str(), active.target.c_str()) == 0) {
                    active.temporaryPath.clear();
                    Files::SyncFolder(active.target.has_parent_path() ? active.target.parent_path()
                                                                      : std::filesystem::path("."));
                } else {
                    outcome = HttpOutcome::FileError;
                    response.error = "cannot write " + active.target.string();
                }
            }
        }
        if (outcome != HttpOutcome::Completed) {
            response.body.clear();
        }
        response.outcome = outcome;
    }

    static void Release(Active& active) {
        if (active.fd >= 0) {
            ::close(active.fd);
            active.fd = -1;
        }
        if (!active.temporaryPath.empty()) {
            ::unlink(active.temporaryPath.c_str());
            active.temporaryPath.clear();
        }
        if (active.easy != nullptr) {
            curl_easy_cleanup(active.easy);
            active.easy = nullptr;
        }
        curl_slist_free_all(active.headerList);
        active.headerList = nullptr;
    }

    void FailAtOnce(const HttpHandle& transfer, Callback callback, HttpOutcome outcome, std::string error) {
        HttpResponse response;
        response.outcome = outcome;
        response.error = std::move(error);
        transfer->Complete(std::move(response));
        ready_.emplace_back(transfer, std::move(callback));
    }

    CURLM* multi_ = nullptr;
    CURLSH* share_ = nullptr;
    std::map<CURL*, std::unique_ptr<Active>> active_;
    std::vector<std::pair<HttpHandle, Callback>> ready_;
    std::shared_ptr<const std::string> caBlob_;
    // Made at the first transfer, or again when the extra authority file is set.
    std::shared_ptr<const TrustStore> trust_;
    bool trustMade_ = false;
    bool pumping_ = false;
};

HttpClient::HttpClient() : core_(std::make_shared<Core>()) {}

HttpClient::~HttpClient() = default;

bool HttpClient::SetExtraCaFile(const std::filesystem::path& caFile) {
    return core_->SetExtraCaFile(caFile);
}

HttpHandle HttpClient::Send(HttpRequest request, Callback onDone) {
    return core_->Send(std::move(request), std::move(onDone));
}

void HttpClient::Pump() {
    core_->Pump();
}

std::size_t HttpClient::InFlight() const {
    return core_->InFlight();
}

bool HttpClient::WaitUntil(std::chrono::steady_clock::time_point due) {
    return core_->WaitUntil(due);
}

}  // namespace Platform
