#include "operator.h"

#include <QAbstractButton>
#include <QTest>

QString textOf(const QWidget& window, const QString& name)
{
    return child<QWidget>(window, name).property("text").toString();
}

void click(const QWidget& window, const QString& name)
{
    auto& button = child<QAbstractButton>(window, name);
    // A check box ignores clicks to the right of its caption.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, button.height() / 2));
}

void type(const QWidget& window, const QString& name, const QString& text)
{
    auto& field = child<QWidget>(window, name);
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Delete);
    QTest::keyClicks(&field, text);
}

void minimiseAndRestore(QWidget& window)
{
    QHideEvent hide;
    QShowEvent show;
    for (QEvent* event : std::initializer_list<QEvent*>{&hide, &show}) {
        QSpontaneKeyEvent::setSpontaneous(event);
        qApp->notify(&window, event);
    }
}

ForeignLanguage::ForeignLanguage()
{
    QCoreApplication::installTranslator(this);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

QString ForeignLanguage::translate(const char*, const char* source, const char*, int) const
{
    return QString("en:") + source;
}
