// The display on a web page.
#include "platform/web/web_display.h"

#include <ctime>

#include "platform/web/web_page.h"

namespace
{

// A frame reads a handful of keys; a loop asking more often than this between
// two retraces is waiting for a key, and must let the browser deliver it.
constexpr int FREE_POLLS = 64;

double secondsSinceLocalMidnight()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

} // namespace

WebDisplay::WebDisplay()
    : clockStartSeconds_(secondsSinceLocalMidnight())
    , clockStartMs_(pageNowMs())
{
    // A press while no game ran (the thanks) is not for this one.
    pageTakeSetupPress();
}

void WebDisplay::waitRetrace()
{
    pageWaitForFrame();
    takeSetupPress();
    pagePresent(*this);
    ++retraces_;
    pollsSinceRest_ = 0;
    input_.countRetrace();
    input_.samplePads();
    pageSaveWrittenFiles();
    afterRetrace();
}

bool WebDisplay::readKey(int scanCode)
{
    if (++pollsSinceRest_ > FREE_POLLS) {
        pageSleepMs(1);
        input_.samplePads();
        takeSetupPress();
        pollsSinceRest_ = 0;
    }
    return input_.poll(scanCode) || (scanCode == SETUP_KEY && setupButton_.down());
}

// Asked between frames: no poll of a waiting loop, so it never rests.
bool WebDisplay::readSetupKey()
{
    return input_.poll(SETUP_KEY) || setupButton_.down();
}

void WebDisplay::takeSetupPress()
{
    setupButton_.turn(pageTakeSetupPress());
}

// The key that chose setup's row is the browser's user activation for it.
bool WebDisplay::toggleFullScreen()
{
    pageToggleFullScreen();
    return true;
}

double WebDisplay::readClock()
{
    return clockStartSeconds_ + (pageNowMs() - clockStartMs_) / 1000.0;
}

void WebDisplay::sleepMs(int ms)
{
    if (ms > 0) {
        pageSleepMs(ms);
        takeSetupPress();
    }
    pollsSinceRest_ = 0;
    input_.samplePads();
}
