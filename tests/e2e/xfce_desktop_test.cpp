// The program on Xfce's desktop: its window manager xfwm4, which reads its
// settings through the session bus, and its panel's tray, a status-notifier
// tray.
#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "tests/e2e/harness.h"

namespace {

using namespace e2e;

// Whether the window manager stacks window a above window b.
bool stackedAbove(const std::string& a, const std::string& b) {
    const std::vector<std::string> order = stackingOrder();
    const auto at = [&](const std::string& w) { return std::find(order.begin(), order.end(), w); };
    return at(a) != order.end() && at(b) != order.end() && at(a) > at(b);
}

// A window of the program's own, opened from the device window.
struct OwnWindow {
    std::string title;
    void (*open)(const std::string& device);
};

void PrintTo(const OwnWindow& window, std::ostream* out) {
    *out << window.title;
}

class OnXfwm : public EndToEnd, public ::testing::WithParamInterface<OwnWindow> {};

// The dialog is centred on the screen, the device at the top left, clear of
// it: a click on the device brings the device up, and the Instructions
// opened from it come above the dialog too.
TEST_P(OnXfwm, TheDeviceAndTheInstructionsComeAboveTheDialog) {
    session.writeSettings({{"Left", "1500"}, {"Top", "1500"}});
    session.startWindowManager(WindowManager::xfwm4);
    session.startProgram();
    const std::string device = session.waitForWindow("Drellok");
    session.focus(device);
    GetParam().open(device);
    const std::string dialog = session.waitForWindow(GetParam().title);
    ASSERT_TRUE(waitUntil([&] { return stackedAbove(dialog, device); })) << "the dialog did not open above";

    moveMouseTo(device, bareCasePoint());
    click(1);
    EXPECT_TRUE(waitUntil([&] { return stackedAbove(device, dialog); })) << "the device stayed under the dialog";

    key("F1");
    const std::string viewer = session.waitForWindow("Drellok Instructions");
    EXPECT_TRUE(waitUntil([&] { return stackedAbove(viewer, dialog); })) << "the Instructions stayed under the dialog";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, OnXfwm,
                         ::testing::Values(OwnWindow{"Drellok Options", [](const std::string&) { key("o"); }},
                                           OwnWindow{"Drellok Simulator",
                                                     [](const std::string& device) { clickElement(device, "Logo"); }}),
                         [](const auto& info) { return info.index == 0 ? "Options" : "About"; });

// Where the panel shows the program's icon, the first of its tray.
constexpr forms::Point kPanelIcon{16, 16};

// Whether the panel shows an icon there: more than its own plain colour.
bool iconDrawn() {
    const std::string crop = "16x16+" + std::to_string(kPanelIcon.x - 8) + "+" + std::to_string(kPanelIcon.y - 8);
    const CommandResult r =
        runCommand({"import", "-silent", "-window", "root", "-crop", crop, "+repage", "png:-"}, 20s);
    QImage part;
    if (!r.ok() || !part.loadFromData(QByteArray(r.out.data(), static_cast<qsizetype>(r.out.size())), "PNG"))
        return false;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            if (part.pixel(x, y) != part.pixel(0, 0)) return true;
    return false;
}

// Whether a menu of the panel's own process is up (the one it shows for the
// icon): GTK gives a popup menu that type.
bool panelMenuOpen() {
    std::istringstream ids(runCommand({"xdotool", "search", "--onlyvisible", "--classname", "wrapper"}).out);
    for (std::string id; ids >> id;)
        if (windowProperty(id, "_NET_WM_WINDOW_TYPE").find("POPUP_MENU") != std::string::npos) return true;
    return false;
}

// On a status-notifier tray each click is one activation and there is no
// double-click: a click, or the two clicks of a double-click, show or hide the
// device once. The panel shows the device's own menu, whose access keys work.
class OnXfcePanel : public EndToEnd {};

TEST_F(OnXfcePanel, ClicksShowAndHideTheDeviceOnceAndTheMenuIsTheDevicesOwn) {
    session.writeSettings();
    session.startWindowManager(WindowManager::xfwm4);
    session.startTray(Tray::xfce4Panel);
    session.startProgram();
    const std::string device = session.waitForWindow("Drellok");
    ASSERT_TRUE(waitUntil(
        [&] {
            return session.statusNotifierWatcher("RegisteredStatusNotifierItems").find("/StatusNotifierItem") !=
                       std::string::npos &&
                   iconDrawn();
        },
        kStartTimeout))
        << "the icon did not come on the panel's tray";
    auto shown = [&] {
        const auto g = windowGeometry(device);
        return g && g->viewable;
    };

    runCommand({"xdotool", "windowminimize", device});
    ASSERT_TRUE(waitUntil([&] { return !shown(); }));
    moveMouse(kPanelIcon.x, kPanelIcon.y);
    doubleClick(1);
    EXPECT_TRUE(waitUntil(shown)) << "a double-click did not bring the minimised device back";
    std::this_thread::sleep_for(kPastDoubleClick);
    doubleClick(1);
    EXPECT_TRUE(waitUntil([&] { return !shown(); })) << "a double-click did not hide the device";
    std::this_thread::sleep_for(kPastDoubleClick);
    EXPECT_FALSE(shown()) << "the double-click's second click counted too";
    click(1);
    EXPECT_TRUE(waitUntil(shown)) << "a click did not bring the device back";

    std::this_thread::sleep_for(kPastDoubleClick);
    click(3);
    ASSERT_TRUE(waitUntil(panelMenuOpen)) << "the panel showed no menu for the icon";
    key("s");
    EXPECT_TRUE(session.waitForSetting("Sound", "False")) << "the menu's Sound was not chosen by its access key";
    EXPECT_TRUE(shown());
}

// Every process whose HOME is the folder: what a session started, itself or
// through another.
std::vector<std::string> processesAt(const std::filesystem::path& home) {
    std::vector<std::string> out;
    const std::string mark = "HOME=" + home.string();
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "environ", std::ios::binary);
        for (std::string variable; std::getline(in, variable, '\0');)
            if (variable == mark) out.push_back(entry.path().filename());
    }
    return out;
}

// Without a session bus the program starts one of its own; under xfwm4 the
// bus starts xfwm4's settings service and an accessibility bus. Nothing
// outlives the session, also where the program has ended by itself.
TEST(SessionEnd, LeavesNoProcessBehind) {
    for (const WindowManager wm : {WindowManager::openbox, WindowManager::xfwm4}) {
        std::optional<Session> session(std::in_place);
        const std::filesystem::path home = session->home();
        session->writeSettings();
        session->startWindowManager(wm);
        session->startProgram();
        session->closeWithWindowManager(session->waitForWindow("Drellok"));
        EXPECT_TRUE(session->program().waitForExit());
        session.reset();
        std::vector<std::string> left;
        EXPECT_TRUE(waitUntil([&] { return (left = processesAt(home)).empty(); }))
            << "processes left: " << ::testing::PrintToString(left);
    }
}

}  // namespace
