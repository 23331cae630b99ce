/*
 * Answers modal windows from within the event loop, so that code blocked in exec() returns without
 * a person. An application-wide event filter notes a message box as it is shown and queues its
 * answer, while a polling timer waits for a new modal window and runs one action on it.
 */
#include "boxwatcher.h"

#include "operator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

BoxWatcher::BoxWatcher(QMessageBox::StandardButton answer)
    : answer(answer)
{
    qApp->installEventFilter(this);
}

bool BoxWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous show events come from the window system, as when a minimised box is restored;
    // counting them would record and answer the same box twice.
    if (event->type() != QEvent::Show || event->spontaneous())
        return false;
    if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        titles += box->windowTitle();
        texts += box->text().remove(QChar(0x200b)); // as the operator reads it
        // Queued so that the show event is finished before the click. With the box as context, the
        // call is dropped if the box is destroyed first.
        QTimer::singleShot(0, box, [this, box] { answerBox(*box); });
    }
    return false;
}

void BoxWatcher::answerBox(QMessageBox& box)
{
    if (whileOpen)
        whileOpen(box);
    QAbstractButton* button = box.button(answer);
    (button ? button : box.buttons().constFirst())->click();
}

void whenModalOpens(std::function<void(QWidget& dialog)> action)
{
    // The modal window active at this moment is remembered, so that it is not mistaken for the
    // awaited one.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout,
                     [poll, before = QApplication::activeModalWidget(), action = std::move(action)] {
                         QWidget* dialog = QApplication::activeModalWidget();
                         if (!dialog || dialog == before)
                             return;
                         // Stopped first, because activate() and the action may process events,
                         // and a further tick would run the action again.
                         poll->stop();
                         // as the operator sees it, and as the window system may make it only after it opened
                         activate(*dialog);
                         action(*dialog);
                         // Deleting the timer at once would destroy the lambda that is still
                         // running.
                         poll->deleteLater();
                     });
    poll->start(1);
}
