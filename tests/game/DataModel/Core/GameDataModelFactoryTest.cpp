/*
 * Checks at compile time that the factory holds no data and can be default-constructed without
 * throwing, then creates one.
 */
#include "game/DataModel/Core/GameDataModelFactory.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

TEST(GameDataModelFactory, IsAnEmptyClassMadeWithoutArguments) {
    static_assert(std::is_empty_v<DataModel::GameDataModelFactory>);
    static_assert(std::is_nothrow_default_constructible_v<DataModel::GameDataModelFactory>);
    [[maybe_unused]] const DataModel::GameDataModelFactory factory;
}

}  // namespace
