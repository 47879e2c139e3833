/*
 * Holds the store's product list as the server sends it. Each Product carries its price, its store
 * ids, the items it grants and its purchase counts, with the ids of its replacement offers nested
 * in `parameters`. Replacements are given by id only, so showing one means finding the product
 * with that id.
 */
#pragma once
#include <string>
#include <vector>

#include "network/response/Body.h"
#include "network/response/ReceivedItem.h"
#include "platform/JsonRecord.h"

namespace Ornavel::Network::Response {

// The products that take this one's place in the doubled and discounted offers.
struct ProductExtraData {
    // 0 is also what a missing key leaves, for this and the other swap ids.
    int x2_swap_product_id = 0;
    int sale_30_x2_swap_product_id = 0;
    int sale_50_x2_swap_product_id = 0;
    int sale_80_x2_swap_product_id = 0;
    // The plain sale ids cover 30 and 50 only, while the doubled ones also have 80, so the two
    // series cannot be looked up alike.
    int sale_30_swap_product_id = 0;
    int sale_50_swap_product_id = 0;
    int waiting_time = 0;
    int style_type = 0;

    bool operator==(const ProductExtraData&) const = default;
};
ORNAVEL_JSON_RECORD(ProductExtraData, x2_swap_product_id, sale_30_x2_swap_product_id,
                    sale_50_x2_swap_product_id, sale_80_x2_swap_product_id, sale_30_swap_product_id,
                    sale_50_swap_product_id, waiting_time, style_type)

// A store product, bought for real money (`is_donate`) or for stuff (`stuff_price`).
struct Product {
    int id = 0;
    // Tells which price applies; the record itself does not stop both price fields from being
    // filled.
    bool is_donate = false;
    float donate_price = 0;
    // A list, so one price can combine several kinds of stuff.
    std::vector<Stuff> stuff_price{};
    float discount = 0;
    // The two stores have separate ids for the same product, and either may be empty.
    std::string app_store_product_id{};
    std::string google_play_product_id{};
    bool is_consumable = false;
    int current_amount = 0;
    int max_amount = 0;
    std::vector<ReceivedItem> received_items{};
    int group_id = 0;
    // Only carried here: reading the list does not order it by this value.
    int sort = 0;
    std::string date_start{};
    std::string date_end{};
    // The JSON key is the member name `parameters`, not the type's name.
    ProductExtraData parameters{};

    bool operator==(const Product&) const = default;
};
ORNAVEL_JSON_RECORD(Product, id, is_donate, donate_price, stuff_price, discount, app_store_product_id,
                    google_play_product_id, is_consumable, current_amount, max_amount, received_items,
                    group_id, sort, date_start, date_end, parameters)

struct ProductsData {
    std::vector<Product> products{};

    bool operator==(const ProductsData&) const = default;
};
ORNAVEL_JSON_RECORD(ProductsData, products)

// The reply of `product/list`.
struct ProductsBody : Body {
    ProductsData data{};

    bool operator==(const ProductsBody&) const = default;
};
ORNAVEL_JSON_RECORD(ProductsBody, code, message, salt2, data)

}  // namespace Ornavel::Network::Response
