// The page's side of the browser backend, through the page script's `niblo` object.
#include "platform/web/web_page.h"

#include <array>
#include <emscripten.h>

#include "platform/binary_io.h"
#include "platform/page_colours.h"
#include "platform/run_limits.h"

// clang-format off
EM_JS(int, niblo_option, (const char* name, double* value), {
    const text = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (text === null || text === "" || !isFinite(Number(text))) return 0;
    HEAPF64[value >> 3] = Number(text);
    return 1;
});
// An EM_ASYNC_JS call suspends the C++ stack until its promise settles, and the browser handles
// events meanwhile. Input and page state may therefore have changed when it returns.
EM_ASYNC_JS(void, niblo_wait_frame, (), { await Module.niblo.nextFrame(); });
EM_JS(int, niblo_file_coming, (const char* name), { return Module.niblo.fileComing(UTF8ToString(name)) ? 1 : 0; });
EM_ASYNC_JS(int, niblo_wait_for_file, (const char* name), {
    return await Module.niblo.waitForFile(UTF8ToString(name));
});
EM_ASYNC_JS(void, niblo_yield, (), { await Module.niblo.yieldTurn(); });
EM_JS(double, niblo_now_ms, (), { return Module.niblo.nowMs(); });
// The pointer is a byte offset into the heap, and subarray makes a view of it, not a copy. The
// length, 320 * 200 * 4 = 256000 bytes, must match the buffer in pagePresent.
EM_JS(void, niblo_present, (const uint8_t* rgba), {
    Module.niblo.present(HEAPU8.subarray(rgba, rgba + 320 * 200 * 4));
});
EM_JS(void, niblo_report, (const char* line), { Module.niblo.report(UTF8ToString(line)); });
EM_JS(void, niblo_set_state, (const char* state), { Module.niblo.setState(UTF8ToString(state)); });
// mkdir throws when the folder exists, which is no matter here. syncfs(true) reads from the
// browser's storage into memory, and is awaited so that the files are there before the game looks.
// An error is only warned of, and the game starts without them.
EM_ASYNC_JS(void, niblo_mount, (const char* path), {
    const folder = UTF8ToString(path);
    try { FS.mkdir(folder); } catch (e) { }
    FS.mount(IDBFS, {}, folder);
    await new Promise(resolve => FS.syncfs(true, error => {
        if (error) console.warn("niblo: the files kept by the browser could not be read: " + error);
        resolve();
    }));
});
// One save at a time, in order; `saving` counts those not yet done.
EM_JS(void, niblo_save, (const char* path), {
    const niblo = Module.niblo;
    niblo.takePictures(UTF8ToString(path));
    niblo.saving++;
    niblo.saved = (niblo.saved || Promise.resolve()).then(() => new Promise(resolve => FS.syncfs(false, error => {
        niblo.saving--;
        if (error) console.warn("niblo: the browser did not keep the files: " + error);
        resolve();
    })));
});
EM_ASYNC_JS(void, niblo_wait_play_again, (), { await Module.niblo.playAgain(); });
EM_JS(void, niblo_offer_setup, (), { Module.niblo.offerSetup(); });
EM_JS(int, niblo_take_setup_press, (), { return Module.niblo.takeSetupPress() ? 1 : 0; });
EM_JS(void, niblo_toggle_full_screen, (), { Module.niblo.toggleFullScreen(); });
// The replay object may be missing or not ready yet; either counts as no replay.
EM_JS(int, niblo_replaying, (), { return Module.niblo.replay && Module.niblo.replay.ready ? 1 : 0; });
EM_ASYNC_JS(int, niblo_replay_beat, (double tick), { return await Module.niblo.replay.beat(tick); });
EM_JS(void, niblo_play_demo, (), { Module.niblo.playDemo(); });
// Its high or low 32 bits, from the 16 hex digits the build wrote; 0 without them.
EM_JS(double, niblo_data_digest_half, (int high), {
    const digest = Module.niblo.dataDigest || "";
    if (!/^[0-9a-f]{16}$/.test(digest)) return 0;
    return parseInt(high ? digest.slice(0, 8) : digest.slice(8), 16);
});
EM_JS(void, niblo_watch_file, (const char* path), { Module.niblo.watchFileOf(UTF8ToString(path)); });
EM_JS(int, niblo_touch_screen, (), { return matchMedia("(pointer: coarse)").matches ? 1 : 0; });
// clang-format on

PageQuery pageQuery()
{
    PageQuery query;
    // Later checks win over earlier ones: clock=500 with bot=1 gives BOT and still starts the
    // clock at 500, and a replay overrides every other mode. An option that is missing, empty or
    // not a number leaves its default.
    double value = 0;
    // Out of what a runner takes, a number is left out rather than overflowing.
    if (niblo_option("clock", &value) && value >= 0 && value <= MAX_START_CLOCK) {
        query.clock = value;
        query.mode = PageMode::RUNNERS_CLOCK;
    }
    // Zero is refused here though the clock takes it, since 0 ticks already means no end. A
    // fraction is cut off: 120.7 runs 120 ticks.
    if (niblo_option("ticks", &value) && value > 0 && value <= double(MAX_RUN_TICK)) {
        query.ticks = int64_t(value);
        query.mode = PageMode::RUNNERS_CLOCK;
    }
    if (niblo_option("bot", &value) && value != 0)
        query.mode = PageMode::BOT;
    if (niblo_replaying())
        query.mode = PageMode::REPLAY;
    return query;
}

// Nothing waits in this call: it installs the function that is asked when a file is missing.
void pageWaitForDataFiles()
{
    // Asked first without waiting: most missing files (the player's) never come,
    // and a wait hands the browser its turn.
    setMissingFileWait([](const std::string& name) {
        // The second call, which suspends, runs only if the page expects the file. True means that
        // the wait reported success.
        return niblo_file_coming(name.c_str()) != 0 && niblo_wait_for_file(name.c_str()) != 0;
    });
}

int pageReplayBeat(int64_t tick)
{
    // The tick crosses to the script as a double, exact for whole numbers up to 2^53.
    return niblo_replay_beat(double(tick));
}

void pageWaitForFrame()
{
    niblo_wait_frame();
}

void pageYield()
{
    niblo_yield();
}

void pageSleepMs(int ms)
{
    // Must not be negative: the cast would turn -1 into a sleep of weeks.
    emscripten_sleep(unsigned(ms));
}

double pageNowMs()
{
    return niblo_now_ms();
}

void pagePresent(const DisplayServices& shown)
{
    // The canvas takes bytes R, G, B, A: each colour's red and blue trade places.
    ShownColours colours = shown.shownColours();
    // 0x112233 becomes 0x332211, which little-endian memory holds as 11, 22, 33: red first. The
    // colours are a local copy, so the display's palette keeps its own order.
    for (uint32_t& colour : colours)
        colour = (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
    // Static, so that a quarter of a megabyte stays off the stack; each call draws over the last
    // picture.
    static std::array<uint32_t, PAGE_SIZE> pixels;
    colourPage(shown.visiblePage(), colours, pixels.data(), SCREEN_WIDTH);
    niblo_present(reinterpret_cast<const uint8_t*>(pixels.data()));
}

void pageReport(const std::string& line)
{
    niblo_report(line.c_str());
}

void pageSetState(const char* state)
{
    niblo_set_state(state);
}

namespace
{
const char* playerFolderPath = "";
}

void pageMountPlayerFolder(const char* path)
{
    // Only the pointer is kept, for every later save, so the string must outlive the game's use of
    // the folder.
    playerFolderPath = path;
    niblo_mount(path);
}

void pageSaveWrittenFiles()
{
    // The value of filesWritten() at the last save. Called at each retrace, this starts at most
    // one save however many files were written since.
    static uint64_t saved = 0;
    // Nothing mounted: the files stay in memory.
    if (*playerFolderPath == '\0' || filesWritten() == saved)
        return;
    // Noted before the save starts, so a later write makes the numbers differ again and gets a
    // save of its own.
    saved = filesWritten();
    niblo_save(playerFolderPath);
}

void pageWaitForPlayAgain()
{
    niblo_wait_play_again();
}

void pageOfferSetup()
{
    niblo_offer_setup();
}

bool pageTakeSetupPress()
{
    return niblo_take_setup_press() != 0;
}

void pageToggleFullScreen()
{
    niblo_toggle_full_screen();
}

bool pageOnTouchScreen()
{
    return niblo_touch_screen() != 0;
}

void pagePlayDemo()
{
    niblo_play_demo();
}

uint64_t pageDataDigest()
{
    // Each 32-bit half fits a double exactly, where the whole 64 bits would be rounded.
    // "0123456789abcdef" comes as 0x01234567 and 0x89abcdef, and a malformed digest makes both
    // halves 0.
    return uint64_t(niblo_data_digest_half(1)) << 32 | uint64_t(niblo_data_digest_half(0));
}

std::string pageWatchRecording(const std::string& path)
{
    niblo_watch_file(path.c_str());
    // The request does not wait for the page to open again, so the caller goes on running for now.
    return {};
}
