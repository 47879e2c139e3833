/*
 * Holds the texts of one language and looks them up by key. SetLanguage replaces the whole table
 * from a dictionary text, one entry per line, and then raises the change event. A lookup that
 * fails tells the observers, whose list is shared by all Localization objects, and falls back to
 * the key itself.
 */
#include "core/localization/Localization.h"

#include <algorithm>
#include <vector>

#include "base/Log.h"
#include "core/localization/MissingTextObserver.h"

namespace Ornavel::Core {
namespace {

constexpr std::string_view kLogPrefix = "Localization";

// Gives one part more than there are separators, so an empty text yields one empty part. The parts
// are views into `text` and must not outlive it. The separator must not be empty, or `start` would
// stop advancing.
std::vector<std::string_view> SplitAll(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t found = text.find(separator, start);
        if (found == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

std::string WithLineBreaks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Turns a backslash followed by 'n' into one line feed; other backslashes stay. There is
        // no escape for the pair: two backslashes and an 'n' become a backslash and a line feed.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace

std::string Localization::Get(std::string_view key) const {
    const auto found = localizedText_.find(key);
    if (found != localizedText_.end()) {
        return found->second;
    }
    TellMissing(key);
    return std::string(key);
}

std::vector<MissingTextObserver*>& Localization::MissingTextObservers() {
    static std::vector<MissingTextObserver*> observers;
    return observers;
}

void Localization::AddMissingTextObserver(MissingTextObserver* observer) {
    auto& observers = MissingTextObservers();
    if (observer != nullptr && std::find(observers.begin(), observers.end(), observer) == observers.end()) {
        observers.push_back(observer);
    }
}

void Localization::RemoveMissingTextObserver(MissingTextObserver* observer) {
    auto& observers = MissingTextObservers();
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void Localization::TellMissing(std::string_view key) const {
    // A copy: an observer may detach itself, or another, while it is told.
    const std::vector<MissingTextObserver*> observers = MissingTextObservers();
    // An observer detached during this loop is still called from the copy, so it must exist until
    // the loop ends.
    for (MissingTextObserver* observer : observers) {
        observer->OnMissingText(key, language_);
    }
}

std::string Localization::Get(std::string_view key, std::span<const Base::FormatArg> args) const {
    // For a missing key the key itself serves as the format text.
    return Base::FormatWith(Get(key), args);
}

bool Localization::Contains(std::string_view key) const {
    // Unlike Get, this does not tell the observers, so it can probe for optional keys.
    return localizedText_.find(key) != localizedText_.end();
}

void Localization::SetLanguage(std::string value, std::string_view dictionary) {
    language_ = std::move(value);
    // Texts of the previous language do not show through: a key absent from the new dictionary
    // counts as missing.
    localizedText_.clear();

    // A carriage return before a line feed stays part of its line, as the table's format says.
    for (std::string_view line : SplitAll(dictionary, "\n")) {
        const std::vector<std::string_view> parts = SplitAll(line, kSeparator);
        // Skips lines without a separator, among them the empty part after a final line feed.
        // Parts beyond the second are ignored.
        if (parts.size() < 2) {
            continue;
        }
        const auto [entry, added] =
            localizedText_.try_emplace(std::string(parts[0]), WithLineBreaks(parts[1]));
        if (!added) {
            Base::Log::Error(
                kLogPrefix,
                Base::Format("SetLanguage {0}: the key \"{1}\" occurs again; the first text is kept",
                             language_, parts[0]));
        }
    }
    // Raised after the table is filled, so a handler that calls Get reads the new texts.
    onLanguageChanged.Raise(language_);
}

}  // namespace Ornavel::Core
