#pragma once
// Pieces of the log texts of the match records.
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/stuff/ReceivedItem.h"

namespace Ornavel::RecordText {

inline const char* Bool(bool value) {
    return value ? "True" : "False";
}

// The shortest text that reads back as the same float ("1.5", "2", "0.2").
inline std::string Float(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// "[Array]" followed by the items' texts joined with ","; "null" for an absent list.
inline std::string Items(const std::optional<std::vector<std::shared_ptr<ReceivedItem>>>& items) {
    if (!items)
        return "null";
    std::string text = "[Array]";
    for (std::size_t i = 0; i < items->size(); ++i) {
        if (i > 0)
            text += ",";
        text += (*items)[i] ? (*items)[i]->ToString() : std::string();
    }
    return text;
}

}  // namespace Ornavel::RecordText
