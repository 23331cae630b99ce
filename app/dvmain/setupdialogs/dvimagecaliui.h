#pragma once

#include "imageview/awesomeimgviewer.h"
#include "ui_dvimagecaliui.h"

#include <QBasicTimer>

#include <array>
#include <memory>
#include <optional>

/// The field-of-view calibration, one page to a station. The operator drags the markers "P1" and "P2" onto
/// two marks of a calibration image and types their real distance; applying stores the scale that follows,
/// with the station's offsets and axis order. Opening the window discards what was not applied.
class dvImageCaliUI : public QWidget
{
    Q_OBJECT

public:
    explicit dvImageCaliUI(QWidget* parent = nullptr);

    /// False removes the page of station 2 for good. True changes nothing.
    void setStation2Visible(bool visible);

    static double pointDistance(QPoint a, QPoint b);

    /// Put a marker on a pixel of the image of station 1 and of station 2.
    void placePoints1(QPoint position, QString id);
    void placePoints2(QPoint position, QString id);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private slots:
    void onButtonClicked();
    void onROIChange(AwesomeRoiInfo roiInfo, QString strID);
    void onPixelClicked(QPoint point);
    void onImageScale(double scale);
    void onRoiLockIng(QString strName);

private:
    struct PageWidgets
    {
        QLabel* status;
        QPushButton* loadButton;
        QPushButton* lockButton;
        QPushButton* applyButton;
        QLineEdit* point1X;
        QLineEdit* point1Y;
        QLineEdit* point2X;
        QLineEdit* point2Y;
        QLineEdit* pixelLength;
        QLineEdit* length;
        QLineEdit* scale;
        QLineEdit* xOffset;
        QLineEdit* yOffset;
        QCheckBox* swapAxes;
    };

    struct Page
    {
        int station = 0;
        PageWidgets ui{};
        std::unique_ptr<AwesomeImgViewer> viewer;
        QSize imageSize{0, 0};
        QPoint point1; ///< where the markers stand, image pixels
        QPoint point2;
        bool locked = true;
    };

    /// The checked numbers of a page.
    struct Calibration
    {
        double length;
        double scale;
        double xOffset;
        double yOffset;
    };

    PageWidgets widgetsOf(int station) const;
    void setUpPage(int station, QWidget* placeholder);
    /// The page whose viewer sent the signal, or null.
    Page* sendingPage();

    static void showSettings(Page& page);
    static void showImage(Page& page, const QImage& image);
    static void placeMarker(Page& page, QPoint position, const QString& id);
    static void setLocked(Page& page, bool locked);
    static void showLockState(const Page& page);

    void loadImage(Page& page);
    void apply(const Page& page);
    /// Nothing when an entry was refused; the operator has then been told why.
    std::optional<Calibration> readCalibration(const Page& page);

    Ui_dvImageCaliUI m_ui{};
    std::array<Page, 2> m_pages;
    QBasicTimer m_warningTimer; ///< one for both pages
};
