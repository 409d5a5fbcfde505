#pragma once
// Local defaults of the remote configuration values, one list per value type.

#include <string>
#include <vector>

class DefaultConfigKeys {
  public:
    template <class T>
    struct ConfigKey {
        std::string Key;
        T value{};
    };

    std::vector<ConfigKey<int>> integerValues;
    std::vector<ConfigKey<std::string>> stringValues;
    std::vector<ConfigKey<double>> doubleValues;
};
