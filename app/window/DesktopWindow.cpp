/*
 * Opens an SDL window with an OpenGL context and runs the engine in it, one Step per frame. Open
 * builds the parts in the order they need one another and gives up with a message when a required
 * one fails. Attach hooks the engine's sounds, vibration, web links and quality changes to the
 * window, and Detach removes the hooks. Step passes events on, advances the engine and draws;
 * Present only draws and ticks the sound. The Push methods queue made-up input, which Step later
 * handles like a user's.
 */
#include "app/window/DesktopWindow.h"

#include <GL/gl.h>
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

#include "app/window/AdvertPanel.h"
#include "app/window/DriverHud.h"
#include "app/window/FontSet.h"
#include "app/window/FrameLimiter.h"
#include "app/window/InputRouter.h"
#include "app/window/MenuFocus.h"
#include "app/window/PauseMenu.h"
#include "app/window/SoundPlayer.h"
#include "app/window/TouchControlsShown.h"
#include "app/window/UiPainter.h"
#include "app/window/WorldRenderer.h"
#include "engine/AudioSystem.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GraphicsQuality.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Vibrator.h"
#include "services/AdNetwork.h"

// All the window's state. Open may drop it half built, so the destructor checks each handle before
// it releases it.
struct DesktopWindow::Impl {
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  ImGuiContext* imgui = nullptr;
  // True once the ImGui renderer has started; the context can exist without it, and only a started
  // renderer may be shut down.
  bool imguiRenderer = false;
  FontSet fonts;
  std::unique_ptr<UiPainter> ui;
  std::unique_ptr<WorldRenderer> world;
  DriverHud hud;
  PauseMenu pause;
  AdvertPanel advert;
  MenuFocus focus;
  TouchControlsShown touch;
  // Events kept for the next frame, in order, while the touch controls start.
  std::vector<SDL_Event> heldBack;
  std::unique_ptr<InputRouter> input;
  std::unique_ptr<SoundPlayer> sound;
  FrameLimiter limiter;
  engine::Engine* attached = nullptr;
  double openedAt = 0;
  double lastFrameAt = 0;
  // True after the first shown frame; until then there is no ImGui draw data for Capture to paint.
  bool drewOnce = false;
  int exitStatus = 0;

  // Takes things down in reverse: the world and the ImGui renderer go while the OpenGL context
  // still exists, the context goes before its window, and SDL's subsystems last.
  ~Impl() {
    sound.reset();
    input.reset();
    world.reset();
    if (imguiRenderer) ImGui_ImplOpenGL3_Shutdown();
    if (imgui != nullptr) ImGui::DestroyContext(imgui);
    if (gl != nullptr) SDL_GL_DeleteContext(gl);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  }
};

namespace {

// A clock for differences only; its zero point means nothing.
double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Only web pages go to the desktop's opener: an address is handed over as one
// argument, never through a shell, and nothing but http(s) is opened.
void OpenInBrowser(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    engine::Log::Warning("[Window] not opening " + url + ": only web addresses (http, https) are opened");
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) engine::Log::Warning("[Window] cannot open " + url + ": " + SDL_GetError());
}

// Names the file by the local time to the second. When that name is taken, a number goes in before
// the ending: the second picture within one second gets "-2.png", the next "-3.png".
std::filesystem::path ScreenshotName(const std::filesystem::path& directory) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  std::strftime(name, sizeof name, "autodromo-%Y%m%d-%H%M%S.png", &local);
  std::filesystem::path file = directory / name;
  for (int n = 2; std::filesystem::exists(file); ++n) {
    // The 4 is the length of ".png".
    file = directory / (std::string(name, std::strlen(name) - 4) + "-" + std::to_string(n) + ".png");
  }
  return file;
}

constexpr int kDisplayAttempts = 5;
constexpr Uint32 kDisplayRetryMilliseconds = 200;

}  // namespace

DesktopWindow::DesktopWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The hooks hold a raw pointer to the Impl, so they must be gone before it is destroyed.
DesktopWindow::~DesktopWindow() { Detach(); }

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options, std::string& error) {
  // Without a desktop to talk to there is nothing to try (and SDL's probing
  // would only print its own complaints).
  if (SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr &&
      SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    error = "no display: DISPLAY and WAYLAND_DISPLAY are not set";
    return nullptr;
  }
  // With no display SDL falls back to drawing off screen, where nobody sees
  // the game: that counts as no display, unless it was asked for by name. A
  // display server that is there but slow to take one more connection (a
  // busy machine, a window just closed) gets a few more tries.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // Five tries with 200 ms between them: the last failure comes after four waits, about 0.8 s.
  // Only a fallback to off-screen drawing is tried again; an error from SDL itself ends it at
  // once.
  for (int attempt = 1;; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = SDL_GetError();
      return nullptr;
    }
    // SDL may return null here, which a std::string can't be made from.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver != "offscreen" && driver != "dummy") || (asked != nullptr && driver == asked)) break;
    // Shut down again, so that the next try chooses a driver afresh.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (attempt == kDisplayAttempts) {
      error = "no display: only off-screen drawing is available (SDL_VIDEODRIVER=offscreen asks for it)";
      return nullptr;
    }
    SDL_Delay(kDisplayRetryMilliseconds);
  }
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  // Controllers are optional: without them the keyboard drives.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    engine::Log::Warning(std::string("[Window] no game controllers: ") + SDL_GetError());
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
  if (impl->window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // The new context is also made current, which the OpenGL calls below depend on.
  impl->gl = SDL_GL_CreateContext(impl->window);
  if (impl->gl == nullptr) {
    error = std::string("cannot draw in the window (OpenGL 3.3): ") + SDL_GetError();
    return nullptr;
  }
  // The frame limiter keeps the pace; waiting for the screen as well would halve it.
  SDL_GL_SetSwapInterval(0);
  engine::Log::Info(std::string("[Window] drawing with OpenGL ") +
                    reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " (" +
                    reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ") in " + SDL_GetCurrentVideoDriver());
  impl->world = std::make_unique<WorldRenderer>();
  if (std::string why; !impl->world->Init(why)) {
    error = "cannot draw the world: " + why;
    return nullptr;
  }
  IMGUI_CHECKVERSION();
  impl->imgui = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files into the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // Fonts are added while the ImGui context exists and before the atlas is built below.
  impl->fonts.Load();
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    error = "cannot set up drawing in the window";
    return nullptr;
  }
  impl->imguiRenderer = true;
  io.Fonts->Build();
  engine::Log::Info("[Window] fonts " + std::to_string(io.Fonts->TexWidth) + "x" + std::to_string(io.Fonts->TexHeight) +
                    (impl->fonts.hasTrueType() ? "" : " (built-in font only: DejaVu Sans not found)"));
  impl->ui = std::make_unique<UiPainter>(impl->fonts);
  impl->input = std::make_unique<InputRouter>();
  impl->sound = std::make_unique<SoundPlayer>();
  // Both clocks start here, so loading time counts neither for the timed screenshot nor for the
  // first frame's length.
  impl->openedAt = Seconds();
  impl->lastFrameAt = impl->openedAt;
  return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(impl)));
}

// Called at every Step and Present, so it returns at once for the engine it already serves. For
// another engine, the old hooks are removed first.
void DesktopWindow::Attach(engine::Engine& engine) {
  if (impl_->attached == &engine) return;
  Detach();
  impl_->attached = &engine;
  // The hooks capture the Impl, whose address stays the same for as long as the window lives.
  Impl* impl = impl_.get();
  engine.Get<engine::AudioSystem>().onEvent = [impl](const engine::AudioEvent& e) { impl->sound->OnEvent(e); };
  engine.Get<engine::Vibrator>().onVibrate = [impl] { impl->input->Rumble(); };
  engine.Get<engine::Platform>().onOpenUrl = OpenInBrowser;
  // The lowest graphics quality draws without soft edges, which is cheaper.
  auto applyQuality = [](int level) {
    ImGuiStyle& style = ImGui::GetStyle();
    style.AntiAliasedFill = level > 0;
    style.AntiAliasedLines = level > 0;
  };
  // Applied once by hand, as the hook below only hears of later changes.
  applyQuality(engine::GraphicsQuality::level());
  engine.Get<engine::GraphicsQuality>().onLevelChanged = [applyQuality](const engine::GraphicsQuality::Change& change) {
    applyQuality(change.level);
  };
}

void DesktopWindow::Detach() {
  // The hooks point into this window: they go with it, unless their engine went first.
  engine::Engine* engine = impl_->attached;
  // Cleared first, so a second Detach, such as the destructor's, does nothing.
  impl_->attached = nullptr;
  if (engine == nullptr || engine::Engine::currentOrNull() != engine) return;
  engine->Get<engine::AudioSystem>().onEvent = nullptr;
  engine->Get<engine::Vibrator>().onVibrate = nullptr;
  engine->Get<engine::Platform>().onOpenUrl = nullptr;
  engine->Get<engine::GraphicsQuality>().onLevelChanged = nullptr;
}

// Runs until Step says stop. The status is 0 unless the timed screenshot could not be saved.
int DesktopWindow::Run(engine::Engine& engine) {
  while (Step(engine)) {
  }
  return impl_->exitStatus;
}

// One frame of the window:
//   1. the window's events: mouse, touch, text and controllers to the engine;
//   2. held keys and sticks into the keyboard input;
//   3. the engine's frame, on the real clock;
//   4. the sounds follow their sources;
//   5. the world from above, then the UI over it, shown;
//   6. screenshots asked for;
//   7. the wait that keeps the target frame rate.
bool DesktopWindow::Step(engine::Engine& engine) {
  Attach(engine);
  // Size and view are read once, so the events of one frame are all measured against the same
  // window.
  const engine::Vector2 size = windowSize();
  const CanvasView view = canvasView();
  // Touches held back from the last frame land now that the controls are there.
  std::vector<SDL_Event> waiting;
  // The list is emptied before polling, so what is held back below waits for the next frame and is
  // not handled twice.
  waiting.swap(impl_->heldBack);
  for (const SDL_Event& held : waiting) impl_->input->Handle(held, view, size);
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // Ends at once, without another engine frame or drawing.
    if (event.type == SDL_QUIT) return false;
    // Each event goes to the advert, the pause menu and the menu focus in turn, and the first to
    // take it ends its way. Only what is left reaches the engine's input, so an advert or menu on
    // top can keep clicks from what lies under it.
    if (impl_->advert.Handle(event, size, services::AdNetwork::Of(engine))) continue;
    if (impl_->pause.Handle(event, size, impl_->world->circuit().road())) continue;
    if (impl_->focus.Handle(event, DriverHud::DrivenCar() != nullptr)) continue;
    bool broughtBack = false;
    if (event.type == SDL_FINGERDOWN && !impl_->touch.wanted(engine.prefs())) {
      // The first touch brings the touch controls back; it lands on them
      // once they have started, with the next frame, and so does what follows it.
      impl_->touch.NoteFinger();
      impl_->touch.Apply(engine.prefs());
      broughtBack = impl_->touch.justShown();
    }
    // Once one event is held, the later ones are held as well; otherwise a finger's release could
    // be handled before its press.
    if (broughtBack || !impl_->heldBack.empty()) {
      impl_->heldBack.push_back(event);
      continue;
    }
    impl_->input->Handle(event, view, size);
  }
  // Must come before the engine's frame, so that the frame sees the keys and sticks as they are
  // now.
  impl_->input->UpdateControls();
  engine.Frame();
  // After the frame, so the sounds follow where their sources have just moved.
  impl_->sound->Tick();
  Draw();

  if (impl_->input->TakeFullScreenRequest()) {
    // The same request switches both ways: 0 returns to a plain window.
    SDL_SetWindowFullscreen(impl_->window, fullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  if (impl_->input->TakeScreenshotRequest()) {
    std::filesystem::path directory = impl_->options.screenshotDirectory;
    if (directory.empty()) directory = std::filesystem::current_path();
    const std::filesystem::path file = ScreenshotName(directory);
    std::string error;
    if (SaveScreenshot(file, error)) {
      engine::Log::Info("[Window] screenshot saved to " + file.string());
    } else {
      engine::Log::Warning("[Window] screenshot not saved: " + error);
    }
  }
  const double now = Seconds();
  // The timed screenshot ends the run whether or not it was saved, and the exit status tells
  // which.
  if (!impl_->options.screenshotFile.empty() && now - impl_->openedAt >= impl_->options.screenshotAfter) {
    std::string error;
    if (SaveScreenshot(impl_->options.screenshotFile, error)) {
      impl_->exitStatus = 0;
    } else {
      engine::Log::Error("[Window] screenshot not saved: " + error);
      impl_->exitStatus = 1;
    }
    return false;
  }
  if (engine.quitRequested()) return false;

  // The limiter is given the time after drawing and any screenshot, and answers in seconds; zero
  // or less means no sleep.
  const double wait = impl_->limiter.WaitAfterFrame(now, engine::Platform::targetFrameRate());
  if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  return true;
}

// Shows the present state without advancing the engine. Waiting events are drained, and all but
// the quit request are dropped, so input pushed before this call does not reach the next Step. It
// draws even when it returns false.
bool DesktopWindow::Present(engine::Engine& engine) {
  Attach(engine);
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) open = false;
  }
  impl_->sound->Tick();
  Draw();
  return open;
}

void DesktopWindow::Draw() {
  Impl& w = *impl_;
  // After the frame, so controls a scene switched on in it are seen to.
  if (w.attached != nullptr) w.touch.Apply(w.attached->prefs());
  const engine::Vector2 size = windowSize();
  const double now = Seconds();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(size.x, size.y);
  // ImGui wants a time step above zero, so two frames at the same clock reading still get 0.0001
  // s. Size and time are set by hand because no ImGui platform backend is in use.
  io.DeltaTime = static_cast<float>(std::max(1e-4, now - w.lastFrameAt));
  w.lastFrameAt = now;
  // A paused race whose scene went (a script, the game itself) has nothing left to pause.
  if (w.pause.open() && DriverHud::DrivenCar() == nullptr) w.pause.Close();

  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  // The engine's UI goes to the background list and the window's own panels to the foreground
  // list, so the panels lie on top. Among them the later call covers the earlier: HUD, pause menu,
  // advert.
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  w.ui->Draw(list, canvasView(), w.input->pointer(), now - w.openedAt, w.focus.focused(), w.focus.listRow());
  ImDrawList& top = *ImGui::GetForegroundDrawList();
  w.hud.Follow();
  w.hud.Draw(top, w.fonts, size, w.world->circuit().road(), w.world->circuit().centreLine());
  w.pause.Draw(top, w.fonts, size);
  if (w.attached != nullptr) w.advert.Draw(top, w.fonts, size, services::AdNetwork::Of(*w.attached));
  // Finishes the draw data, which Paint then reads.
  ImGui::Render();
  Paint();
  SDL_GL_SwapWindow(w.window);
  w.drewOnce = true;
}

// Draws the world and then the UI over it, without showing the result. ImGui's draw data stays
// valid until the next NewFrame, which lets Capture paint the same UI again.
void DesktopWindow::Paint() const {
  impl_->world->Draw(windowSize(), engine::GraphicsQuality::level());
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Returns an empty image before the first frame, for a window without area, or when reading fails.
RgbImage DesktopWindow::Capture() const {
  const Impl& w = *impl_;
  RgbImage image;
  if (!w.drewOnce) return image;
  const engine::Vector2 size = windowSize();
  const int width = static_cast<int>(size.x);
  const int height = static_cast<int>(size.y);
  if (width <= 0 || height <= 0) return image;
  // The last frame is drawn again, unshown, and read back: what was shown
  // may already be gone from the screen's buffer.
  Paint();
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * height * 3);
  // OpenGL pads rows to 4 bytes by default: a row of 101 pixels takes 303 bytes and would be
  // written as 304, past the end of the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Paint has drawn into the back buffer and nothing has swapped it since.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
  if (glGetError() != GL_NO_ERROR) {
    engine::Log::Warning("[Window] cannot read the window's picture");
    return RgbImage{};
  }
  image.width = width;
  image.height = height;
  image.pixels.resize(rows.size());
  // OpenGL's rows run from the bottom.
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  // Turns the rows over: at height 3, row 0 is read from row 2.
  for (int y = 0; y < height; ++y) {
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * stride), stride,
                image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride));
  }
  return image;
}

bool DesktopWindow::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
  const RgbImage image = Capture();
  // Stops here without a picture, so no file is begun.
  if (!image.valid()) {
    error = "nothing has been drawn yet";
    return false;
  }
  return ImageEncoder::Save(file, image, error);
}

// The size in pixels that OpenGL draws to, which can differ from the window's size on a scaled
// display.
engine::Vector2 DesktopWindow::windowSize() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(impl_->window, &width, &height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

CanvasView DesktopWindow::canvasView() const {
  const engine::Vector2 size = windowSize();
  return CanvasView(size.x, size.y);
}

bool DesktopWindow::hasSound() const { return impl_->sound->open(); }

const FontSet& DesktopWindow::fonts() const { return impl_->fonts; }

std::size_t DesktopWindow::worldTriangles() const { return impl_->world->triangles(); }

// Resuming succeeds even when nothing is paused; pausing needs a driven car and returns false
// without one.
bool DesktopWindow::SetPaused(bool paused) {
  if (!paused) {
    impl_->pause.Close();
    return true;
  }
  if (DriverHud::DrivenCar() == nullptr) return false;
  impl_->pause.Open();
  return true;
}

bool DesktopWindow::paused() const { return impl_->pause.open(); }

bool DesktopWindow::fullScreen() const {
  // The flag is made of several bits, one shared with plain full screen, so all of them must
  // match.
  return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// Only queues the event; it takes effect when a Step polls it. Fractions of a pixel are cut off.
void DesktopWindow::PushMouseMove(engine::Vector2 windowPixel) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = SDL_GetWindowID(impl_->window);
  move.motion.x = static_cast<Sint32>(windowPixel.x);
  move.motion.y = static_cast<Sint32>(windowPixel.y);
  SDL_PushEvent(&move);
}

void DesktopWindow::PushMouseButton(engine::Vector2 windowPixel, bool down) {
  SDL_Event click{};
  click.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  click.button.windowID = SDL_GetWindowID(impl_->window);
  click.button.button = SDL_BUTTON_LEFT;
  click.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  click.button.clicks = 1;
  click.button.x = static_cast<Sint32>(windowPixel.x);
  click.button.y = static_cast<Sint32>(windowPixel.y);
  SDL_PushEvent(&click);
}

// The move comes first, so the pointer is already at the spot when the button goes down. All three
// are queued together.
void DesktopWindow::PushMouseClick(engine::Vector2 windowPixel) {
  PushMouseMove(windowPixel);
  PushMouseButton(windowPixel, true);
  PushMouseButton(windowPixel, false);
}

void DesktopWindow::PushKey(int sdlScancode, bool down) {
  SDL_Event key{};
  key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  key.key.windowID = SDL_GetWindowID(impl_->window);
  key.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  key.key.keysym.scancode = static_cast<SDL_Scancode>(sdlScancode);
  // The key code follows from the scancode and the current keyboard layout.
  key.key.keysym.sym = SDL_GetKeyFromScancode(key.key.keysym.scancode);
  SDL_PushEvent(&key);
}

void DesktopWindow::PushText(const std::string& typed) {
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = SDL_GetWindowID(impl_->window);
  // SDL's text field holds 32 bytes: at most 31 are copied, and the zeroed event supplies the end
  // mark. Longer text is cut.
  std::strncpy(text.text.text, typed.c_str(), sizeof(text.text.text) - 1);
  SDL_PushEvent(&text);
}

void DesktopWindow::PushFinger(long long fingerId, engine::Vector2 windowPixel, Finger what) {
  const engine::Vector2 size = windowSize();
  SDL_Event touch{};
  touch.type = what == Finger::Down ? SDL_FINGERDOWN : (what == Finger::Move ? SDL_FINGERMOTION : SDL_FINGERUP);
  touch.tfinger.touchId = 1;
  touch.tfinger.fingerId = fingerId;
  // SDL gives finger positions as fractions of the window: pixel 960 of 1920 becomes 0.5. A window
  // without area gives 0 instead of a division by zero.
  touch.tfinger.x = size.x > 0 ? windowPixel.x / size.x : 0;
  touch.tfinger.y = size.y > 0 ? windowPixel.y / size.y : 0;
  touch.tfinger.pressure = what == Finger::Up ? 0.0F : 1.0F;
  touch.tfinger.windowID = SDL_GetWindowID(impl_->window);
  SDL_PushEvent(&touch);
}

// Positive notches turn the wheel away from the user, as SDL counts them with the normal
// direction.
void DesktopWindow::PushMouseWheel(int notches) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = SDL_GetWindowID(impl_->window);
  wheel.wheel.y = notches;
  wheel.wheel.preciseY = static_cast<float>(notches);
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&wheel);
}
