/*
 * Checks that the box settings can be built by field name, that the first box's closed and opened
 * sprites read back under their own names, and that a default object has empty text in its nine
 * fields.
 */
#include "game/DataModel/Meta/CubeMaterialSettings.h"

#include <gtest/gtest.h>

namespace {

// Designated initialisers only compile in declaration order: the fields keep the order of the asset.
TEST(CubeMaterialSettings, HoldsThreeBoxesOfMaterialClosedAndOpenedSpriteInOrderAndStartsEmpty) {
    const CubeMaterialSettings set{.Bonus1 = "bonus_a",
                                   .ClosedBox1 = "box1_closed",
                                   .OpenedBox1 = "box1_open",
                                   .Bonus2 = "bonus_b",
                                   .ClosedBox2 = "box2_closed",
                                   .OpenedBox2 = "box2_open",
                                   .Bonus3 = "bonus_c",
                                   .ClosedBox3 = "box3_closed",
                                   .OpenedBox3 = "box3_open"};
    EXPECT_EQ(set.ClosedBox1, "box1_closed");
    EXPECT_EQ(set.OpenedBox1, "box1_open");
    const CubeMaterialSettings empty;
    // Pointers into the object avoid copying the strings; a field added to the struct has to be
    // added to this list to be checked.
    for (const std::string* field :
         {&empty.Bonus1, &empty.ClosedBox1, &empty.OpenedBox1, &empty.Bonus2, &empty.ClosedBox2,
          &empty.OpenedBox2, &empty.Bonus3, &empty.ClosedBox3, &empty.OpenedBox3})
        EXPECT_TRUE(field->empty());
}

}  // namespace
