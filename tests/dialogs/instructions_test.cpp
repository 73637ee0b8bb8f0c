/*
 * Drives the instructions viewer that SecondaryWindowsQt opens over a fake device link and checks
 * what a user meets: opening and focus, page turning by keys and buttons with wrap-round at both
 * ends, dragging the window by its page, a distinct picture per page, leader lines in the page
 * SVGs that cross only background, and staying on top. The fixture opens one viewer per test. Most
 * tests send pointer events to its native window, so they land on whatever lies under the pointer.
 * Closing is judged only after deferred deletes are delivered, since the viewer is destroyed then,
 * not at once.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>
#include <QWindow>
#include <set>
#include <vector>

#include "dialogs/secondary_windows_qt.h"
#include "dialogs/window_helpers.h"
#include "tests/dialogs/fake_device_link.h"

namespace {

class Instructions : public ::testing::Test {
protected:
    void SetUp() override {
        windows.showInstructions();
        viewer = windows.instructions();
        // A fatal assertion in SetUp skips the test body, so no test runs against a missing viewer
        // or window.
        ASSERT_NE(viewer, nullptr);
        // windowHandle() is null until the widget has its own native window; the pointer helpers
        // below send their events to this window.
        window = viewer->windowHandle();
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();  // the Tab sent on opening
    }

    // findChild returns null when no child bears the name, so renaming a widget in the viewer
    // turns these lookups into null pointers.
    QLabel* number() { return viewer->findChild<QLabel*>("Label1"); }
    QWidget* page() { return viewer->findChild<QWidget*>("Picture1"); }
    int current() { return viewer->currentPage(); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(viewer, k, m); }
    // Steps forward with DoNextPage, wrapping from 9 to 1, until page n is current; n must lie in
    // 1..9 or the loop never stops.
    void goTo(int n) {
        while (current() != n) viewer->DoNextPage();
    }

    // Pointer events as the window system delivers them: to whatever lies
    // under the pointer, the pressed widget keeping the mouse until release.
    void press(Qt::MouseButton b, QPoint p) { QTest::mousePress(window, b, {}, p); }
    void release(Qt::MouseButton b, QPoint p) { QTest::mouseRelease(window, b, {}, p); }
    void moveTo(QPoint p) { QTest::mouseMove(window, p); }

    // Members are built in declaration order, so the link exists before windows is constructed
    // from it.
    fakes::FakeDeviceLink link;
    dialogs::SecondaryWindowsQt windows{link};
    dialogs::Form4* viewer = nullptr;
    QWindow* window = nullptr;
};

// Notes each Tab key that reaches a window and whether that window was the
// active one then.
class TabWatcher : public QObject {
public:
    // Filtering the whole application sees every key press before its receiver does, whichever
    // window has it.
    TabWatcher() { QCoreApplication::instance()->installEventFilter(this); }
    ~TabWatcher() override { QCoreApplication::instance()->removeEventFilter(this); }
    std::vector<bool> activeAtTab;

protected:
    // Only receivers that are widgets count; qobject_cast gives null for QWindow objects and other
    // non-widget receivers of the same press.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab && widget)
            activeAtTab.push_back(widget->window()->isActiveWindow());
        // Returning false lets the Tab go on to its receiver: the watcher only records.
        return false;
    }
};

// Exactly one Tab must arrive, and only once the viewer is the active window; a Tab before
// activation would record false, and a second Tab would add a second entry.
TEST(InstructionsOpening, ItsTabComesOnceTheViewerIsShownAndActive) {
    TabWatcher watcher;
    fakes::FakeDeviceLink link;
    dialogs::SecondaryWindowsQt windows{link};
    windows.showInstructions();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows.instructions()));
    // Delivers whatever was posted during opening, the Tab among it, before the record is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(watcher.activeAtTab, std::vector<bool>{true});
    EXPECT_EQ(QApplication::focusWidget(), windows.instructions());
}

TEST_F(Instructions, OpensOnTheFirstPageWithoutANumber) {
    EXPECT_EQ(current(), 1);
    EXPECT_EQ(viewer->pageCount(), 9);
    EXPECT_FALSE(number()->isVisible());
    // The same 413 by 250 size as the page canvas that the leader-line test renders.
    EXPECT_EQ(viewer->size(), QSize(413, 250));
    EXPECT_TRUE(viewer->windowFlags().testFlag(Qt::FramelessWindowHint));

    key(Qt::Key_PageDown);
    EXPECT_EQ(current(), 2);
    EXPECT_TRUE(number()->isVisible());
    EXPECT_EQ(number()->text(), "2");
    // QRect::right() is left + width - 1, so 406 leaves six pixels between the label and the
    // viewer's last column, 412.
    EXPECT_EQ(number()->geometry().right(), 406);  // the top right corner, over the page
    EXPECT_EQ(number()->y(), 4);
    EXPECT_TRUE(number()->font().bold());
}

// End reaches page 9. PageDown then wraps to page 1, hiding the number again, and PageUp wraps
// back to 9, showing it.
TEST_F(Instructions, PagesWrapRoundBothWays) {
    key(Qt::Key_End);
    ASSERT_EQ(current(), 9);
    key(Qt::Key_PageDown);
    EXPECT_EQ(current(), 1);
    EXPECT_FALSE(number()->isVisible());
    key(Qt::Key_PageUp);
    EXPECT_EQ(current(), 9);
    EXPECT_TRUE(number()->isVisible());
    EXPECT_EQ(number()->text(), "9");
}

// Home on page 1 and End on page 9 leave the page as it is rather than wrapping.
TEST_F(Instructions, HomeAndEndActOnlyAwayFromTheirPage) {
    goTo(5);
    key(Qt::Key_Home);
    EXPECT_EQ(current(), 1);
    EXPECT_FALSE(number()->isVisible());
    key(Qt::Key_Home);
    EXPECT_EQ(current(), 1);
    goTo(3);
    key(Qt::Key_End);
    EXPECT_EQ(current(), 9);
    key(Qt::Key_End);
    EXPECT_EQ(current(), 9);
    EXPECT_EQ(number()->text(), "9");
}

// Traced from page 1: the four forward keys give 2, 3, 4 and 5, and before % 9 + 1 would map 9 to
// 1 had they wrapped; keypad Enter then gives 6.
TEST_F(Instructions, KeysOfTheKeyTable) {
    for (Qt::Key k : {Qt::Key_PageDown, Qt::Key_Return, Qt::Key_Right, Qt::Key_Down}) {
        const int before = current();
        key(k);
        EXPECT_EQ(current(), before % 9 + 1) << k;
    }
    // With KeypadModifier this is the keypad's Enter, a key of its own beside Return.
    key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(current(), 6);
    // The backward keys go from 6 down to 2, so before - 1 needs no wrap here.
    for (Qt::Key k : {Qt::Key_PageUp, Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Up}) {
        const int before = current();
        key(k);
        EXPECT_EQ(current(), before - 1) << k;
    }
    // Keys outside the table, Tab and Space included, must neither turn the page nor close the
    // viewer.
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Space, Qt::Key_A, Qt::Key_1, Qt::Key_F1, Qt::Key_Insert}) key(k);
    EXPECT_EQ(current(), 2);
    EXPECT_TRUE(viewer->isVisible());
}

TEST_F(Instructions, EscClosesAndTheNextOpeningStartsAtPageOne) {
    goTo(4);
    key(Qt::Key_Escape);
    EXPECT_FALSE(viewer->isVisible());
    // The closed viewer is only deleted when deferred deletes are delivered. After that
    // instructions() must report none, so the next showInstructions builds a new viewer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows.instructions(), nullptr);
    windows.showInstructions();
    ASSERT_NE(windows.instructions(), nullptr);
    EXPECT_EQ(windows.instructions()->currentPage(), 1);
}

// A press and release on one point turns the page without moving the window; between them, motion
// moves the window instead.
TEST_F(Instructions, AClickTurnsAndADragMovesWithoutTurning) {
    const QPoint start = viewer->pos();
    press(Qt::LeftButton, {100, 100});
    release(Qt::LeftButton, {100, 100});
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(viewer->pos(), start);

    press(Qt::LeftButton, {100, 100});
    moveTo({140, 120});
    EXPECT_EQ(viewer->pos(), start + QPoint(40, 20));  // the pressed point stays under the pointer
    moveTo({110, 105});
    // The pointer is now 10, 5 from the pressed point inside a window already moved by 40, 20, so
    // the window moves on to 50, 25 from its start.
    EXPECT_EQ(viewer->pos(), start + QPoint(50, 25));
    release(Qt::LeftButton, {100, 100});
    EXPECT_EQ(current(), 2);

    // A drag that ends where it began counts as a click.
    const QPoint moved = viewer->pos();
    press(Qt::LeftButton, {100, 100});
    moveTo({130, 100});
    EXPECT_EQ(viewer->pos(), moved + QPoint(30, 0));
    // The window sits 30 to the right, so window x 70 puts the pointer back on the pressed screen
    // point and the window back where it was; the release there turns to page 3.
    moveTo({70, 100});
    EXPECT_EQ(viewer->pos(), moved);
    release(Qt::LeftButton, {100, 100});
    EXPECT_EQ(current(), 3);
}

// Where the window manager makes the moves late or never, the pointer's
// events stay measured from where the window still is.
TEST_F(Instructions, ADragFollowsThePointerWhileTheWindowStaysWhereItWas) {
    const QPoint start = viewer->pos(), pressed(100, 100);
    QPoint pointer = start + pressed;
    auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
        // Local positions are measured from where the window began, as if it never moved, while
        // the global position follows the pointer; the viewer must follow the global one.
        QMouseEvent e(type, pointer - start, pointer - start, pointer, button, held, Qt::NoModifier);
        QApplication::sendEvent(page(), &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    // Four steps of 10, 3 each: after the last one the viewer must be at start + (40, 12), with
    // the pressed point still under the pointer.
    for (int i = 0; i < 4; ++i) {
        pointer += QPoint(10, 3);
        send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(viewer->pos(), pointer - pressed);
    }
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(current(), 1);  // a drag all the same
}

TEST_F(Instructions, ARightClickTurnsBackEvenDuringADrag) {
    goTo(4);
    // A right click on page 4 turns back to 3.
    press(Qt::RightButton, {50, 50});
    release(Qt::RightButton, {50, 50});
    EXPECT_EQ(current(), 3);

    const QPoint start = viewer->pos();
    press(Qt::LeftButton, {100, 100});
    moveTo({120, 100});
    ASSERT_EQ(viewer->pos(), start + QPoint(20, 0));
    // A right press during a left drag: while both buttons are held, motion leaves the window
    // alone, and the right release still turns back, to page 2.
    press(Qt::RightButton, {100, 100});
    moveTo({150, 130});  // both buttons held: the window stays
    EXPECT_EQ(viewer->pos(), start + QPoint(20, 0));
    release(Qt::RightButton, {150, 130});
    EXPECT_EQ(current(), 2);
    moveTo({110, 100});  // the drag goes on
    EXPECT_EQ(viewer->pos(), start + QPoint(30, 0));
    release(Qt::LeftButton, {100, 100});
    EXPECT_EQ(current(), 2);

    // The middle button does nothing.
    press(Qt::MiddleButton, {60, 60});
    release(Qt::MiddleButton, {60, 60});
    EXPECT_EQ(current(), 2);
}

TEST_F(Instructions, ADoubleClickTurnsOnePage) {
    // The two clicks of a double-click turn one page, not two, and the next single click turns
    // again, to 3.
    QTest::mouseDClick(window, Qt::LeftButton, {}, {80, 80});
    EXPECT_EQ(current(), 2);
    press(Qt::LeftButton, {80, 80});
    release(Qt::LeftButton, {80, 80});
    EXPECT_EQ(current(), 3);
}

TEST_F(Instructions, APressOnThePageNumberNeitherDragsNorTurns) {
    // Page 1 hides the number, so the test moves to page 2, where the number can be pressed.
    viewer->DoNextPage();
    const QPoint onNumber = number()->geometry().center();
    const QPoint start = viewer->pos();
    // Neither a left drag nor a right click starting on the number may move the window or turn the
    // page.
    press(Qt::LeftButton, onNumber);
    moveTo(onNumber + QPoint(-30, 20));
    release(Qt::LeftButton, onNumber + QPoint(-30, 20));
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(viewer->pos(), start);
    press(Qt::RightButton, onNumber);
    release(Qt::RightButton, onNumber);
    EXPECT_EQ(current(), 2);
}

// Each page is drawn, and each is a page of its own.
TEST_F(Instructions, EveryPageShowsItsOwnPicture) {
    std::set<QByteArray> seen;
    for (int n = 1; n <= 9; ++n) {
        goTo(n);
        // Converting to RGB32 gives every page the same pixel format, so equal pictures give equal
        // bytes.
        const QImage shot = page()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int ink = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 128) ++ink;
        EXPECT_GT(ink, 1500) << "page " << n;
        // The raw bytes serve as the set key, so the set reaches nine only when no two pages are
        // identical.
        seen.insert(QByteArray(reinterpret_cast<const char*>(shot.constBits()), shot.sizeInBytes()));
    }
    EXPECT_EQ(seen.size(), 9u);
}

// A leader line starts beside its label and on its way to the picture it names
// crosses only the background: it runs into no label's text box and touches no
// other picture. Leaders and labels are the elements whose ids begin "leader-"
// and "label-"; the pictures are those in the element "pictures", and the one a
// line leader-NAME names is part-NAME.
TEST(InstructionsPages, LeaderLinesCrossOnlyTheBackground) {
    constexpr int kZoom = 4;  // finer than a page pixel: a line close to a label is judged exactly
    // Group 1 captures the whole id, group 2 whether it is a leader or a label.
    const QRegularExpression named(QStringLiteral(R"re(id="((leader|label)-[^"]+)")re"));
    int leaders = 0;
    for (int n = 1; n <= 9; ++n) {
        const QString source = QStringLiteral(":/assets/pages/page%1.svg").arg(n);
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "page " << n;
        std::vector<QString> lines, labels;
        // Ids are found by a text search of the SVG source, in document order, not by walking its
        // element tree.
        for (const QRegularExpressionMatch& m : named.globalMatch(QString::fromUtf8(file.readAll())))
            (m.captured(2) == "leader" ? lines : labels).push_back(m.captured(1));
        QSvgRenderer svg(source);
        // Renders the element alone onto a transparent 1652 by 1000 canvas (413 by 250 at zoom 4).
        // boundsOnElement is in the element's own coordinates, so transformForElement maps it to
        // its place on the page. A missing element leaves the canvas empty.
        auto alone = [&](const QString& id) {  // the element alone, in its place on the page
            QImage ink(QSize(413, 250) * kZoom, QImage::Format_ARGB32);
            ink.fill(Qt::transparent);
            QPainter painter(&ink);
            painter.scale(kZoom, kZoom);
            if (svg.elementExists(id))
                svg.render(&painter, id, svg.transformForElement(id).mapRect(svg.boundsOnElement(id)));
            painter.end();
            return ink;
        };
        const QImage pictures = alone("pictures");
        for (const QString& line : lines) {
            ++leaders;
            // The target of leader-X is the element part-X.
            const QImage ink = alone(line), target = alone(QString(line).replace("leader-", "part-"));
            for (const QString& label : labels) {
                const QRectF text = svg.boundsOnElement(label);
                // The label's text box is scaled to zoomed pixels, rounded outward and clipped to
                // the canvas; any line pixel inside it is a failure.
                const QRect box = QRectF(text.topLeft() * kZoom, text.size() * kZoom).toAlignedRect() & ink.rect();
                int inside = 0;
                for (int y = box.top(); y <= box.bottom(); ++y)
                    for (int x = box.left(); x <= box.right(); ++x)
                        if (qAlpha(ink.pixel(x, y)) != 0) ++inside;
                EXPECT_EQ(inside, 0) << "page " << n << ": " << line.toStdString() << " runs into "
                                     << label.toStdString();
            }
            // A line pixel over its own target counts as reaching it, even though the target also
            // lies among the pictures; only pixels over some other picture count as crossing.
            int onTarget = 0, crossing = 0;
            for (int y = 0; y < ink.height(); ++y)
                for (int x = 0; x < ink.width(); ++x) {
                    if (qAlpha(ink.pixel(x, y)) == 0) continue;
                    if (qAlpha(target.pixel(x, y)) != 0)
                        ++onTarget;
                    else if (qAlpha(pictures.pixel(x, y)) != 0)
                        ++crossing;
                }
            EXPECT_EQ(crossing, 0) << "page " << n << ": " << line.toStdString() << " crosses another picture";
            // A page without a pictures group gives no target to reach, so only there may a leader
            // touch nothing.
            EXPECT_TRUE(onTarget > 0 || !svg.elementExists("pictures"))
                << "page " << n << ": " << line.toStdString() << " misses what it names";
        }
    }
    // Without at least one leader, every check above would pass with nothing checked.
    EXPECT_GT(leaders, 0);
}

TEST_F(Instructions, OnTopByTheMenuAndAtTheFirstStart) {
    EXPECT_FALSE(dialogs::staysOnTop(viewer));
    // The native window id and position are taken before the change, to show that it keeps the
    // same native window and leaves the window where it was.
    const WId native = viewer->winId();
    const QPoint at = viewer->pos();
    windows.makeInstructionsTopmost();
    EXPECT_TRUE(dialogs::staysOnTop(viewer));
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->winId(), native);
    EXPECT_EQ(viewer->pos(), at);

    viewer->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With the link reporting always-on-top, the next opening must be on top from the start.
    link.alwaysOnTop = true;
    windows.showInstructions();
    EXPECT_TRUE(dialogs::staysOnTop(windows.instructions()));
}

}  // namespace
