#pragma once

#include <QMessageBox>

#include <functional>

/// While it lives, records every message box that opens and answers it.
class BoxWatcher : public QObject
{
public:
    /// A box that lacks the given button gets its first one.
    explicit BoxWatcher(QMessageBox::StandardButton answer = QMessageBox::Yes);

    QMessageBox::StandardButton answer;
    /// Runs while a box is open, before it is answered.
    std::function<void(QMessageBox&)> whileOpen;

    QStringList titles;
    QStringList texts; ///< without the zero-width spaces by which a box breaks a long word

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answerBox(QMessageBox& box);
};

/// Runs the action from the event loop as soon as a modal window is open, once it is the active window as
/// the operator sees it: for dialogs that run with exec().
void whenModalOpens(std::function<void(QWidget& dialog)> action);
