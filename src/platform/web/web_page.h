#pragma once
#include <cstdint>
#include <string>

#include "platform/display_services.h"

// The page around the game in a browser: its canvas, its clock, its storage and
// its lines of text. The waits hand the browser its turn and come back to the
// same place in the game.

// What the page's address asks for: index.html?bot=1&clock=500&ticks=120.
enum class PageMode {
    LIVE, // the player's game on the page's clock
    RUNNERS_CLOCK, // the runner's clock (?clock=, ?ticks=), so the page repeats a run
    BOT, // the automatic player on the runner's clock, as fast as the page can go
    REPLAY, // a recording the page was given (?replay=, a file dropped or picked), watched
};
// Where the page puts the recording it was given to watch.
constexpr const char* PAGE_REPLAY_FILE = "/replay/game.rec";
struct PageQuery {
    PageMode mode = PageMode::LIVE;
    double clock = 43200; // the runner's clock's start, as its --clock
    int64_t ticks = 0; // the run ends after this many (0: never)
};
PageQuery pageQuery();

// The game's data streams in while it runs: a file read before its pack has come
// waits for it.
void pageWaitForDataFiles();
// After each frame of a recording watched: how many of the page's frames to show
// it for (0: go on without showing it, at a speed above one), once any pause is
// over; -1 when the viewer left.
int pageReplayBeat(int64_t tick);
// Waits for the next frame of the page's 60 Hz beat, whatever the monitor's rate.
void pageWaitForFrame();
// Lets the browser handle its events and paint, and comes straight back.
void pageYield();
void pageSleepMs(int ms);
// Milliseconds on the page's clock, with the time the page spent hidden left out.
double pageNowMs();
// Shows the visible page in its palette on the canvas.
void pagePresent(const DisplayServices& shown);
// A line under the canvas.
void pageReport(const std::string& line);
// "playing", "thanks" (the game was left; any key or click plays again) or "ended".
void pageSetState(const char* state);
// The player's folder in the browser's storage, read back before the game starts.
void pageMountPlayerFolder(const char* path);
// Saves the player's folder to the browser's storage when a file was written;
// without a mounted folder, nothing.
void pageSaveWrittenFiles();
// After "thanks": waits for the player's key or click.
void pageWaitForPlayAgain();
// Shows the page's setup button, for the player's own game only.
void pageOfferSetup();
// Whether the setup button was pressed since last asked.
bool pageTakeSetupPress();
// The picture fills the screen, or comes back, as the page's Full screen button.
void pageToggleFullScreen();
// Whether the page's main pointer is a finger.
bool pageOnTouchScreen();
// The menu's demo, over the page in a page of its own (?demo=WORLD) that
// replays the world's recording: asked for, it loads while the game goes on
// beneath, and leaves at the demo's end or the player's key or touch. Nothing
// when one is already there.
void pagePlayDemo();
// The whole data's digest, written into the page by the build; 0 if it is not.
uint64_t pageDataDigest();
// Watches a recording of the player's folder: the page opens again to replay it
// (and comes back to the game after). "" once on its way.
std::string pageWatchRecording(const std::string& path);
