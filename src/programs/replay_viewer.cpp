// Watching a recording in the window: the viewer's keys, its line, its sound.
#include "programs/replay_viewer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/builtin_font.h"
#include "platform/scan_codes.h"
#include "programs/recording_check.h"
#include "programs/replay_engine.h"

namespace
{

// Keys by their USB positions, as the window reports them.
constexpr int KEY_ESCAPE = 41;
constexpr int KEY_SPACE = 44;
constexpr int KEY_PERIOD = 55;
constexpr int KEY_KEYPAD_PERIOD = 99;
constexpr int KEY_PAGE_UP = 75;
constexpr int KEY_PAGE_DOWN = 78;
constexpr int KEY_RIGHT = 79;
constexpr int KEY_LEFT = 80;

constexpr int TICKS_PER_SECOND = 60;
constexpr int64_t SEEK_TICKS = 10 * TICKS_PER_SECOND;

// Halves of a frame a retrace: x1/2, x1, x2, x4, x8.
constexpr std::array<int, 5> SPEED_HALVES { 1, 2, 4, 8, 16 };
constexpr std::array<const char*, 5> SPEED_NAMES { "X1/2", "X1", "X2", "X4", "X8" };
constexpr size_t NORMAL_SPEED = 1;

constexpr int LINE_TOP = SCREEN_HEIGHT - 8;

// The game's keys, by their scan codes, that end a demo; it waits for them to be
// up again, at most this long, before the menu reads them.
constexpr std::array<int, 10> DEMO_KEYS { scan::ESC, scan::ENTER, scan::SPACE, scan::UP, scan::DOWN,
    scan::LEFT, scan::RIGHT, scan::Y, scan::N, scan::F1 };
constexpr int KEY_UP_WAIT_FRAMES = 10 * TICKS_PER_SECOND;

int luminance(uint32_t rgb)
{
    return int(rgb >> 16 & 0xFF) * 3 + int(rgb >> 8 & 0xFF) * 6 + int(rgb & 0xFF);
}

void drawText(Page& page, int x, int y, std::string_view text, uint8_t ink)
{
    for (unsigned char ch : text) {
        const uint8_t* glyph = builtinGlyph(ch);
        for (int r = 0; glyph && r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if ((glyph[r] & (0x80 >> c)) && x + c < SCREEN_WIDTH && y + r < SCREEN_HEIGHT)
                    page[size_t((y + r) * SCREEN_WIDTH + x + c)] = ink;
        x += 8;
    }
}

std::string clockText(int64_t tick)
{
    int64_t seconds = tick / TICKS_PER_SECOND;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
        static_cast<long long>(seconds % 60));
    return text;
}

// Why a recording cannot be watched, on the window until a key (or its close box).
void showMessage(DisplayServices& window, const std::string& message)
{
    window.setPages(0, 0);
    window.clearPage();
    window.setPaletteEntry(0, 0);
    window.setPaletteEntry(15, 63 | 63 << 8 | 63 << 16);
    drawText(window.workPage(), 8, 16, "THIS RECORDING CANNOT BE WATCHED", 15);
    constexpr size_t COLUMNS = (SCREEN_WIDTH - 16) / 8;
    int y = 40;
    for (size_t at = 0; at < message.size() && y < LINE_TOP - 16; at += COLUMNS, y += 10)
        drawText(window.workPage(), 8, y, message.substr(at, COLUMNS), 15);
    drawText(window.workPage(), 8, LINE_TOP - 4, "PRESS A KEY", 15);
    window.takePressedInput();
    do
        window.waitRetrace();
    while (window.takePressedInput() == 0);
}

// Any of the game's keys, a click or a pad button.
bool anyKeyDown(DisplayServices& shown)
{
    return std::any_of(DEMO_KEYS.begin(), DEMO_KEYS.end(), [&shown](int key) { return shown.keyDown(key); });
}

bool anyPress(DisplayServices& shown)
{
    int x = 0, y = 0;
    bool pressed = shown.takePressedInput() != 0;
    bool clicked = shown.takePointerClick(x, y);
    return pressed || clicked || anyKeyDown(shown);
}

class Viewer
{
public:
    Viewer(ReplayEngine& engine, DisplayServices& window, SoundOutput* speakers)
        : engine_(engine)
        , window_(window)
        , speakers_(speakers)
    {
        if (const char* path = std::getenv("NIBLO_VIEWER_LOG"); path && *path) {
            log_ = std::fopen(path, "a");
            if (log_)
                std::setvbuf(log_, nullptr, _IOLBF, 0);
        }
    }
    ~Viewer()
    {
        if (log_)
            std::fclose(log_);
    }
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    // The demo: at x1, silent, until its end or a key.
    void runDemo()
    {
        window_.setPages(0, 0);
        anyPress(window_);
        while (!engine_.ended()) {
            if (anyPress(window_))
                return;
            engine_.step(1);
            show("DEMO");
        }
    }

    // Until Esc (0), or the replay differs.
    int run()
    {
        window_.setPages(0, 0);
        for (;;) {
            if (!obey(window_.takePressedInput()))
                return 0;
            if (!paused_ && !engine_.ended()) {
                halves_ += SPEED_HALVES[speed_];
                if (halves_ >= 2) {
                    engine_.step(halves_ / 2);
                    halves_ %= 2;
                    hear();
                }
            }
            if (engine_.ended() && !said_) {
                said_ = true;
                ReplayResult verdict = engine_.verdict();
                if (verdict.verdict != ReplayVerdict::MATCHED)
                    std::fprintf(stderr, "niblo: %s\n", verdict.message.c_str());
                if (verdict.verdict == ReplayVerdict::DIFFERS) {
                    speakers_->stopMusic();
                    showMessage(window_, verdict.message);
                    return int(verdict.verdict);
                }
            }
            std::string line = "REPLAY " + clockText(engine_.frame().tick) + " " + SPEED_NAMES[speed_];
            if (paused_)
                line += " PAUSED";
            if (engine_.ended())
                line += " END";
            show(line);
        }
    }

private:
    bool obey(int key)
    {
        switch (key) {
        case KEY_ESCAPE:
            return false;
        case KEY_SPACE:
            paused_ = !paused_;
            halves_ = 0;
            break;
        case KEY_RIGHT:
            speed_ = std::min(speed_ + 1, SPEED_HALVES.size() - 1);
            break;
        case KEY_LEFT:
            speed_ = speed_ > 0 ? speed_ - 1 : 0;
            break;
        case KEY_PERIOD:
        case KEY_KEYPAD_PERIOD:
            if (paused_) {
                engine_.step(1);
                hear();
            }
            break;
        case KEY_PAGE_UP:
            seek(std::max<int64_t>(engine_.frame().tick - SEEK_TICKS, 0));
            break;
        case KEY_PAGE_DOWN:
            seek(engine_.frame().tick + SEEK_TICKS);
            break;
        default:
            break;
        }
        return true;
    }

    void seek(int64_t tick)
    {
        engine_.seek(tick);
        engine_.takeEffects();
        said_ = false;
        hear();
    }

    // Effects at the speed they were played, the music always.
    void hear()
    {
        std::vector<std::string> effects = engine_.takeEffects();
        EngineMusic music = engine_.music();
        if (music.gain != gain_)
            speakers_->setGain(gain_ = music.gain);
        if (music.generation != musicGeneration_) {
            musicGeneration_ = music.generation;
            if (music.name.empty())
                speakers_->stopMusic();
            else
                speakers_->startMusic(music.name, music.loops);
        }
        if (speed_ != NORMAL_SPEED || paused_)
            return;
        for (const std::string& effect : effects)
            speakers_->startEffect(effect);
    }

    void show(const std::string& line)
    {
        const EngineFrame& frame = engine_.frame();
        Page& page = window_.workPage();
        page = frame.page;
        int dark = 0, light = 0;
        for (int i = 0; i < PALETTE_SIZE; ++i) {
            window_.setPaletteEntry(i, frame.palette[size_t(i)]);
            int shade = luminance(window_.shownColour(i));
            if (shade < luminance(window_.shownColour(dark)))
                dark = i;
            if (shade > luminance(window_.shownColour(light)))
                light = i;
        }
        std::fill(page.begin() + LINE_TOP * SCREEN_WIDTH, page.end(), uint8_t(dark));
        drawText(page, 4, LINE_TOP, line, uint8_t(light));
        if (log_)
            std::fprintf(log_, "%lld %s%s\n", static_cast<long long>(frame.tick), SPEED_NAMES[speed_],
                paused_ ? " paused" : "");
        window_.waitRetrace();
    }

    ReplayEngine& engine_;
    DisplayServices& window_;
    SoundOutput* speakers_; // null: silent
    size_t speed_ = NORMAL_SPEED;
    int halves_ = 0;
    bool paused_ = false;
    bool said_ = false;
    int gain_ = -1;
    int64_t musicGeneration_ = -1;
    std::FILE* log_ = nullptr;
};

} // namespace

int watchRecording(
    const std::string& file, const std::string& dataFolder, DisplayServices& window, SoundOutput& speakers)
{
    CheckedRecording recording = checkRecording(file, dataFolder);
    if (!recording.refusal.empty()) {
        std::string line = replayVerdictLine(file, { ReplayVerdict::REFUSED, recording.refusal });
        std::fprintf(stderr, "niblo: %s\n", line.c_str());
        window.openScreen(0);
        showMessage(window, line);
        return int(ReplayVerdict::REFUSED);
    }
    ReplayEngine engine(recording);
    if (!engine.error().empty()) {
        std::fprintf(stderr, "niblo: %s\n", engine.error().c_str());
        return int(ReplayVerdict::REFUSED);
    }
    window.openScreen(0);
    Viewer viewer(engine, window, &speakers);
    return viewer.run();
}

bool playDemoRecording(const std::string& file, const std::string& dataFolder, DisplayServices& shown)
{
    CheckedRecording recording = checkRecording(file, dataFolder);
    if (!recording.refusal.empty()) {
        std::fprintf(stderr, "niblo: the menu's demo %s\n",
            replayVerdictLine(file, { ReplayVerdict::REFUSED, recording.refusal }).c_str());
        return false;
    }
    ReplayEngine engine(recording);
    if (!engine.error().empty()) {
        std::fprintf(stderr, "niblo: the menu's demo: %s\n", engine.error().c_str());
        return false;
    }
    Viewer viewer(engine, shown, nullptr);
    viewer.runDemo();
    // Held a little past its last frame, as a real hand lets go.
    for (int frames = 0; frames < KEY_UP_WAIT_FRAMES && anyKeyDown(shown); ++frames)
        shown.waitRetrace();
    return true;
}
