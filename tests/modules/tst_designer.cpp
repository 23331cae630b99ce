/*
 * Teaches part templates through the designer window with simulated mouse and key input, then
 * checks the message boxes, the status text, the stored files and what a real detector engine
 * finds. Drawn images are written once, while the model folders are rebuilt before each test row.
 * A test then makes its own Station, which connects engine, designer and main window, and usually
 * goes through choose, open, drag and save in that order. Templates are read back from the
 * engine's solution as well as from disk, so the two can be checked separately.
 */
#include "corectrl/cdlldesigner.h"
#include "corectrl/cdlldetectorengine.h"
#include "interfaces/matimage.h"
#include "plcsim/sampleparts.h"
#include "support/boxwatcher.h"
#include "support/testfiles.h"
#include "vqbase/stationfolder.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

#include <opencv2/core.hpp>

#include <future>

using namespace SampleParts;

namespace {

const Part kWheel = wheel(200, 5);
const cv::Size kImageSize(640, 480);
/// The wheel fills this square of "part.png".
const QRect kPartSquare(100, 120, 200, 200);

QString modelFolder(const QString& model)
{
    return stationPath("user/solutions/Right/" + model);
}

cv::Mat shotOf(const Pose& pose)
{
    return drawOnBelt(kWheel, pose, {kImageSize});
}

/// The real engine and the designer, as the main window holds them, and an operator.
struct Station
{
    // Members are destroyed in reverse order, so the designer goes before the engine module it was
    // given and before the main window that holds its dialog.
    std::unique_ptr<QWidget> mainWindow = std::make_unique<QWidget>();
    CDllDetectorEngine engineModule;
    CDllDesigner designerModule;
    std::unique_ptr<IDesigner> designer{designerModule.getInterface()};
    ISolution* solution = engineModule.getInterface()->solutionMgr()->solutions().value("Right");
    BoxWatcher boxes;

    Station()
    {
        designer->setEngine(engineModule.getInterface());
        designer->showDesigner(mainWindow.get());
        find<QComboBox>("m_solutions")->setCurrentText("Right");
    }

    template <class Widget>
    Widget* find(const char* name = nullptr) const
    {
        // A null name matches by type alone.
        return mainWindow->findChild<Widget*>(name);
    }

    /// As "name state".
    QStringList models() const
    {
        QStringList rows;
        for (QTreeWidgetItemIterator row(find<QTreeWidget>("m_models")); *row; ++row)
            rows += (*row)->text(0) + ' ' + (*row)->text(1);
        return rows;
    }

    // Clicks at viewport coordinates, so the model must be listed and its row scrolled into view.
    void choose(const QString& model) const
    {
        auto* list = find<QTreeWidget>("m_models");
        const QRect row = list->visualItemRect(list->findItems(model, Qt::MatchExactly).value(0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    }

    void open(const QString& file) const
    {
        QTest::mouseClick(find<QPushButton>("m_pbOpen"), Qt::LeftButton);
        // The chooser is looked up right after the click, so the button must open it without
        // blocking. The QPointer turns null once the dialog is deleted, which is what the wait
        // below looks for.
        const QPointer chooser = find<QFileDialog>();
        chooser->findChild<QLineEdit*>("fileNameEdit")->setText(stationPath(file));
        // accept() is protected in QFileDialog, so it is reached through the meta-object.
        QMetaObject::invokeMethod(chooser, "accept");
        QVERIFY(QTest::qWaitFor([&chooser] { return !chooser; }));
    }

    /// Between two corners of image pixels.
    void drag(QPoint from, QPoint to) const
    {
        auto* view = find<QGraphicsView>();
        view->setTransform(QTransform::fromScale(2, 2)); // each corner is then a point of the screen
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(from));
        // The event carries the left button as held, which makes it a drag and not a hover. It
        // stops halfway, so the end point arrives only with the release.
        QMouseEvent halfway(QEvent::MouseMove, view->mapFromScene((from + to) / 2), Qt::NoButton,
                            Qt::LeftButton, {});
        QCoreApplication::sendEvent(view->viewport(), &halfway);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(to));
    }

    // QRect::bottomRight() is the last pixel inside, hence the added point: kPartSquare is dragged
    // from (100, 120) to (300, 320). A null QRect gives (0, 0) twice, a click without a drag.
    void drag(const QRect& square) const { drag(square.topLeft(), square.bottomRight() + QPoint(1, 1)); }
    void save() const { QTest::mouseClick(find<QPushButton>("m_pbSave"), Qt::LeftButton); }
    QString status() const { return find<QLabel>("m_status")->text(); }
    QImage templateOf(const QString& model) const
    {
        return cvMat2QImage_2(solution->task(model)->info()->templateImage);
    }

    QVariantMap inspect(const cv::Mat& image, const QString& model) const
    {
        // A promise cannot be copied, so the callback shares it through a pointer, which also
        // keeps it alive for as long as the callback exists.
        const auto answer = std::make_shared<std::promise<QVariantMap>>();
        auto result = answer->get_future();
        engineModule.getInterface()->detect(image, "Right", model,
                                            [answer](QVariantMap map) { answer->set_value(map); });
        // get() blocks without running the event loop, so the callback must not depend on events
        // of this thread. A result without kAlgoResult becomes an empty map.
        return result.get().value(ResultKey::kAlgoResult).toMap();
    }
};

} // namespace

class TestDesigner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, stationPath("user"));

        // The pose is the middle of kPartSquare counted in pixel centres: columns 100 to 299
        // average 199.5, rows 120 to 319 average 219.5.
        const QImage part = cvMat2QImage_2(shotOf({{199.5, 219.5}, 0}));
        QVERIFY(part.save(stationPath("part.png")));
        QImage tinted = part; // its palette is not the grey ramp
        for (int level = 0; level < tinted.colorCount(); ++level)
            tinted.setColor(level, qRgb(level, level, level / 2));
        QVERIFY(tinted.save(stationPath("tinted.png")));
        QVERIFY(part.scaled(90, 50).save(stationPath("small.png")));
        QVERIFY(part.save(stationPath("whole.bmp")));
        // Cuts 640 * 20 = 12800 bytes, which is 20 rows at one byte per pixel, while the header
        // still announces 480 rows.
        writeFile(stationPath("cut.bmp"), readFile(stationPath("whole.bmp")).chopped(part.width() * 20));
        // Large enough for the "huge" square to fit, as 2 + 4097 = 4099, so that row is refused
        // for its size and not for leaving the image.
        QVERIFY(part.scaled(4100, 4100).save(stationPath("large.png")));

        cv::Mat noise(kImageSize, CV_8UC1);
        cv::randn(noise, 120, 5);
        // The inner corner of this patch lies 80 pixels from the centre both ways, about 113 in
        // all, beyond the disc's radius of 100. The square thus has contrast that must not count.
        noise(cv::Rect(kPartSquare.x(), kPartSquare.y(), 20, 20)) = 255; // outside the disc
        QVERIFY(cvMat2QImage_2(noise).save(stationPath("blank.png")));
        writeFile(stationPath("broken.png"), "no image");
    }

    // Runs before every data row too, so a template replaced in one row is not met by the next.
    // "Template" and the model under Left must stay out of the list, which
    // modelsMayComeAndGoWhileTheWindowIsOpen() checks.
    void init()
    {
        resetStationFolder();
        for (const char* model : {"new", "old", "Template", "../Left/other"})
            QVERIFY(QDir().mkpath(QDir::cleanPath(modelFolder(model))));
        // Drawn from another wheel than kWheel, so "old" does not recognise the part until it is
        // taught again.
        QVERIFY(cvMat2QImage_2(drawTemplate(wheel(120, 7))).save(modelFolder("old/template.png")));
    }

    void theEngineFindsATaughtPartAtOnce_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("questions");
        QTest::newRow("first template") << "new"
                                        << "part.png" << 0;
        QTest::newRow("replaced, from a colour image") << "old"
                                                       << "tinted.png" << 1;
    }

    void theEngineFindsATaughtPartAtOnce()
    {
        QFETCH(QString, model);
        QFETCH(QString, file);
        const cv::Mat shot = shotOf({{400.25, 250.5}, 123});
        Station station;
        // Asked before teaching, so the later match proves that saving reached the engine already
        // running.
        QVERIFY(!station.inspect(shot, model).contains(ResultKey::kAngle));

        station.choose(model);
        // A smaller image comes first, so the square must be judged against the image opened last.
        station.open("small.png");
        station.open(file);
        station.drag(kPartSquare);
        station.save();
        QTEST(station.boxes.texts.size(), "questions");
        QVERIFY(station.models().contains(model + " 已标定"));
        QCOMPARE(QImage(modelFolder(model + "/template.png")).size(), kPartSquare.size());

        const QVariantMap found = station.inspect(shot, model);
        QVERIFY(qAbs(found[ResultKey::kAngle].toDouble() - 123) < 0.2);
        QVERIFY(QLineF(found[ResultKey::kCenterPoint].toPointF(), {400.25, 250.5}).length() < 0.2);
    }

    void theSquareCanBeAdjusted()
    {
        Station station;
        const auto shows = [](const char* centre, int side) {
            return QString("中心 (%1),边长 %2 像素。").arg(centre).arg(side);
        };
        station.open("part.png");
        // Dragged up and to the left by 100 and 60: the longer way sets the side, and the square
        // covers pixels 200 to 299 both ways, centre 249.5.
        station.drag({300, 300}, {200, 240});
        QCOMPARE(station.status(), shows("249.5, 249.5", 100));
        // Moves by (-49, -30), taking the centre from 249.5, 249.5 to 200.5, 219.5.
        station.drag({260, 240}, {211, 210}); // by the disc
        QCOMPARE(station.status(), shows("200.5, 219.5", 100));
        // Resizing keeps the centre, at corner coordinates (201, 220). The pointer ends 100 across
        // and 90 up from it, so half the side is 100.
        station.drag({251, 170}, {301, 130}); // by a corner
        QCOMPARE(station.status(), shows("200.5, 219.5", 200));
        station.drag({500, 400}, {501, 401}); // a stray click
        // One step left puts the square exactly on kPartSquare, which the comparison at the end
        // relies on.
        QTest::keyClick(station.find<QGraphicsView>(), Qt::Key_Left);
        QCOMPARE(station.status(), shows("199.5, 219.5", 200));

        station.choose("new");
        // Retranslating the window must lose neither the chosen model nor the square, both of
        // which save() still needs.
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(station.find<QDialog>(), &languageChange);
        station.save();
        QCOMPARE(
            station.templateOf("new").convertToFormat(QImage::Format_Grayscale8),
            QImage(stationPath("part.png")).copy(kPartSquare).convertToFormat(QImage::Format_Grayscale8));
    }

    void theOldTemplateStays_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QRect>("square");
        QTest::addColumn<QString>("box");
        QTest::newRow("unreadable image") << "broken.png" << kPartSquare << "无法读取图像";
        QTest::newRow("no square") << "part.png" << QRect() << "拖出一个正方形";
        // The last row would be 181 + 300 = 481, one more than the image height of 480.
        QTest::newRow("one pixel outside") << "part.png" << QRect(100, 181, 300, 300) << "超出";
        QTest::newRow("cut short") << "cut.bmp" << kPartSquare << "无法读取图像";
        QTest::newRow("tiny") << "part.png" << QRect(180, 200, 31, 31) << "太小";
        QTest::newRow("huge") << "large.png" << QRect(1, 2, 4097, 4097) << "太大";
        QTest::newRow("only noise in the disc") << "blank.png" << kPartSquare << "空白";
        QTest::newRow("replacement declined") << "part.png" << kPartSquare << "确定要替换吗";
    }

    void theOldTemplateStays()
    {
        QFETCH(QString, file);
        QFETCH(QRect, square);
        QFETCH(QString, box);
        Station station;
        // Matters for the declined replacement; the other rows must be refused with their own
        // message first.
        station.boxes.answer = QMessageBox::No;
        const QImage before = station.templateOf("old");
        station.choose("old");
        station.open(file);
        station.drag(square);
        station.save();
        // value(0) is an empty text if no box came up, so the check fails with a message instead
        // of reading past the list.
        QVERIFY2(station.boxes.texts.value(0).contains(box), qUtf8Printable(station.boxes.texts.join('|')));
        QCOMPARE(station.templateOf("old"), before);
    }

    void aTemplateThatCannotBeStoredIsNotUsed()
    {
        Station station;
        const QImage before = station.templateOf("old");
        blockFile(modelFolder("old/template.png"));
        station.choose("old");
        station.open("part.png");
        station.drag(kPartSquare);
        station.save();
        // Box 0 is the question about replacing the existing template, so the storage error is box
        // 1.
        QCOMPARE(station.boxes.texts.value(1), "模板保存失败,模型保持不变。");
        QVERIFY(!station.status().contains("已保存"));
        QCOMPARE(station.templateOf("old"), before);
    }

    void modelsMayComeAndGoWhileTheWindowIsOpen()
    {
        Station station;
        QCOMPARE(station.models(), QStringList({"new 未标定", "old 已标定"}));
        station.choose("old");
        station.open("part.png");
        station.drag(kPartSquare);
        // Removes the chosen model while the replacement question is open, so save must look the
        // model up again after the answer.
        station.boxes.whileOpen = [&station](QMessageBox&) { station.solution->removeModel("old"); };
        station.save();
        QCOMPARE(station.boxes.texts.value(1), "请先选择模型。");

        QVERIFY(station.solution->addModel("added"));
        station.designer->showDesigner(station.mainWindow.get());
        QCOMPARE(station.models(), QStringList({"added 未标定", "new 未标定"}));
        // No other model may have been selected in place of the removed one, or this would teach
        // "new".
        station.save();
        QCOMPARE(station.boxes.texts.value(2), "请先选择模型。");
    }

    void comingBackToTheWindowRefreshesTheListInPlace()
    {
        Station station;
        for (int number = 0; number < 60; ++number)
            station.solution->addModel(QString::number(number));
        station.designer->showDesigner(station.mainWindow.get());
        station.choose("0");
        QScrollBar* scrollBar = station.find<QTreeWidget>("m_models")->verticalScrollBar();
        // Scrolls away from the selected row, so a refresh that jumps back to the selection would
        // change this value.
        scrollBar->setValue(20);

        QApplication::setActiveWindow(nullptr);
        station.solution->addModel("zz");
        // Activating the dialog again is the only prompt for the refresh here; showDesigner() is
        // not called after "zz" is added.
        QApplication::setActiveWindow(station.find<QDialog>());
        QCOMPARE(station.models().last(), "zz 未标定");
        QCOMPARE(scrollBar->value(), 20);
    }

    void eitherOwnerMayEndFirst()
    {
        Station station;
        // The old main window takes its dialog with it while the designer lives on, and the
        // designer must then build a new one in the new window.
        station.mainWindow = std::make_unique<QWidget>();
        station.designer->showDesigner(station.mainWindow.get());
        const QPointer window = station.find<QDialog>();
        QVERIFY(window->isVisible());

        // The timer fires inside the event loop of the box opened below, so the designer is
        // destroyed while its save handler is still running.
        QTimer::singleShot(0, this, [&station] { station.designer.reset(); });
        station.find<QPushButton>("m_pbSave")->click(); // opens a box
        QVERIFY(!window);
    }
};

QTEST_MAIN(TestDesigner)
#include "tst_designer.moc"
