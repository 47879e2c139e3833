#pragma once
// A listener on the template lookups: told of every path that `Resources::Load<Template>` was
// asked for and no registered template answers (a refused path too). Content checks attach one
// to list the templates the game asks for by name and nothing registers. `MissingTemplateRecorder`
// keeps what it heard, attached for its lifetime. Main thread only, like the resources.
#include <set>
#include <string>
#include <string_view>

namespace Engine {

class MissingTemplateObserver {
public:
    virtual ~MissingTemplateObserver() = default;
    virtual void OnMissingTemplate(std::string_view path) = 0;
};

class MissingTemplateRecorder : public MissingTemplateObserver {
public:
    MissingTemplateRecorder();
    ~MissingTemplateRecorder() override;
    MissingTemplateRecorder(const MissingTemplateRecorder&) = delete;
    MissingTemplateRecorder& operator=(const MissingTemplateRecorder&) = delete;

    void OnMissingTemplate(std::string_view path) override { paths_.emplace(path); }

    // Each missing path once, sorted.
    const std::set<std::string>& Paths() const { return paths_; }
    void Clear() { paths_.clear(); }

private:
    std::set<std::string> paths_;
};

}  // namespace Engine
