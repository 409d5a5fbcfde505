#pragma once
// A value that tells its listeners when it changes, and a stored kind that lives under one preferences key:
// loaded when constructed, saved on every change (listeners first, then the store).
//
// Listeners are registered per owner object; removing goes by owner and takes away that owner's last
// registration. An owner that is destroyed must remove its listener first.

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/Boot/Utils.h"

namespace DataModel {

template <class T>
class DataValue {
  public:
    using Listener = std::function<void(DataValue<T>&)>;

    DataValue() = default;
    virtual ~DataValue() = default;
    DataValue(const DataValue&) = delete;
    DataValue& operator=(const DataValue&) = delete;

    virtual T Value() const { return value; }
    // Nothing happens for an equal value (two float NaNs count as equal).
    virtual void SetValue(T v) {
        if (Equal(v, value)) return;
        value = v;
        FireUpdate();
    }

    // Appends the listener and calls it once at once, so it sees the current value. An empty one is ignored.
    void AddUpdated(const void* owner, Listener listener) {
        if (!listener) return;
        listeners.push_back({owner, nextSerial++, listener});
        listener(*this);
    }
    void RemoveUpdated(const void* owner) {
        for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
            if (it->owner == owner) {
                listeners.erase(std::next(it).base());
                return;
            }
    }
    // Calls every listener, in registration order, over a snapshot; one removed meanwhile (its owner may be
    // gone) is skipped, one added meanwhile waits for the next fire.
    void FireUpdate() {
        const auto snapshot = listeners;
        for (const auto& entry : snapshot)
            if (StillListening(entry.serial)) entry.listener(*this);
    }

  protected:
    static bool Equal(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>)
            return a == b || (std::isnan(a) && std::isnan(b));
        else
            return a == b;
    }

    T value{};

  private:
    struct Entry {
        const void* owner;
        uint64_t serial;
        Listener listener;
    };
    bool StillListening(uint64_t serial) const {
        for (const auto& entry : listeners)
            if (entry.serial == serial) return true;
        return false;
    }
    std::vector<Entry> listeners;
    uint64_t nextSerial = 1;
};

template <class T>
class StoredDataValue : public DataValue<T> {
  public:
    const std::string Path;

    void SetValue(T v) override {
        if (DataValue<T>::Equal(v, this->value)) return;
        this->value = v;
        this->FireUpdate();
        Save(this->value);
    }

  protected:
    explicit StoredDataValue(std::string path) : Path(std::move(path)) {}
    // Each concrete kind calls this from its own constructor, where its Load is reachable.
    void LoadInitial(T defaultValue) { Load(this->value, defaultValue); }

    virtual void Save(T) {}
    virtual void Load(T&, T) {}
};

class StoredIntValue final : public StoredDataValue<int> {
  public:
    StoredIntValue(std::string path, int defaultValue) : StoredDataValue(std::move(path)) {
        LoadInitial(defaultValue);
    }

  protected:
    void Save(int v) override { Utils::SetPrefsIntValue(Path, v); }
    void Load(int& out, int d) override { out = Utils::GetPrefsIntValue(Path, d); }
};

class StoredBoolValue final : public StoredDataValue<bool> {
  public:
    StoredBoolValue(std::string path, bool defaultValue) : StoredDataValue(std::move(path)) {
        LoadInitial(defaultValue);
    }

  protected:
    void Save(bool v) override { Utils::SetPrefsBoolValue(Path, v); }
    void Load(bool& out, bool d) override { out = Utils::GetPrefsBoolValue(Path, d); }
};

class StoredFloatValue final : public StoredDataValue<float> {
  public:
    StoredFloatValue(std::string path, float defaultValue) : StoredDataValue(std::move(path)) {
        LoadInitial(defaultValue);
    }

  protected:
    void Save(float v) override { Utils::SetPrefsFloatValue(Path, v); }
    void Load(float& out, float d) override { out = Utils::GetPrefsFloatValue(Path, d); }
};

class StoredLongValue final : public StoredDataValue<int64_t> {
  public:
    StoredLongValue(std::string path, int64_t defaultValue) : StoredDataValue(std::move(path)) {
        LoadInitial(defaultValue);
    }

  protected:
    void Save(int64_t v) override { Utils::SetPrefsLongValue(Path, v); }
    void Load(int64_t& out, int64_t d) override { out = Utils::GetPrefsLongValue(Path, d); }
};

}  // namespace DataModel
