#pragma once
// The decoded fields of a request (the query of a GET, the url-encoded form of a POST) in the
// order they came. A field asked for that is missing is refused with 404 (SOMETHING_NOT_FOUND),
// one that does not read as the asked type with 400 (RECIPE_IS_NOT_VALID); both name the field.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Ornavel::Server {

class Params {
public:
    Params() = default;
    explicit Params(std::vector<std::pair<std::string, std::string>> fields) : fields_(std::move(fields)) {}

    // Splits "a=1&b=x%20y" into decoded pairs. `plusIsSpace` is true for form bodies. A broken
    // percent escape is kept as it stands.
    static Params Decode(std::string_view text, bool plusIsSpace);

    std::string Text(std::string_view name) const;
    int Int(std::string_view name) const;
    std::int64_t Int64(std::string_view name) const;
    // "True" or "False", the wire form of a boolean.
    bool Bool(std::string_view name) const;
    // A JSON array of integers such as [4,7] or [].
    std::vector<int> IntArray(std::string_view name) const;
    // A JSON value; an object or array as the request sends records.
    nlohmann::json Json(std::string_view name) const;
    // The first field of that name, or nothing.
    std::optional<std::string> Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name).has_value(); }

    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace Ornavel::Server
