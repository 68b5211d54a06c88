/*
 * Turns SDL events into pointer presses, typed text, held keys and one-shot requests. Handle acts
 * on pointer, wheel and text events as they arrive but just records driving keys; UpdateControls,
 * run before an engine frame, passes those keys, the controller's state and the tilt on. Mouse and
 * fingers share Press, Move and Release and are told apart by pointer number. viewDrags_ and
 * swallowedPresses_ remember by that number what a press began, so the matching release ends the
 * same thing.
 */
#include "app/window/InputRouter.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/window/DropdownList.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Scrollbar.h"
#include "kit/DRV_Camera.h"
#include "kit/InputMixer.h"
#include "kit/ShowroomCamera.h"

namespace {

constexpr float kAxisMax = 32767.0F;

// SDL axes run from -32768 to 32767, so full left divides to about -1.00003; the clamp brings it
// back to -1.
float Axis(SDL_GameController* c, SDL_GameControllerAxis axis) {
  return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(c, axis)) / kAxisMax, -1.0F, 1.0F);
}

bool Button(SDL_GameController* c, SDL_GameControllerButton button) {
  return SDL_GameControllerGetButton(c, button) != 0;
}

// Side buttons and other extra mouse buttons fall to the default and count as Left.
engine::PointerButton ButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_RIGHT:
      return engine::PointerButton::Right;
    case SDL_BUTTON_MIDDLE:
      return engine::PointerButton::Middle;
    default:
      return engine::PointerButton::Left;
  }
}

}  // namespace

InputRouter::InputRouter() {
  // Typed text goes to the game only while one of its fields is focused.
  SDL_StopTextInput();
  // OpenController leaves controller_ null when an entry is not a game controller or fails to
  // open, so the loop goes on to the next joystick and stops at the first that works.
  for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i) OpenController(i);
  // Remembers whether the sensor subsystem started: the search below is skipped without it, and
  // the destructor quits it just when this start succeeded.
  sensors_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
  for (int i = 0; sensors_ && i < SDL_NumSensors() && accelerometer_ == nullptr; ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer_ = SDL_SensorOpen(i);
  }
}

// The accelerometer is closed before its subsystem is shut down, since quitting first would leave
// the handle pointing into a stopped subsystem.
InputRouter::~InputRouter() {
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  if (accelerometer_ != nullptr) SDL_SensorClose(accelerometer_);
  if (sensors_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void InputRouter::Handle(const SDL_Event& event, const CanvasView& view, engine::Vector2 windowSize) {
  auto mouseAt = [&view](int x, int y) {
    return view.ToCanvas(engine::Vector2{static_cast<float>(x), static_cast<float>(y)});
  };
  // SDL gives finger positions as fractions of the window: x = 0.25 in a window 1280 wide is 320,
  // which the view then turns into a canvas position.
  auto fingerAt = [&view, windowSize](float x, float y) {
    return view.ToCanvas(engine::Vector2{x * windowSize.x, y * windowSize.y});
  };
  switch (event.type) {
    // Touches also arrive as mouse events made up by SDL; the finger events
    // carry them, so those are left out.
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      // Kept for the mouse alone, because Scroll looks for a scrollbar at this point; fingers
      // leave it as it was.
      pointer_ = mouseAt(event.motion.x, event.motion.y);
      Move(pointer_, engine::PointerEvent::kMousePointer);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      pointer_ = mouseAt(event.button.x, event.button.y);
      Press(pointer_, engine::PointerEvent::kMousePointer, ButtonOf(event.button.button));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      pointer_ = mouseAt(event.button.x, event.button.y);
      Release(pointer_, engine::PointerEvent::kMousePointer);
      break;
    case SDL_FINGERDOWN:
      // A finger going down is the one case that may be given a new pointer number; motion and
      // release look up an existing one and are dropped when there is none.
      Press(fingerAt(event.tfinger.x, event.tfinger.y), FingerPointer(event.tfinger.fingerId, true),
            engine::PointerButton::Left);
      break;
    case SDL_FINGERMOTION:
      if (const int id = FingerPointer(event.tfinger.fingerId, false); id >= 0) {
        Move(fingerAt(event.tfinger.x, event.tfinger.y), id);
      }
      break;
    case SDL_FINGERUP:
      if (const int id = FingerPointer(event.tfinger.fingerId, false); id >= 0) {
        // The number is given back after the release has used it; erasing first would free it
        // while its press is still open.
        Release(fingerAt(event.tfinger.x, event.tfinger.y), id);
        fingers_.erase(event.tfinger.fingerId);
      }
      break;
    case SDL_MOUSEWHEEL:
      // A flipped wheel reports the opposite sign, so it is turned back and Scroll sees one
      // convention.
      Scroll(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y);
      break;
    case SDL_TEXTINPUT:
      if (engine::InputField* field = FocusedField()) field->TypeText(event.text.text);
      break;
    case SDL_KEYDOWN:
      // Key repeats insert the same scancode again, which a set ignores, so one key-up is enough
      // to clear it.
      held_.insert(event.key.keysym.scancode);
      KeyDown(event.key);
      break;
    case SDL_KEYUP:
      held_.erase(event.key.keysym.scancode);
      break;
    case SDL_WINDOWEVENT:
      // Keys let go while the window was not listening would stay down.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) held_.clear();
      break;
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device `which` is a joystick index, while for a removed one it is an instance
      // id; OpenController and CloseController take them accordingly.
      if (controller_ == nullptr) OpenController(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(event.cdevice.which);
      break;
    default:
      break;
  }
}

// Order matters: the open dropdown list is asked first, then the focused field, then the view and
// the router. A press the list takes returns early, so the router is not told of it and the field
// keeps its focus.
void InputRouter::Press(engine::Vector2 canvasPoint, int finger, engine::PointerButton button) {
  if (engine::Dropdown* open = DropdownList::Open()) {
    if (const auto row = DropdownList::RowAt(*open, canvasPoint)) {
      open->ChooseOption(*row);
      swallowedPresses_.insert(finger);
      return;
    }
    // A press on the dropdown's own box, outside its rows, goes on to the router like a press on
    // another control.
    if (!open->canvasRect().Contains(canvasPoint)) {
      open->Hide();
      swallowedPresses_.insert(finger);
      return;
    }
  }
  // A press elsewhere ends the edit of the focused field, as leaving it does.
  if (engine::InputField* field = FocusedField()) {
    if (!field->canvasRect().Contains(canvasPoint)) field->Unfocus();
  }
  engine::PointerRouter& events = engine::PointerRouter::current();
  // With nothing under the point the pointer also starts a view drag. The test comes before
  // PointerDown, so it judges the screen as it was when pressed, whatever the press then changes.
  if (events.HitTest(canvasPoint) == nullptr) viewDrags_[finger] = canvasPoint;
  events.PointerDown(canvasPoint, finger, button);
}

// A view drag orbits by the distance since this pointer's last position: from (100, 200) to (110,
// 195) the camera gets (10, -5). The router hears of the move whether or not the view is being
// dragged.
void InputRouter::Move(engine::Vector2 canvasPoint, int finger) {
  if (const auto drag = viewDrags_.find(finger); drag != viewDrags_.end()) {
    const engine::Vector2 delta = canvasPoint - drag->second;
    // Stored even when no camera can orbit, so that one becoming live in mid-drag does not get the
    // whole distance at once.
    drag->second = canvasPoint;
    if (engine::Camera* camera = engine::Camera::primary()) {
      auto* showroom = camera->sceneObject().Find<ShowroomCamera>();
      auto* kitCamera = camera->sceneObject().Find<DRV_Camera>();
      if (showroom != nullptr && showroom->isLive()) {
        showroom->Orbit(delta);
      } else if (kitCamera != nullptr && kitCamera->isLive() && kitCamera->cameraMode() == CameraMode::Orbit) {
        kitCamera->Orbit(delta);
      }
    }
  }
  engine::PointerRouter::current().PointerMove(canvasPoint, finger);
}

void InputRouter::Scroll(int notches) {
  if (notches == 0) return;
  // Goes through the elements under the mouse until one leads to an interactable scrollbar, and
  // moves just that bar. Elements without one, or with a disabled one, are passed over.
  for (engine::UiElement* hit : engine::PointerRouter::current().HitTestAll(pointer_)) {
    auto* bar = hit->sceneObject().FindAbove<engine::Scrollbar>();
    if (bar == nullptr || !bar->IsInteractable()) continue;
    // A notch towards the player moves down or right on the screen, as a
    // list scrolls: on along a bar that runs that way, back along one that
    // runs the other way.
    const float step = kScrollStep * static_cast<float>(-notches);
    // One notch towards the player is -1, so the step is +0.1: a top-to-bottom bar goes from 0.5
    // to 0.6, a bottom-to-top bar from 0.5 to 0.4.
    const bool runsDownOrRight = bar->direction() == engine::SlideDirection::TopToBottom ||
                                 bar->direction() == engine::SlideDirection::LeftToRight;
    bar->setValue(bar->value() + (runsDownOrRight ? step : -step));
    return;
  }
}

void InputRouter::Release(engine::Vector2 canvasPoint, int finger) {
  viewDrags_.erase(finger);
  // The router did not see the press the dropdown list took, so it must not see a release without
  // one. Erasing the entry lets the pointer's next press count normally.
  if (swallowedPresses_.erase(finger) > 0) return;
  engine::PointerRouter::current().PointerUp(canvasPoint, finger);
}

void InputRouter::KeyDown(const SDL_KeyboardEvent& key) {
  // The two window keys come before the field check, so they also work while typing. Ignoring
  // repeats makes a held key one request.
  if (key.keysym.sym == SDLK_F12 && key.repeat == 0) {
    screenshotRequested_ = true;
    return;
  }
  if (key.keysym.sym == SDLK_F11 && key.repeat == 0) {
    fullScreenRequested_ = true;
    return;
  }
  engine::InputField* field = FocusedField();
  if (field == nullptr) {
    // C steps the kit's camera to its next mode, as the race's camera button does.
    if (key.keysym.sym == SDLK_c && key.repeat == 0) {
      const engine::Camera* camera = engine::Camera::primary();
      if (auto* kit = camera != nullptr ? camera->sceneObject().Find<DRV_Camera>() : nullptr) kit->ChangeCamera();
    }
    return;
  }
  switch (key.keysym.sym) {
    case SDLK_BACKSPACE:
      field->Backspace();
      break;
    // These keys end the edit and add nothing to the text.
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_ESCAPE:
    case SDLK_TAB:
      field->Unfocus();
      break;
    case SDLK_v:
      if ((key.keysym.mod & KMOD_CTRL) != 0 && SDL_HasClipboardText() == SDL_TRUE) {
        // SDL hands over a copy of the clipboard that the caller must release with SDL_free, not
        // with delete or free.
        if (char* pasted = SDL_GetClipboardText()) {
          field->TypeText(pasted);
          SDL_free(pasted);
        }
      }
      break;
    default:
      break;
  }
}

void InputRouter::UpdateControls() {
  const bool typing = FocusedField() != nullptr;
  // SDL is told just when typing starts or ends. textInput_ begins false, which matches the
  // SDL_StopTextInput call in the constructor.
  if (typing != textInput_) {
    textInput_ = typing;
    if (typing) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
  // Keys typed into a field do not drive.
  keys_ = typing ? KeyboardDriver::Keys{} : ReadKeys();

  engine::Engine& engine = engine::Engine::current();
  std::vector<KeyboardDriver*> inputs = engine.FindAllInScene<KeyboardDriver>(true);
  // Checking ownControls_ as well keeps a second object from being made while the first still
  // exists.
  if (inputs.empty() && ownControls_.get() == nullptr) {
    engine::SceneObject& controls = engine.CreateObject("DesktopControls");
    controls.KeepAcrossScenes();
    // Added to the list by hand, because the search above ran before it existed; this way it gets
    // its keys in the same frame.
    inputs.push_back(&controls.Add<KeyboardDriver>());
    ownControls_ = &controls;
  }
  for (KeyboardDriver* input : inputs) input->keys = keys_;
  UpdateTilt();
}

void InputRouter::UpdateTilt() {
  // Gravity reads as an acceleration away from the ground, so a device with
  // its right side down reads −g along its x axis.
  float acceleration[3] = {0, 0, 0};
  // The device's own sensor comes first, and the controller's is tried when that is absent or its
  // read fails. If both fail, the last tilt set stays.
  bool read = accelerometer_ != nullptr && SDL_SensorGetData(accelerometer_, acceleration, 3) == 0;
  if (!read && controller_ != nullptr && SDL_GameControllerIsSensorEnabled(controller_, SDL_SENSOR_ACCEL) == SDL_TRUE) {
    read = SDL_GameControllerGetSensorData(controller_, SDL_SENSOR_ACCEL, acceleration, 3) == 0;
  }
  // The sign is turned so that right side down is positive: a reading of -9.8 along x becomes
  // about +1, and a level device gives 0.
  if (read) InputMixer::current().setDeviceTilt(-acceleration[0] / SDL_STANDARD_GRAVITY);
}

// Builds a fresh state from held_ and the controller. Left and right Shift or Ctrl count as one
// key, and without a controller the pad fields keep their default values.
KeyboardDriver::Keys InputRouter::ReadKeys() const {
  auto down = [this](SDL_Scancode code) { return held_.contains(code); };
  KeyboardDriver::Keys k;
  k.up = down(SDL_SCANCODE_UP);
  k.down = down(SDL_SCANCODE_DOWN);
  k.left = down(SDL_SCANCODE_LEFT);
  k.right = down(SDL_SCANCODE_RIGHT);
  k.w = down(SDL_SCANCODE_W);
  k.a = down(SDL_SCANCODE_A);
  k.s = down(SDL_SCANCODE_S);
  k.d = down(SDL_SCANCODE_D);
  k.space = down(SDL_SCANCODE_SPACE);
  k.shift = down(SDL_SCANCODE_LSHIFT) || down(SDL_SCANCODE_RSHIFT);
  k.ctrl = down(SDL_SCANCODE_LCTRL) || down(SDL_SCANCODE_RCTRL);
  k.n = down(SDL_SCANCODE_N);
  if (controller_ != nullptr) {
    k.padSteer = Axis(controller_, SDL_CONTROLLER_AXIS_LEFTX);
    // Triggers rest at 0 and reach 1 when fully pulled; max keeps a negative reading from becoming
    // negative throttle or brake.
    k.padThrottle = std::max(0.0F, Axis(controller_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    k.padBrake = std::max(0.0F, Axis(controller_, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    k.padHandbrake = Button(controller_, SDL_CONTROLLER_BUTTON_A);
    k.padBoost = Button(controller_, SDL_CONTROLLER_BUTTON_X);
    k.padGearUp = Button(controller_, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    k.padGearDown = Button(controller_, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  }
  return k;
}

void InputRouter::Rumble() {
  // The low-frequency motor runs at three quarters of its range (0xC000 of 0xFFFF) and the
  // high-frequency one at full strength.
  if (controller_ != nullptr) SDL_GameControllerRumble(controller_, 0xC000, 0xFFFF, kRumbleMilliseconds);
}

// Reads and clears the flag in one step, so a press is reported once; several presses between two
// calls count as one.
bool InputRouter::TakeScreenshotRequest() { return std::exchange(screenshotRequested_, false); }

bool InputRouter::TakeFullScreenRequest() { return std::exchange(fullScreenRequested_, false); }

// Takes a joystick index. Call it with controller_ null, since an open handle would be overwritten
// without being closed.
void InputRouter::OpenController(int joystickIndex) {
  if (SDL_IsGameController(joystickIndex) == SDL_FALSE) return;
  controller_ = SDL_GameControllerOpen(joystickIndex);
  if (controller_ != nullptr && SDL_GameControllerHasSensor(controller_, SDL_SENSOR_ACCEL) == SDL_TRUE) {
    // SDL leaves controller sensors off until asked, and UpdateTilt reads this one just when it is
    // enabled.
    SDL_GameControllerSetSensorEnabled(controller_, SDL_SENSOR_ACCEL, SDL_TRUE);
  }
}

void InputRouter::CloseController(SDL_JoystickID id) {
  if (controller_ == nullptr) return;
  // Compares instance ids, so unplugging some other controller leaves the one in use alone.
  if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) != id) return;
  SDL_GameControllerClose(controller_);
  // Must be null before the search below, which stops as soon as a controller is set; another one
  // still plugged in then takes over.
  controller_ = nullptr;
  for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i) OpenController(i);
}

int InputRouter::FingerPointer(SDL_FingerID finger, bool allocate) {
  if (const auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!allocate) return -1;
  // The lowest number no finger down holds, as a phone numbers its touches.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  // With numbers 0 and 2 in use the next finger gets 1; with none in use it gets 0.
  fingers_[finger] = id;
  return id;
}

// Searches the scene afresh on each call, so no pointer to a field is kept between events; null
// means nobody is typing.
engine::InputField* InputRouter::FocusedField() {
  for (engine::InputField* f : engine::FindAllInScene<engine::InputField>()) {
    if (f->isFocused()) return f;
  }
  return nullptr;
}
