// Helpers of the setup's and the help's Wine-side tests.
#include "tests/wine/installer_support.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdlib>

#include "tests/wine/actions_support.h"
#include "tests/wine/shell_support.h"

namespace insttest {

const char* const UninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Pictrove";
const DWORD InstanceTag = 0x50437476;

std::string SetupExe()
{
    // getenv gives null for an unset variable, which must not reach the std::string constructor.
    const char* path = getenv("PICTROVE_SETUP");
    return path ? path : "";
}

// False covers both a setup that could not be started and one that overran its time. The latter is
// killed first, so that it cannot go on changing files or registry keys under the next test.
bool RunSetup(const std::string& arguments, DWORD* code, DWORD timeoutMs)
{
    wt::App setup;
    if (!wt::StartProcess(SetupExe().c_str(), arguments.c_str(), &setup))
        return false;
    bool ended = wt::WaitExit(setup, timeoutMs, code);
    if (!ended)
        wt::Kill(setup);
    wt::Close(&setup);
    return ended;
}

void InstallSilently(const std::string& folder)
{
    ASSERT_FALSE(SetupExe().empty()) << "PICTROVE_SETUP is not set (run through the harness)";
    // A start value other than 0, so that an exit code that was never filled in cannot pass for
    // success.
    DWORD code = 12345;
    // NSIS takes everything after /D= as the folder, so it stands last and without quotes, even
    // when the path has spaces.
    ASSERT_TRUE(RunSetup(folder.empty() ? "/S" : "/S /D=" + folder, &code)) << "setup did not end";
    ASSERT_EQ(0u, code) << "setup's exit code";
}

void InstalledSuite::SetUpTestSuite()
{
    wt::DeleteSettings();
    InstallSilently();
}

void InstalledSuite::TearDown()
{
    // A test may have ended the program itself; its window is then gone and there is nothing left
    // to quit.
    if (app.main && IsWindow(app.main))
        shelltest::QuitAndExpectZero(&app);
    wt::Close(&app);
}

static std::string KnownFolder(int id)
{
    char path[MAX_PATH] = "";
    SHGetFolderPathA(NULL, id, NULL, SHGFP_TYPE_CURRENT, path);
    return path;
}

std::string DefaultInstallFolder()
{
    return KnownFolder(CSIDL_LOCAL_APPDATA) + "\\Programs\\Pictrove";
}

std::string StartMenuShortcut()
{
    return KnownFolder(CSIDL_PROGRAMS) + "\\Pictrove.lnk";
}

std::string ShortcutTarget(const std::string& shortcut)
{
    std::string target;
    CoInitialize(NULL);
    IShellLinkA* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            WCHAR wide[MAX_PATH];
            // IPersistFile::Load takes UTF-16 only; the length -1 converts the terminating zero as
            // well.
            MultiByteToWideChar(CP_ACP, 0, shortcut.c_str(), -1, wide, MAX_PATH);
            char path[MAX_PATH] = "";
            // The target is set only when both calls succeed, so each failure on the way ends in
            // the empty string.
            if (SUCCEEDED(file->Load(wide, STGM_READ)) && SUCCEEDED(link->GetPath(path, MAX_PATH, NULL, 0)))
                target = path;
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return target;
}

std::vector<std::string> TemporaryEntries(const char* prefix)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string start = prefix;
    std::vector<std::string> found;
    // Case counts, and the prefix must stand at the very start: "ns" finds "nsa1.tmp" but not
    // "~nsu.tmp".
    for (const std::string& name : FolderContents(temp))
        if (name.compare(0, start.size(), start) == 0)
            found.push_back(name);
    return found;
}

bool RunQuietUninstall(DWORD timeoutMs)
{
    std::string command = wt::ReadValue(HKEY_CURRENT_USER, UninstallKey, "QuietUninstallString").Text();
    // "<folder>\Uninstall.exe" /S
    size_t close = command.find('"', 1);
    if (command.empty() || command[0] != '"' || close == std::string::npos)
        return false;
    // For "C:\x\Uninstall.exe" /S the closing quote is at index 19: the 18 characters from index 1
    // are the program, and the rest is " /S", which loses its leading space below.
    std::string exe = command.substr(1, close - 1), arguments = command.substr(close + 1);
    arguments.erase(0, arguments.find_first_not_of(' '));
    wt::App uninstaller;
    if (!wt::StartProcess(exe.c_str(), arguments.c_str(), &uninstaller))
        return false;
    // The vanished key is the sign of success, not the exit of the process started here; how that
    // process ends does not change the result.
    bool gone = wt::WaitFor([] { return !wt::KeyExists(HKEY_CURRENT_USER, UninstallKey); }, timeoutMs, 50);
    wt::WaitExit(uninstaller, 10000, nullptr);
    wt::Close(&uninstaller);
    return gone;
}

std::string In(const std::string& folder, const std::string& name)
{
    return folder + "\\" + name;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The manual pages as the build put them beside Pictrove.exe.
std::vector<std::string> BuiltManual()
{
    std::string exe = wt::PictroveExe();
    std::vector<std::string> pages = FolderContents(exe.substr(0, exe.rfind('\\')) + "\\Manual");
    // Removing the entry keeps the others in sorted order, which the comparison with the installed
    // pages needs.
    pages.erase(std::remove(pages.begin(), pages.end(), ".copied"), pages.end());
    return pages;
}

// The installation's files, as a user would find them in its folder.
void ExpectInstalledIn(const std::string& folder)
{
    EXPECT_EQ(std::vector<std::string>({"Manual", "Pictrove.exe", "Uninstall.exe"}), FolderContents(folder));
    EXPECT_TRUE(SameFile(In(folder, "Pictrove.exe"), wt::PictroveExe())) << "the built program, unchanged";
    std::vector<std::string> pages = BuiltManual();
    // Without this check, a manual missing on both sides would compare as two equal empty lists.
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages, FolderContents(In(folder, "Manual")));
    EXPECT_EQ(folder, wt::ReadValue(HKEY_CURRENT_USER, wt::SettingsKey, "AppPath").Text());
    EXPECT_EQ(folder, wt::ReadValue(HKEY_CURRENT_USER, UninstallKey, "InstallLocation").Text());
}

// The running instance that the instance value names, if it carries the program's tag.
HWND RunningMainWindow()
{
    HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(shelltest::InstanceValue()));
    // Windows reuses handle values, so a stale number may name some other program's window; the
    // tag rules that out.
    if (!window || !IsWindow(window) || static_cast<DWORD>(GetWindowLongA(window, GWL_USERDATA)) != InstanceTag)
        return nullptr;
    return window;
}

std::string ProgramOf(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // Reading another process's module path needs both rights; the null module below stands for
    // the program file itself. If the process cannot be opened, the result is empty.
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid);
    char path[MAX_PATH] = "";
    if (process) {
        GetModuleFileNameExA(process, NULL, path, MAX_PATH);
        CloseHandle(process);
    }
    return path;
}

// Ends the instance that setup started (not a process of this test) in order.
void QuitRunning(HWND window)
{
    // Posted, not sent, so this call does not wait inside the program while it shuts down.
    PostMessageA(window, WM_COMMAND, 1003, 0);
    EXPECT_TRUE(wt::WaitFor([&] { return !IsWindow(window); }, 10000));
}

// ---- the stand-in browser -----------------------------------------------------------------

static const char OpenerFolder[] = "C:\\page-opener";
static const char OpenerClass[] = "PictroveTestPage";

PageOpener::PageOpener()
{
    // A copy inside this run's own prefix: the build folder is shared by every run.
    CreateDirectoryA(OpenerFolder, NULL);
    opener_ = std::string(OpenerFolder) + "\\pages_editabout_opener.exe";
    CopyFileA((acttest::TestFolder() + "pages_editabout_opener.exe").c_str(), opener_.c_str(), FALSE);
    record_ = opener_ + ".txt";
    DeleteFileA(record_.c_str());
    // Must be read before the loop below overwrites it, since the destructor writes it back.
    previousClass_ = wt::ReadValue(HKEY_CLASSES_ROOT, ".html", "").Text();
    const std::string command = "\"" + opener_ + "\" \"%1\"";
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER}) {
        // HKEY_CLASSES_ROOT holds the classes directly, while the user's own lie under
        // Software\Classes, hence ".html" in one and "Software\Classes\.html" in the other.
        std::string classes = root == HKEY_CLASSES_ROOT ? "" : "Software\\Classes\\";
        wt::WriteString(root, (classes + ".html").c_str(), "", OpenerClass);
        wt::WriteString(root, (classes + OpenerClass + "\\shell\\open\\command").c_str(), "", command.c_str());
    }
}

PageOpener::~PageOpener()
{
    wt::WriteString(HKEY_CLASSES_ROOT, ".html", "", previousClass_.c_str());
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Classes\\.html");
    // RegDeleteKey refuses a key that still has subkeys, so the deepest goes first and the class
    // itself, the empty suffix, last.
    for (const char* key : {"\\shell\\open\\command", "\\shell\\open", "\\shell", ""})
        for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER}) {
            std::string classes = root == HKEY_CLASSES_ROOT ? "" : "Software\\Classes\\";
            RegDeleteKeyA(root, (classes + OpenerClass + key).c_str());
        }
    DeleteFileA(record_.c_str());
}

std::vector<std::string> PageOpener::Opened() const
{
    std::vector<std::string> lines;
    std::vector<uint8_t> bytes = acttest::ReadFile(record_);
    std::string text(bytes.begin(), bytes.end());
    // Only lines closed by a newline count, so one still being written is left out: "a\nb\nc"
    // gives "a" and "b".
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

void PageOpener::Clear() const
{
    DeleteFileA(record_.c_str());
}

// ---- files ------------------------------------------------------------------------------------

std::vector<std::string> FolderContents(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // The order of a search depends on the file system; sorting lets callers compare lists
    // directly. It goes by character code, so capitals come before small letters.
    std::sort(names.begin(), names.end());
    return names;
}

bool FolderExists(const std::string& folder)
{
    DWORD attributes = GetFileAttributesA(folder.c_str());
    // The failure value has all bits set, the directory bit too, so it must be ruled out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool SameFile(const std::string& a, const std::string& b)
{
    std::vector<uint8_t> left = acttest::ReadFile(a), right = acttest::ReadFile(b);
    // Empty content never counts as the same, so two files that both came back empty do not pass
    // as equal.
    return !left.empty() && left == right;
}

}  // namespace insttest
