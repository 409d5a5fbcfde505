/*
 * Builds the victory popup with its multiplier gauge, confetti and coin flights, and the spinner
 * popup that goes with it. BuildVictoryPopup lays the parts out on a full-screen root, copies
 * numbers from VictorySettings into them, and then binds them to the VictoryPopup component. The
 * gauge and the popup share the multiply button: the gauge holds a Ref to its label, and both
 * listen to its click. Raw pointers go back to the caller, Refs go into the components.
 */
#include "game/Scenes/Popups/VictoryPopupBuilder.h"

#include <string>

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/Helps/ThrowObjects.h"
#include "game/Popups/EmptyPopup.h"
#include "game/Popups/PopupsManager.h"
#include "game/Popups/Victory/MultiplyContainer.h"
#include "game/Popups/Victory/VictoryPopup.h"
#include "game/Popups/Victory/VictorySettings.h"
#include "game/Scenes/PopupKit.h"
#include "game/Scenes/SceneOverlays.h"
#include "game/Scenes/UiLayout.h"

namespace game {

namespace {

// The band's zones, from the middle out: x5 green to x2 red.
constexpr glm::vec4 kZoneColors[4] = {
    {0.42f, 0.82f, 0.22f, 1}, {0.98f, 0.82f, 0.2f, 1}, {0.98f, 0.56f, 0.16f, 1}, {0.9f, 0.28f, 0.24f, 1}};

template <class T>
engine::Ref<T> RefOf(T* object) {
    return engine::Ref<T>(object);
}

// MultiplyStates holds the zones' outer edges, measured from the middle, in rising order: the last
// one sets the band's width, so the list must not be empty. With edges 60 and 160 the band is 360
// wide, x5 runs from -57 to 57 and x4 from 63 to 157, mirrored on the left.
Popups::Victory::MultiplyContainer* BuildGauge(const PopupKit& kit, engine::Transform* parent,
                                               const Popups::Victory::VictorySettings& settings) {
    engine::ui::RectTransform* holder = engine::ui::CreateUIObject("MultiplyContainer", parent, {700, 200});
    Place(holder, {0.0f, 20.0f});
    auto* gauge = holder->GetGameObject()->AddComponent<Popups::Victory::MultiplyContainer>();
    gauge->Amplitude = settings.Amplitude;
    gauge->Duration = settings.Duration;
    gauge->MultiplyStates = settings.MultiplyStates;

    const float reach = static_cast<float>(settings.MultiplyStates.back());
    engine::ui::Image* band = kit.Band("Band", holder->GetTransform(), {reach * 2.0f + 40.0f, 110.0f});
    float inner = 0.0f;
    for (std::size_t i = 0; i < settings.MultiplyStates.size(); ++i) {
        const float outer = static_cast<float>(settings.MultiplyStates[i]);
        // Index 0 is x5 and each step outward is one less, so four entries end at x2; a fifth
        // would be x1 and take the first colour again.
        const std::string name = "x" + std::to_string(5 - static_cast<int>(i));
        const glm::vec4 color = kZoneColors[i % 4];
        const float gap = 3.0f;
        // The middle zone is one piece around 0; the others come as a left and right pair.
        if (i == 0) {
            kit.BandZone(name, band, -outer + gap, outer - gap, color);
            kit.Number(name + "Label", band->GetTransform(), name, 44, {120, 60});
        } else {
            kit.BandZone(name + "L", band, -outer + gap, -inner - gap, color);
            kit.BandZone(name + "R", band, inner + gap, outer - gap, color);
            // A zone narrower than 50 units is left without labels: with edges 60 and 100, the 40
            // units between them get none.
            if (outer - inner >= 50.0f) {
                kit.Number(name + "LabelL", band->GetTransform(), name, 40, {120, 60},
                           {-(inner + outer) / 2, 0});
                kit.Number(name + "LabelR", band->GetTransform(), name, 40, {120, 60},
                           {(inner + outer) / 2, 0});
            }
        }
        // The next zone begins where this one ended.
        inner = outer;
    }
    engine::ui::Image* arrow = kit.Icon("Arrow", holder->GetTransform(), KitIcon::Arrow, 80.0f);
    arrow->GetTransform()->SetLocalPosition({0.0f, Popups::Victory::MultiplyContainer::RestY, 0.0f});
    gauge->Arrow = RefOf(arrow->GetTransform());
    return gauge;
}

// Expects the manager and the popup root to be set: BuildVictoryPopup has checked both before it
// calls.
Popups::EmptyPopup* BuildSpinner(const SceneOverlays& overlays, const PopupKit& kit) {
    engine::ui::Image* dim =
        engine::ui::CreateImage("EmptyPopup", overlays.popupRoot, {1080, 1920}, {0, 0, 0, 0});
    auto* rect = dim->GetRectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // With the anchors on the parent's corners the size delta is added to the parent's size, so 0
    // fits it exactly; the 1080 by 1920 from creation would come on top.
    rect->SetSizeDelta({0, 0});
    auto* popup = dim->GetGameObject()->AddComponent<Popups::EmptyPopup>();
    engine::ui::Image* spinner = kit.Icon("Spinner", dim->GetTransform(), KitIcon::Spinner, 160.0f);
    popup->Spinner = RefOf(spinner->GetTransform());
    overlays.popups->AddPopup(popup);
    return popup;
}

// One burst: 60 particles a second over 1.5 seconds make about 90, below the cap of 120, so a much
// higher rate or longer duration can run into the cap. It neither starts by itself nor repeats;
// something has to play it.
engine::ParticleSystem* BuildConfetti(const std::string& name, engine::Transform* parent, float x) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->GetTransform()->SetLocalPosition({x, 700.0f, 0.0f});
    auto* confetti = object->AddComponent<engine::ParticleSystem>();
    auto& main = confetti->Main();
    // It plays while the game is paused under the popup.
    main.useUnscaledTime = true;
    main.playOnAwake = false;
    main.loop = false;
    main.duration = 1.5f;
    main.startLifetime = engine::MinMaxValue::Range(1.2f, 2.0f);
    main.startSpeed = engine::MinMaxValue::Range(300.0f, 700.0f);
    main.startSize = engine::MinMaxValue::Range(14.0f, 26.0f);
    main.maxParticles = 120;
    confetti->Emission().rateOverTime = 60.0f;
    confetti->SetShapeRadius(200.0f);
    return confetti;
}

}  // namespace

VictoryPopupObjects BuildVictoryPopup(const SceneOverlays& overlays, const PopupKit& kit,
                                      const Popups::Victory::VictorySettings& settings) {
    VictoryPopupObjects out;
    if (!overlays.popups || !overlays.popupRoot) return out;
    // The popup's own rect is the whole screen (the flights fly over it); the card sits in it.
    engine::ui::RectTransform* root =
        engine::ui::CreateUIObject("VictoryPopup", overlays.popupRoot, {1080, 1920});
    root->SetAnchorMin({0, 0});
    root->SetAnchorMax({1, 1});
    root->SetSizeDelta({0, 0});
    engine::Transform* layer = root->GetTransform();
    out.popup = root->GetGameObject()->AddComponent<Popups::VictoryPopup>();
    out.popup->Level5Token = settings.Level5Token;
    out.popup->Level15Token = settings.Level15Token;

    // The bank badge at the top of the screen, where the coins fly to.
    engine::ui::Image* bank = kit.Panel("Bank", layer, {380, 120}, {0.0f, -150.0f}, AnchorTop, true);
    engine::ui::Image* bankCoin =
        kit.Icon("BankCoin", bank->GetTransform(), KitIcon::Coin, 96.0f, {-120.0f, 4.0f});
    engine::ui::Text* bankText =
        kit.Number("BankCount", bank->GetTransform(), "$0", 64, {240, 100}, {40.0f, 0.0f});

    engine::ui::Image* card = kit.Panel("Card", layer, {900, 1160}, {0.0f, -60.0f});
    engine::Transform* c = card->GetTransform();
    out.title = CreateLabel("Title", c, "", 88.0f, {820.0f, 130.0f}, {0.0f, 440.0f});
    out.title->SetColor(KitInk);

    engine::ui::Image* well = kit.Panel("Reward", c, {520, 150}, {0.0f, 250.0f}, AnchorCentre, true);
    engine::ui::Image* rewardCoin =
        kit.Icon("RewardCoin", well->GetTransform(), KitIcon::Coin, 104.0f, {-150.0f, 4.0f});
    engine::ui::Text* rewardText =
        kit.Number("RewardCount", well->GetTransform(), "$0", 84, {320, 120}, {50.0f, 0.0f});

    out.gauge = BuildGauge(kit, c, settings);

    KitButton multiply = kit.Button("MultiplyButton", c, {580, 170}, KitButtonStyle::Orange, "x5",
                                    {0.0f, -210.0f}, AnchorCentre, true);
    kit.Icon("Video", multiply.button->GetTransform(), KitIcon::Video, 84.0f, {-190.0f, 8.0f});
    out.multiply = multiply.button;
    out.gauge->MultiplyValue = RefOf(multiply.label);

    // Takes the same place and size as the multiply button, so the two cover each other if both
    // are active.
    KitButton bigNext =
        kit.Button("NextSecondButton", c, {580, 170}, KitButtonStyle::Green, "Next", {0.0f, -210.0f});
    out.bigNext = bigNext.button;
    KitButton next =
        kit.Button("NextButton", c, {320, 120}, KitButtonStyle::Green, "Next", {170.0f, -420.0f});
    out.next = next.button;
    KitButton home =
        kit.Button("GoToHomeButton", c, {320, 120}, KitButtonStyle::Blue, "Home", {-170.0f, -420.0f});
    out.home = home.button;

    // Reward -> bank on a child; the multiplied reward's flight (button -> reward) on the popup itself.
    engine::GameObject* allCoinsObject = engine::GameObject::Create("AllCoins", layer);
    // The two flights sit on different objects, so a component lookup on the root finds the
    // button-to-reward one; this one is reached through the popup's AllCoins.
    auto* allCoins = allCoinsObject->AddComponent<Helps::ThrowObjects>();
    allCoins->CountThrowStars = settings.CountThrowStars;
    allCoins->PointFrom = RefOf(rewardCoin->GetTransform());
    allCoins->PointTo = RefOf(bankCoin->GetTransform());
    allCoins->ObjectSample = RefOf(rewardCoin->GetTransform());
    allCoins->AnimationLayer = RefOf(root);
    auto* multiplied = root->GetGameObject()->AddComponent<Helps::ThrowObjects>();
    multiplied->CountThrowStars = settings.CountThrowStars;
    multiplied->PointFrom = RefOf(multiply.button->GetTransform());
    // Ends where the other flight begins, at the reward's coin.
    multiplied->PointTo = RefOf(rewardCoin->GetTransform());
    multiplied->ObjectSample = RefOf(rewardCoin->GetTransform());
    multiplied->AnimationLayer = RefOf(root);

    Popups::VictoryPopup* p = out.popup;
    p->Title = RefOf(out.title);
    // One burst on each side of the middle: with a shape radius of 200 they spread over -500 to
    // -100 and 100 to 500.
    p->confetti1 = RefOf(BuildConfetti("confetti1", layer, -300.0f));
    p->confetti2 = RefOf(BuildConfetti("confetti2", layer, 300.0f));
    p->GoToHomeButton = RefOf(out.home);
    p->NextButton = RefOf(out.next);
    p->NextSecondButton = RefOf(out.bigNext);
    p->MultiplyButton = RefOf(out.multiply);
    p->StarsCountText = RefOf(rewardText);
    p->StarsBankCountText = RefOf(bankText);
    p->MultiplyContainer = RefOf(out.gauge);
    p->AllCoins = RefOf(allCoins);

    const auto self = RefOf(p);
    const auto gauge = RefOf(out.gauge);
    // The small and the big Next do the same thing, so one handler serves both.
    for (engine::ui::Button* b : {out.next, out.bigNext})
        b->OnClick().AddListener([self] {
            if (self) self->OnNextLevelPressed();
        });
    out.home->OnClick().AddListener([self] {
        if (self) self->OnGoToHomePressed();
    });
    // Two listeners on one button: the popup's is added first, the gauge's second. Each tests its
    // own Ref, so one being empty doesn't stop the other.
    out.multiply->OnClick().AddListener([self] {
        if (self) self->OnMultiplyPressed();
    });
    out.multiply->OnClick().AddListener([gauge] {
        if (gauge) gauge->OnMultiplyPressed();
    });
    overlays.popups->AddPopup(out.popup);
    // The spinner goes to the manager as a popup of its own, after the victory popup.
    out.spinner = BuildSpinner(overlays, kit);
    return out;
}

}  // namespace game
