/*
 * Gives tests a scratch working folder, whole-file reading and writing, hand-built sheet files and
 * a converter to recording format 1. TempFolder changes the working folder of the whole process,
 * so relative names used while it lives land inside it and vanish with it. Nested folders must
 * therefore end in reverse order.
 */
#include "support/test_support.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>
#include <unistd.h>

#include "display/sheet_file.h"
#include "platform/binary_io.h"
#include "platform/digest.h"
#include "platform/recording_format.h"

TempFolder::TempFolder()
    : previous_(std::filesystem::current_path())
{
    // mkdtemp replaces the X's in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "niblo-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    std::filesystem::current_path(path_);
}

TempFolder::~TempFolder()
{
    // The process steps out of the folder before deleting it. The error_code form reports a failed
    // removal without throwing from the destructor.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::filesystem::path path(name);
    // A bare name such as keys.txt has no parent folder to create.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void writeFile(const std::string& name, const std::string& text)
{
    writeFile(name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<uint8_t> fileBytes(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::string fileText(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

bool returnsAtOnce(const std::string& fifo, const std::function<void()>& read)
{
    // The async policy forces a separate thread; a deferred task would not start while wait_for is
    // timing it.
    std::future<void> done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return true;
    // A reader waits in open() for a writer: be one, then go, and it reads an end.
    for (;;) {
        // A non-blocking open for writing fails while no reader has the FIFO open, so it is
        // retried every 10 ms. Once it succeeds, the reader's open completes, and closing this end
        // lets it see the end of the file.
        int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            ::close(fd);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The reader must finish before returning, since it may use objects belonging to the caller.
    done.wait();
    return false;
}

std::vector<uint8_t> imageBytesOf(int width, int height, const std::vector<uint8_t>& pixels)
{
    ByteWriter out;
    // The first word holds the width times 8 plus 1, so a width of 16 is stored as 129.
    out.u16(uint16_t(width * 8 + 1));
    out.u16(uint16_t(height));
    out.bytes(pixels);
    return out.data();
}

std::vector<uint8_t> savedImage(const std::vector<uint8_t>& data)
{
    ByteWriter out;
    // The data's size is stored in 16 bits, so it must stay below 65536 bytes.
    out.u8(0xFD), out.u16(0), out.u16(0), out.u16(uint16_t(data.size()));
    out.bytes(data);
    return out.data();
}

std::string gameFile(const std::string& name)
{
    return std::string(NIBLO_GAME_DIR) + "/" + name;
}

SpriteSheet loadedSheet(const std::string& file)
{
    SpriteSheet sheet;
    sheet.fileName = file;
    loadSheet(sheet);
    return sheet;
}

SpriteSheet sheetOfFrames(const std::vector<uint8_t>& frames)
{
    // This writes into the working folder and replaces the previous sheet.spr, so call it with a
    // TempFolder alive.
    writeFile("sheet.spr", savedImage(frames));
    return loadedSheet("sheet.spr");
}

std::vector<uint8_t> asFormatOne(const std::vector<uint8_t>& recording)
{
    const RecordingHeader header = readRecording(recording).header;
    // The terms match the fields written below: magic, format number, body size and digest. The
    // body starts right after them.
    const size_t prefix = RECORDING_MAGIC.size() + 2 + 4 + 8;
    // Encoding the parsed header again gives its length, which marks where the rest of the
    // recording begins.
    const size_t headerEnd = encodeHeader(header).size();
    std::vector<uint8_t> body(recording.begin() + long(prefix), recording.begin() + long(headerEnd));
    // The rules version and the hint follow the program version's length and text.
    const long rules = long(1 + header.programVersion.size());
    // With a five-character program version, rules is 6, so body bytes 6 to 8 are removed.
    body.erase(body.begin() + rules, body.begin() + rules + 3);
    ByteWriter out;
    out.bytes(RECORDING_MAGIC);
    out.u16(1);
    // Size and digest are taken after the erase because they must describe the shortened body.
    out.u32(uint32_t(body.size()));
    out.u64(digest64(body));
    out.bytes(body);
    std::vector<uint8_t> file = out.data();
    // Everything after the header is carried over unchanged.
    file.insert(file.end(), recording.begin() + long(headerEnd), recording.end());
    return file;
}
