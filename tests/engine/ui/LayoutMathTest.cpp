/*
 * Checks the pure layout functions for rows, columns and grids against hand-computed numbers, with
 * no scene objects. Each test fills a settings struct, passes a container size and the children to
 * an Arrange function, and compares the returned cells, which come back in child order. Positions
 * are a cell's top-left corner measured right and down from the container's top-left corner, so a
 * larger y is lower.
 */
#include "engine/ui/LayoutMath.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Fills just the current size, which the layout uses on an axis where it does not control the
// children.
LayoutChildSizes Fixed(float w, float h) {
    LayoutChildSizes c;
    c.current = {w, h};
    return c;
}

// Leaves current at its default: the tests using these children control both axes, so sizes come
// from min, preferred and flexible.
LayoutChildSizes Wants(glm::vec2 min, glm::vec2 preferred, glm::vec2 flexible = {0, 0}) {
    LayoutChildSizes c;
    c.min = min;
    c.preferred = preferred;
    c.flexible = flexible;
    return c;
}

TEST(LinearLayoutTest, UncontrolledChildrenFollowPaddingAndSpacing) {
    LinearLayoutSettings s;
    // Left, right, top, bottom. The first child starts at (10, 20), the second at x = 10 + 100 + 4
    // = 114.
    s.padding = {10, 5, 20, 0};
    s.spacing = 4;
    s.forceExpandWidth = s.forceExpandHeight = false;
    auto cells = ArrangeLinearLayout(s, {500, 300}, {Fixed(100, 50), Fixed(60, 80)});
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].position, glm::vec2(10, 20));
    EXPECT_EQ(cells[0].size, glm::vec2(100, 50));
    EXPECT_EQ(cells[1].position, glm::vec2(114, 20));
    EXPECT_EQ(cells[1].size, glm::vec2(60, 80));

    // Measuring takes no container size. The width adds up along the row to 179, while the height
    // takes the taller child, 80, plus the 20 on top.
    auto totals = MeasureLinearLayout(s, {Fixed(100, 50), Fixed(60, 80)});
    EXPECT_EQ(totals.preferred, glm::vec2(10 + 100 + 4 + 60 + 5, 20 + 80));
}

TEST(LinearLayoutTest, CentredRunWhenNobodyIsFlexible) {
    LinearLayoutSettings s;
    s.childAlignment = TextAnchor::MiddleCenter;
    s.spacing = 10;
    s.forceExpandWidth = s.forceExpandHeight = false;
    auto cells = ArrangeLinearLayout(s, {400, 100}, {Fixed(100, 40), Fixed(100, 20)});
    // The run is 210 wide, centred in 400; each child centred vertically in its own cell.
    EXPECT_EQ(cells[0].position, glm::vec2(95, 30));
    // The second child starts at 95 + 100 + 10 = 205; being 20 high in 100, it sits at (100 - 20)
    // / 2 = 40.
    EXPECT_EQ(cells[1].position, glm::vec2(205, 40));
}

TEST(LinearLayoutTest, ControlledChildrenShareTheSurplusByFlexibility) {
    LinearLayoutSettings s;
    s.controlChildWidth = s.controlChildHeight = true;
    // Without width expansion a child of flexible width 0 gets none of the surplus; with height
    // expansion a flexible height of 0 still stretches.
    s.forceExpandWidth = false;
    s.forceExpandHeight = true;
    auto cells = ArrangeLinearLayout(
        s, {400, 100},
        {Wants({0, 0}, {100, 10}, {1, 0}), Wants({0, 0}, {100, 10}, {3, 0}), Wants({0, 0}, {50, 10})});
    // 150 px surplus split 1:3:0; the expanded height fills the container.
    EXPECT_FLOAT_EQ(cells[0].size.x, 137.5f);
    // The preferred widths total 250 of 400. One share of the rest is 150 / 4 = 37.5, and this
    // child adds three of them to its 100.
    EXPECT_FLOAT_EQ(cells[1].size.x, 212.5f);
    EXPECT_FLOAT_EQ(cells[2].size.x, 50);
    EXPECT_FLOAT_EQ(cells[2].position.x, 350);
    EXPECT_FLOAT_EQ(cells[0].size.y, 100);
}

TEST(LinearLayoutTest, VerticalShrinksFromPreferredTowardsMin) {
    LinearLayoutSettings s;
    s.vertical = true;
    s.controlChildWidth = s.controlChildHeight = true;
    s.forceExpandWidth = s.forceExpandHeight = false;
    // min total 100, preferred total 200, room 150: halfway.
    auto cells = ArrangeLinearLayout(s, {80, 150}, {Wants({10, 50}, {10, 100}), Wants({10, 50}, {10, 100})});
    // (150 - 100) / (200 - 100) = 0.5, so each child gets 50 + 0.5 * 50 = 75 and the second starts
    // where the first ends.
    EXPECT_FLOAT_EQ(cells[0].size.y, 75);
    EXPECT_FLOAT_EQ(cells[1].position.y, 75);
}

// Three columns need 320 of the 330 and two rows need exactly 110, so an exact fit must count. The
// corner changes the order in which slots are filled, not where the block lies: from the upper
// right the first child is at 220, not 230.
TEST(GridLayoutTest, StartCornerAndAxisDecideTheOrder) {
    struct Case {
        GridCorner corner;
        GridAxis axis;
        std::vector<glm::vec2> expected;  // 4 children in a container that fits 3 columns, 2 rows
    };
    std::vector<Case> cases{
        {GridCorner::UpperLeft, GridAxis::Horizontal, {{0, 0}, {110, 0}, {220, 0}, {0, 60}}},
        {GridCorner::UpperRight, GridAxis::Horizontal, {{220, 0}, {110, 0}, {0, 0}, {220, 60}}},
        {GridCorner::LowerLeft, GridAxis::Horizontal, {{0, 60}, {110, 60}, {220, 60}, {0, 0}}},
        {GridCorner::UpperLeft, GridAxis::Vertical, {{0, 0}, {0, 60}, {110, 0}, {110, 60}}},
    };
    for (const auto& c : cases) {
        GridLayoutSettings s;
        s.cellSize = {100, 50};
        s.spacing = {10, 10};
        s.startCorner = c.corner;
        s.startAxis = c.axis;
        auto cells = ArrangeGridLayout(s, {330, 110}, 4);
        ASSERT_EQ(cells.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(cells[i].position, c.expected[i])
                << "corner " << int(c.corner) << " axis " << int(c.axis) << " child " << i;
            EXPECT_EQ(cells[i].size, glm::vec2(100, 50));
        }
    }
}

TEST(GridLayoutTest, FixedColumnsCentredWithPreferredSize) {
    GridLayoutSettings s;
    s.cellSize = {100, 100};
    s.spacing = {20, 20};
    s.padding = {10, 10, 10, 10};
    s.constraint = GridConstraint::FixedColumnCount;
    s.constraintCount = 2;
    s.childAlignment = TextAnchor::UpperCenter;
    auto cells = ArrangeGridLayout(s, {520, 600}, 3);
    EXPECT_EQ(cells[0].position, glm::vec2(150, 10));  // run of 220 centred in 520
    // The third child wraps to the second row: 10 + 100 + 20 = 130.
    EXPECT_EQ(cells[2].position, glm::vec2(150, 130));
    // Three children in two columns make two rows, so both axes need 10 + 220 + 10 = 240, however
    // much room is offered.
    EXPECT_EQ(GridPreferredSize(s, {520, 600}, 3), glm::vec2(240, 240));
}

TEST(GridLayoutTest, DegenerateSettingsDoNotDivideByZero) {
    ScopedLogCapture log;
    GridLayoutSettings s;
    s.cellSize = {0, 0};
    // A zero-sized cell gives no usable column count by division, yet one cell per child must come
    // back.
    auto cells = ArrangeGridLayout(s, {300, 300}, 3);
    EXPECT_EQ(cells.size(), 3u);

    s.cellSize = {50, 50};
    s.constraint = GridConstraint::FixedRowCount;
    // A count of 0 is laid out as 1 and logged as a warning: three cells 50 wide in one row put
    // the last at 100.
    s.constraintCount = 0;
    cells = ArrangeGridLayout(s, {300, 300}, 3);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[2].position, glm::vec2(100, 0));  // one row
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "constraint count 0"));
    EXPECT_TRUE(ArrangeGridLayout(s, {300, 300}, 0).empty());
}

}  // namespace
}  // namespace engine
