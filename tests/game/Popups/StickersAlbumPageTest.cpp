// Slot discovery of an album page over small built hierarchies: what makes a child a slot, where its stamp
// and star image are found, and which slot a sprite belongs to.
#include "game/Popups/Album/StickersAlbumPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using Cube::Popups::StickersAlbumPage;

// One child of a slot candidate: its name, whether it has an image, and its own children (same form).
struct Node {
    // The defaults keep the nested tables short: {"New"} is a childless object with an image,
    // while {"Stars", false, {{"StarB"}}} is an object without one, holding a single child.
    Node(std::string name, bool image = true, std::vector<Node> children = {})
        : name(std::move(name)), image(image), children(std::move(children)) {}
    std::string name;
    bool image;
    // A vector of the still incomplete Node is allowed as a member since C++17, which lets the
    // type nest to any depth.
    std::vector<Node> children;
};

class AlbumPageSlots : public engine::ui::testing::UIFixture {
  protected:
    // Builds the whole hierarchy before FindSlots runs, because the search can only report
    // children that already exist. Candidates become direct children of the page in list order, so
    // slot indices follow that order too.
    StickersAlbumPage* MakePage(const std::vector<Node>& candidates) {
        RectTransform* root = CreateUIObject("Page", Root(), {900, 1000});
        for (const Node& n : candidates) Make(n, root->GetTransform());
        auto* page = root->GetGameObject()->AddComponent<StickersAlbumPage>();
        page->FindSlots();
        return page;
    }
    // Creates the node first and then recurses into its children in list order. Sibling order
    // matters: the rules under test speak of the first star child and the last non-star child.
    Transform* Make(const Node& n, Transform* parent) {
        Transform* t = n.image ? CreateImage(n.name, parent, {100, 100})->GetTransform()
                               : CreateUIObject(n.name, parent, {100, 100})->GetTransform();
        for (const Node& c : n.children) Make(c, t);
        return t;
    }
    // Each call makes a separate sprite on its own texture, so two results are alike in size but
    // never the same object.
    static std::shared_ptr<Sprite> NewSprite() { return Sprite::Create(std::make_shared<Texture>(4, 4)); }
};

struct SlotCase {
    const char* name;
    Node candidate;
    // When false, the three names below are not checked.
    bool slot;
    const char* stamp;      // name of the stamp's object
    const char* starGroup;  // "" for none
    const char* starImage;  // "" for none
};

// Adds the case parameter to the existing fixture, so the plain test below can share MakePage
// without having one.
class AlbumPageSlotRules : public AlbumPageSlots, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(AlbumPageSlotRules, FindTheSlotItsStampAndItsStars) {
    const SlotCase& c = GetParam();
    StickersAlbumPage* page = MakePage({c.candidate});
    // Fatal on a mismatch, since the checks below index element 0.
    ASSERT_EQ(page->Items.size(), c.slot ? 1u : 0u);
    // The four lists run in parallel: one index means one slot in all of them, so a slot lacking
    // stars still needs its null entry.
    ASSERT_EQ(page->ItemsNewStamps.size(), page->Items.size());
    ASSERT_EQ(page->ItemsStars.size(), page->Items.size());
    ASSERT_EQ(page->ItemsStarImages.size(), page->Items.size());
    if (!c.slot) return;
    EXPECT_EQ(page->ItemsNewStamps[0]->GetGameObject()->GetName(), c.stamp);
    // Null is compared as "", so a missing group and an unexpected one both fail as a name
    // mismatch instead of a crash.
    EXPECT_EQ(page->ItemsStars[0] ? page->ItemsStars[0]->GetName() : "", c.starGroup);
    EXPECT_EQ(page->ItemsStarImages[0] ? page->ItemsStarImages[0]->GetGameObject()->GetName() : "",
              c.starImage);
}

// In the first case S has an image, "Stars" is taken as the group by its name, "StarImage" inside
// it gives the star image, and "New", the non-star child, is the stamp. Under the group, only a
// star-named child is followed, but that child's own children need no such name: "Pic" is found
// directly below "StarHolder", yet not below "Box", one level deeper.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlbumPageSlotRules,
    ::testing::Values(
        SlotCase{"StampAndStars",
                 {"S", true, {{"Stars", false, {{"StarImage"}}}, {"New"}}},
                 true,
                 "New",
                 "Stars",
                 "StarImage"},
        SlotCase{"NoImageIsNoSlot", {"S", false, {{"New"}}}, false, "", "", ""},
        SlotCase{"OnlyStarChildrenIsNoSlot", {"S", true, {{"Stars", true, {{"Star"}}}}}, false, "", "", ""},
        SlotCase{"TheLastNonStarChildDecides", {"S", true, {{"New"}, {"Frame", false}}}, false, "", "", ""},
        SlotCase{
            "TheLastNonStarChildWithAnImage", {"S", true, {{"Frame", false}, {"New"}}}, true, "New", "", ""},
        SlotCase{
            "StarImageOneLevelDown",
            {"S", true, {{"Stars", false, {{"StarHolder", false, {{"Plain", false}, {"Pic"}}}}}, {"New"}}},
            true,
            "New",
            "Stars",
            "Pic"},
        SlotCase{
            "TwoLevelsDownIsNotSearched",
            {"S", true, {{"Stars", false, {{"StarHolder", false, {{"Box", false, {{"Pic"}}}}}}}, {"New"}}},
            true,
            "New",
            "Stars",
            ""},
        SlotCase{"NamesIgnoreCaseAnywhere",
                 {"S", true, {{"bigSTARS", false, {{"Star_1"}}}, {"New"}}},
                 true,
                 "New",
                 "bigSTARS",
                 "Star_1"},
        SlotCase{"OnlyTheFirstStarChildIsSearched",
                 {"S", true, {{"Stars", false, {{"StarA", false}, {"StarB"}}}, {"New"}}},
                 true,
                 "New",
                 "Stars",
                 ""},
        // The later star child becomes the group; with no star-named child of its own it finds no image,
        // so the image the first one found stays.
        SlotCase{"ALaterStarGroupWithoutAStarChildKeepsTheImage",
                 {"S", true, {{"Stars", false, {{"StarImage"}}}, {"StarFrame", false, {{"Glow"}}}, {"New"}}},
                 true,
                 "New",
                 "StarFrame",
                 "StarImage"},
        SlotCase{"ALaterStarGroupWithAnEmptyStarChildClearsTheImage",
                 {"S",
                  true,
                  {{"Stars", false, {{"StarImage"}}}, {"StarFrame", false, {{"StarHole", false}}}, {"New"}}},
                 true,
                 "New",
                 "StarFrame",
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlbumPageSlots, ASpriteFindsTheFirstSlotShowingThatVerySprite) {
    // "Background" has an image but no child to serve as a stamp, so it is skipped. Indices count
    // slots, not children: B is the third child but item 1, and C is item 2.
    StickersAlbumPage* page =
        MakePage({{"A", true, {{"New"}}}, {"Background"}, {"B", true, {{"New"}}}, {"C", true, {{"New"}}}});
    ASSERT_EQ(page->Items.size(), 3u);
    const auto cat = NewSprite(), dog = NewSprite(), lookalike = NewSprite();
    // The sprites are set after FindSlots has run, so the lookup has to compare what each item
    // shows now.
    page->Items[0]->SetSprite(cat);
    page->Items[1]->SetSprite(dog);
    page->Items[2]->SetSprite(dog);
    EXPECT_EQ(page->FindItemIndexBySprite(cat), 0);
    EXPECT_EQ(page->FindItemIndexBySprite(dog), 1) << "the first of two slots with one sprite";
    EXPECT_EQ(page->FindItemIndexBySprite(lookalike), -1) << "identity, not likeness";
    // All three slots hold a sprite by now, so null matches none of them.
    EXPECT_EQ(page->FindItemIndexBySprite(nullptr), -1);
}

}  // namespace
