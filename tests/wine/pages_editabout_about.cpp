// Wine-side tests of the About page through Pictrove.exe: colours on screen, the hand cursor, the link opening its target.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/wine/pages_editabout_support.h"
#include "tests/wine/shell_support.h"

using namespace eatest;

namespace {

const char LinkTarget[] = "http://www.talvenor.example/pictrove/";

// The cursor Wine shows for the foreground thread, as another process sees it.
HCURSOR ShownCursor()
{
    CURSORINFO info = {};
    info.cbSize = sizeof info;
    GetCursorInfo(&info);
    return info.hCursor;
}

const char* const OpenerFolder = "C:\\link-opener";

class About : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A copy inside this run's own prefix: the build folder is shared by every run of the
        // program, and another run would delete or write this one's record.
        CreateDirectoryA(OpenerFolder, NULL);
        opener = std::string(OpenerFolder) + "\\pages_editabout_opener.exe";
        ASSERT_TRUE(CopyFileA((TestFolder() + "pages_editabout_opener.exe").c_str(), opener.c_str(), FALSE));
        record = opener + ".txt";
        DeleteFileA(record.c_str());
        // The stand-in browser answers http: for this prefix.
        const std::string command = "\"" + opener + "\" \"%1\"";
        timesMetrics = wt::UseTimesCompatibleFont();
        for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER}) {
            const char* key = root == HKEY_CLASSES_ROOT ? "http\\shell\\open\\command"
                                                        : "Software\\Classes\\http\\shell\\open\\command";
            HKEY handle;
            ASSERT_EQ(RegCreateKeyA(root, key, &handle), ERROR_SUCCESS);
            RegSetValueExA(handle, NULL, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                           static_cast<DWORD>(command.size() + 1));
            RegCloseKey(handle);
        }
    }
    void TearDown() override
    {
        wt::Close(&app);
        wt::DropTimesCompatibleFont();
        wt::DeleteSettings();
        DeleteFileA(record.c_str());
        DeleteFileA(opener.c_str());
    }
    // Starts on the Edit / Save page, then goes to About, so the button's caption has to change.
    void StartOnAbout()
    {
        ASSERT_TRUE(StartOnPage(&app, EditSaveTab));
        ASSERT_TRUE(ClickTab(app.main, AboutTab));
        page = shelltest::PageHolding(app.main, LinkId);
        ASSERT_TRUE(page);
        ASSERT_TRUE(wt::WaitFor([&] { return IsWindowVisible(page) != FALSE; }, 5000));
        link = GetDlgItem(page, LinkId);
    }
    POINT CentreOf(HWND window)
    {
        RECT box;
        GetWindowRect(window, &box);
        return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    }
    // A point of the page's background: inside the group box, below the link.
    POINT Background()
    {
        RECT box;
        GetWindowRect(page, &box);
        return {box.left + 20, box.bottom - 15};
    }
    std::vector<std::string> Opened()
    {
        std::vector<std::string> lines;
        std::string text = ReadFile(record);
        for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }

    bool timesMetrics = false;
    wt::App app;
    HWND page = nullptr, link = nullptr;
    std::string opener, record;
};

TEST_F(About, LinkIsBlueAndUnderlinedTheOtherTextsKeepTheDefaults)
{
    StartOnAbout();
    EXPECT_TRUE(wt::WaitFor([&] { return wt::TextOf(GetDlgItem(app.main, CommandButtonId)) == "&New"; }, 3000));
    EXPECT_EQ(wt::TextOf(link), "www.talvenor.example");
    EXPECT_EQ(wt::TextOf(GetDlgItem(page, ProductId)), "Pictrove V1.22");
    wt::PumpFor(300);
    wt::TakeScreenshot("pages_editabout_about");

    const COLORREF blue = RGB(0, 0, 255);
    // The page's own background just left of the link, at its top row: the texts stand on it too.
    RECT linkBox;
    GetWindowRect(link, &linkBox);
    HDC screen = GetDC(NULL);
    const COLORREF pageColour = GetPixel(screen, linkBox.left - 8, linkBox.top);
    ReleaseDC(NULL, screen);
    wt::ScreenPixels linkPixels = wt::ScreenPixelsOf(link);
    EXPECT_GT(linkPixels.Count(blue), 40);
    EXPECT_EQ(linkPixels.At(0, 0), pageColour);
    EXPECT_EQ(linkPixels.Count(GetSysColor(COLOR_WINDOWTEXT)), 0);
    // The underline: one row of blue much longer than any letter.
    int longestRun = 0;
    for (int y = 0; y < linkPixels.height; ++y)
        for (int x = 0, run = 0; x < linkPixels.width; ++x) {
            run = linkPixels.At(x, y) == blue ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
    EXPECT_GT(longestRun, linkPixels.width / 2);
    // With Times' metrics the whole address fits: the text keeps clear of the control's ends.
    if (timesMetrics) {
        for (int y = 0; y < linkPixels.height; ++y)
            for (int x : {0, 1, linkPixels.width - 2, linkPixels.width - 1})
                ASSERT_NE(linkPixels.At(x, y), blue) << "text cut at " << x << "," << y;
    } else {
        std::printf("No font with Times New Roman's metrics: the link's fit is not checked\n");
    }

    wt::ScreenPixels product = wt::ScreenPixelsOf(GetDlgItem(page, ProductId));
    EXPECT_EQ(product.Count(blue), 0);
    EXPECT_GT(product.Count(GetSysColor(COLOR_WINDOWTEXT)), 40);
    EXPECT_EQ(product.At(0, 0), pageColour);
}

// Moves the pointer to `at` until the cursor shown there satisfies `wanted`; the move is sent
// again now and then, since a late pointer event from the previous place can undo a single one.
bool SettleCursor(POINT at, const std::function<bool(HCURSOR)>& wanted)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (!wt::MouseMove(at.x, at.y))
            return false;
        if (wt::WaitFor([&] { return wanted(ShownCursor()); }, 300))
            return true;
    }
    return false;
}

TEST_F(About, PointerOverTheLinkShowsAnotherCursorThanElsewhere)
{
    StartOnAbout();
    SetForegroundWindow(app.main);
    POINT background = Background(), onLink = CentreOf(link), onProduct = CentreOf(GetDlgItem(page, ProductId));
    ASSERT_TRUE(wt::MouseMove(background.x, background.y));
    wt::PumpFor(300);
    HCURSOR arrow = ShownCursor();
    // The hand is the cursor that was seen over the link: read again later, a late pointer event
    // could already have put the arrow back.
    HCURSOR hand = nullptr;
    ASSERT_TRUE(SettleCursor(onLink, [&](HCURSOR shown) { return (hand = shown) != arrow; }));
    struct {
        POINT at;
        bool hand;
    } const cases[] = {{onProduct, false}, {{onLink.x - 20, onLink.y + 3}, true}, {background, false}, {onLink, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        HCURSOR expected = c.hand ? hand : arrow;
        EXPECT_TRUE(SettleCursor(c.at, [&](HCURSOR shown) { return shown == expected; }))
            << "shown " << ShownCursor() << ", hand " << hand << ", arrow " << arrow;
    }
}

TEST_F(About, ReleaseOverTheLinkOpensTheTargetOnce)
{
    StartOnAbout();
    POINT onLink = CentreOf(link), background = Background();
    struct {
        const char* name;
        POINT press, release;
        size_t opens;
    } const cases[] = {
        {"click on the link", onLink, onLink, 1},
        {"pressed on the background, released on the link", background, onLink, 1},
        {"pressed on the link, released on the background", onLink, background, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileA(record.c_str());
        wt::MouseDown(c.press.x, c.press.y);
        wt::MouseMove((c.press.x + c.release.x) / 2, (c.press.y + c.release.y) / 2);
        wt::MouseUp(c.release.x, c.release.y);
        if (c.opens) {
            EXPECT_TRUE(wt::WaitFor([&] { return Opened().size() >= c.opens; }, 10000));
        }
        wt::PumpFor(1000);
        std::vector<std::string> opened = Opened();
        ASSERT_EQ(opened.size(), c.opens);
        for (const std::string& line : opened)
            EXPECT_EQ(line, LinkTarget);
    }
    // The link is drawn again after the click, in its colours.
    EXPECT_GT(wt::ScreenPixelsOf(link).Count(RGB(0, 0, 255)), 40);
}

}  // namespace
