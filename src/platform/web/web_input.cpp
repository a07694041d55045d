// Keys, pads and clicks from the page.
#include "platform/web/web_input.h"

#include <cmath>
#include <emscripten/html5.h>
#include <string_view>
#include <utility>

#include "platform/display_services.h"
#include "platform/image_layout.h"
#include "platform/key_positions.h"

namespace
{

// Browser events and gamepad readings end up in one MappedKeys, while typed characters and clicks
// go to a PointerInbox. The constructor hands the object to the callbacks, so keys and clicks
// arrive whenever the browser has its turn and wait there until the game polls. Pads are compared
// with their last reading in samplePads, which passes on a button only when it changes.
constexpr const char* CANVAS = "#canvas";

// The page's own shortcuts (reload, the developer tools, full screen) stay the
// browser's; a key of the game's never scrolls the page. F1 opens setup, as in
// the window, instead of the browser's help.
bool gameTakes(const EmscriptenKeyboardEvent& event)
{
    std::string_view code = event.code;
    bool shortcut = event.ctrlKey || event.metaKey || event.altKey;
    // The digit after the F tells "F5" and "F12" from other codes that begin with F.
    bool functionKey = code.size() >= 2 && code[0] == 'F' && code[1] >= '0' && code[1] <= '9';
    bool setupKey = pcScanCode(usbCodeOfBrowserKey(code)) == SETUP_KEY;
    return usbCodeOfBrowserKey(code) != 0 && !shortcut && (!functionKey || setupKey);
}

EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void* input)
{
    // EM_FALSE leaves the key to the browser; EM_TRUE stops its default action, such as scrolling.
    if (!gameTakes(*event))
        return EM_FALSE;
    static_cast<WebInput*>(input)->keyDown(event->code, event->key, event->repeat);
    return EM_TRUE;
}

EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* event, void* input)
{
    // Passed on even when the browser keeps the key: one pressed alone and let go with Ctrl held
    // would otherwise stay down.
    static_cast<WebInput*>(input)->keyUp(event->code);
    return gameTakes(*event);
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* input)
{
    // A key let go while another window has the focus sends no key-up here.
    static_cast<WebInput*>(input)->focusLost();
    return EM_FALSE;
}

EM_BOOL onClick(int, const EmscriptenMouseEvent* event, void* input)
{
    double width = 0, height = 0;
    // The click comes in CSS pixels, so it needs the CSS size, asked anew because the page may
    // have been resized.
    emscripten_get_element_css_size(CANVAS, &width, &height);
    static_cast<WebInput*>(input)->click(double(event->targetX), double(event->targetY), width, height);
    return EM_TRUE;
}

} // namespace

WebInput::WebInput()
{
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(window, this, EM_TRUE, onKeyDown);
    emscripten_set_keyup_callback(window, this, EM_TRUE, onKeyUp);
    emscripten_set_blur_callback(window, this, EM_TRUE, onBlur);
    emscripten_set_click_callback(CANVAS, this, EM_TRUE, onClick);
}

WebInput::~WebInput()
{
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    // A null callback takes the handler away, so no event reaches a destroyed object.
    emscripten_set_keydown_callback(window, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(window, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(window, nullptr, EM_TRUE, nullptr);
    emscripten_set_click_callback(CANVAS, nullptr, EM_TRUE, nullptr);
}

void WebInput::keyDown(const char* code, const char* key, bool repeat)
{
    // Repeats press the key again but type no second letter. Anything longer than one byte, so a
    // UTF-8 letter outside ASCII too, types nothing.
    keys_.press(usbCodeOfBrowserKey(code));
    // `key` is the character typed, or a name such as "Enter".
    if (!repeat && std::string_view(key).size() == 1)
        pointer_.type(static_cast<unsigned char>(key[0]));
}

void WebInput::keyUp(const char* code)
{
    keys_.release(usbCodeOfBrowserKey(code));
}

// The canvas is scaled to the page; the click lands in picture coordinates.
void WebInput::click(double x, double y, double width, double height)
{
    if (width <= 0 || height <= 0)
        return;
    // With a picture 320 wide on a canvas 960 wide, x = 480 gives 480 * 320 / 960 = 160.
    pointer_.click(int(std::floor(x * SCREEN_WIDTH / width)), int(std::floor(y * SCREEN_HEIGHT / height)));
}

void WebInput::samplePads()
{
    // The count and states below come from this sample, so it goes first; when it fails, the last
    // known state stands.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS)
        return;
    int count = emscripten_get_num_gamepads();
    for (int index = 0; index < PADS; ++index) {
        EmscriptenGamepadEvent state {};
        bool present = index < count
            && emscripten_get_gamepad_status(index, &state) == EMSCRIPTEN_RESULT_SUCCESS && state.connected;
        if (!present) {
            // The exchange lets a lost pad be forgotten once. Clearing its buttons makes one held
            // on reconnecting count as a new press.
            if (std::exchange(padConnected_[size_t(index)], false)) {
                keys_.forgetPad(index);
                padButtons_[size_t(index)].fill(false);
            }
            continue;
        }
        padConnected_[size_t(index)] = true;
        for (int b = 0; b < STANDARD_PAD_BUTTONS && b < state.numButtons; ++b) {
            bool down = state.digitalButton[b] != 0;
            if (down == padButtons_[size_t(index)][size_t(b)])
                continue;
            padButtons_[size_t(index)][size_t(b)] = down;
            int button = padButtonOfStandardIndex(b);
            if (button < 0)
                continue;
            if (down)
                keys_.pressButton(index, button);
            else
                keys_.releaseButton(index, button);
        }
        // The stick is sent at every sample, changed or not, scaled from -1..1: 0.5 becomes 16384.
        for (int axis = 0; axis < 2 && axis < state.numAxes; ++axis)
            keys_.moveStick(index, axis, int(std::lround(state.axis[axis] * 32767.0)));
    }
}
