/*
 * Drives the calibration window with simulated mouse and keyboard input and compares the fields on
 * the page, the settings object and the stored JSON. Before each test, init() resets the shared
 * settings, writes the same two marker points for both stations and only then builds the window,
 * so the tests know what it starts from. The usual path is to load an image, unlock the markers,
 * drag them, fill in the distance and press Apply, which computes the scale as real distance
 * divided by pixel distance. Changes that were not applied live in the window alone and are lost
 * when it is closed and shown again.
 */
#include "settings/dvglobalconfig.h"
#include "settings/viewerzoom.h"
#include "setupdialogs/dvimagecaliui.h"
#include "storedsettings.h"
#include "support/boxwatcher.h"
#include "support/operator.h"
#include "support/testfiles.h"
#include "vqbase/stationfolder.h"

#include <QFileDialog>
#include <QTest>

namespace {

// The two points lie 100 pixels apart on one row. With the default distance of 1000 this gives a
// scale of 1000 / 100 = 10, which later tests rely on.
constexpr QPoint kStored1(40, 50);
constexpr QPoint kStored2(140, 50);

// Each station has its own copy of the loaded image, so a test can check that work on one page
// leaves the other station's file alone.
QString copyPath(int station)
{
    return stationPath(QString("user/StandImage_%1.jpg").arg(station));
}

// Each call overwrites the same file. When saving fails, the result is an empty path, which load()
// takes as cancelling the dialog.
QString imageFile(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const QString path = stationPath("user/chosen.png");
    return image.save(path) ? path : QString();
}

} // namespace

/// The helpers work on the page that is open. Both viewers start at zoom 1.
class TestCalibration : public QObject
{
    Q_OBJECT

    std::unique_ptr<dvImageCaliUI> m_window;

    QTabWidget& tabs() { return child<QTabWidget>(*m_window, "tabWidget"); }
    AwesomeImgViewer& viewer() { return child<AwesomeImgViewer>(*tabs().currentWidget()); }
    // Widgets on the second page carry the suffix "_2", so "m_pbLock" becomes "m_pbLock_2" there.
    // The XY check boxes do not follow this: they end in _1 and _2, and the tests click them by
    // their full name.
    QString onPage(const QString& name) { return tabs().currentIndex() == 0 ? name : name + "_2"; }
    void press(const QString& button) { click(*m_window, onPage(button)); }
    void enter(const QString& field, const QString& text)
    {
        type(*m_window, onPage("m_lineEdit_" + field), text);
    }

    QStringList shown(const QStringList& fields)
    {
        QStringList texts;
        for (const QString& field : fields)
            texts += textOf(*m_window, onPage("m_lineEdit_" + field));
        return texts;
    }
    QString shownPoints() { return shown({"P1X", "P1Y", "P2X", "P2Y"}).join(' '); }

    // Closes and shows the same object, so what is checked afterwards comes from showing the
    // window again and not from a new constructor run.
    void reopen()
    {
        m_window->close();
        m_window->show();
    }

    /// An empty path cancels the file dialog.
    void load(const QString& path)
    {
        // The handler must be registered before the button is pressed, because the press returns
        // only when the dialog has closed. The path is captured by value as the handler runs
        // later.
        whenModalOpens([path](QWidget& opened) {
            // The cast to QDialog is needed because QFileDialog overrides accept() as a protected
            // method, while the one in QDialog is public.
            auto& dialog = dynamic_cast<QDialog&>(opened);
            child<QLineEdit>(dialog, "fileNameEdit").setText(path);
            path.isEmpty() ? dialog.reject() : dialog.accept();
        });
        press("m_pbLoadImg");
    }

    /// Drags with the mouse from one pixel of the image to another.
    void drag(QPoint fromPixel, QPoint toPixel)
    {
        const QGraphicsPixmapItem* image = viewer().imageItem();
        // Pixels count from the image's top left corner, but the item draws its pixmap at
        // offset(). With an offset of (-200, -150), pixel (40, 50) would be the item point (-160,
        // -100). Mapping through the item also keeps pixel positions right after the image has
        // been moved.
        const QPoint from = viewer().mapFromScene(image->mapToScene(fromPixel + image->offset()));
        // The way in pixels is multiplied by the zoom to get the way on the screen; at zoom 1 they
        // are equal.
        const QPoint to = from + (toPixel - fromPixel) * viewer().transform().m11();
        QWidget* viewport = viewer().viewport();
        // On failure this leaves drag() only. The calling test is marked as failed but runs on.
        QVERIFY(viewport->rect().contains(from));
        // The event is built by hand so that it names the buttons held during the move, which
        // tells a drag from mere hovering.
        const auto move = [viewport](QPoint position, Qt::MouseButtons buttons) {
            QMouseEvent event(QEvent::MouseMove, position, viewport->mapToGlobal(position), Qt::NoButton,
                              buttons, {});
            QApplication::sendEvent(viewport, &event);
        };
        move(from, Qt::NoButton);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        move((from + to) / 2, Qt::LeftButton);
        move(to, Qt::LeftButton);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    }

private slots:
    void init()
    {
        resetSettings();
        for (const int station : kStationNumbers) {
            // The points are written to the file as well as set in memory, because tests take the
            // stored JSON as their starting state. The zoom is saved before the window is built,
            // so that its viewers open at 1.
            dvGlobalConfig::instance()->station(station).point1 = kStored1;
            dvGlobalConfig::instance()->station(station).point2 = kStored2;
            saveViewerZoom(QString("ShowImg/Scale_Standard_%1").arg(station), 1.0);
        }
        QVERIFY(dvGlobalConfig::instance()->writeConfig());
        m_window = std::make_unique<dvImageCaliUI>();
        m_window->show();
    }

    void cleanup() { m_window.reset(); }

    void draggedMarkersCalibrateTheirStationAlone_data()
    {
        QTest::addColumn<int>("station");
        QTest::addColumn<QSize>("size");
        QTest::newRow("station 1") << 1 << QSize(400, 300);
        // With an odd size the middle of the image falls on half a pixel, (200.5, 150.5), where a
        // rounding error in the marker positions would show.
        QTest::newRow("station 2, odd image size") << 2 << QSize(401, 301);
    }

    void draggedMarkersCalibrateTheirStationAlone()
    {
        QFETCH(int, station);
        QFETCH(QSize, size);
        const BoxWatcher boxes;
        // The whole file is taken as the expectation and only this station's keys are replaced
        // below, so a change to any other setting, including those of the other station, fails the
        // comparison.
        QJsonObject expected = storedStationSettings();
        tabs().setCurrentIndex(station - 1);

        load(imageFile(size));
        // Loading leaves the markers locked, so one press unlocks them.
        press("m_pbLock");
        drag({300, 200}, {320, 190}); // moves the image, and the markers with it
        drag(kStored1, {30, 20});
        drag(kStored2, {330, 245});
        enter("P1X", "999"); // only the markers set the points
        QCOMPARE(shownPoints(), "30 20 330 245");
        enter("length", "150");
        enter("Xoffset", "-12.5");
        enter("Yoffset", "7.25");
        click(*m_window, QString("checkBox_XY_%1").arg(station));
        press("m_pbApply");

        QCOMPARE(boxes.texts, QStringList());
        // The markers are 300 pixels apart in x and 225 in y: the root of 90000 + 50625 is 375,
        // and 150 / 375 = 0.4.
        QCOMPARE(shown({"pixlength", "scale"}), QStringList({"375", "0.4"}));
        const QJsonObject changes = {
            {"point1_x", 30},          {"point1_y", 20},         {"point2_x", 330},
            {"point2_y", 245},         {"length", 150},          {"StationScale", 0.4},
            {"StationXOffset", -12.5}, {"StationYOffset", 7.25}, {"station_xytrans", true}};
        for (const QString& key : changes.keys())
            expected[key + '_' + QString::number(station)] = changes[key];
        QCOMPARE(storedStationSettings(), expected);

        reopen();
        QCOMPARE(viewer().image().size(), size);
        QCOMPARE(shownPoints(), "30 20 330 245");
        QCOMPARE(shown({"length", "scale", "Xoffset", "Yoffset"}),
                 QStringList({"150", "0.4", "-12.5", "7.25"}));
        QVERIFY(child<QCheckBox>(*m_window, QString("checkBox_XY_%1").arg(station)).isChecked());
        // 3 - station is the other station: 2 for 1, and 1 for 2.
        QVERIFY(!QFile::exists(copyPath(3 - station)));
    }

    void scaleFollowsFromTheFields_data()
    {
        QTest::addColumn<QString>("pixels");
        QTest::addColumn<QString>("length");
        QTest::addColumn<double>("scale");
        QTest::newRow("stored with all its digits") << "3"
                                                    << "10" << 10.0 / 3;
        // Only the pixel distance must be positive. A negative real distance is accepted and gives
        // -10 / 5 = -2.
        QTest::newRow("negative distance") << "5"
                                           << "-10" << -2.0;
    }

    void scaleFollowsFromTheFields()
    {
        QFETCH(QString, pixels);
        QFETCH(QString, length);
        QFETCH(double, scale);
        // Neither row expects 99, so a scale that Apply failed to compute anew cannot pass.
        dvGlobalConfig::instance()->StationScale_1 = 99;
        enter("pixlength", pixels);
        enter("length", length);
        press("m_pbApply");
        QCOMPARE(storedStationSettings().value("StationScale_1").toDouble(), scale);
    }

    void badNumberStoresNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("unit in the pixel distance") << "pixlength"
                                                    << "12px"
                                                    << "两点像素距离";
        QTest::newRow("markers on one pixel") << "pixlength"
                                              << "0"
                                              << "两点像素距离";
        QTest::newRow("empty pixel distance") << "pixlength"
                                              << ""
                                              << "两点像素距离";
        QTest::newRow("negative pixel distance") << "pixlength"
                                                 << "-5"
                                                 << "两点像素距离";
        QTest::newRow("empty distance") << "length"
                                        << ""
                                        << "两点实际距离";
        QTest::newRow("distance 0") << "length"
                                    << "0"
                                    << "两点实际距离";
        QTest::newRow("decimal comma") << "Xoffset"
                                       << "1,5"
                                       << "物理X方向偏移";
        QTest::newRow("not a number") << "Yoffset"
                                      << "nan"
                                      << "物理Y方向偏移";
        // 1000 / 1e-307 would be 1e310, beyond the largest double of about 1.8e308.
        QTest::newRow("scale overflows") << "pixlength"
                                         << "1e-307"
                                         << "像素比例值";
        // 1e-307 / 100 is 1e-309, below the smallest normal double of about 2.2e-308. The field
        // itself is a valid number, so the caption is that of the scale.
        QTest::newRow("scale vanishes") << "length"
                                        << "1e-307"
                                        << "像素比例值";
    }

    void badNumberStoresNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        const BoxWatcher boxes;
        const QJsonObject before = storedStationSettings();
        // The check box and the offset 3 are valid changes, made so that a partial store would
        // show up. In the "decimal comma" row the bad text replaces the 3.
        click(*m_window, "checkBox_XY_1");
        enter("Xoffset", "3");
        enter(field, text);
        press("m_pbApply");

        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts[0].contains(caption));
        QVERIFY(dvGlobalConfig::instance()->writeConfig()); // nor is anything left for a later write
        QCOMPARE(storedStationSettings(), before);
    }

    void untouchedFieldKeepsTheDigitsItDoesNotShow()
    {
        dvGlobalConfig* config = dvGlobalConfig::instance();
        // The fields show six significant digits, so 1234.5678 appears as 1234.57. Apply must not
        // read that shortened text back into a setting whose field nobody edited.
        config->length_1 = config->StationXOffset_1 = config->StationYOffset_1 = 1234.5678;
        reopen();
        QCOMPARE(shown({"Xoffset"}), QStringList("1234.57"));

        // Typing exactly the text that is already shown counts as an edit, so this offset loses
        // its further digits while the X offset keeps them. The scale uses the full distance:
        // 1234.5678 / 100 = 12.345678.
        enter("Yoffset", "1234.57");
        press("m_pbApply");
        QCOMPARE(config->length_1, 1234.5678);
        QCOMPARE(config->StationScale_1, 12.345678);
        QCOMPARE(config->StationXOffset_1, 1234.5678);
        QCOMPARE(config->StationYOffset_1, 1234.57);

        // An empty offset means 0, unlike an empty distance, which is refused.
        enter("Xoffset", "");
        press("m_pbApply");
        QCOMPARE(config->StationXOffset_1, 0.0);
    }

    void lockedMarkerStaysAndWarnsForAWhile()
    {
        for (const int page : {0, 1}) {
            tabs().setCurrentIndex(page);
            load(imageFile({400, 300}));
            // The first press unlocks the markers and the second locks them again, so this also
            // tests the way back.
            press("m_pbLock");
            press("m_pbLock");
            drag(kStored1, {90, 90});
            QCOMPARE(shownPoints(), "40 50 140 50");
            const auto& status = child<QLabel>(*m_window, onPage("label_info"));
            QCOMPARE(status.text(), "不能操作,请解锁");
            // The joined string is empty only when both the warning text and its style are gone,
            // so one wait covers both.
            QTRY_COMPARE_WITH_TIMEOUT(status.text() + status.styleSheet(), "", 30'000);
        }
    }

    void onlyReopeningDropsWhatWasNotApplied()
    {
        load(imageFile({2000, 1600}));
        load(imageFile({400, 300}));
        press("m_pbLock");
        drag(kStored1, {60, 70});
        enter("length", "77");

        // Restoring a minimised window also shows it, but must not reload the stored values as
        // reopening does.
        minimiseAndRestore(*m_window);
        const ForeignLanguage language;
        // The button names the action it offers: "上锁" (lock) while unlocked, "解锁" (unlock) while
        // locked. The two pages keep separate states, and only the first was unlocked.
        QCOMPARE(textOf(*m_window, "m_pbLock"), "en:上锁");
        QCOMPARE(textOf(*m_window, "m_pbLock_2"), "en:解锁");
        QCOMPARE(shownPoints(), "60 70 140 50");

        // A new image locks the markers again but leaves them where they were, so the next drag
        // starts at (60, 70).
        load(imageFile({300, 200}));
        QCOMPARE(textOf(*m_window, "m_pbLock"), "en:解锁");
        press("m_pbLock");
        drag({60, 70}, {80, 50});
        // The first marker is now at (80, 50) and the second still at (140, 50), 60 pixels apart.
        QCOMPARE(shown({"P1X", "pixlength", "length"}), QStringList({"80", "60", "77"}));

        reopen();
        QCOMPARE(shown({"P1X", "pixlength", "length"}), QStringList({"40", "100", "1000"}));
        QCOMPARE(textOf(*m_window, "m_pbLock"), "en:解锁");
    }

    void unreadableImageChangesNothing()
    {
        const BoxWatcher boxes;
        load(imageFile({400, 300}));
        press("m_pbLock");
        const QByteArray copy = readFile(copyPath(1));
        writeFile(stationPath("user/broken.png"), "no image");

        load({});
        QCOMPARE(boxes.texts.size(), 0);
        load(stationPath("user/broken.png"));
        QCOMPARE(boxes.texts.size(), 1);
        QImage picture(500, 400, QImage::Format_RGB888);
        picture.fill(Qt::gray);
        QVERIFY(picture.save(stationPath("user/cut.bmp")));
        // A row of 500 pixels with 3 bytes each takes 1500 bytes and needs no padding, so exactly
        // one row is cut off. The header still promises the full size, and the fault shows only
        // while the pixels are read.
        writeFile(stationPath("user/cut.bmp"), readFile(stationPath("user/cut.bmp")).chopped(1500));
        load(stationPath("user/cut.bmp"));
        QCOMPARE(boxes.texts.size(), 2);
        QCOMPARE(readFile(copyPath(1)), copy);
        QCOMPARE(viewer().image().size(), QSize(400, 300));
        // The caption still offers locking, so the failed loads did not lock the markers as a
        // successful one does.
        QCOMPARE(textOf(*m_window, "m_pbLock"), "上锁");
    }

    void unwritableFileGivesABoxButTheWorkGoesOn()
    {
        const BoxWatcher boxes;
        blockFile(copyPath(1));
        blockFile(stationSettingsPath());
        load(imageFile({400, 300}));
        // The box is for the copy that could not be written; the chosen image is shown all the
        // same.
        QCOMPARE(boxes.texts.size(), 1);
        QCOMPARE(viewer().image().size(), QSize(400, 300));

        press("m_pbApply");
        QCOMPARE(boxes.texts.size(), 2);
        // The new scale is in force in memory, 1000 / 100, although the file could not be written.
        QCOMPARE(dvGlobalConfig::instance()->StationScale_1, 10.0);
    }

    void eachViewerRemembersItsZoom()
    {
        tabs().setCurrentIndex(1);
        // An angle of 120 is one notch of an ordinary mouse wheel, which zooms by a factor of 1.1.
        QWheelEvent notch({50, 50}, {}, {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewer().viewport(), &notch);

        // The new window is built before the assignment destroys the old one, so a zoom saved only
        // in the old window's destructor would come too late for the new constructor.
        m_window = std::make_unique<dvImageCaliUI>();
        QCOMPARE(viewer().transform().m11(), 1.0);
        tabs().setCurrentIndex(1);
        QCOMPARE(viewer().transform().m11(), 1.1);
    }

    void secondPageGoesForGood()
    {
        // Hiding twice must do no harm, and asking for the page again afterwards must not bring it
        // back.
        for (const bool visible : {false, false, true})
            m_window->setStation2Visible(visible);
        reopen();
        const ForeignLanguage language;
        QCOMPARE(tabs().count(), 1);
        QCOMPARE(tabs().tabText(0), "en:工位1相机视场标定");
    }
};

QTEST_MAIN(TestCalibration)
#include "tst_calibration.moc"
