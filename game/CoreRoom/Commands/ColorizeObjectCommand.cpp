/*
 * Carries out one colour purchase in a fixed order: find the object, check the colour, charge the
 * coins, store the colour, then tell the model's listeners. Every refusal comes before the colour
 * is written, so a failed purchase leaves the room as it was.
 */
#include "game/CoreRoom/Commands/ColorizeObjectCommand.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsTransaction.h"
#include "game/Boot/Services.h"
#include "game/CoreRoom/Model/RoomsDataModel.h"
#include "game/CoreRoom/Settings/RoomObjectLookup.h"
#include "game/CoreRoom/Settings/RoomSettings.h"
#include "game/DataModel/Core/GameDataModel.h"

namespace Room::Commands {

void ColorizeObjectCommand::Execute(const ColorizeObjectSignal* signal) {
    if (!signal) {
        engine::Log::Error("ColorizeObjectCommand: fired without a record; nothing bought");
        return;
    }
    auto* rooms = Services::RoomsDataModel.get();
    auto* coins = Services::GameDataModel.get();
    const RoomObjectSettings* object =
        CurrentRoomObject(Services::GameMeta.get(), rooms, signal->ObjectIndex());
    if (!object || !coins) return;  // logged by the lookup; nothing is charged
    // Checked before charging, since SetObjectColor would refuse a too large index only after the
    // coins were spent. An object with four colours accepts 0 to 3.
    if (signal->ColorIndex() < 0 || static_cast<std::size_t>(signal->ColorIndex()) >= object->Colors.size()) {
        engine::Log::Error("ColorizeObjectCommand: colour " + std::to_string(signal->ColorIndex()) +
                           " is not offered for object " + std::to_string(signal->ObjectIndex()) +
                           "; nothing bought");
        return;
    }
    {
        // The payment and the colour are saved together: a crash between them must not take the coins.
        engine::PrefsTransaction purchase;
        if (!coins->UseCoins(object->Price)) return;
        rooms->SetObjectColor(signal->ObjectIndex(), signal->ColorIndex());
    }
    // SetObjectColor notifies nobody itself. Firing after the block means listeners run once the
    // transaction has ended.
    rooms->FireUpdate();
}

}  // namespace Room::Commands
