#pragma once
// A listener on the text table: told of every key that `Localization::Get` was asked for and the
// current table lacks, with the language loaded at the time. Content checks attach one to find
// the texts the game shows as bare keys. `MissingTextRecorder` is the plain listener that keeps
// what it heard, attached for its lifetime. Main thread only, like the table.
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace Ornavel::Core {

class MissingTextObserver {
public:
    virtual ~MissingTextObserver() = default;
    virtual void OnMissingText(std::string_view key, std::string_view language) = 0;
};

class MissingTextRecorder : public MissingTextObserver {
public:
    MissingTextRecorder();
    ~MissingTextRecorder() override;
    MissingTextRecorder(const MissingTextRecorder&) = delete;
    MissingTextRecorder& operator=(const MissingTextRecorder&) = delete;

    void OnMissingText(std::string_view key, std::string_view language) override;

    // Each missing key once, sorted.
    const std::set<std::string>& Keys() const { return keys_; }
    // Each (language, key) pair once, sorted.
    const std::set<std::pair<std::string, std::string>>& Misses() const { return misses_; }
    void Clear();

private:
    std::set<std::string> keys_;
    std::set<std::pair<std::string, std::string>> misses_;
};

}  // namespace Ornavel::Core
