/*
 * Builds the touch controls of the race and the mode in which the player rearranges them. Pad
 * makes one control, MakeMovable gives it a drag component, an outline and a resize handle, and
 * Build stores it in DRV_MobileButtons. AtivarContornoBtns collects the movable parts of the
 * controls. BuildEditor adds the buttons that enter and leave editing and switch the backdrop
 * along with it. Creation order is drawing order here: backdrop, controls, then the editor's
 * buttons on top.
 */
#include "scenes/RaceSceneControls.h"

#include <memory>
#include <string>

#include "appearance/AtivarContornoBtns.h"
#include "appearance/MoveUi.h"
#include "appearance/RedimencionarUi.h"
#include "appearance/UiGirarBoneco.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "kit/DRV_MobileButtons.h"
#include "kit/TouchButton.h"
#include "kit/TouchJoystick.h"
#include "kit/TouchPedal.h"
#include "kit/TouchWheel.h"
#include "scenes/SceneUi.h"
#include "services/Localization.h"

namespace {

constexpr engine::Color kControlColor{1, 1, 1, 0.18F};
constexpr engine::Color kKnobColor{1, 1, 1, 0.45F};
constexpr engine::Color kOutlineColor{0.95F, 0.62F, 0.05F, 1};
constexpr engine::Color kBackdropColor{0, 0, 0, 0.35F};
constexpr float kOutlineWidth = 4;
constexpr float kHandleSize = 56;

// A translucent pad with a caption that a finger presses.
template <class ControlT>
ControlT& Pad(const char* name, engine::Transform& parent, engine::Rect rect, const char* caption) {
  engine::Image& pad = SceneUi::Panel(name, parent, rect, kControlColor);
  // The caption's rectangle is relative to the pad, so it starts at 0, 0 and covers the whole pad.
  SceneUi::Label("Text", pad.transform(), {0, 0, rect.width, rect.height}, caption, 30);
  return pad.sceneObject().Add<ControlT>();
}

// The edit-mode look of one movable control: an outline round it and, at
// its top-right corner, the handle that resizes it. Both are children of the
// control, so they move and scale with it.
void MakeMovable(engine::Component& control, engine::Rect rect, AtivarContornoBtns& editor) {
  engine::SceneObject& object = control.sceneObject();
  // Each call adds one entry to this list and one to imgContornoBtns, so both stay the same length
  // and in the same order.
  editor.MoveUi.emplace_back(object.Add<MoveUi>());
  engine::SceneObject& outline =
      SceneUi::Group(object.name() + "Contorno", object.transform(), {0, 0, rect.width, rect.height});
  // Top, bottom, left and right edges, measured inside the control. For a pad of 200 by 330, the
  // bottom strip starts at y 326 and the right one at x 196.
  const engine::Rect strips[] = {{0, 0, rect.width, kOutlineWidth},
                                 {0, rect.height - kOutlineWidth, rect.width, kOutlineWidth},
                                 {0, 0, kOutlineWidth, rect.height},
                                 {rect.width - kOutlineWidth, 0, kOutlineWidth, rect.height}};
  for (const engine::Rect& strip : strips) {
    // The strips lie over the control and must not catch the finger that drags it.
    SceneUi::Panel("linha", outline.transform(), strip, kOutlineColor).takesPointer = false;
  }
  // Centred on the corner, half of it outside the control: with a width of 200 it spans x 172 to
  // 228 and y -28 to 28.
  engine::Image& handle =
      SceneUi::Panel(object.name() + "Redimensionar", outline.transform(),
                     {rect.width - kHandleSize / 2, -kHandleSize / 2, kHandleSize, kHandleSize}, kOutlineColor);
  // The handle resizes the control itself, not the outline it hangs on.
  handle.sceneObject().Add<RedimencionarUi>().btnFilho = &object;
  // The handle is a child of the outline, so this hides both until editing starts.
  outline.setActive(false);
  editor.imgContornoBtns.emplace_back(outline);
}

std::string Phrase(const char* name) { return services::Localization::Instance().Get(name); }

// The edit-layout button, and while editing a backdrop that keeps stray
// drags from the view, the finish and reset buttons. The race's clock
// stands still while the player edits.
void BuildEditor(engine::Transform& group, engine::SceneObject& backdrop, AtivarContornoBtns& editor) {
  engine::SceneObject& bar = SceneUi::Panel("pnlEditarControles", group, {660, 260, 600, 120}).sceneObject();
  // The button handlers outlive this function, so they hold references they can test on each press
  // instead of plain C++ references to locals.
  engine::Ref<AtivarContornoBtns> ref(editor);
  engine::Ref<engine::SceneObject> barRef(bar);
  engine::Ref<engine::SceneObject> backdropRef(backdrop);
  // `show` copies its captures before the edit button exists. The shared holder lets it see the
  // button once that is stored below.
  auto editButton = std::make_shared<engine::Ref<engine::SceneObject>>();
  // Shared by the two handlers: the edit button writes the time scale here and the finish button
  // reads it back.
  auto scaleBefore = std::make_shared<float>(1.0F);
  const auto show = [=](bool editing) {
    for (const auto& r : {barRef, backdropRef}) {
      if (engine::SceneObject* o = r.get()) o->setActive(editing);
    }
    // The edit button is hidden while editing, so a second press cannot overwrite the saved scale
    // with 0.
    if (engine::SceneObject* o = editButton->get()) o->setActive(!editing);
  };
  *editButton =
      &SceneUi::MakeButton("btnEditarControles", group, {1760, 370, 120, 120}, Phrase("EDITAR CONTROLES"), [=] {
         AtivarContornoBtns* e = ref.get();
         if (e == nullptr) return;
         *scaleBefore = engine::Time::scale();
         // The old scale has to be saved before this line. A game running at 1 stores 1, stands at
         // 0 while editing and returns to 1 on finish.
         engine::Time::setScale(0);
         e->ChamarContorno();
         show(true);
       }).sceneObject();
  SceneUi::MakeButton("btnConcluirEdicao", bar.transform(), {20, 10, 270, 100}, Phrase("CONCLUIR"), [=] {
    AtivarContornoBtns* e = ref.get();
    if (e == nullptr) return;
    e->DesativarContorno();
    show(false);
    engine::Time::setScale(*scaleBefore);
  });
  // Resetting leaves the edit mode on: this button changes neither the time scale nor what `show`
  // controls.
  SceneUi::MakeButton("btnResetarControles", bar.transform(), {310, 10, 270, 100}, Phrase("RESTAURAR"),
                      SceneUi::Bind(editor, &AtivarContornoBtns::ResetButton));
  // The bar and the backdrop both start hidden, which leaves just the edit button on screen.
  bar.setActive(false);
}

}  // namespace

DRV_MobileButtons& RaceSceneControls::Build(engine::Transform& parent) {
  engine::SceneObject& group =
      SceneUi::Group("DRV_MobileButtons", parent, {0, 0, engine::Canvas::kWidth, engine::Canvas::kHeight});
  DRV_MobileButtons& controls = group.Add<DRV_MobileButtons>();
  AtivarContornoBtns& editor = group.Add<AtivarContornoBtns>();
  engine::Transform& t = group.transform();
  // Under every control: a drag that starts beside them while editing ends here.
  engine::SceneObject& backdrop =
      SceneUi::Panel("fundoEditarControles", t, {0, 0, engine::Canvas::kWidth, engine::Canvas::kHeight}, kBackdropColor)
          .sceneObject();
  backdrop.Add<UiGirarBoneco>();
  backdrop.setActive(false);

  // Makes a finished control movable and returns the same control, so its address can go straight
  // into a field of `controls`. The rectangle must be the one the control was built with, or the
  // outline will not fit it.
  const auto pad = [&]<class ControlT>(ControlT& control, engine::Rect rect) -> ControlT& {
    MakeMovable(control, rect, editor);
    return control;
  };

  // Steering, bottom left: only one scheme is shown at a time.
  const engine::Rect left{60, 790, 220, 220};
  const engine::Rect right{310, 790, 220, 220};
  const engine::Rect wheel{80, 640, 380, 380};
  const engine::Rect stick{80, 700, 300, 300};
  // The steering schemes share the same corner: the wheel covers x 80 to 460 and so overlaps both
  // buttons, which span 60 to 280 and 310 to 530.
  controls.leftButton = &pad(Pad<TouchButton>("leftButton", t, left, "<"), left);
  controls.rightButton = &pad(Pad<TouchButton>("rightButton", t, right, ">"), right);
  controls.steeringWheel = &pad(Pad<TouchWheel>("steeringWheel", t, wheel, ""), wheel);
  TouchJoystick& joystick = Pad<TouchJoystick>("joystick", t, stick, "");
  // Centred in the stick: 100 units of margin on each side of a 100 unit knob fill the 300. It is
  // made before the outline, so the outline is drawn over it.
  joystick.knob = &SceneUi::Panel("knob", joystick.transform(), {100, 100, 100, 100}, kKnobColor).sceneObject();
  controls.joystick = &pad(joystick, stick);

  // Pedals, bottom right: a plain button or a graded pedal of each.
  const engine::Rect gas{1680, 690, 200, 330};
  const engine::Rect brake{1450, 790, 200, 230};
  const engine::Rect handbrake{1230, 880, 190, 140};
  const engine::Rect nos{1700, 520, 160, 140};
  const engine::Rect up{1480, 560, 140, 100};
  const engine::Rect down{1480, 670, 140, 100};
  controls.gasButton = &pad(Pad<TouchButton>("gasButton", t, gas, "GAS"), gas);
  // Takes the same rectangle as the plain button, so either kind of pedal sits in the same place;
  // the brake pair below does likewise.
  controls.gradualGasButton = &pad(Pad<TouchPedal>("gradualGasButton", t, gas, "GAS"), gas);
  controls.brakeButton = &pad(Pad<TouchButton>("brakeButton", t, brake, "BRAKE"), brake);
  controls.gradualBrakeButton = &pad(Pad<TouchPedal>("gradualBrakeButton", t, brake, "BRAKE"), brake);
  controls.handbrakeButton = &pad(Pad<TouchButton>("handbrakeButton", t, handbrake, "HB"), handbrake);
  controls.NOSButton = &pad(Pad<TouchButton>("NOSButton", t, nos, "NOS"), nos);
  controls.gearUp = &pad(Pad<TouchButton>("gearUp", t, up, "+"), up);
  controls.gearDown = &pad(Pad<TouchButton>("gearDown", t, down, "-"), down);

  // Comes after the controls so that the finish and reset buttons are drawn above them and stay
  // within reach even when a control is dragged there.
  BuildEditor(t, backdrop, editor);
  return controls;
}
