#pragma once
// The catalogue reply fixtures as records, and a loop over every catalogue reply type, for the
// tests of the cache files that keep them.
#include <cstddef>
#include <string>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include "network/response/ResponseFixture.h"
#include "network/response/Body.h"
#include "network/response/catalogues/CatalogueRecord.h"

// The fixture of a catalogue reply, read as its record.
template <class T>
T ReadCatalogueFixture() {
    namespace Response = Ornavel::Network::Response;
    T body;
    const auto error = Response::ReadBody(ResponseFixture(std::string(Response::CatalogueRecord<T>::Name)), body);
    EXPECT_FALSE(error.has_value()) << *error;
    return body;
}

// Runs `check` once per catalogue reply type, with a default value of the type.
template <class Check>
void ForEachCatalogue(Check&& check) {
    namespace Response = Ornavel::Network::Response;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (check(std::tuple_element_t<I, Response::CatalogueBodies>{}), ...);
    }
    (std::make_index_sequence<std::tuple_size_v<Response::CatalogueBodies>>{});
}
