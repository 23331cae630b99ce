/*
 * Calibrates the two stations: the operator drags two markers over a picture and enters the length
 * between them, and the ratio of that length to the pixel distance becomes the scale. Each station
 * has a Page in m_pages, so the same methods serve both, and slots find the page by comparing
 * sender() with its widgets. Showing the window fills the pages from the settings and the saved
 * pictures. A drag changes only the page, and the calibration reaches the settings through
 * apply(), once readCalibration has accepted the fields.
 */
#include "dvimagecaliui.h"

#include "notsaved.h"
#include "placeholder.h"
#include "settings/dvglobalconfig.h"
#include "settings/viewerzoom.h"
#include "vqbase/imagefile.h"
#include "vqbase/stationfolder.h"
#include "vqbase/wholefile.h"
#include "vqgui/dialogs.h"
#include "vqgui/numberfield.h"

#include <QFileDialog>
#include <QShowEvent>

#include <cmath>
#include <utility>

namespace {

// The markers are added to the viewer under these ids, and onROIChange uses them to tell which
// point has moved.
constexpr char kMarker1[] = "P1";
constexpr char kMarker2[] = "P2";
constexpr Qt::GlobalColor kMarkerColour = Qt::green;
constexpr Qt::GlobalColor kSelectedMarkerColour = Qt::magenta;

constexpr char kLockedWarning[] = "不能操作,请解锁";
constexpr char kWarningStyle[] = "background-color: rgb(255, 68, 55);";
constexpr int kWarningMs = 1000;

QString imageCopyPath(int station)
{
    return stationPath(QString("user/StandImage_%1.jpg").arg(station));
}

QString zoomKey(int station)
{
    return QString("ShowImg/Scale_Standard_%1").arg(station);
}

// Cuts towards zero, so 12.9 becomes 12 and -0.5 becomes 0.
QPoint truncated(QPointF point)
{
    return {static_cast<int>(point.x()), static_cast<int>(point.y())};
}

void showPoint(QLineEdit* xField, QLineEdit* yField, QPoint point)
{
    xField->setText(QString::number(point.x()));
    yField->setText(QString::number(point.y()));
}

/// A field shows six digits of its setting. Until it is edited it stands for all of them:
/// rounding an offset that nobody touched would move the robot.
std::optional<double> readSetting(QLineEdit* field, const QLabel* caption, NumberRule rule, double stored)
{
    const auto number = readNumberField<double>(field, caption->text(), rule);
    // setText() clears the modified flag, so a field counts as modified only after the operator
    // has typed in it. The text is compared too, because the stored value may have changed since
    // the field was filled. A stored 1.2345678 is shown as 1.23457, and an untouched field still
    // returns 1.2345678, provided that the shown number passes the rule.
    const bool untouched = !field->isModified() && field->text() == QString::number(stored);
    return number && untouched ? stored : number;
}

} // namespace

dvImageCaliUI::dvImageCaliUI(QWidget* parent)
    : QWidget(parent)
{
    m_ui.setupUi(this);
    setUpPage(1, m_ui.widget);
    setUpPage(2, m_ui.widget_2);
}

void dvImageCaliUI::setStation2Visible(bool visible)
{
    // removeTab() does not delete the page widget, so the loops over m_pages can go on using the
    // fields of station 2.
    if (!visible)
        m_ui.tabWidget->removeTab(m_ui.tabWidget->indexOf(m_ui.tab_2));
}

// Changes to doubles before squaring, so that large differences cannot overflow an int. The points
// (10, 20) and (13, 24) give sqrt(9 + 16) = 5.
double dvImageCaliUI::pointDistance(QPoint a, QPoint b)
{
    const QPointF difference = QPointF(a) - QPointF(b);
    return std::sqrt(QPointF::dotProduct(difference, difference));
}

void dvImageCaliUI::placePoints1(QPoint position, QString id)
{
    placeMarker(m_pages[0], position, id);
}

void dvImageCaliUI::placePoints2(QPoint position, QString id)
{
    placeMarker(m_pages[1], position, id);
}

void dvImageCaliUI::showEvent(QShowEvent* event)
{
    // A spontaneous event is the return from being minimised, which must not cost the operator's edits.
    if (event->spontaneous())
        return;
    // An ordinary show starts again from the stored settings and drops edits that were not
    // applied. The settings come before the image, because showImage places the markers at
    // page.point1 and page.point2.
    for (Page& page : m_pages) {
        showSettings(page);
        showImage(page, QImage(imageCopyPath(page.station)));
    }
}

void dvImageCaliUI::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Retranslating can put the form's own text back on the lock buttons, so their state is
        // written afterwards.
        m_ui.retranslateUi(this);
        for (const Page& page : m_pages)
            showLockState(page);
    }
    QWidget::changeEvent(event);
}

void dvImageCaliUI::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_warningTimer.timerId())
        return QWidget::timerEvent(event);
    // A QBasicTimer repeats until it is stopped, and one timeout is enough to end the warning. The
    // timer serves both pages, so both status labels are cleared.
    m_warningTimer.stop();
    for (const Page& page : m_pages) {
        page.ui.status->clear();
        page.ui.status->setStyleSheet({});
    }
}

void dvImageCaliUI::onButtonClicked()
{
    const QObject* button = sender();
    for (Page& page : m_pages) {
        if (button == page.ui.loadButton)
            loadImage(page);
        else if (button == page.ui.applyButton)
            apply(page);
        else if (button == page.ui.lockButton)
            setLocked(page, !page.locked);
    }
}

// The id says which marker has moved. Its point goes into the page and the fields but not into the
// settings, and the pixel length is worked out again from both points, ready for readCalibration.
void dvImageCaliUI::onROIChange(AwesomeRoiInfo roiInfo, QString strID)
{
    Page* page = sendingPage();
    if (!page)
        return;
    if (strID == kMarker1) {
        page->point1 = truncated(roiInfo.points.constFirst());
        showPoint(page->ui.point1X, page->ui.point1Y, page->point1);
    } else if (strID == kMarker2) {
        page->point2 = truncated(roiInfo.points.constFirst());
        showPoint(page->ui.point2X, page->ui.point2Y, page->point2);
    }
    page->ui.pixelLength->setText(QString::number(pointDistance(page->point1, page->point2)));
}

void dvImageCaliUI::onPixelClicked(QPoint /*point*/)
{
    // Only a drag moves a marker, so that a stray click cannot spoil a calibration.
}

void dvImageCaliUI::onImageScale(double scale)
{
    if (const Page* page = sendingPage())
        saveViewerZoom(zoomKey(page->station), scale);
}

void dvImageCaliUI::onRoiLockIng(QString /*strName*/)
{
    const Page* page = sendingPage();
    if (!page)
        return;
    page->ui.status->setText(kLockedWarning);
    page->ui.status->setStyleSheet(kWarningStyle);
    // A running timer is not restarted, so a warning repeated meanwhile ends together with the
    // first one.
    if (!m_warningTimer.isActive())
        m_warningTimer.start(kWarningMs, this);
}

// The widgets are matched to the members of PageWidgets by position. The nine line edits share a
// type, so two of them in the wrong order would still compile and mix up the fields. setupUi must
// have run, since the pointers are copied here.
dvImageCaliUI::PageWidgets dvImageCaliUI::widgetsOf(int station) const
{
    if (station == 1) {
        return {m_ui.label_info,         m_ui.m_pbLoadImg,      m_ui.m_pbLock,
                m_ui.m_pbApply,          m_ui.m_lineEdit_P1X,   m_ui.m_lineEdit_P1Y,
                m_ui.m_lineEdit_P2X,     m_ui.m_lineEdit_P2Y,   m_ui.m_lineEdit_pixlength,
                m_ui.m_lineEdit_length,  m_ui.m_lineEdit_scale, m_ui.m_lineEdit_Xoffset,
                m_ui.m_lineEdit_Yoffset, m_ui.checkBox_XY_1};
    }
    return {m_ui.label_info_2,         m_ui.m_pbLoadImg_2,      m_ui.m_pbLock_2,
            m_ui.m_pbApply_2,          m_ui.m_lineEdit_P1X_2,   m_ui.m_lineEdit_P1Y_2,
            m_ui.m_lineEdit_P2X_2,     m_ui.m_lineEdit_P2Y_2,   m_ui.m_lineEdit_pixlength_2,
            m_ui.m_lineEdit_length_2,  m_ui.m_lineEdit_scale_2, m_ui.m_lineEdit_Xoffset_2,
            m_ui.m_lineEdit_Yoffset_2, m_ui.checkBox_XY_2};
}

void dvImageCaliUI::setUpPage(int station, QWidget* placeholder)
{
    // Stations count from 1 and pages from 0.
    Page& page = m_pages.at(station - 1);
    page.station = station;
    page.ui = widgetsOf(station);
    // Stored in the page before the signals are connected, because sendingPage() looks for the
    // sender among the pages' viewers.
    page.viewer = replacePlaceholderWidget<AwesomeImgViewer>(placeholder);

    AwesomeImgViewer* viewer = page.viewer.get();
    connect(viewer, &AwesomeImgViewer::filterroiChanged, this, &dvImageCaliUI::onROIChange);
    connect(viewer, &AwesomeImgViewer::pixelClicked, this, &dvImageCaliUI::onPixelClicked);
    connect(viewer, &AwesomeImgViewer::roiLockIng, this, &dvImageCaliUI::onRoiLockIng);
    connect(viewer, &dvImgViewer::sgImageScale, this, &dvImageCaliUI::onImageScale);
    for (const QPushButton* button : {page.ui.loadButton, page.ui.applyButton, page.ui.lockButton})
        connect(button, &QPushButton::clicked, this, &dvImageCaliUI::onButtonClicked);
    viewer->setViewScale(savedViewerZoom(zoomKey(station)));
}

// Has a result only inside a slot that a page's viewer has triggered. Otherwise it returns
// nullptr, which the slots must check for.
dvImageCaliUI::Page* dvImageCaliUI::sendingPage()
{
    for (Page& page : m_pages) {
        if (sender() == page.viewer.get())
            return &page;
    }
    return nullptr;
}

// Besides showing the stored values, this clears the modified flags of the fields through
// setText(), and readSetting relies on that to recognise an untouched number. The points are kept
// in the page as well, since apply() takes them from there and not from the fields.
void dvImageCaliUI::showSettings(Page& page)
{
    const StationSettings settings = dvGlobalConfig::instance()->station(page.station);
    page.point1 = settings.point1;
    page.point2 = settings.point2;
    showPoint(page.ui.point1X, page.ui.point1Y, page.point1);
    showPoint(page.ui.point2X, page.ui.point2Y, page.point2);
    page.ui.pixelLength->setText(QString::number(pointDistance(page.point1, page.point2)));
    page.ui.length->setText(QString::number(settings.length));
    page.ui.scale->setText(QString::number(settings.scale));
    page.ui.xOffset->setText(QString::number(settings.xOffset));
    page.ui.yOffset->setText(QString::number(settings.yOffset));
    page.ui.swapAxes->setChecked(settings.swapAxes);
}

void dvImageCaliUI::showImage(Page& page, const QImage& image)
{
    // The markers are placed anew below, relative to the centre of the new image, so the old ones
    // are removed first.
    page.viewer->clearRois();
    page.viewer->setImage(image);
    // The viewer leaves a new image where the last one stood, which is out of sight if that was much larger.
    if (std::exchange(page.imageSize, image.size()) != image.size())
        page.viewer->centerImageItem();
    // page.imageSize already holds the new size here, whether or not it differed, and placeMarker
    // works out the centre from it.
    placeMarker(page, page.point1, kMarker1);
    placeMarker(page, page.point2, kMarker2);
    page.viewer->setRoiLabelsVisible(true);
    // Each newly shown picture starts locked, whatever the state was before.
    setLocked(page, true);
}

// In a 640 x 480 image the centre is (320, 240), so pixel (300, 250) is passed on as (-20, 10).
// With no image the size is 0 x 0 and the position goes through unchanged. page.imageSize has to
// be current before the call.
void dvImageCaliUI::placeMarker(Page& page, QPoint position, const QString& id)
{
    // The viewer counts from the centre of the image.
    const QPoint centre(page.imageSize.width() / 2, page.imageSize.height() / 2);
    page.viewer->addPointRoi(QPointF(position) - centre, dvGlobalConfig::instance()->pointCircle, 0.0, id,
                             kMarkerColour, kSelectedMarkerColour);
}

// Keeps the flag, the viewer and the button in step. The button names the action it offers, so it
// reads 解锁 while the markers are locked.
void dvImageCaliUI::setLocked(Page& page, bool locked)
{
    page.locked = locked;
    page.viewer->setRoisLocked(locked);
    showLockState(page);
}

void dvImageCaliUI::showLockState(const Page& page)
{
    page.ui.lockButton->setText(page.locked ? tr("解锁") : tr("上锁"));
}

void dvImageCaliUI::loadImage(Page& page)
{
    const QString path = QFileDialog::getOpenFileName(this, tr("选择标定图"), stationPath({}),
                                                      tr("Image Files (*.png *.jpg *.bmp)"));
    if (path.isEmpty())
        return;
    QString reason; // the box names the file alone
    const QImage image = readWholeImage(path, reason);
    if (image.isNull())
        return showNotice(this, QMessageBox::Warning, QObject::tr("无法读取图像:%1").arg(path));

    // The markers keep their pixel positions on the new picture. The copy is written at once,
    // without waiting for apply(), and showEvent reads that copy the next time, not the file
    // chosen here.
    showImage(page, image);
    if (!saveWholeImage(imageCopyPath(page.station), image))
        showNotice(this, QMessageBox::Warning, QObject::tr("无法保存标定图,下次打开时将不再显示此图。"));
}

void dvImageCaliUI::apply(const Page& page)
{
    // Nothing is stored until all the fields have passed, so a refused entry leaves the old
    // calibration whole.
    const auto calibration = readCalibration(page);
    if (!calibration)
        return;
    // The scale is a result and is not read from its field, so whatever stood there is replaced.
    page.ui.scale->setText(QString::number(calibration->scale));

    dvGlobalConfig* config = dvGlobalConfig::instance();
    // The object is const and yet its members can be assigned, because they refer to values held
    // elsewhere. The lines below thus change the settings in use, and they stay changed even if
    // writeConfig() fails and the notice appears.
    const StationSettings settings = config->station(page.station);
    settings.swapAxes = page.ui.swapAxes->isChecked();
    settings.xOffset = calibration->xOffset;
    settings.yOffset = calibration->yOffset;
    settings.point1 = page.point1;
    settings.point2 = page.point2;
    settings.length = calibration->length;
    settings.scale = calibration->scale;
    if (!config->writeConfig())
        showNotice(this, QMessageBox::Warning, settingsNotSavedText());
}

// Reads the fields one after another and gives up at the first that fails. Markers at (100, 100)
// and (400, 500) are 500 pixels apart, so a length of 50 gives a scale of 0.1.
std::optional<dvImageCaliUI::Calibration> dvImageCaliUI::readCalibration(const Page& page)
{
    // Both pages carry the same captions; those of the first name the fields.
    const StationSettings stored = dvGlobalConfig::instance()->station(page.station);
    // Markers on one pixel measure nothing, and a scale made up for them would move every answer to the PLC.
    const auto pixels =
        readNumberField<double>(page.ui.pixelLength, m_ui.label_7->text(), NumberRule::Positive);
    if (!pixels)
        return std::nullopt;
    const auto length = readSetting(page.ui.length, m_ui.label, NumberRule::NonZero, stored.length);
    if (!length)
        return std::nullopt;
    const auto xOffset = readSetting(page.ui.xOffset, m_ui.label_8, NumberRule::EmptyIsZero, stored.xOffset);
    if (!xOffset)
        return std::nullopt;
    const auto yOffset = readSetting(page.ui.yOffset, m_ui.label_9, NumberRule::EmptyIsZero, stored.yOffset);
    if (!yOffset)
        return std::nullopt;

    const double scale = *length / *pixels;
    // Two acceptable numbers can still have a useless quotient: 1e-307 over 500 pixels is too
    // small for a normal double. Zero, infinity and NaN are refused here as well.
    if (!std::isnormal(scale)) {
        showNotice(this, QMessageBox::Warning, QObject::tr("像素比例值超出范围,未保存。"));
        return std::nullopt;
    }
    return Calibration{*length, scale, *xOffset, *yOffset};
}
