// The writing sequence of every output file: temporary file in the target's folder, move into place, failures that keep the old file.
#include "tests/host/core_file_fixture.h"

#include <cerrno>
#include <fstream>
#include <string>

#include "core/file_io.h"
#include "core/file_io_names.h"
#include "core/file_io_write.h"

namespace {

// Exercises WriteFileBlocks against a real scratch folder and checks the pure name rules it relies
// on with tables of paths. FaultLayer wraps the entries of FileLayer, so a test drives the real
// file calls, can make one chosen step fail, and can read back where the temporary file was made
// and how it was moved. The FileWrite tests then compare the result record, the recorded warning,
// the target's bytes and the folder's listing. Install must run while FileLayer holds the real
// entries, and the fixture's TearDown puts them back. The FileNames tests touch no disk and check
// device names, target folders and temporary names.
const char DeviceReason[] = "The name belongs to a device, not to a file on a disk.";

// The real layer with one chosen step made to fail with EIO, and a log of the calls made.
struct FaultLayer {
    // Steps in the order a write passes them. None lets each call through to the real layer.
    enum Step { None, AtCreate, AtDisk, AtWrite1, AtWrite2, AtFlush, AtMove };
    // Static, because the hooks' signatures carry no object or context through which they could
    // reach this state.
    static Step failing;
    static int writes;
    static std::string log;
    static FileLayerRecord real;

    static OutputFile CreateTemp(const char* folder, char* temp, uint32_t size)
    {
        // Logged before the fault is decided, so a refused creation still shows in the log. An
        // empty log therefore proves that neither a creation nor a move was attempted.
        log += std::string("create in ") + folder + "; ";
        if (failing == AtCreate)
            return nullptr;
        return real.createTemp(folder, temp, size);
    }
    // The real layer is not asked when this step is chosen to fail; the file is simply declared
    // not to be on a disk.
    static bool OnDisk(OutputFile file) { return failing != AtDisk && real.onDisk(file); }
    static uint32_t Write(OutputFile file, const void* bytes, uint32_t count)
    {
        // Counts calls, not bytes: AtWrite1 and AtWrite2 hit the first and second block only as
        // long as the writer makes one call for each block.
        ++writes;
        // A short write rather than an outright refusal: of a 6-byte block 3 bytes really reach
        // the temporary file and 3 is returned. The writer has to compare the count with what it
        // asked for, and a partly filled file is there to be removed.
        if ((failing == AtWrite1 && writes == 1) || (failing == AtWrite2 && writes == 2))
            return real.write(file, bytes, count / 2);
        return real.write(file, bytes, count);
    }
    static bool Flush(OutputFile file) { return failing != AtFlush && real.flush(file); }
    // With AtMove the real move is not tried, so the target stays as it was and the temporary file
    // is still in the folder for the writer to clean up.
    static bool Move(const char* from, const char* to, bool replace)
    {
        log += std::string(replace ? "replace " : "keep ") + to + "; ";
        return failing != AtMove && real.move(from, to, replace);
    }
    // With a fault chosen, the answer is EIO whatever errno holds, since a simulated failure sets
    // no error of its own. With None the real code passes through, which is how the EEXIST of a
    // refused move gets to the tests.
    static uint32_t LastError() { return failing == None ? real.lastError() : EIO; }

    // Copies the current FileLayer into real before overriding it. A second call without restoring
    // FileLayer in between would store these hooks as the real layer, and each would then call
    // itself without end.
    static void Install(Step step)
    {
        failing = step;
        writes = 0;
        log.clear();
        real = FileLayer;
        FileLayer.createTemp = CreateTemp;
        FileLayer.onDisk = OnDisk;
        FileLayer.write = Write;
        FileLayer.flush = Flush;
        FileLayer.move = Move;
        FileLayer.lastError = LastError;
    }
};
FaultLayer::Step FaultLayer::failing;
int FaultLayer::writes;
std::string FaultLayer::log;
FileLayerRecord FaultLayer::real;

class FileWrite : public FileWriterTest {
protected:
    // The base SetUp comes first because it fills folder. If the scratch folder could not be made,
    // folder is empty and PathOf would give "/picture.bmp", in the root; the assertion ends the
    // test before its body runs.
    void SetUp() override
    {
        FileWriterTest::SetUp();
        ASSERT_FALSE(folder.empty());
        target = PathOf("picture.bmp");
    }
    // Two blocks, so that a failure in the first can be told from one in the last. The sizes leave
    // out the strings' terminating zeros, so a good file holds exactly the 12 bytes
    // "headerpixels". The target is read at the call, so a test may change it beforehand.
    FileResult WriteQuietly(FileTargetRule rule)
    {
        const FileBlock blocks[] = {{"header", 6}, {"pixels", 6}};
        return WriteFileBlocks(target.c_str(), blocks, 2, rule);
    }
    // Goes through Reported, which expects no warnings recorded so far. After a reported failure
    // the warnings must be cleared before the next call.
    int32_t Write(FileTargetRule rule) { return Reported(WriteQuietly(rule)); }

    std::string target;
};

TEST_F(FileWrite, TheCompleteFileIsMovedIntoPlaceFromItsOwnFolder)
{
    // The old text is longer than the 12 new bytes, so writing over it in place without cutting it
    // would leave a visible tail. The unnamed stream closes the file at the end of the statement,
    // before the writer starts.
    std::ofstream(target) << "an older and longer picture";
    FaultLayer::Install(FaultLayer::None);
    EXPECT_EQ(Write(FileReplaceTarget), 0);
    EXPECT_EQ(ReadWholeText(target), "headerpixels");
    EXPECT_EQ(FaultLayer::log, "create in " + folder + "; replace " + target + "; ");
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"picture.bmp"}));
    EXPECT_TRUE(RecordedWarnings().empty());
}

TEST_F(FileWrite, KeepingTheTargetNeverReplacesIt)
{
    FaultLayer::Install(FaultLayer::None);
    EXPECT_EQ(Write(FileKeepTarget), 0);
    EXPECT_EQ(ReadWholeText(target), "headerpixels");
    EXPECT_EQ(FaultLayer::log, "create in " + folder + "; keep " + target + "; ");

    // A file that took the name meanwhile stays; the caller is told, quietly, and nothing is left.
    std::ofstream(target) << "another program's";
    FileResult taken = WriteQuietly(FileKeepTarget);
    EXPECT_EQ(Reported(taken), FileTargetTaken);
    EXPECT_EQ(taken.failure, FileNameTaken);
    EXPECT_EQ(taken.systemError, uint32_t(EEXIST)) << "the refused move's code, for the caller's message";
    EXPECT_EQ(ReadWholeText(target), "another program's");
    // The layer still gives the move's code after the writer has cleaned up, so removing the
    // temporary file has not replaced it.
    EXPECT_EQ(FileLayer.lastError(), uint32_t(EEXIST));
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"picture.bmp"}));
    EXPECT_TRUE(RecordedWarnings().empty());
}

TEST_F(FileWrite, EveryFailureRemovesTheTemporaryFileAndKeepsTheOldOne)
{
    // The code tells how far the write came: -2 when the file could not be created or moved into
    // place, -3 when the first block failed, -4 when the last block or the flush did.
    struct {
        FaultLayer::Step step;
        int32_t result;
        FileFailure failure;
        const char* headline;
        const char* reason;  // null: the system's text for EIO
    } const cases[] = {
        {FaultLayer::AtCreate, -2, FileNotCreated, "Couldn't create file:", nullptr},
        {FaultLayer::AtDisk, -2, FileNameIsDevice, "Couldn't create file:", DeviceReason},
        {FaultLayer::AtWrite1, -3, FileWriteFailed, "Write error!", nullptr},
        {FaultLayer::AtWrite2, -4, FileWriteFailed, "Write error!", nullptr},
        {FaultLayer::AtFlush, -4, FileWriteFailed, "Write error!", nullptr},  // as if the last block were short
        {FaultLayer::AtMove, -2, FileNotCreated, "Couldn't create file:", nullptr},
    };
    for (FileTargetRule rule : {FileReplaceTarget, FileKeepTarget})
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "step " << c.step << " rule " << rule);
            std::ofstream(target) << "the old picture";
            ClearRecordedWarnings();
            // Puts the real entries back before Install copies them; otherwise the second round
            // would wrap the hooks of the first.
            FileLayer = savedLayer;
            FaultLayer::Install(c.step);
            // The target exists under both rules. With FileKeepTarget and AtMove the injected
            // error is EIO, not EEXIST, so the result is an ordinary failure with a warning and
            // not the quiet FileTargetTaken.
            FileResult written = WriteQuietly(rule);
            EXPECT_EQ(written.failure, c.failure);
            // A device is recognised without a failed system call, so its systemError is 0 even
            // though the hook would answer EIO.
            EXPECT_EQ(written.systemError, c.reason ? 0u : uint32_t(EIO));
            EXPECT_EQ(written.path, target.c_str());
            EXPECT_EQ(Reported(written), c.result);
            std::string reason = c.reason ? c.reason : std::string(std::strerror(EIO)) + ".";
            EXPECT_EQ(RecordedWarnings(), (std::vector<std::string>{std::string(c.headline) + "\n" + target + "\n" + reason}));
            EXPECT_EQ(ReadWholeText(target), "the old picture");
            EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"picture.bmp"}));
        }
}

TEST_F(FileWrite, DeviceNamesAndOverlongFoldersAreRefusedBeforeAnythingIsCreated)
{
    struct {
        std::string name;
        const char* reason;
    } const cases[] = {
        {"NUL", DeviceReason}, {"nul.bmp", DeviceReason}, {"AUX", DeviceReason},
        {"COM1", DeviceReason}, {"con .txt", DeviceReason}, {"LPT9.BMP", DeviceReason},
        // A folder longer than any temporary file's name can hold.
        {std::string(FileTempNameSize + 40, 'f') + "/picture.bmp", "The name is too long."},
    };
    FaultLayer::Install(FaultLayer::None);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 20));
        ClearRecordedWarnings();
        // The device names are placed inside the scratch folder, so they are refused for their
        // last component although a real folder precedes it.
        target = PathOf(c.name);
        EXPECT_EQ(Write(FileReplaceTarget), -2);
        EXPECT_EQ(RecordedWarnings(), (std::vector<std::string>{"Couldn't create file:\n" + target + "\n" + c.reason}));
    }
    EXPECT_EQ(FaultLayer::log, "");
    EXPECT_TRUE(FilesIn(folder).empty());
}

// The table fixes the rule: case is ignored, as are an extension and spaces before it, and the
// last component may follow a slash or a drive's colon. COM1 and COM9 count, COM0 and COM10 do
// not. A "\\.\" prefix is enough by itself, as PhysicalDrive0 shows, while "\\?\" is not. A folder
// called NUL does not make the file in it a device.
TEST(FileNames, DevicesByTheirLastComponent)
{
    struct {
        const char* path;
        bool device;
    } const cases[] = {
        {"NUL", true},           {"nul", true},           {"C:\\shots\\NUL.BMP", true},
        {"AUX", true},           {"COM1", true},          {"com9.bmp", true},
        {"LPT1", true},          {"PRN.txt", true},       {"CON", true},
        {"C:\\x\\con .bmp", true}, {"D:NUL", true},        {"NUL:", true},
        {"CONOUT$", true},       {"\\\\.\\COM1", true},    {"//./PhysicalDrive0", true},
        {"C:\\shots\\shot.bmp", false}, {"NULL.BMP", false}, {"COM10", false},
        {"COM0", false},         {"LPT", false},          {"C:\\NUL\\shot.bmp", false},
        {"C:\\shots\\nul0001.BMP", false}, {"CONSOLE.BMP", false}, {"", false},
        {"\\\\?\\C:\\shots\\a.bmp", false}, {"\\\\server\\share\\AUXILIARY.bmp", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDeviceName(c.path), c.device) << c.path;
}

// A root keeps its separator, because "C:" alone means the drive's current folder and not its
// root. A bare name gives ".", and "C:a.bmp" gives "C:." for that current folder.
TEST(FileNames, TheFolderOfATarget)
{
    struct {
        const char* path;
        const char* folder;
    } const cases[] = {
        {"C:\\shots\\a.bmp", "C:\\shots"},   {"C:\\a.bmp", "C:\\"},
        {"\\a.bmp", "\\"},                   {"a.bmp", "."},
        {"C:a.bmp", "C:."},                  {"/tmp/x/a.bmp", "/tmp/x"},
        {"\\\\host\\share\\a.bmp", "\\\\host\\share"}, {"C:\\v1.2\\a", "C:\\v1.2"},
    };
    for (const auto& c : cases) {
        char folder[64];
        EXPECT_TRUE(TargetFolder(c.path, folder, sizeof folder)) << c.path;
        EXPECT_STREQ(folder, c.folder) << c.path;
    }
    char small[8];
    // The folder has 16 characters and the buffer 8 bytes. The result is an empty string rather
    // than a cut path, which could name a different folder.
    EXPECT_FALSE(TargetFolder("C:\\a-long-folder\\a.bmp", small, sizeof small));
    EXPECT_STREQ(small, "");
}

// A read-only file is never replaced: refused before anything is written, with its own reason.
TEST_F(FileWrite, AReadOnlyTargetIsRefusedAndKept)
{
    std::ofstream(target) << "kept by its owner";
    FaultLayer::Install(FaultLayer::None);
    // Set after Install, which leaves readOnly alone. It answers by name, so it says yes whether
    // or not the file exists; TearDown restores the entry.
    FileLayer.readOnly = [](const char* path) { return std::string(path).find("picture.bmp") != std::string::npos; };
    FileResult result = WriteQuietly(FileReplaceTarget);
    EXPECT_EQ(result.code, -2);
    EXPECT_EQ(result.failure, FileTargetReadOnly);
    EXPECT_EQ(FaultLayer::log, "") << "no temporary file was made";
    EXPECT_EQ(Reported(result), -2);
    EXPECT_EQ(RecordedWarnings(), (std::vector<std::string>{"Couldn't create file:\n" + target + "\nThe file is read-only."}));
    EXPECT_EQ(ReadWholeText(target), "kept by its owner");
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"picture.bmp"}));

    // Keeping the target never replaces it anyway, so the mark is not asked for.
    ClearRecordedWarnings();
    // The file must go, or the keeping move would be refused as taken. The hook would still call
    // this path read-only, so the success below shows that the mark plays no part under
    // FileKeepTarget.
    std::remove(target.c_str());
    EXPECT_EQ(Write(FileKeepTarget), 0);
    EXPECT_EQ(ReadWholeText(target), "headerpixels");
}

// The temporary name: the pattern of every version, with as many digits as keep it within the
// limit, so beside any target of eight characters or more that fits, it fits too.
TEST(FileNames, ATemporaryNameFitsWhereTheTargetFits)
{
    // The limit counts characters without the terminating zero. "C:\shots" takes 8, the separator
    // 1, "ptv" 3 and ".tmp" 4, which makes 16; a limit of 20 leaves 4 digits, 19 leaves 3, 17
    // leaves 1, and 16 leaves none and gives an empty name.
    struct {
        const char* folder;
        uint32_t number;
        size_t limit;
        int digits;
        const char* name;
    } const cases[] = {
        {"C:\\shots", 0x1A2B, 259, 4, "C:\\shots\\ptv1A2B.tmp"},
        {"C:\\shots", 0x51A2B, 259, 4, "C:\\shots\\ptv1A2B.tmp"},   // the low digits
        {"C:\\", 0xF, 259, 4, "C:\\ptv000F.tmp"},                   // a root keeps its one separator
        {".", 0xBEEF, 259, 4, ".\\ptvBEEF.tmp"},
        {"C:\\shots", 0x1A2B, 20, 4, "C:\\shots\\ptv1A2B.tmp"},    // exactly the limit
        {"C:\\shots", 0x1A2B, 19, 3, "C:\\shots\\ptvA2B.tmp"},
        {"C:\\shots", 0x1A2B, 17, 1, "C:\\shots\\ptvB.tmp"},
        {"C:\\shots", 0x1A2B, 16, 0, ""},                          // not even one digit
    };
    for (const auto& c : cases) {
        // Filled beforehand, so that the empty result of the last case has to be written by the
        // call.
        char name[64] = "junk";
        EXPECT_EQ(ComposeTempName(c.folder, c.number, c.limit, name, sizeof name), c.digits) << c.folder << " " << c.limit;
        EXPECT_STREQ(name, c.name) << c.folder << " " << c.limit;
    }
    // A folder of 249 characters, longer than the system's own temporary names allow beside it
    // (MAX_PATH - 14), with a target of nine characters at the limit: the name still fits.
    std::string folder = "C:\\" + std::string(246, 'f');
    ASSERT_EQ(folder.size(), 249u);
    const std::string target = folder + "\\x0001.BMP";
    ASSERT_EQ(target.size(), 259u);
    char name[300];
    // 249 for the folder, 1 for the separator and 7 for "ptv" and ".tmp" make 257, so 259 leaves
    // two digits: the low ones of 0x12345, "45".
    EXPECT_EQ(ComposeTempName(folder.c_str(), 0x12345, 259, name, sizeof name), 2);
    EXPECT_EQ(std::string(name), folder + "\\ptv45.tmp");
    // A buffer too small for the folder holds nothing.
    char small[8] = "junk";
    // The limit of 259 would allow the name; here the size of the buffer decides.
    EXPECT_EQ(ComposeTempName("C:\\shots", 1, 259, small, sizeof small), 0);
    EXPECT_STREQ(small, "");
}

// The whole name must match: "ptv", one to four hexadecimal digits, ".tmp", in either case. Five
// digits, a further extension or a leading character make it someone else's file.
TEST(FileNames, TheProgramsOwnTemporaryFilesAreToldByTheirName)
{
    struct {
        const char* name;
        bool own;
    } const cases[] = {
        {"ptv1A2B.tmp", true},  {"PTV1a2b.TMP", true}, {"ptv0.tmp", true},    {"ptvFFFF.tmp", true},
        {"ptv12345.tmp", false}, {"ptv.tmp", false},   {"ptvXYZ.tmp", false}, {"ptv1A2B.tmp.bak", false},
        {"xptv1.tmp", false},   {"ptv1.bmp", false},  {"ptv 1.tmp", false},  {"pt", false},
        {"", false},            {"shot0001.BMP", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOwnTempName(c.name), c.own) << c.name;
}

}  // namespace
