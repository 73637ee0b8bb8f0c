// The program on Xfce's desktop: its window manager xfwm4, which reads its
// settings through the session bus.
#include <fstream>
#include <optional>

#include "tests/e2e/harness.h"

namespace {

using namespace e2e;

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
