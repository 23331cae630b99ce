#include "dialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QTextBoundaryFinder>

namespace {

constexpr QChar kBreak(0x200b); ///< a zero-width space

/// A box breaks its text only where a line may break, so a long name without such a place would run past
/// the screen.
/// Zero-width spaces let such a run break after any of its characters, a letter with its accents whole.
QString wrappable(const QString& text)
{
    constexpr int kLongestRun = 20;
    QTextBoundaryFinder lineBreaks(QTextBoundaryFinder::Line, text);
    QString result;
    for (int from = 0, to = 0; from < text.size(); from = to) {
        to = lineBreaks.toNextBoundary();
        const QString run = text.mid(from, to - from);
        if (run.size() <= kLongestRun) {
            result += run;
            continue;
        }
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, run);
        for (int at = 0, next = 0; at < run.size(); at = next) {
            next = characters.toNextBoundary();
            result += run.midRef(at, next - at);
            if (next < run.size())
                result += kBreak;
        }
    }
    return result;
}

/// What is copied from the box, a path say, must be usable as it was given, without the breaks.
void copyWithoutBreaks(QMessageBox& box)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    QObject::connect(clipboard, &QClipboard::changed, &box, [clipboard](QClipboard::Mode mode) {
        if (QString copied = clipboard->text(mode); copied.contains(kBreak))
            clipboard->setText(copied.remove(kBreak), mode);
    });
}

} // namespace

QMessageBox::StandardButton showMessageBox(QWidget* parent, const BoxContent& content)
{
    // Not on the stack: a parent that is deleted while the box is open deletes the box.
    const QPointer box =
        new QMessageBox(content.icon, content.title, wrappable(content.text), QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);
    copyWithoutBreaks(*box);
    box->setWindowIcon(QIcon(content.windowIcon));
    for (const auto& [button, caption] : content.buttons) {
        QPushButton* added = box->addButton(button);
        if (!caption.isEmpty())
            added->setText(caption);
    }
    box->exec();
    const auto answer = box ? box->standardButton(box->clickedButton()) : QMessageBox::NoButton;
    delete box;
    return answer;
}

void showNotice(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& title)
{
    showMessageBox(parent, {icon,
                            title.isEmpty() ? QObject::tr("提示") : title,
                            text,
                            {{QMessageBox::Yes, QObject::tr("确认")}}});
}

bool askToConfirm(QWidget* parent, const QString& question)
{
    const QVector<BoxButton> buttons = {{QMessageBox::Yes, QObject::tr("确认")},
                                        {QMessageBox::No, QObject::tr("取消")}};
    return showMessageBox(parent, {QMessageBox::Question, QObject::tr("提示"), question, buttons})
           == QMessageBox::Yes;
}

void adoptDialog(QWidget& dialog, QWidget* owner, Modality modality, const char* windowIcon)
{
    dialog.setParent(owner, Qt::Dialog | Qt::WindowCloseButtonHint);
    if (windowIcon)
        dialog.setWindowIcon(QIcon(windowIcon));
    if (modality == Modality::Modal) {
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.setAttribute(Qt::WA_ShowModal);
    }
}

void presentDialog(QWidget& dialog, QWidget* owner, Modality modality, const char* windowIcon)
{
    adoptDialog(dialog, owner, modality, windowIcon);
    dialog.show();
}
