/*
 * Checks asset loading over a temporary content folder, through a manager installed as the current
 * one. The fixture writes small text files and registers a loader that counts its decodes; the
 * tests then use the static Resources and Addressables calls, which find that manager by
 * themselves. A Resources load answers within the call, an Addressables load only when Pump runs,
 * and both hand out the same cached object. Failures are read from a null result or a failed
 * status, and from the captured log.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

using namespace engine;
using engine::testing::TempDir;

namespace {

// Stands in for the render module's sprite: the file's text is its "pixels"; "broken" fails to decode.
class FakeSprite : public Asset {
  public:
    explicit FakeSprite(std::string pixels) : pixels(std::move(pixels)) {}
    std::string pixels;
};

class FakePrefab : public Asset {};

class AssetManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        content.Write("Resources/Stars/star5.png", "gold");
        content.Write("Resources/Stars/star5.txt", "five stars");
        content.Write("Resources/Stars/broken.png", "broken");
        content.Write("Rooms/R1/sofa.png", "blue");
        content.Write("outside.png", "secret");  // beside Resources/, not inside it
        assets.RegisterLoader<FakeSprite>(
            {".png"},
            [this](const std::filesystem::path& file, std::string& error) -> std::shared_ptr<FakeSprite> {
                // Counted before the read, so failed attempts count too; a total of 1 after
                // several loads means the others came from the cache.
                ++decodes;
                std::string bytes;
                if (!ReadWholeFile(file, bytes, error)) return nullptr;
                if (bytes == "broken") {
                    error = file.string() + ": not a PNG";
                    return nullptr;
                }
                return std::make_shared<FakeSprite>(bytes);
            });
        // The static calls take no manager, so this one must be current before a test body starts.
        AssetManager::SetCurrent(&assets);
    }
    // The manager is a member of the fixture and dies with it, so the current pointer is cleared
    // first; the AssetStatics test also expects to find none.
    void TearDown() override { AssetManager::SetCurrent(nullptr); }

    // Must stay above the manager: members are built in the order declared, and assets takes its
    // path from content.
    TempDir content;
    AssetManager assets{content.Path()};
    int decodes = 0;
};

}  // namespace

// With or without the extension, with a doubled slash or a "." step, the path leads to one cached
// object, so the pointers are equal and the file is decoded once.
TEST_F(AssetManagerTest, OnePathGivesOneSharedObjectNamedByItsStem) {
    auto a = Resources::Load<FakeSprite>("Stars/star5");
    auto b = Resources::Load<FakeSprite>("Stars/star5");
    auto c = Resources::Load<FakeSprite>("Stars/star5.png");
    auto d = Resources::Load<FakeSprite>("Stars//./star5");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_EQ(a, d);
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(a->Name(), "star5");
    EXPECT_EQ(a->pixels, "gold");

    // Another type of the same resources path is another asset, from its own extension.
    auto text = Resources::Load<TextAsset>("Stars/star5");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "five stars");
    EXPECT_EQ(text->Name(), "star5");
}

// Every case gives null, but the log differs: an absent file or an empty path stays silent, while
// a broken file, a path that leaves Resources and a type without a loader are errors.
TEST_F(AssetManagerTest, MissingBrokenAndEscapingPathsGiveNull) {
    ScopedLogCapture capture;
    EXPECT_EQ(Resources::Load<FakeSprite>("Stars/star9"), nullptr);
    EXPECT_EQ(Resources::Load<FakeSprite>(""), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u) << "a missing asset is for the caller to report";

    EXPECT_EQ(Resources::Load<FakeSprite>("Stars/broken"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken.png"));

    EXPECT_EQ(Resources::Load<FakeSprite>("../outside"), nullptr);
    // outside.png does exist at this absolute path, so null here comes from the refusal and not
    // from a missing file.
    EXPECT_EQ(Resources::Load<FakeSprite>((content.Path() / "outside").string()), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "refused path '../outside'"));

    // The file is there, but nothing in this test is registered for FakePrefab.
    EXPECT_EQ(Resources::Load<FakePrefab>("Stars/star5"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no loader"));
}

// A provider builds an asset from its path alone and declines by returning null. Bear is built
// once, then comes from the cache, and is named after the last part of its path.
TEST_F(AssetManagerTest, ProvidersServePathsThatAreNoFiles) {
    int built = 0;
    assets.RegisterProvider<FakePrefab>([&](std::string_view path) -> std::shared_ptr<FakePrefab> {
        if (path != "Stickers/Bear") return nullptr;
        ++built;
        return std::make_shared<FakePrefab>();
    });
    auto bear = Resources::Load<FakePrefab>("Stickers/Bear");
    ASSERT_TRUE(bear);
    EXPECT_EQ(bear, Resources::Load<FakePrefab>("Stickers/Bear"));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(bear->Name(), "Bear");
    EXPECT_EQ(Resources::Load<FakePrefab>("Stickers/Fox"), nullptr);
}

// A caller can attach its handler after LoadAsync returns without missing the completion, because
// the handle stays pending, with no status or result, until Pump.
TEST_F(AssetManagerTest, AsyncLoadNeverCompletesInsideTheCall) {
    int calls = 0;
    auto op = Addressables::LoadAsync<FakeSprite>("Assets/Rooms/R1/sofa.png");
    op.AddCompleted([&](const AsyncOperationHandle<FakeSprite>& done) {
        ++calls;
        EXPECT_TRUE(done.IsDone());
        EXPECT_EQ(done.Status(), AsyncOperationStatus::Succeeded);
    });
    EXPECT_FALSE(op.IsDone());
    EXPECT_EQ(op.Status(), AsyncOperationStatus::None);
    EXPECT_EQ(op.Result(), nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(decodes, 0) << "nothing is read before the pump";

    assets.Pump();
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(op.IsDone());
    ASSERT_TRUE(op.Result());
    EXPECT_EQ(op.Result()->pixels, "blue");
    EXPECT_EQ(op.Result()->Name(), "sofa");

    // Subscribing once done runs at once; another pump runs nothing again.
    op.AddCompleted([&](const AsyncOperationHandle<FakeSprite>&) { ++calls; });
    // The count goes from 1 to 2 inside AddCompleted itself, with no pump between.
    EXPECT_EQ(calls, 2);
    assets.Pump();
    EXPECT_EQ(calls, 2);
}

// The Addressables key is the full path with its extension, the Resources one is short and has
// none; both must reach the same cache entry, hence one decode.
TEST_F(AssetManagerTest, AsyncAndSynchronousLoadsOfOneFileShareTheObject) {
    auto op = Addressables::LoadAsync<FakeSprite>("Assets/Resources/Stars/star5.png");
    assets.Pump();
    EXPECT_EQ(op.Result(), Resources::Load<FakeSprite>("Stars/star5"));
    EXPECT_EQ(decodes, 1);
}

// A pump finishes only what was waiting when it began, so a chain of loads advances one link per
// pump.
TEST_F(AssetManagerTest, LoadStartedByACompletionHandlerWaitsForTheNextFrame) {
    AsyncOperationHandle<FakeSprite> second;
    auto first = Addressables::LoadAsync<FakeSprite>("Assets/Rooms/R1/sofa.png");
    first.AddCompleted([&](const AsyncOperationHandle<FakeSprite>&) {
        second = Addressables::LoadAsync<FakeSprite>("Assets/Resources/Stars/star5.png");
    });
    assets.Pump();
    ASSERT_TRUE(second.IsValid());
    EXPECT_FALSE(second.IsDone());
    assets.Pump();
    EXPECT_TRUE(second.IsDone());
}

// An absent file, a path climbing out, a broken file and an empty key all fail the same way: the
// handle is pending at first and turns to Failed in the pump, so callers need only one failure
// path. The error quotes the key, and the same text goes to the log.
TEST_F(AssetManagerTest, MissingOrBadKeysFailWithAnErrorNamingThem) {
    const char* keys[] = {"Assets/Rooms/R9/none.png", "Assets/../outside.png",
                          "Assets/Resources/Stars/broken.png", ""};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        ScopedLogCapture capture;
        AsyncOperationStatus seen = AsyncOperationStatus::None;
        auto op = Addressables::LoadAsync<FakeSprite>(key);
        op.AddCompleted([&](const AsyncOperationHandle<FakeSprite>& done) { seen = done.Status(); });
        EXPECT_FALSE(op.IsDone());
        assets.Pump();
        EXPECT_TRUE(op.IsDone());
        EXPECT_EQ(seen, AsyncOperationStatus::Failed);
        EXPECT_EQ(op.Result(), nullptr);
        EXPECT_NE(op.Error().find("'" + std::string(key) + "'"), std::string::npos) << op.Error();
        EXPECT_TRUE(capture.Contains(LogLevel::Error, op.Error()));
    }
}

TEST_F(AssetManagerTest, ReleasedOperationNeverCallsBackAndAThrowingHandlerIsContained) {
    int calls = 0;
    auto released = Addressables::LoadAsync<FakeSprite>("Assets/Rooms/R1/sofa.png");
    released.AddCompleted([&](const AsyncOperationHandle<FakeSprite>&) { ++calls; });
    released.Release();
    EXPECT_FALSE(released.IsValid());

    auto throwing = Addressables::LoadAsync<FakeSprite>("Assets/Rooms/R1/sofa.png");
    throwing.AddCompleted(
        [](const AsyncOperationHandle<FakeSprite>&) { throw std::runtime_error("game bug"); });
    throwing.AddCompleted([&](const AsyncOperationHandle<FakeSprite>&) { calls += 10; });
    ScopedLogCapture capture;
    assets.Pump();
    // The released handler would add 1 and the one after the throwing handler adds 10, so exactly
    // 10 proves both halves.
    EXPECT_EQ(calls, 10) << "the released one stays silent; the second handler still runs";
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "game bug"));
}

// Needs no manager to be installed, so it does not use the fixture. Resources gives null and
// Addressables an invalid handle; each logs one error, which makes two.
TEST(AssetStatics, WithoutAManagerLoadsFailLoudly) {
    ASSERT_EQ(AssetManager::Current(), nullptr);
    ScopedLogCapture capture;
    EXPECT_EQ(Resources::Load<TextAsset>("a"), nullptr);
    EXPECT_FALSE(Addressables::LoadAsync<TextAsset>("Assets/a.txt").IsValid());
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

// The cut comes after the first "/Resources/" and before the last dot:
// "Assets/Resources/a/Resources/b.c.png" gives "a/Resources/b.c". A path that starts with
// "Resources/" has no slash before it and gives an empty string, as does one without that folder.
TEST(ResourcesPathRule, TakesThePartAfterResourcesUpToTheLastDot) {
    const std::pair<const char*, const char*> cases[] = {
        {"Assets/Resources/Stars/star5.png", "Stars/star5"},
        {"Assets/Game/Resources/Stickers/Bear.prefab", "Stickers/Bear"},
        {"Assets/Resources/a/Resources/b.c.png", "a/Resources/b.c"},
        {"Assets/Resources/Videos/intro", "Videos/intro"},
        {"Assets/Sprites/star5.png", ""},
        {"Resources/star5.png", ""},
        {"", ""},
    };
    for (auto [path, expected] : cases) EXPECT_EQ(Resources::ToResourcesPath(path), expected) << path;
}
