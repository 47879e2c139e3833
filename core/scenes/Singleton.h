#pragma once
// `Singleton<T>`: the one process-wide instance of a plain manager, created with T's parameterless
// constructor on first use and kept until the process ends (never released or replaced). Main
// thread only. T derives from Singleton<T>; a T with a private constructor befriends Singleton<T>.
#include <memory>

namespace Ornavel::Core {

template <class T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T* Instance() {
        if (!instance_) {
            instance_.reset(new T());
        }
        return instance_.get();
    }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline std::unique_ptr<T> instance_;
};

}  // namespace Ornavel::Core
