#pragma once
// A game pad made up by SDL, which counts the rumbles it is asked for.

#include <SDL.h>

#include <atomic>

struct VirtualPad {
  static inline std::atomic<int> rumbles{0};
  static int SDLCALL Rumble(void* /*userdata*/, Uint16 low, Uint16 high) {
    if (low > 0 || high > 0) ++rumbles;
    return 0;
  }
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    desc.Rumble = &VirtualPad::Rumble;
    index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) joystick = SDL_JoystickOpen(index);
  }
  ~VirtualPad() {
    if (joystick != nullptr) SDL_JoystickClose(joystick);
    if (index >= 0) SDL_JoystickDetachVirtual(index);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  // A press and a release of one button, the press seen by the next poll of events.
  void Tap(SDL_GameControllerButton button) const {
    SDL_JoystickSetVirtualButton(joystick, button, 1);
    SDL_JoystickUpdate();
    SDL_GameControllerUpdate();
    SDL_JoystickSetVirtualButton(joystick, button, 0);
  }
  int index = -1;
  SDL_Joystick* joystick = nullptr;
};
