#pragma once
// Dates of server records as the mappers read them: an unreadable date stays unset with one
// warning, so the rest of the record is still mapped.
#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "base/Log.h"

namespace Ornavel::ServerDates {

inline Base::DateTime ToRequiredDate(const std::string& text, std::string_view field) {
    if (std::optional<Base::DateTime> date = Base::DateTime::Parse(text)) {
        return *date;
    }
    Base::Log::Warning("DataExtensions", std::string(field) + ": unreadable date; left unset");
    return Base::DateTime::MinValue();
}

// An empty text means the record has no such date.
inline Base::DateTime ToOptionalDate(const std::string& text, std::string_view field) {
    if (text.empty()) {
        return Base::DateTime::MinValue();
    }
    return ToRequiredDate(text, field);
}

}  // namespace Ornavel::ServerDates
