// The headless runner's key script, parsed in memory: a script taken gives known
// keys, clicks on the picture and letters at sorted ticks; a refused one says why.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "fuzz_input.h"
#include "platform/headless/key_script.h"
#include "platform/image_layout.h"
#include "platform/scan_codes.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<KeyEvent> events;
    std::string error;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!parseKeyScript(text, events, error)) {
        fuzz::require(!error.empty(), "a refused script is named");
        return 0;
    }
    for (const KeyEvent& event : events) {
        fuzz::require(event.tick >= 0, "a tick is never negative");
        if (event.kind == KeyEvent::Kind::KEY)
            fuzz::require(event.scanCode > 0 && event.scanCode < scan::COUNT, "a key is a known scan code");
        if (event.kind == KeyEvent::Kind::CLICK)
            fuzz::require(event.x >= 0 && event.x < SCREEN_WIDTH && event.y >= 0 && event.y < SCREEN_HEIGHT,
                "a click is on the picture");
        if (event.kind == KeyEvent::Kind::TYPE)
            fuzz::require(std::isalnum(static_cast<unsigned char>(event.letter)) != 0, "a letter or a digit");
    }
    fuzz::require(std::is_sorted(events.begin(), events.end(),
                      [](const KeyEvent& a, const KeyEvent& b) { return a.tick < b.tick; }),
        "the events are sorted by tick");
    return 0;
}
