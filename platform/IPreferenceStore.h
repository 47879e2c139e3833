#pragma once
// The device's key-value preferences: integers, floats, texts and 64-bit integers by key.
//
// Each key holds one value of one kind. Reading a key as another kind than it was written
// with gives the default (an int key read as text gives the text default), as the engine
// whose preferences the game was written for does; writing a key of another kind replaces it.
// Keys are opaque texts: any bytes, including quotes, slashes and "../", name a key and
// nothing else.
//
// Booleans are integers by the game's rule: true is stored as 1, false as 0, and only a
// stored 1 reads as true.
#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue = 0) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt64(std::string_view key, std::int64_t value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // A set or delete is seen by every read at once. A store that writes to disk later does so
    // at Flush (the game calls it at the end of every frame), at Save and when it closes; a
    // store that writes at once has nothing to flush. Save may also tidy the file.
    virtual void Save() = 0;
    // True when nothing is left unwritten.
    virtual bool Flush() { return true; }

    // A missing key gives the default; a stored int gives true only when it is 1.
    bool GetBool(std::string_view key, bool defaultValue = false) const {
        return GetInt(key, defaultValue ? 1 : 0) == 1;
    }
    void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
};

}  // namespace Platform
