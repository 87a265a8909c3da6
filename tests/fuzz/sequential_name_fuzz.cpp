// Fuzz target: the numbered-save name composer with any path, program folder and directory listing.
#include "actions/sequential_name.h"
#include "tests/fuzz/fuzz_input.h"

#include <cctype>
#include <vector>

namespace {

std::vector<std::string> Listing;

void ListAll(const char* folder, const char* base, DirectoryVisitor visit, void* context)
{
    (void)folder;
    (void)base;
    for (const std::string& entry : Listing)
        visit(entry.c_str(), context);
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// Input: the sequential-save path, the program's folder, then directory entries, each ending at a
// zero byte. Paths are cut at 259 characters, as the settings hold them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in = {data, size};
    std::string tmpPath = in.Text().substr(0, 259);
    std::string appPath = in.Text().substr(0, 259);
    Listing.clear();
    while (in.size > 0)
        Listing.push_back(in.Text());

    char out[SequentialNameSize];
    std::memset(out, 'X', sizeof out);
    // The first byte of the path picks the file type, as EdtFmt does.
    const char* extension = !tmpPath.empty() && (tmpPath[0] & 1) ? ".png" : ".BMP";
    SequentialNameResult result = ComposeSequentialName(tmpPath.c_str(), appPath.c_str(), extension, ListAll, out);
    FUZZ_CHECK(std::memchr(out, 0, sizeof out) != nullptr);
    if (result != SequentialNameOk) {
        FUZZ_CHECK(out[0] == '\0');
        FUZZ_CHECK(SequentialNameMessage(result)[0] != '\0');
        return 0;
    }

    std::string name = out;
    FUZZ_CHECK(name.size() > 4 && name.compare(name.size() - 4, 4, extension) == 0);
    size_t slash = name.rfind('\\');
    FUZZ_CHECK(slash != std::string::npos);
    // The new file never takes the name of one that is there already, nor its number in the other
    // file type.
    std::string file = name.substr(slash + 1);
    std::string other = file.substr(0, file.size() - 4) + (extension[1] == 'p' ? ".BMP" : ".png");
    for (const std::string& entry : Listing) {
        FUZZ_CHECK(!SameIgnoringCase(entry, file));
        FUZZ_CHECK(!SameIgnoringCase(entry, other));
    }
    return 0;
}
