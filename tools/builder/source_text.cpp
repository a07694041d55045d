// Reading the data set's text sources.
#include "source_text.h"

#include <fstream>
#include <sstream>

// Copies the file's bytes in binary mode, so line endings arrive as stored; an empty file gives an
// empty string.
std::string readSourceText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw BuildError { "cannot read " + path.string() };
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
