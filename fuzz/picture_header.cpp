// Picture headers of bundle sprites.
#include "FuzzCheck.h"
#include "core/bundles/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto header = Ornavel::Core::PictureHeader::Read(Fuzz::Bytes(data, size));
    if (header)
        FUZZ_CHECK(header->width > 0 && header->height > 0);
    return 0;
}
