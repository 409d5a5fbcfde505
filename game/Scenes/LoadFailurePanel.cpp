/*
 * Builds a hidden panel holding an empty message and a Retry button below its centre, and hands
 * back pointers to all three, so that the caller can fill in the text, wire the click and activate
 * the panel.
 */
#include "game/Scenes/LoadFailurePanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/Scenes/UiLayout.h"

namespace game {

LoadFailurePanel BuildLoadFailurePanel(engine::Transform* parent) {
    LoadFailurePanel out;
    engine::ui::RectTransform* panel = engine::ui::CreateUIObject("LoadFailure", parent, {900, 500});
    out.panel = panel->GetGameObject();
    out.message = engine::ui::CreateText("Message", panel->GetTransform(), "", 40.0f, {860.0f, 300.0f});
    out.retry = engine::ui::CreateButton("Retry", panel->GetTransform(), {360, 120}, "Retry");
    Place(out.retry, {0.0f, -170.0f});
    out.panel->SetActive(false);
    return out;
}

}  // namespace game
