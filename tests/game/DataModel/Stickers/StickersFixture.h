#pragma once
// A booted game whose configuration holds three small albums, with scripted engine integers for the
// draw's rank roll and pick.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/DataModel/Core/GameDataModel.h"
#include "game/DataModel/Stickers/GameSession.h"
#include "game/DataModel/Stickers/StickersDataModel.h"
#include "tests/game/Boot/BootFixture.h"

namespace testing_game {

// Integers from a queue (min once it is empty); floats at their minimum.
class ScriptedInts final : public engine::IRandomSource {
  public:
    std::deque<int> values;
    int RangeInt(int min, int) override {
        if (values.empty()) return min;
        const int v = values.front();
        values.pop_front();
        return v;
    }
    float RangeFloat(float min, float) override { return min; }
};

inline DataModel::StickersAlbumData AlbumOf(std::string id, std::vector<int> stars) {
    DataModel::StickersAlbumData album;
    album.ID = std::move(id);
    for (std::size_t i = 0; i < stars.size(); ++i)
        album.Stickers.push_back({stars[i], "", album.ID + "/icon_" + std::to_string(i) + ".png"});
    return album;
}

// "A" (1, 3, 5, 5 stars), "B" (1, 3, 5), "C" (1, 1); odds 10/30 for the bonus cube; one chest entry only.
inline std::shared_ptr<GameMeta> StickersMeta() {
    auto meta = TestMeta();
    meta->Stickers.Albums = {AlbumOf("A", {1, 3, 5, 5}), AlbumOf("B", {1, 3, 5}), AlbumOf("C", {1, 1})};
    meta->Stickers.bonusCube5StarProbability = 10;
    meta->Stickers.bonusCube3StarProbability = 30;
    meta->Stickers.chestProbabilities = {{20, 50}};
    return meta;
}

class StickersGame : public BootedGame {
  protected:
    void Boot(std::shared_ptr<const GameMeta> meta = StickersMeta()) {
        BootedGame::Boot(std::move(meta));
        auto source = std::make_unique<ScriptedInts>();
        ints = source.get();
        engine.GetEngine().SetRandomSource(std::move(source));
    }
    DataModel::StickersDataModel& Model() { return *Services::StickersDataModel; }
    DataModel::GameSession& Session() { return *Services::GameDataModel->GameSession; }
    // Gives the album's first `count` stickers `owned` copies each (in memory only).
    void Own(const std::string& album, int count, int owned = 1) {
        auto& counts = Model().Albums[album];
        for (int i = 0; i < count; ++i) counts[static_cast<std::size_t>(i)] = owned;
    }

    ScriptedInts* ints = nullptr;
};

}  // namespace testing_game
