/*
 * Packs a JSON value into a CBOR wrapper with a version and a record name, and unpacks it only
 * when both match. On the way back the CBOR events pass through a depth-limited builder before the
 * wrapper is checked, and every refusal ends as nullopt. The typed encoding and the comparison
 * with the stored data are layered on top of these two calls.
 */
#include "platform/CacheFormat.h"

#include <string>

namespace Platform {
namespace {

// The CBOR reader recurses once per nesting level, so a damaged file of nested array heads
// could exhaust the stack. This handler builds the value as the library's own does but
// refuses anything nested deeper than any record of ours.
class BoundedBuilder {
public:
    using Json = nlohmann::ordered_json;
    static constexpr std::size_t kMaxDepth = 128;

    // The false turns off exceptions in the library's builder, so a parse error is recorded and
    // later seen through Failed().
    explicit BoundedBuilder(Json& result) : builder_(result, false) {}

    bool null() { return builder_.null(); }
    bool boolean(bool value) { return builder_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return builder_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return builder_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return builder_.number_float(value, text);
    }
    bool string(Json::string_t& value) { return builder_.string(value); }
    bool binary(Json::binary_t& value) { return builder_.binary(value); }
    // Enter comes first, so a level that is too deep stops the parse before the library's builder
    // sees it.
    bool start_object(std::size_t size) { return Enter() && builder_.start_object(size); }
    bool key(Json::string_t& value) { return builder_.key(value); }
    bool end_object() {
        --depth_;
        return builder_.end_object();
    }
    bool start_array(std::size_t size) { return Enter() && builder_.start_array(size); }
    bool end_array() {
        --depth_;
        return builder_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        failed_ = true;
        return builder_.parse_error(position, token, error);
    }

    bool Failed() const { return failed_ || builder_.is_errored(); }

private:
    // The wrapper object itself is level 1. Level 128 is still accepted; the next start makes
    // depth_ 129, and the false returned here ends the parse. The end handlers take the count down
    // again, so it measures nesting and not the number of containers.
    bool Enter() {
        if (++depth_ > kMaxDepth) {
            failed_ = true;
            return false;
        }
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> builder_;
    std::size_t depth_ = 0;
    bool failed_ = false;
};

}  // namespace

std::vector<std::uint8_t> CacheFormat::Wrap(const nlohmann::ordered_json& data, std::string_view recordName) {
    nlohmann::ordered_json wrapper = nlohmann::ordered_json::object();
    // An ordered_json keeps insertion order, so the stored bytes hold format, record and data in
    // that order.
    wrapper["format"] = kVersion;
    wrapper["record"] = std::string(recordName);
    wrapper["data"] = data;
    return nlohmann::ordered_json::to_cbor(wrapper);
}

std::optional<nlohmann::ordered_json> CacheFormat::Unwrap(std::span<const std::uint8_t> bytes,
                                                          std::string_view recordName) {
    try {
        nlohmann::ordered_json wrapper;
        BoundedBuilder builder(wrapper);
        // The final true makes the parse strict: bytes left over after the wrapper are an error
        // too.
        const bool parsed = nlohmann::ordered_json::sax_parse(
            bytes.begin(), bytes.end(), &builder, nlohmann::ordered_json::input_format_t::cbor, true);
        if (!parsed || builder.Failed() || !wrapper.is_object()) {
            return std::nullopt;
        }
        const auto format = wrapper.find("format");
        const auto record = wrapper.find("record");
        const auto data = wrapper.find("data");
        // Each test guards the next: a key must exist before its type is looked at, and the type
        // must fit before get is called. A wrapper with format 2 while kVersion is 1 stops at the
        // version comparison.
        if (format == wrapper.end() || !format->is_number_integer() ||
            format->get<std::int64_t>() != kVersion || record == wrapper.end() || !record->is_string() ||
            record->get<std::string>() != recordName || data == wrapper.end()) {
            return std::nullopt;
        }
        // The wrapper is local and about to go, so its data is moved out rather than copied.
        return std::move(*data);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace Platform
