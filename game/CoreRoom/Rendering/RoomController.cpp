/*
 * Builds the picture of a room and keeps its colours in step with edits. SetupRoom is a coroutine
 * that waits for the background, one mask per object and the alpha mask in turn, and hands the
 * masks to a material helper. The same object index names the helper's slot, the edit point and
 * the model's colour entry. After that, signals drive the class: a preview paints the material
 * without storing anything, and the end of an edit repaints from the model. RoomSettings must be
 * set before SetupRoom runs.
 */
#include "game/CoreRoom/Rendering/RoomController.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/Boot/Services.h"
#include "game/Boot/Utils.h"
#include "game/CoreRoom/EditPoint/EditObjectPoint.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/CoreRoom/Signals/RoomEditSignals.h"
#include "game/Loading/LoadingSignals.h"

namespace Room {

namespace {

// The sprite of an addressable key on a later frame, or null (the reason logged) when it does not load.
engine::Task<std::shared_ptr<engine::Sprite>> LoadSprite(const std::string& path) {
    const std::string key = "Assets/" + path + ".png";
    engine::TaskCompletionSource<std::shared_ptr<engine::Sprite>> source;
    auto handle = engine::Addressables::LoadAsync<engine::Sprite>(key);
    if (!handle.IsValid()) {
        engine::Log::Error("[Room] The sprite " + key + " cannot be loaded: no asset loader");
        source.SetResult(nullptr);
        return source.Task();
    }
    // The callback holds its own copy of the source because the local one ends with this function;
    // it relies on copies completing the same task. A failed load completes it with null, so the
    // waiting set-up goes on instead of hanging.
    handle.AddCompleted([source, key](const engine::AsyncOperationHandle<engine::Sprite>& done) mutable {
        if (!done.Result()) engine::Log::Error("[Room] The sprite " + key + " did not load: " + done.Error());
        source.TrySetResult(done.Result());
    });
    return source.Task();
}

std::shared_ptr<engine::Texture> TextureOf(const std::shared_ptr<engine::Sprite>& sprite) {
    return sprite ? sprite->GetTexture() : nullptr;
}

}  // namespace

void RoomController::Awake() {
    SignalBus = Services::SignalBus.get();
    RoomsDataModel = Services::RoomsDataModel.get();
    if (!SignalBus) {
        engine::Log::Error("[Room] The services are not booted; the room cannot follow its edits");
        return;
    }
    subscriptions.Add<CompleteRoomEditingSignal>(&RoomController::OnCompleteEditingRoom);
    subscriptions.Add<ColorFittingSignal>(&RoomController::OnColorFitting);
}

void RoomController::OnDestroy() {
    subscriptions.Clear();
}

// The result points into the list and is valid only as long as the list is unchanged. Entries
// without a material are passed over.
const Room::MaterialSettings* RoomController::ChooseMaterial(const std::vector<Room::MaterialSettings>& list,
                                                             int count) {
    for (const auto& entry : list)
        if (entry.ObjectsCount == count && entry.Material) return &entry;
    const Room::MaterialSettings* larger = nullptr;
    // With no exact match the smallest larger entry is taken: for 6 objects and materials for 5, 8
    // and 12, that is 8. A smaller one is never used, as it composes too few objects.
    for (const auto& entry : list)
        if (entry.Material && entry.ObjectsCount > count &&
            (!larger || entry.ObjectsCount < larger->ObjectsCount))
            larger = &entry;
    engine::Log::Error("[Room] No room material composes exactly " + std::to_string(count) + " objects; " +
                       (larger ? "using the one for " + std::to_string(larger->ObjectsCount)
                               : std::string("the room is drawn without its objects")));
    return larger;
}

engine::Task<void> RoomController::SetupRoom() {
    try {
        if (!RoomSettings) {
            engine::Log::Error("[Room] SetupRoom without a room to build");
        } else {
            const Room::RoomSettings room = *RoomSettings;  // the field may be set again while this waits
            std::shared_ptr<engine::Sprite> background = co_await LoadSprite(room.MainBgPath);
            if (MainBg) MainBg->SetSprite(background);

            const int count = static_cast<int>(room.RoomObjectSettings.size());
            const Room::MaterialSettings* chosen = ChooseMaterial(MaterialSettings, count);
            // The chosen pointer is read right away, before the next wait, so a later change of
            // MaterialSettings cannot leave it dangling.
            CurrentMaterial = chosen ? chosen->Material : nullptr;
            if (MainBg && CurrentMaterial) MainBg->SetSharedMaterial(CurrentMaterial);
            roomMaterialHelper = std::make_unique<Room::RoomMaterialHelper>(CurrentMaterial);

            // Removes the points of an earlier set-up, so that running SetupRoom again does not
            // leave two sets in the container.
            ClearPoints();
            for (int i = 0; i < count; ++i) {
                const Room::RoomObjectSettings& object = room.RoomObjectSettings[static_cast<std::size_t>(i)];
                // Masks are awaited one by one, so the points are created in object order. A mask
                // that fails leaves its slot with a null texture, and its point is still placed.
                std::shared_ptr<engine::Sprite> mask = co_await LoadSprite(object.ObjectMaskPath);
                roomMaterialHelper->SetTexture(i, TextureOf(mask));
                roomMaterialHelper->SetDefaultColor(i);
                // Without its sprite the point keeps the name the sprite would have given it.
                AddPoint(
                    i, object,
                    mask ? mask->Name() : std::filesystem::path(object.ObjectMaskPath).filename().string());
            }

            std::shared_ptr<engine::Sprite> alpha = co_await LoadSprite(room.AlphaMaskPath);
            roomMaterialHelper->SetAlphaMask(TextureOf(alpha));
            // Until here the objects have the default colour. The stored colours are applied once
            // all the masks are in place.
            UpdateColors();
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Room] The room set-up failed: ") + e.what());
    }
    // Whatever happened above, the scene is uncovered.
    if (SignalBus) SignalBus->Fire<Cube::Signals::LoadingCompleteSignal>();
}

void RoomController::ClearPoints() {
    if (engine::ui::RectTransform* container = PointsContainer.Get()) {
        engine::Transform* parent = container->GetTransform();
        while (parent->ChildCount() > 0) {
            engine::Transform* child = parent->GetChild(0);
            // Detaching the child first makes ChildCount fall in each round, which is what ends
            // the loop.
            child->SetParent(nullptr);
            engine::Object::DestroyImmediate(child->GetGameObject());
        }
    }
    EditObjectPoints.clear();
}

void RoomController::AddPoint(int index, const Room::RoomObjectSettings& object, const std::string& name) {
    engine::ui::RectTransform* container = PointsContainer.Get();
    if (!container || !EditObjectPoint) {
        engine::Log::Error(
            "[Room] No edit point can be placed: the scene has no points container or prepared point");
        return;
    }
    auto* point = engine::Prefabs::Instantiate<Room::EditObjectPoint>(
        EditObjectPoint, container->GetTransform(), "EditObjectPoint");
    // A failed copy is left out, so a position in EditObjectPoints need not equal the object
    // index; ObjectIndex on the point is what counts.
    if (!point) return;
    // Must be set before the point's Start runs, because its first UpdateState looks up the stored
    // colour by this index.
    point->ObjectIndex = index;
    const glm::vec3 world(object.EditPointPosition.x, object.EditPointPosition.y, -0.5f);
    // The configured position is in world space, while the point is placed relative to its parent,
    // so it is converted for the container. The depth is dropped in favour of 0.
    const glm::vec2 local = Utils::WordSpaceToRectTransform(world, container);
    point->GetTransform()->SetLocalPosition(glm::vec3(local, 0.0f));
    point->GetGameObject()->SetName(name);
    EditObjectPoints.emplace_back(point);
}

std::optional<glm::vec4> RoomController::StoredColor(int index) const {
    if (!RoomsDataModel || !RoomSettings) return std::nullopt;
    const int color = RoomsDataModel->GetColorIndex(index);
    if (color < 0) return std::nullopt;
    // The index is not checked here; UpdateColors takes it from this same list.
    const auto& colors = RoomSettings->RoomObjectSettings[static_cast<std::size_t>(index)].Colors;
    // The colour index comes from the model and the colours from RoomSettings, so the index is
    // tested against the list actually shown.
    if (static_cast<std::size_t>(color) >= colors.size()) {
        engine::Log::Error("[Room] Object " + std::to_string(index) + " of room " +
                           std::to_string(RoomSettings->RoomID) + " has colour " + std::to_string(color) +
                           " stored, but offers " + std::to_string(colors.size()) + "; shown uncoloured");
        return std::nullopt;
    }
    return colors[static_cast<std::size_t>(color)];
}

void RoomController::UpdateColors() {
    Room::RoomMaterialHelper* helper = RoomMaterialHelper();
    if (!helper || !RoomSettings) return;
    for (int i = 0; i < static_cast<int>(RoomSettings->RoomObjectSettings.size()); ++i) {
        // Each object is painted, also the uncoloured ones, so a preview on an object without a
        // stored colour is wiped too.
        if (const auto color = StoredColor(i))
            helper->SetColor(i, *color);
        else
            helper->SetDefaultColor(i);
    }
}

void RoomController::OnColorFitting(const ColorFittingSignal* signal) {
    Room::RoomMaterialHelper* helper = RoomMaterialHelper();
    if (!signal || !helper || !RoomSettings) return;
    const auto& objects = RoomSettings->RoomObjectSettings;
    if (signal->ObjectIndex() < 0 || static_cast<std::size_t>(signal->ObjectIndex()) >= objects.size()) {
        engine::Log::Error("[Room] A preview for object " + std::to_string(signal->ObjectIndex()) +
                           ", which the room does not have");
        return;
    }
    const auto& colors = objects[static_cast<std::size_t>(signal->ObjectIndex())].Colors;
    if (signal->ColorIndex() < 0 || static_cast<std::size_t>(signal->ColorIndex()) >= colors.size()) {
        engine::Log::Error("[Room] A preview of colour " + std::to_string(signal->ColorIndex()) +
                           " for object " + std::to_string(signal->ObjectIndex()) + ", which offers " +
                           std::to_string(colors.size()));
        return;
    }
    // Only the material changes. The model keeps its colour, which is what allows a cancelled edit
    // to be undone.
    helper->SetColor(signal->ObjectIndex(), colors[static_cast<std::size_t>(signal->ColorIndex())]);
}

void RoomController::OnCompleteEditingRoom() {
    // Purchase and cancel need no distinction: the model holds the new colour after the one and
    // the former state after the other.
    UpdateColors();
}

Room::RoomMaterialHelper* RoomController::RoomMaterialHelper() {
    // When no set-up has made a helper yet, one is built around the material the background
    // already carries. Without RoomSettings or MainBg the result is null, and the callers then do
    // nothing.
    if (!roomMaterialHelper && RoomSettings && MainBg)
        roomMaterialHelper = std::make_unique<Room::RoomMaterialHelper>(MainBg->SharedMaterial());
    return roomMaterialHelper.get();
}

}  // namespace Room
