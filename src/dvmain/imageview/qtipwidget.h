#pragma once

#include <QDockWidget>

class QLabel;
class QMovie;

/// A short message in a frameless window in the middle of the screen. It never docks.
class QTipWidget : public QDockWidget
{
    Q_OBJECT

public:
    /// Shows the text for 1.5 s and returns 0 at once; the tip deletes itself.
    static int showTip(const QString& text);
    /// The same for a number of half seconds.
    static void showTip(const QString& text, int halfSeconds);
    static void createTip(const QString& text, int halfSeconds);
    /// Shows an animation beside the text, until the caller closes and deletes the tip.
    [[nodiscard]] static QTipWidget* showMovieTip(const QString& movieFile, const QString& text);

    explicit QTipWidget(QWidget* parent = nullptr);

    void setTipText(const QString& text);
    /// An empty name changes nothing.
    void setMovieFile(const QString& fileName);

protected:
    void enterEvent(QEvent* event) override;

private:
    void buildWindow();
    void buildContent();
    void showCentered();

    QLabel* m_movieLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    QMovie* m_movie = nullptr;
};
