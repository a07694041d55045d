// Sprite sheet files and their frame index.
#include "display/sheet_file.h"

#include <algorithm>
#include <span>
#include <sys/stat.h>

#include "display/image_file.h"
#include "platform/file_paths.h"

namespace
{

int64_t fileLength(const std::string& name)
{
    struct stat info {
    };
    // A missing file, or a name that is not a regular file, counts as 0 bytes long and so ends as
    // an empty sheet.
    if (::stat(readPath(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    return info.st_size;
}

std::span<uint8_t> dataBytes(SpriteSheet& sheet)
{
    return { reinterpret_cast<uint8_t*>(sheet.data.data()), sheet.data.size() * 2 };
}

// Words are little-endian in the file whatever the machine.
int64_t wordAt(const SpriteSheet& sheet, int64_t index)
{
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(sheet.data.data()) + index * 2;
    return bytes[0] | bytes[1] << 8;
}

} // namespace

void loadSheet(SpriteSheet& sheet)
{
    readSheetFile(sheet);
    buildFrameIndex(sheet);
}

void readSheetFile(SpriteSheet& sheet)
{
    releaseSheet(sheet);
    // An odd last byte is dropped: 101 bytes after the header make 50 words. A file shorter than
    // the header gives a negative count, which the next line turns into 0.
    int64_t words = (std::min<int64_t>(fileLength(sheet.fileName), MAX_IMAGE_FILE) - SHEET_HEADER_BYTES) / 2;
    sheet.wordCount = int32_t(words > 0 ? words : 0);
    // The buffer must have its full size before loading, as the loader fills only as far as it
    // reaches. Words the file does not supply stay 0.
    sheet.data.assign(size_t(sheet.wordCount), 0);
    loadImageFile(sheet.fileName, dataBytes(sheet));
}

void buildFrameIndex(SpriteSheet& sheet)
{
    sheet.frameOffsets.clear();
    int64_t offset = 0;
    while (offset + 2 <= sheet.wordCount && sheet.frameOffsets.size() < SHEET_MAX_FRAMES) {
        int64_t width = imageWidthOf(uint32_t(wordAt(sheet, offset)));
        int64_t height = wordAt(sheet, offset + 1);
        // 4 bytes of width and height, then the pixels, rounded up to whole words: 3 by 5 pixels
        // take (15 + 4 + 1) / 2 = 10 words.
        int64_t words = (width * height + 4 + 1) / 2;
        // A frame cut off by the end of the data ends the index, so the indexed frames lie wholly
        // inside it.
        if (offset + words > sheet.wordCount)
            break;
        sheet.frameOffsets.push_back(int32_t(offset));
        offset += words;
    }
    sheet.lastFrameIndex = int32_t(sheet.frameOffsets.size()) - 1;
}

void releaseSheet(SpriteSheet& sheet)
{
    sheet.data.clear();
    // clear() alone would keep the memory reserved.
    sheet.data.shrink_to_fit();
    sheet.frameOffsets.clear();
    sheet.frameOffsets.shrink_to_fit();
    sheet.wordCount = 0;
    sheet.lastFrameIndex = -1;
}
