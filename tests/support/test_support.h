#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "display/sheet_file.h"
#include "platform/headless/headless_display.h"

// A fresh folder that is the working folder for the test's lifetime.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

// A headless display installed as the program's display for the test.
struct InstalledDisplay {
    HeadlessDisplay display { 43200.0, 1 << 30, {}, {} };
    InstalledDisplay() { installDisplay(&display); }
};

void writeFile(const std::string& name, const std::vector<uint8_t>& bytes);
void writeFile(const std::string& name, const std::string& text);
std::vector<uint8_t> fileBytes(const std::string& name);
std::string fileText(const std::string& name);

// Runs `read` with `fifo` (a FIFO with no writer) there to be waited on: true when
// it returns within seconds. A read that waits is let go, by opening the FIFO's
// other end, so that the test fails instead of hanging.
bool returnsAtOnce(const std::string& fifo, const std::function<void()>& read);

// An image in the display's layout with the given pixels (row by row).
std::vector<uint8_t> imageBytesOf(int width, int height, const std::vector<uint8_t>& pixels);
// A short-form saved-image file holding `data`.
std::vector<uint8_t> savedImage(const std::vector<uint8_t>& data);

// A file of the built game folder.
std::string gameFile(const std::string& name);
// A sheet loaded from a file, as the game loads it.
SpriteSheet loadedSheet(const std::string& file);
// A sheet written as a short-form file holding `frames` (frame images back to back), then loaded.
SpriteSheet sheetOfFrames(const std::vector<uint8_t>& frames);

// A recording of today's format rewritten in format 1, whose header has no rules
// version nor hint, as the game wrote them before it had one.
std::vector<uint8_t> asFormatOne(const std::vector<uint8_t>& recording);
