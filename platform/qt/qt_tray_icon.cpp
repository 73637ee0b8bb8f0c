#include "platform/qt/qt_tray_icon.h"

#include <QGuiApplication>
#include <QStyleHints>

#include "platform/qt/qt_popup_menu.h"

namespace qtplatform {

int32_t QtTrayIcon::messageFor(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::DoubleClick: return kLeftDoubleClick;
        case QSystemTrayIcon::Context: return kRightButtonUp;
        case QSystemTrayIcon::Trigger: {
            // On the X tray a double-click follows this single click; nothing
            // else is reported there. A status-notifier tray's click is all
            // there is: it counts as a double-click, and the second click of a
            // double-click within the desktop's time is part of the first.
            if (!onStatusNotifierTray()) return 0;
            const int pairTime = QGuiApplication::styleHints()->mouseDoubleClickInterval();
            if (lastClick_.isValid() && !lastClick_.hasExpired(pairTime)) {
                lastClick_.invalidate();
                return 0;
            }
            lastClick_.start();
            return kLeftDoubleClick;
        }
        default: return 0;  // the middle button
    }
}

void QtTrayIcon::activate(QSystemTrayIcon::ActivationReason reason) {
    const int32_t message = messageFor(reason);
    if (message != 0 && onMessage_) onMessage_(message);
}

void QtTrayIcon::setMenu(const forms::Menu& menu, std::function<void(bool)> shown,
                         std::function<void(const forms::MenuItem&)> chosen) {
    model_ = &menu;
    shown_ = std::move(shown);
    chosen_ = std::move(chosen);
}

void QtTrayIcon::add(const std::string& tip) {
    if (!tray_) {
        tray_ = std::make_unique<QSystemTrayIcon>(icon_);
        // Delivered once the icon's own event is over, as the tray's messages
        // come in the queue: a command such as Exit may take the icon away.
        QSystemTrayIcon* icon = tray_.get();
        QObject::connect(icon, &QSystemTrayIcon::activated, [this, icon](QSystemTrayIcon::ActivationReason reason) {
            QMetaObject::invokeMethod(
                icon, [this, reason] { activate(reason); }, Qt::QueuedConnection);
        });
        exportMenu();
    }
    tray_->setToolTip(QString::fromStdString(tip));
    // Shown whether or not a tray host runs now: Qt docks the icon when one appears.
    tray_->show();
}

void QtTrayIcon::exportMenu() {
    // Qt chooses the kind of tray as it makes the icon, and only on a
    // status-notifier tray does a menu given to the icon become a platform
    // menu that the host shows: that tells which tray it is. On the X tray the
    // menu is taken back, since Qt would pop it up itself on a right click in
    // place of the device window's own.
    auto menu = model_ ? QtPopupMenu::build(*model_, nullptr) : std::make_unique<QMenu>();
    tray_->setContextMenu(menu.get());
    if (menu->platformMenu() == nullptr || model_ == nullptr) {
        tray_->setContextMenu(nullptr);
        return;
    }
    menu_ = std::move(menu);
    QObject::connect(menu_.get(), &QMenu::aboutToShow, [this] { menuShown(); });
    QObject::connect(menu_.get(), &QMenu::aboutToHide, [this] {
        hostTellsClose_ = true;
        if (shown_) shown_(false);
    });
    // Run once the host's call has been answered, as the tray's messages are.
    QObject::connect(menu_.get(), &QMenu::triggered, [this](QAction* action) {
        const auto index = static_cast<size_t>(action->data().toInt());
        QMetaObject::invokeMethod(
            menu_.get(),
            [this, index] {
                if (index < model_->items().size() && chosen_) chosen_(*model_->items()[index]);
            },
            Qt::QueuedConnection);
    });
}

void QtTrayIcon::menuShown() {
    if (shown_) shown_(true);
    // The host shows the menu as the program last described it: the marks
    // are brought up to date as it opens.
    const auto actions = menu_->actions();
    for (qsizetype i = 0; i < actions.size() && static_cast<size_t>(i) < model_->items().size(); ++i) {
        const forms::MenuItem& item = *model_->items()[static_cast<size_t>(i)];
        actions[i]->setEnabled(item.enabled);
        if (item.kind == forms::MenuItem::Kind::Check) actions[i]->setChecked(item.checked);
    }
    // Some hosts never say that their menu has closed unchosen (Xfce's panel
    // among them): only with a host that has told of a close before is the
    // menu taken to be up until it tells again, lest the icon stay deaf.
    if (!hostTellsClose_ && shown_) shown_(false);
}

bool QtTrayIcon::available() const {
    // Asked anew each time: Qt notices a tray host that starts later.
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::remove() {
    if (tray_) tray_->hide();
}

}  // namespace qtplatform
