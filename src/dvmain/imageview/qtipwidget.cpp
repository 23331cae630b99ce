/*
 * Shows frameless, translucent notices in the middle of the primary screen. The static functions
 * create a tip without a parent, fill it and show it last, because its position depends on the
 * size that the content gives it. Text tips close and delete themselves by timer; a movie tip
 * stays until its caller removes it.
 */
#include "qtipwidget.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int kDefaultHalfSeconds = 3;
constexpr int kCloseMsPerHalfSecond = 500;
// Slightly longer than the closing step, so deletion follows closing: 3 half seconds give 1500 and
// 1503 ms.
constexpr int kDeleteMsPerHalfSecond = 501;
constexpr double kOpacity = 0.75;
constexpr int kSpacing = 12;
constexpr int kPointSize = 14;

} // namespace

int QTipWidget::showTip(const QString& text)
{
    createTip(text, kDefaultHalfSeconds);
    return 0;
}

void QTipWidget::showTip(const QString& text, int halfSeconds)
{
    createTip(text, halfSeconds);
}

void QTipWidget::createTip(const QString& text, int halfSeconds)
{
    auto* tip = new QTipWidget;
    tip->setTipText(text);
    // Coarse timers could fire in either order.
    QTimer::singleShot(halfSeconds * kCloseMsPerHalfSecond, Qt::PreciseTimer, tip, &QWidget::close);
    // With the tip as receiver, the timer does nothing if the tip is gone by then.
    QTimer::singleShot(halfSeconds * kDeleteMsPerHalfSecond, Qt::PreciseTimer, tip, &QObject::deleteLater);
    tip->showCentered();
}

QTipWidget* QTipWidget::showMovieTip(const QString& movieFile, const QString& text)
{
    auto* tip = new QTipWidget;
    tip->setMovieFile(movieFile);
    tip->setTipText(text);
    tip->showCentered();
    // No timer runs for this tip, so the caller has to delete it.
    return tip;
}

QTipWidget::QTipWidget(QWidget* parent)
    : QDockWidget(parent)
{
    buildWindow();
}

void QTipWidget::setTipText(const QString& text)
{
    m_textLabel->setText(text);
}

void QTipWidget::setMovieFile(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    delete m_movie;
    m_movie = new QMovie(fileName, {}, this);
    m_movieLabel->setMovie(m_movie);
    m_movieLabel->show();
    m_movie->start();
}

void QTipWidget::enterEvent(QEvent*)
{
    raise();
    setFocus(Qt::MouseFocusReason);
}

void QTipWidget::buildWindow()
{
    setFeatures(NoDockWidgetFeatures);
    setAllowedAreas(Qt::NoDockWidgetArea);
    // setWindowFlags() hides a visible widget, so this has to come before show().
    setWindowFlags(Qt::FramelessWindowHint | Qt::CustomizeWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setWindowOpacity(kOpacity);
    setCursor(Qt::WaitCursor);
    buildContent();
    setStyleSheet("QWidget{\tcolor:#FFFFFF;} QFrame { background-color : #515C63;}");
}

void QTipWidget::buildContent()
{
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    frame->setLineWidth(2);
    frame->setMidLineWidth(1);
    setWidget(frame);

    m_movieLabel = new QLabel(frame);
    // A hidden label takes no room in the layout, so a text tip has no gap; setMovieFile() shows
    // it.
    m_movieLabel->hide();

    m_textLabel = new QLabel(frame);
    m_textLabel->setAlignment(Qt::AlignCenter);
    QFont font = m_textLabel->font();
    font.setPointSize(kPointSize);
    font.setBold(true);
    m_textLabel->setFont(font);

    auto* layout = new QHBoxLayout(frame);
    layout->setSpacing(kSpacing);
    layout->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
    layout->addWidget(m_movieLabel);
    layout->addWidget(m_textLabel);
}

void QTipWidget::showCentered()
{
    // Has to come before size() is read, as the layout settles the size on showing. On 1920 x 1040
    // available pixels, a tip of 300 x 80 goes to (810, 480).
    show();
    const QSize room = QGuiApplication::primaryScreen()->availableSize() - size();
    move(room.width() / 2, room.height() / 2);
    QApplication::setActiveWindow(this);
    raise();
}
