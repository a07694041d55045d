// The display in an SDL window: events, keys, pacing, full screen.
#include "platform/sdl/sdl_display.h"

#include <SDL.h>
#include <cinttypes>
#include <cstdlib>
#include <string>

#include "platform/program_exit.h"
#include "platform/sdl/sdl_bare_x.h"
#include "platform/sdl/sdl_pointer.h"
#include "platform/sdl/window_icon.h"

namespace
{

// The moment the program was loaded, for the frame log's time stamps.
const int64_t PROGRAM_START_NS = monotonicNs();

// Key events are fetched at most once a millisecond: a loop that only waits for a
// key to come up then sleeps instead of spinning the processor.
constexpr int64_t PUMP_INTERVAL_NS = NS_PER_MS;
// A frame reads a handful of keys; a caller asking more often than this between
// two retraces or sleeps is a loop waiting on a key, and may be made to wait.
constexpr int FREE_POLLS = 64;

constexpr int32_t FULL_SCREEN_FLAG = 1;
constexpr int DEFAULT_WINDOW_SCALE = 2;
// Desktops scale the icon down for the title bar and up for the task switcher.
constexpr int ICON_SIDE = 64;

[[noreturn]] void noWindow(const std::string& reason)
{
    std::fprintf(stderr,
        "niblo: no window could be opened (%s); run it on a desktop, or under Xvfb, e.g. xvfb-run ./niblo\n",
        reason.c_str());
    endProgram(1);
}

// Left to itself SDL falls back on its offscreen driver and would run the game
// where nobody can see it, or asks Wayland, which complains on stderr. So we
// only try the displays the session names; SDL_VIDEODRIVER still overrides.
void chooseVideoDriver()
{
    auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value && *value;
    };
    if (named("SDL_VIDEODRIVER"))
        return;
    if (named("DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, named("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
    else if (named("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
    else
        noWindow("neither DISPLAY nor WAYLAND_DISPLAY is set");
}

// The sound waits with the game: whichever audio devices play are paused, and
// only those are started again. Ids from 2 are SDL's for opened devices.
class SoundPause
{
public:
    SoundPause()
    {
        for (SDL_AudioDeviceID id = FIRST_DEVICE; id < FIRST_DEVICE + DEVICES; ++id)
            if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) {
                SDL_PauseAudioDevice(id, 1);
                paused_[id - FIRST_DEVICE] = true;
            }
    }
    ~SoundPause()
    {
        for (SDL_AudioDeviceID id = FIRST_DEVICE; id < FIRST_DEVICE + DEVICES; ++id)
            if (paused_[id - FIRST_DEVICE])
                SDL_PauseAudioDevice(id, 0);
    }
    SoundPause(const SoundPause&) = delete;
    SoundPause& operator=(const SoundPause&) = delete;

private:
    static constexpr SDL_AudioDeviceID FIRST_DEVICE = 2;
    static constexpr SDL_AudioDeviceID DEVICES = 8;
    bool paused_[DEVICES] {};
};

} // namespace

SdlDisplay::SdlDisplay()
    : clockStartNs_(monotonicNs())
    , clockStartSeconds_(secondsSinceMidnight())
{
    if (const char* path = std::getenv("NIBLO_FRAME_LOG"); path && *path) {
        frameLog_ = std::fopen(path, "a");
        if (frameLog_) {
            // One line a frame, written as it happens, so a killed run keeps its log.
            std::setvbuf(frameLog_, nullptr, _IOLBF, 0);
            std::fputs("# microseconds since program start, one line per presented frame\n", frameLog_);
        }
    }
}

SdlDisplay::~SdlDisplay()
{
    if (frameLog_)
        std::fclose(frameLog_);
    picture_.close();
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlDisplay::openScreen(int32_t screenFlags)
{
    if (window_)
        return;
    chooseVideoDriver();
    // Our own clock keeps the beat; waiting for the monitor would run the game
    // at 75 or 144 Hz on monitors that are not 60.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        noWindow(SDL_GetError());
    videoStarted_ = true;
    // A window on an X server without a window manager may never be given the
    // focus; its pads must play all the same. Away from a focused window the
    // game waits anyway.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Without pads the game still plays from the keyboard.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "niblo: no gamepads: %s\n", SDL_GetError());
    bool fullScreen = (screenFlags & FULL_SCREEN_FLAG) != 0;
    if (!openWindow(fullScreen) && !openWindow(!fullScreen))
        noWindow(SDL_GetError());
    SDL_StopTextInput();
    lastPumpNs_ = monotonicNs();
}

bool SdlDisplay::openWindow(bool fullScreen)
{
    SDL_Rect usable {};
    int scale = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? windowScale(usable.w, usable.h)
                                                            : DEFAULT_WINDOW_SCALE;
    uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int w = WINDOW_STEP_WIDTH * scale, h = WINDOW_STEP_HEIGHT * scale;
    // Where SDL will centre it, for leaving a full-screen start without a window manager.
    windowed_ = { usable.x + (usable.w - w) / 2, usable.y + (usable.h - h) / 2, w, h };
    window_ = SDL_CreateWindow("NIBLO", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_)
        return false;
    if (picture_.open(window_)) {
        // After the renderer: an OpenGL one makes SDL build the window anew,
        // without the size hints given before.
        SDL_SetWindowMinimumSize(window_, WINDOW_STEP_WIDTH, WINDOW_STEP_HEIGHT);
        if (fullScreen)
            fitWindowWithoutManager(window_, 0, 0, 0, 0);
        return true;
    }
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
}

void SdlDisplay::hidePointer()
{
    SDL_ShowCursor(SDL_DISABLE);
}

void SdlDisplay::showPointer()
{
    SDL_ShowCursor(SDL_ENABLE);
}

// Sleep first, then present: the pictures land on the beat however long the
// game took to draw them, and the game gets fresh keys for its next frame.
void SdlDisplay::waitRetrace()
{
    // The picture is drawn before the wait, so the retrace only has to show it.
    if (picture_.isOpen()) {
        presented_ = shownColours();
        picture_.prepare(visiblePage(), presented_);
    }
    sleepUntilNs(pacer_.nextDeadline(monotonicNs()));
    if (picture_.isOpen()) {
        picture_.present();
        logPresent();
    }
    stale_ = false;
    pollsSinceRest_ = 0;
    keys_.countRetrace();
    pumpEvents();
    waitWhileAway();
    afterRetrace();
}

bool SdlDisplay::readKey(int scanCode)
{
    int64_t sincePump = monotonicNs() - lastPumpNs_;
    if (pollsSinceRest_ <= FREE_POLLS)
        ++pollsSinceRest_;
    bool waiting = pollsSinceRest_ > FREE_POLLS;
    if (waiting && sincePump < PUMP_INTERVAL_NS)
        sleepUntilNs(lastPumpNs_ + PUMP_INTERVAL_NS);
    if (waiting || sincePump >= PUMP_INTERVAL_NS) {
        pumpEvents();
        redrawIfStale();
    }
    // A pad has no F1: its Back and Start together stand for it, so that they
    // close setup and wait to be let go as F1 does.
    return keys_.poll(scanCode) || (scanCode == SETUP_KEY && keys_.padChordHeld());
}

double SdlDisplay::readClock()
{
    // The time spent away is left out, as if the game had never stopped.
    return clockStartSeconds_ + double(monotonicNs() - clockStartNs_ - awayNs_) / double(NS_PER_SECOND);
}

void SdlDisplay::sleepMs(int ms)
{
    if (ms > 0)
        sleepUntilNs(monotonicNs() + ms * NS_PER_MS);
    pollsSinceRest_ = 0;
    pumpEvents();
    redrawIfStale();
}

void SdlDisplay::pumpEvents()
{
    lastPumpNs_ = monotonicNs();
    if (!videoStarted_)
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
}

void SdlDisplay::handleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        endProgram(0);
    case SDL_KEYDOWN:
        handleKeyPress(event.key.keysym.scancode, (event.key.keysym.mod & KMOD_ALT) != 0, event.key.repeat);
        pointer_.type(event.key.keysym.sym);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (int x = 0, y = 0; event.button.button == SDL_BUTTON_LEFT
            && pointInWindow(window_, event.button.x, event.button.y, x, y))
            pointer_.click(x, y);
        break;
    case SDL_KEYUP:
        keys_.release(event.key.keysym.scancode);
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window.event);
        break;
    case SDL_RENDER_DEVICE_RESET:
        picture_.rebuild();
        stale_ = true;
        break;
    default:
        handlePadEvent(event);
        break;
    }
}

void SdlDisplay::handleWindowEvent(int windowEvent)
{
    switch (windowEvent) {
    case SDL_WINDOWEVENT_CLOSE:
        endProgram(0);
    case SDL_WINDOWEVENT_FOCUS_LOST:
        keys_.releaseAll();
        focused_ = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        minimised_ = false;
        stale_ = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        stale_ = true;
        break;
    default:
        break;
    }
}

// Pads come and go while the game runs; each is opened as SDL announces it.
void SdlDisplay::handlePadEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        SDL_GameControllerOpen(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        keys_.forgetPad(event.cdevice.which);
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which))
            SDL_GameControllerClose(pad);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        keys_.pressButton(event.cbutton.which, event.cbutton.button);
        break;
    case SDL_CONTROLLERBUTTONUP:
        keys_.releaseButton(event.cbutton.which, event.cbutton.button);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            keys_.moveStick(event.caxis.which, event.caxis.axis, event.caxis.value);
        break;
    default:
        break;
    }
}

// Minimised or out of focus, the game stops inside the retrace, asleep in SDL
// until the window comes back, and goes on from the same frame. The clock the
// game reads stands still meanwhile.
void SdlDisplay::waitWhileAway()
{
    if (!window_ || (!minimised_ && focused_))
        return;
    int64_t leftAt = monotonicNs();
    SDL_SetWindowTitle(window_, "NIBLO - paused");
    // Polled pads would wake SDL every millisecond; they are ignored while away.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    {
        SoundPause quiet;
        SDL_Event event;
        while ((minimised_ || !focused_) && SDL_WaitEvent(&event))
            handleEvent(event);
    }
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "1");
    SDL_SetWindowTitle(window_, "NIBLO");
    awayNs_ += monotonicNs() - leftAt;
    pumpEvents();
    redrawIfStale();
}

void SdlDisplay::handleKeyPress(int sdlScancode, bool alt, bool repeat)
{
    bool enter = sdlScancode == SDL_SCANCODE_RETURN || sdlScancode == SDL_SCANCODE_KP_ENTER;
    if (sdlScancode == SDL_SCANCODE_F11) {
        if (!repeat)
            toggleFullScreen();
        return;
    }
    if (enter && alt && !repeat) {
        toggleFullScreen();
        keys_.holdBack(sdlScancode);
        return;
    }
    keys_.press(sdlScancode);
}

void SdlDisplay::setIcon(ImageView image)
{
    std::vector<uint32_t> pixels = iconPixels(image, shownColours(), ICON_SIDE);
    if (!window_ || pixels.empty())
        return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), ICON_SIDE, ICON_SIDE, 32, ICON_SIDE * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
}

std::string SdlDisplay::bindKeys(std::string_view gameKey, std::string_view inputs)
{
    return keys_.bind(gameKey, inputs);
}

bool SdlDisplay::toggleFullScreen()
{
    if (!window_)
        return false;
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) {
        SDL_GetWindowPosition(window_, &windowed_[0], &windowed_[1]);
        SDL_GetWindowSize(window_, &windowed_[2], &windowed_[3]);
    }
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    fitWindowWithoutManager(window_, windowed_[0], windowed_[1], windowed_[2], windowed_[3]);
    stale_ = true;
    return true;
}

// A game waiting in a key loop does not present, so the window would stay
// black after being uncovered or resized, and a palette changed in the loop
// would not show, until the next retrace. The palette acts at once, as a
// video card's did.
void SdlDisplay::redrawIfStale()
{
    if (!picture_.isOpen())
        return;
    ShownColours colours = shownColours();
    if (colours != presented_) {
        presented_ = colours;
        picture_.prepare(visiblePage(), presented_);
        picture_.present();
    } else if (stale_) {
        picture_.redraw();
    }
    stale_ = false;
}

void SdlDisplay::logPresent()
{
    if (frameLog_)
        std::fprintf(frameLog_, "%" PRId64 "\n", (monotonicNs() - PROGRAM_START_NS) / 1000);
}
