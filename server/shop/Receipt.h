#pragma once
// The platform store's receipt of a real-money purchase, as the store sends it with the purchase:
//   {"Store":"GooglePlay","TransactionID":"...","Payload":"{\"json\":\"{order}\",\"signature\":\"...\"}"}
// where the order is {"orderId","packageName","productId","purchaseTime","purchaseState",
// "purchaseToken"} and the signature is the SHA-256 (hex) of the order text exactly as it stands.
// A receipt is valid when every part reads, the signature matches, the order's id is the
// transaction id and the purchase is completed (purchaseState 0).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ornavel::Server::Shop {

struct StoreReceipt {
    std::string store;          // "GooglePlay"
    std::string transactionId;  // the order id, which books the purchase
    std::string productId;      // the store's product id
    std::int64_t purchaseTime = 0;
};

// The receipt, or nothing with `why` set to what is wrong with it (never the receipt's text).
std::optional<StoreReceipt> ReadReceipt(std::string_view text, std::string& why);

// SHA-256 of the text, 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view text);

}  // namespace Ornavel::Server::Shop
