#pragma once

#include <QElapsedTimer>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>

#include "forms/menu.h"
#include "forms/services.h"

namespace qtplatform {

// The device's icon in the desktop's tray. Its clicks reach the device window
// as the tray messages of the device's design: a left double-click as 0x203,
// a right click as 0x205; nothing else is reported. Without a tray host there
// is no icon, and nothing fails.
//
// Qt puts the icon on one of two kinds of tray. On the X tray the icon has no
// menu of its own: the device window pops up its menu. A status-notifier tray
// (over D-Bus) knows no double-click, each click being one activation, and
// its host shows the icon's menu itself: there a click, or the two clicks of
// a double-click, count as one double-click, and the host shows the device
// window's menu, whose opening, closing and chosen item are reported.
class QtTrayIcon final : public forms::TrayIcon {
public:
    static constexpr int32_t kLeftDoubleClick = 0x203;
    static constexpr int32_t kRightButtonUp = 0x205;

    explicit QtTrayIcon(QIcon icon) : icon_(std::move(icon)) {}
    QtTrayIcon(const QtTrayIcon&) = delete;
    QtTrayIcon& operator=(const QtTrayIcon&) = delete;

    void setOnMessage(std::function<void(int32_t)> onMessage) { onMessage_ = std::move(onMessage); }
    // The menu a status-notifier host shows, given before the icon is added:
    // shown(true) as the host opens it, so that its marks can be brought up to
    // date first, shown(false) as it closes (where the host says so),
    // chosen(item) after a choice.
    void setMenu(const forms::Menu& menu, std::function<void(bool open)> shown,
                 std::function<void(const forms::MenuItem&)> chosen);

    void add(const std::string& tip) override;
    void remove() override;
    bool available() const override;
    bool isAdded() const { return tray_ && tray_->isVisible(); }
    QString toolTip() const { return tray_ ? tray_->toolTip() : QString(); }
    // Whether Qt has put the icon on a status-notifier tray (known once added).
    bool onStatusNotifierTray() const { return menu_ != nullptr; }

    // Reports an activation as the tray host would.
    void activate(QSystemTrayIcon::ActivationReason reason);

private:
    // The tray message of an activation; 0 for one that means nothing here.
    int32_t messageFor(QSystemTrayIcon::ActivationReason reason);
    void exportMenu();
    void menuShown();

    QIcon icon_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    std::function<void(int32_t)> onMessage_;
    const forms::Menu* model_ = nullptr;
    std::function<void(bool)> shown_;
    std::function<void(const forms::MenuItem&)> chosen_;
    std::unique_ptr<QMenu> menu_;  // the menu the status-notifier host shows
    QElapsedTimer lastClick_;      // the click that began a status-notifier double-click
    bool hostTellsClose_ = false;  // the host has said that its menu closed
};

}  // namespace qtplatform
