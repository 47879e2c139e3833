#pragma once
// The text table of the current language. `Get(key)` gives the text of a key, or the key itself
// when the table lacks it, so an untranslated label shows its key; `Get(key, args...)` uses the
// text as a composite format (Base::FormatWith, safe on downloaded templates). `SetLanguage`
// replaces the table whole from a text file and announces the language. The one instance lives
// for the process; main thread only.
//
// File format: one entry per line feed, the key, " ~ ", the text; in the text the two
// characters backslash and "n" stand for a line break; a line without the separator is skipped;
// further separators and what follows them are ignored; keys are not trimmed.
//
// Every key asked for and not in the table is also told to the attached missing-text observers
// (MissingTextObserver.h); `Contains` asks nothing and tells nobody.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Format.h"
#include "core/scenes/Singleton.h"
#include "engine/scene/Event.h"

namespace Ornavel::Core {

class MissingTextObserver;

class Localization : public Singleton<Localization> {
public:
    static constexpr std::string_view kSeparator = " ~ ";

    // Raised with the language code after every SetLanguage.
    static inline Engine::Event<std::string> onLanguageChanged;

    std::string Get(std::string_view key) const;
    std::string Get(std::string_view key, std::span<const Base::FormatArg> args) const;
    template <class... Args>
    requires(sizeof...(Args) > 0) std::string Get(std::string_view key, const Args&... args)
    const {
        const std::array<Base::FormatArg, sizeof...(Args)> list{Base::FormatArg(args)...};
        return Get(key, std::span<const Base::FormatArg>(list));
    }

    // A key that occurs again keeps its first text and is logged; the rest of the file is read
    // all the same, since one bad line in a downloaded table must not cut off every later text.
    void SetLanguage(std::string value, std::string_view dictionary);

    const std::string& Language() const { return language_; }
    // Sets the code alone: the table stays and nothing is announced (SetLanguage with a text
    // does both).
    void SetLanguage(std::string value) { language_ = std::move(value); }
    bool Contains(std::string_view key) const;
    std::size_t Count() const { return localizedText_.size(); }

    // Observers stay attached until removed; adding one twice tells it once.
    static void AddMissingTextObserver(MissingTextObserver* observer);
    static void RemoveMissingTextObserver(MissingTextObserver* observer);

private:
    static std::vector<MissingTextObserver*>& MissingTextObservers();
    void TellMissing(std::string_view key) const;

    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> localizedText_;
    std::string language_;
};

}  // namespace Ornavel::Core
