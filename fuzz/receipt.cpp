// Store receipts as the in-app purchase service hands them over: the order data read out of
// the nested "Payload" -> "json" texts. What reads holds the fields the server is told about.
#include "FuzzCheck.h"
#include "core/SystemExtensions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto receipt = Ornavel::Core::SystemExtensions::JsonToReceiptData(Fuzz::Text(data, size));
    if (receipt) {
        // The order date is a valid instant that formats.
        (void)receipt->OrderDate.ToString("o");
        FUZZ_CHECK(receipt->OrderId.size() <= size && receipt->ProductId.size() <= size &&
                   receipt->PurchaseToken.size() <= size);
    }
    return 0;
}
