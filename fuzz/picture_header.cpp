// Downloaded and bundled pictures: the header check, and the full decode that the picture cache
// runs before it keeps a file.
#include "FuzzCheck.h"
#include "core/bundles/PictureDecoder.h"
#include "core/bundles/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = Fuzz::Bytes(data, size);
    const auto header = Ornavel::Core::PictureHeader::Read(bytes);
    if (header)
        FUZZ_CHECK(header->width > 0 && header->height > 0);
    const auto decoded = Ornavel::Core::PictureDecoder::Decode(bytes);
    // A picture that decodes has a header that checks out, and the same size.
    if (decoded.picture) {
        FUZZ_CHECK(decoded.error.empty());
        FUZZ_CHECK(header && header->width == decoded.picture->width && header->height == decoded.picture->height);
    } else {
        FUZZ_CHECK(!decoded.error.empty());
    }
    return 0;
}
