/*
 * Writes the given title and message into the text fields the scene has set, and closes through
 * the popup manager.
 */
#include "game/Popups/Message/MessagePopup.h"

#include "engine/ui/Text.h"
#include "game/Popups/PopupsManager.h"

namespace Cube::Popups::Message {

void MessagePopup::SetMessage(const std::string& title, const std::string& message) {
    if (Title) Title->SetText(title);
    if (Message) Message->SetText(message);
}

void MessagePopup::OnClosePressed() {
    if (auto* manager = PopupsManager::Instance.Get()) manager->Hide(this);
}

}  // namespace Cube::Popups::Message
