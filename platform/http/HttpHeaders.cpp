/*
 * Keeps header fields as a flat list and answers lookups by walking it in arrival order, comparing
 * names through `NamesEqual`; `Find` stops at the first match while `FindAll` goes on to the end.
 */
#include "platform/http/HttpHeaders.h"

namespace Platform {

bool HttpHeaders::NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        // Folds only A to Z by hand, so the result does not depend on the C locale and other bytes
        // must match exactly.
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

void HttpHeaders::Add(std::string name, std::string value) {
    fields_.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> HttpHeaders::Find(std::string_view name) const {
    for (const auto& [fieldName, value] : fields_) {
        if (NamesEqual(fieldName, name)) {
            return value;
        }
    }
    return std::nullopt;
}

std::vector<std::string> HttpHeaders::FindAll(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [fieldName, value] : fields_) {
        if (NamesEqual(fieldName, name)) {
            values.push_back(value);
        }
    }
    return values;
}

}  // namespace Platform
