#pragma once

// The one way to show a message box, and the one way to present a window as a dialog.

#include <QMessageBox>
#include <QVector>

inline constexpr char kAppIcon[] = ":/dravik/Resource/app.png";
inline constexpr char kNoticeIcon[] = ":/image/dravik";

struct BoxButton
{
    QMessageBox::StandardButton button;
    QString caption = {}; ///< empty: the standard text
};

struct BoxContent
{
    QMessageBox::Icon icon;
    QString title;
    QString text; ///< always shown as plain text; a long run without a break point wraps anywhere
    QVector<BoxButton> buttons;
    const char* windowIcon = kAppIcon;
};

/// Runs the box modally and returns the button that ended it. Events are delivered meanwhile;
/// if one of them deletes the parent, the answer is NoButton.
QMessageBox::StandardButton showMessageBox(QWidget* parent, const BoxContent& content);

/// The usual box: one button "确认", under the title "提示" unless another is given.
void showNotice(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& title = {});

/// The usual question, with the buttons "确认" and "取消".
bool askToConfirm(QWidget* parent, const QString& question);

enum class Modality { Modeless, Modal };

/// Makes the window a dialog of the owner with a close button, ready for show() or exec().
/// Without a window icon of its own it shows the owner's.
void adoptDialog(QWidget& dialog, QWidget* owner, Modality modality, const char* windowIcon = nullptr);

/// adoptDialog(), then show().
void presentDialog(QWidget& dialog, QWidget* owner, Modality modality, const char* windowIcon = nullptr);
