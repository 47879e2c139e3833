/*
 * Turns protocol calls into requests handed straight to the server's router, with no socket
 * between, and unpacks the replies. Get, Post and their SignedWith forms go through Send, which
 * signs the fields, encodes them and passes them to Raw. The key and salt kept in the client tie
 * the calls together: GenerateKey sets both, Get and Post sign with the salt, and an accepted
 * reply may replace it. A signed call therefore needs GenerateKey first.
 */
#include "ServerHarness.h"

#include "server/core/Crypto.h"

namespace ServerTest {

std::string ProtocolClient::Encode(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += '&';
        for (const std::string* part : {&name, &value}) {
            // Read as unsigned, so a byte of 0x80 or more gives a table index from 8 to 15 and not
            // a negative one. A space, 0x20, becomes %20.
            for (const unsigned char c : *part) {
                if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.' || c == '~') {
                    out.push_back(static_cast<char>(c));
                } else {
                    static constexpr char kHex[] = "0123456789ABCDEF";
                    out.push_back('%');
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 15]);
                }
            }
            if (part == &name)
                out += '=';
        }
    }
    return out;
}

// Names and values are joined unencoded, with no separators, in the order given: {a, 1}, {b, 2}
// signs a1b2. The user key is no part of it.
std::string ProtocolClient::Code(const std::string& signingSalt, const Fields& fields) const {
    std::string third;
    for (const auto& [name, value] : fields)
        third += name + value;
    return Ornavel::Server::Crypto::SignatureCode(firstSalt_, signingSalt, third);
}

Reply ProtocolClient::Raw(const std::string& method, const std::string& path, const std::string& query,
                          const std::string& body) {
    Ornavel::Server::HttpRequest request;
    request.method = method;
    request.path = path;
    request.query = query;
    request.body = body;
    request.headers = {{"os-type", "Android"}, {"app-version", "0.1.0"}, {"bundle-version", "1"}};
    const Ornavel::Server::HttpReply reply = router_.Dispatch(request);
    Reply out;
    out.status = reply.status;
    out.headers = reply.headers;
    // Parsed without exceptions; a body that is no JSON ends as null, for which Reply::Code gives
    // -1.
    out.body = nlohmann::json::parse(reply.body, nullptr, false);
    if (out.body.is_discarded())
        out.body = nullptr;
    return out;
}

Reply ProtocolClient::Send(bool post, const std::string& path, const Fields& fields, const std::string& signingSalt,
                           bool takesSalt) {
    // The signature is finished before the reply can overwrite `salt`, which is what `signingSalt`
    // refers to in a call from Get or Post.
    Fields all = {{"ukey", ukey}, {"code", Code(signingSalt, fields)}};
    all.insert(all.end(), fields.begin(), fields.end());
    Reply reply = post ? Raw("POST", "/api/" + path, "", Encode(all)) : Raw("GET", "/api/" + path, Encode(all));
    if (takesSalt && reply.Code() == 200)
        salt = reply.body.value("salt2", "");
    return reply;
}

Reply ProtocolClient::Get(const std::string& path, const Fields& fields, bool takesSalt) {
    return Send(false, path, fields, salt, takesSalt);
}

Reply ProtocolClient::Post(const std::string& path, const Fields& fields, bool takesSalt) {
    return Send(true, path, fields, salt, takesSalt);
}

Reply ProtocolClient::GetSignedWith(const std::string& signingSalt, const std::string& path, const Fields& fields) {
    return Send(false, path, fields, signingSalt, false);
}

Reply ProtocolClient::PostSignedWith(const std::string& signingSalt, const std::string& path, const Fields& fields) {
    return Send(true, path, fields, signingSalt, false);
}

Reply ProtocolClient::GenerateKey() {
    Reply reply = Raw("GET", "/api/user/generate_key", "");
    if (reply.Code() == 200) {
        ukey = reply.Data().value("ukey", "");
        salt = reply.body.value("salt2", "");
    }
    return reply;
}

void ProtocolClient::CreateGuest() {
    GenerateKey();
    Post("user/create");
}

}  // namespace ServerTest
