// Keyboard positions held and released, as the game's keys.
#include "platform/mapped_keys.h"

void MappedKeys::press(int usb)
{
    if (usb == heldBack_ || usb < 0 || usb >= USB_KEY_CODES)
        return;
    pressed_ = usb;
    held_.press(usb, pcScanCode(usb), map_.keysOfKey(usb));
}

void MappedKeys::release(int usb)
{
    if (usb == heldBack_) {
        heldBack_ = 0;
        return;
    }
    if (usb < 0 || usb >= USB_KEY_CODES)
        return;
    held_.release(usb, pcScanCode(usb));
}
