#pragma once
// Header fields of an HTTP message in the order received. Names compare case-insensitively
// (ASCII), as HTTP defines; a repeated field keeps every occurrence.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    void Add(std::string name, std::string value);
    void Clear() { fields_.clear(); }

    // The first field of that name.
    std::optional<std::string> Find(std::string_view name) const;
    // The first field of that name, or an empty text.
    std::string Get(std::string_view name) const { return Find(name).value_or(std::string()); }
    bool Has(std::string_view name) const { return Find(name).has_value(); }
    std::vector<std::string> FindAll(std::string_view name) const;

    const std::vector<Field>& All() const { return fields_; }
    bool Empty() const { return fields_.empty(); }

    static bool NamesEqual(std::string_view a, std::string_view b);

private:
    std::vector<Field> fields_;
};

}  // namespace Platform
