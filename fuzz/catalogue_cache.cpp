// The catalogue cache files: the first byte picks the catalogue, the rest is the file. A file
// that reads must encode to one that reads to the same record.
#include <tuple>
#include <utility>

#include "FuzzCheck.h"
#include "network/response/catalogues/CatalogueRecord.h"
#include "platform/CacheFormat.h"

namespace {

namespace R = Ornavel::Network::Response;

template <class T>
void Check(std::span<const std::uint8_t> file) {
    const auto record = Platform::CacheFormat::Decode<T>(file, R::CatalogueRecord<T>::Name);
    if (!record)
        return;
    const auto encoded = Platform::CacheFormat::Encode(*record, R::CatalogueRecord<T>::Name);
    const auto again = Platform::CacheFormat::Decode<T>(encoded, R::CatalogueRecord<T>::Name);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(Platform::Json::ToValue(*again) == Platform::Json::ToValue(*record));
}

template <std::size_t... I>
void CheckAt(std::size_t index, std::span<const std::uint8_t> file, std::index_sequence<I...>) {
    index %= sizeof...(I);
    ((index == I ? (Check<std::tuple_element_t<I, R::CatalogueBodies>>(file), 0) : 0), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    CheckAt(data[0], Fuzz::Bytes(data + 1, size - 1),
            std::make_index_sequence<std::tuple_size_v<R::CatalogueBodies>>());
    return 0;
}
