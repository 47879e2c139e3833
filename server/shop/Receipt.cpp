/*
 * Turns the text of a store receipt into a StoreReceipt by opening three nested layers of JSON:
 * the receipt, the payload string inside it and the order string inside that. Each layer is parsed
 * only once the one around it has passed its checks, and the order's digest is compared before the
 * order is parsed. The first check that fails sets the reason and ends the reading with no result.
 */
#include "server/shop/Receipt.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <nlohmann/json.hpp>

namespace Ornavel::Server::Shop {
namespace {

using nlohmann::json;

// A missing key and a value of the wrong type both give null, so callers need one test. The
// pointer leads into the given object and is good only while that object lives.
const json* Member(const json& object, const char* key, json::value_t type) {
    const auto found = object.find(key);
    if (found == object.end())
        return nullptr;
    // The parser stores a non-negative whole number such as 0 as unsigned, so comparing the type
    // with number_integer would refuse it; is_number_integer takes both signed and unsigned.
    if (type == json::value_t::number_integer ? !found->is_number_integer() : found->type() != type)
        return nullptr;
    return &*found;
}

// CRYPTO_memcmp reads the same number of bytes from both sides, so the sizes must be found equal
// first. Its running time does not depend on where the texts differ.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    static const char* kHex = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * SHA256_DIGEST_LENGTH);
    for (unsigned char byte : digest) {
        // The high half of the byte comes first: 0xA7 becomes "a" and then "7".
        hex.push_back(kHex[byte >> 4]);
        hex.push_back(kHex[byte & 15]);
    }
    return hex;
}

std::optional<StoreReceipt> ReadReceipt(std::string_view text, std::string& why) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and is answered through `why`.
    const json receipt = json::parse(text.begin(), text.end(), nullptr, false);
    if (receipt.is_discarded() || !receipt.is_object()) {
        why = "the receipt is not a JSON object";
        return std::nullopt;
    }
    const json* store = Member(receipt, "Store", json::value_t::string);
    const json* transaction = Member(receipt, "TransactionID", json::value_t::string);
    const json* payloadText = Member(receipt, "Payload", json::value_t::string);
    if (!store || !transaction || !payloadText) {
        why = "the receipt lacks Store, TransactionID or Payload";
        return std::nullopt;
    }
    const json payload = json::parse(payloadText->get<std::string>(), nullptr, false);
    if (payload.is_discarded() || !payload.is_object()) {
        why = "the receipt's payload is not a JSON object";
        return std::nullopt;
    }
    const json* orderText = Member(payload, "json", json::value_t::string);
    const json* signature = Member(payload, "signature", json::value_t::string);
    if (!orderText || !signature) {
        why = "the receipt's payload lacks its order or signature";
        return std::nullopt;
    }
    // The digest covers this string as it stands once unescaped. Writing the parsed order out
    // again could change its spacing or key order, and so the digest.
    const std::string order = orderText->get<std::string>();
    // The comparison is exact, so a signature in upper-case digits does not match.
    if (!SameText(Sha256Hex(order), signature->get<std::string>())) {
        why = "the receipt's signature does not match its order";
        return std::nullopt;
    }
    const json fields = json::parse(order, nullptr, false);
    if (fields.is_discarded() || !fields.is_object()) {
        why = "the receipt's order is not a JSON object";
        return std::nullopt;
    }
    const json* orderId = Member(fields, "orderId", json::value_t::string);
    const json* productId = Member(fields, "productId", json::value_t::string);
    const json* state = Member(fields, "purchaseState", json::value_t::number_integer);
    const json* time = Member(fields, "purchaseTime", json::value_t::number_integer);
    // The purchase token has to be there as a string, but its value is not passed on.
    if (!orderId || !productId || !state || !time || !Member(fields, "purchaseToken", json::value_t::string)) {
        why = "the receipt's order lacks one of its fields";
        return std::nullopt;
    }
    // Two empty ids would equal each other, so emptiness is tested as well: this id is what the
    // purchase is booked under.
    if (orderId->get<std::string>() != transaction->get<std::string>() || orderId->get<std::string>().empty()) {
        why = "the receipt's order is not its transaction";
        return std::nullopt;
    }
    if (state->get<std::int64_t>() != 0) {
        why = "the receipt's purchase is not completed";
        return std::nullopt;
    }
    return StoreReceipt{store->get<std::string>(), orderId->get<std::string>(), productId->get<std::string>(),
                        time->get<std::int64_t>()};
}

}  // namespace Ornavel::Server::Shop
