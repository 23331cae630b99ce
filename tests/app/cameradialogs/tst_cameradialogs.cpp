/*
 * Drives the camera windows by clicks and typed text, and checks what they show and what they
 * request. Many tests put a FakeCore behind the window and compare its list of calls; others use
 * the real module or run the whole camera program, and look at the stored camera file. Where a
 * message box may matter, a BoxWatcher is created before the action that could raise it, and its
 * texts are compared afterwards. Widgets are found by their object names, so renaming one in a
 * form breaks these tests at run time and not at build time.
 */
#include "cameradialogs/qcameraconfigui.h"
#include "cameradialogs/qcameramgrui.h"
#include "cameradialogs/qcamsetdlg.h"
#include "cameradialogs/qcamsettingdlg.h"
#include "cameras/cameraprogram.h"
#include "corectrl/cdllcorectrl.h"
#include "fakecore.h"
#include "support/boxwatcher.h"
#include "support/operator.h"
#include "support/testfiles.h"
#include "vqbase/stationfolder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <thread>

namespace {

// Compared with the whole text of the box, so a new wording has to be entered here as well.
const QString kNotSaved = "相机配置保存失败,重新启动后本次修改将丢失!";

/// The texts of the named fields, lists and buttons, joined by "|".
QString shown(const QWidget& window, const QStringList& names)
{
    QStringList texts;
    for (const QString& name : names) {
        const auto& widget = child<QWidget>(window, name);
        // A combo box has its visible entry in "currentText"; line edits, spin boxes and buttons
        // have a "text" property. Numbers are therefore compared as the text that the operator
        // sees.
        texts += widget.property(widget.inherits("QComboBox") ? "currentText" : "text").toString();
    }
    return texts.join('|');
}

QString cameraButtons(const QWidget& dialog)
{
    // The suffix tells a disabled start button from an enabled one with the same caption: "打开|运行
    // off" against "打开|运行".
    const bool canRun = child<QPushButton>(dialog, "btnStartCam").isEnabled();
    return shown(dialog, {"btnOpenCam", "btnStartCam"}) + (canRun ? "" : " off");
}

QImage picture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels. The tests look only at the size, which is why each
    // picture gets its own.
    image.fill(Qt::red);
    return image;
}

QSize previewSize(const QWidget& dialog)
{
    // The first item is taken to be the picture. With no item, or one of another kind, the size is
    // 0 x 0, for which isEmpty() is true.
    const QList<QGraphicsItem*> items = child<QGraphicsView>(dialog).items();
    const auto* item = qgraphicsitem_cast<QGraphicsPixmapItem*>(items.value(0));
    return item ? item->pixmap().size() : QSize(0, 0);
}

QStringList rows(const QWidget& list)
{
    const QAbstractItemModel* model = child<QTableView>(list).model();
    // Read from the model and not from the screen, so rows that are scrolled out of sight count
    // too. One entry looks like "0|Name of A|A|Unknown(0)|Running".
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells += model->index(row, column).data().toString();
        rows += cells.join('|');
    }
    return rows;
}

enum class Click { Single, Double };

void clickRow(const QWidget& list, int row, Click kind = Click::Single)
{
    auto& table = child<QTableView>(list);
    // visualRect() answers in coordinates of the viewport, so the clicks have to go there and not
    // to the table itself. Column 1 holds the name.
    const QPoint nameCell = table.visualRect(table.model()->index(row, 1)).center();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, nameCell);
    // The single click comes first in both cases, so that the row is current when the double click
    // arrives.
    if (kind == Click::Double)
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, nameCell);
}

void addVirtualCamera(const QWidget& list, const QString& serial, const QString& endButton = "m_pbApply")
{
    // The form is modal and keeps the click at the end of this function waiting, so the work in it
    // is arranged beforehand. With "m_pbClose" as the end button the form is filled in but given
    // up, and no camera is added.
    whenModalOpens([&](QWidget& form) {
        child<QComboBox>(form).setCurrentText("Virtual Camera(100)");
        type(form, "lineEdit", serial);
        type(form, "lineEdit_2", "Left");
        type(form, "lineEdit_3", "shots");
        click(form, endButton);
    });
    click(list, "m_pbAddCam");
}

QString cameraFile()
{
    return stationPath("user/camera.json");
}

QJsonArray storedCameras()
{
    // Text that is no JSON array gives an empty array as well.
    return QJsonDocument::fromJson(readFile(cameraFile())).array();
}

/// Runs the camera program, lets the operator work in its window and then presses the close button.
bool runProgramWith(const std::function<void(QWidget& list)>& operatorWork)
{
    // The timer can fire only when runCameraProgram() processes events, so the operator's work
    // takes place inside the program's own loop, while its window is open.
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<QCameraMgrUI*>(window)) {
                // A failed QCOMPARE in here leaves only the operator's function. The steps below
                // still close the window, so the program ends and does not wait forever.
                operatorWork(*window);
                // A modal dialog that is still open, such as the settings after a double click,
                // would keep the click on the close button from reaching the list.
                if (QWidget* dialog = QApplication::activeModalWidget())
                    dialog->close();
                // Leaves the loop at once, since the list of windows may be out of date after this
                // click.
                return click(*window, "m_pbClose");
            }
        }
    });
    return runCameraProgram();
}

/// While it lives, the language is one that puts every text in brackets.
class BracketLanguage : public QTranslator
{
public:
    BracketLanguage()
    {
        QCoreApplication::installTranslator(this);
        // The application passes the change on to its windows in a second round.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }

    // A QTranslator that has loaded no file counts as empty, and installTranslator() announces no
    // language change for an empty one.
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* text, const char*, int) const override
    {
        // "运行" becomes "[运行]", whatever its context, so brackets in a window prove that the text
        // was translated again after the change.
        return QString("[%1]").arg(text);
    }
};

} // namespace

class TestCameraDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each row of its data, so no stored
    // camera carries over from one to the next.
    void init() { resetStationFolder(); }

    void stationDialogTriggersAppliesAndEnds()
    {
        FakeCore core;
        core.add("A").exposure = -5;
        QCamSetDlg dialog;
        dialog.setCamera(&core, "A");
        dialog.show();
        QCOMPARE(shown(dialog, {"m_camSnlineEdit", "lineEdit_2", "lineEdit_3"}), "A|-5|0");

        type(dialog, "lineEdit_3", "12");
        for (const char* button : {"pushButton", "pushButton_2", "pushButton_3"})
            click(dialog, button);
        dialog.close();
        // The list is compared whole and in order: both values have to reach the camera before the
        // save, and one request too many fails the test too. The exposure of -5 was not touched
        // and is sent back as it was shown.
        QCOMPARE(core.calls, QStringList({"trigger A", "gain A 12", "exposure A -5", "save all", "keep A"}));
    }

    void stationDialogRefusesBadNumbers_data()
    {
        QTest::addColumn<QString>("exposure");
        QTest::addColumn<QString>("gain");
        QTest::addColumn<QString>("field");
        QTest::newRow("typing error") << "1o00"
                                      << "12"
                                      << "曝光值";
        // This is 2^31, one more than a qint32 can hold.
        QTest::newRow("too large") << "2147483648"
                                   << "12"
                                   << "曝光值";
        QTest::newRow("fraction") << "1000"
                                  << "1.5"
                                  << "增益值";
        // With two bad fields only the first, the exposure, is reported, so the operator gets one
        // box and not two.
        QTest::newRow("both empty, one box") << ""
                                             << ""
                                             << "曝光值";
    }

    void stationDialogRefusesBadNumbers()
    {
        QFETCH(QString, exposure);
        QFETCH(QString, gain);
        QFETCH(QString, field);
        FakeCore core;
        core.add("A");
        QCamSetDlg dialog;
        dialog.setCamera(&core, "A");
        type(dialog, "lineEdit_2", exposure);
        type(dialog, "lineEdit_3", gain);

        const BoxWatcher boxes;
        click(dialog, "pushButton_3");
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts.first().contains(field));
        // Both numbers have to be valid before the first request goes out. In the "fraction" row a
        // good exposure of 1000 must not be sent alongside the refused gain.
        QCOMPARE(core.calls, QStringList());
    }

    void stationDialogShowsNothingOfOtherCameras()
    {
        FakeCore core;
        core.add("A").exposure = 700;
        QCamSetDlg dialog;
        dialog.setCamera(&core, "A");
        // The dialog has not been shown yet, and a hidden one takes no image.
        dialog.onShowImage("A", picture({10, 10}));
        QVERIFY2(previewSize(dialog).isEmpty(), "hidden");

        dialog.show();
        dialog.onShowImage("A", picture({20, 10}));
        // Keys are compared exactly: "a" is another camera, and its picture, 30 wide, must not
        // replace the one that is 20 wide.
        dialog.onShowImage("a", picture({30, 10}));
        QCOMPARE(previewSize(dialog), QSize(20, 10));

        // A change of camera removes the old picture. Without a record the key is still shown, but
        // the number fields are emptied and do not keep the 700 of camera A.
        dialog.setCamera(&core, "unknown");
        QCOMPARE(shown(dialog, {"m_camSnlineEdit", "lineEdit_2", "lineEdit_3"}), "unknown||");
        QVERIFY(previewSize(dialog).isEmpty());
    }

    void stationDialogSavesOrSaysThatItCannot()
    {
        writeFile(cameraFile(), R"([{"serial": "A", "type": 100, "exposure": 1000, "gain": 1}])");
        QCamSetDlg dialog; // destroyed while open and after the module, as in the main window
        const CDllCoreCtrl cameraModule({});
        dialog.setCamera(cameraModule.getInterface(), "A");
        dialog.show();

        const BoxWatcher boxes;
        type(dialog, "lineEdit_2", "2500");
        click(dialog, "pushButton_3");
        QCOMPARE(storedCameras().at(0)["exposure"].toInt(), 2500);
        QCOMPARE(boxes.texts, QStringList());

        // The number in the field is still valid, so the box expected below can only come from the
        // failed save.
        blockFile(cameraFile());
        click(dialog, "pushButton_3");
        QCOMPARE(boxes.texts, QStringList(kNotSaved));
    }

    void stationDialogSaysThatItsCameraWasRemovedMeanwhile()
    {
        writeFile(cameraFile(), R"([{"serial": "A", "type": 100}, {"serial": "B", "type": 100}])");
        const CDllCoreCtrl cameraModule({});
        QCamSetDlg dialog;
        dialog.setCamera(cameraModule.getInterface(), "A");
        dialog.show();
        writeFile(cameraFile(), R"([{"serial": "B", "type": 100}])"); // as the camera program removes it

        const BoxWatcher boxes;
        type(dialog, "lineEdit_2", "2500");
        click(dialog, "pushButton_3");
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts[0].startsWith("相机 A 已不在相机列表中"));
        // The save must neither bring A back nor add fields to the record of B, which is compared
        // as a whole.
        QCOMPARE(storedCameras(), QJsonArray({QJsonObject{{"serial", "B"}, {"type", 100}}}));
    }

    void settingsFormOffersItsLists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("camera types, none for 210")
            << "cmb_camera_type"
            << QStringList({"Virtual Camera(100)", "BitFlow(110)", "Gige(120)", "USB Camera(130)", "HIK(140)",
                            "Vimba(150)", "Baumer(160)", "AdLink(170)", "DaHua(180)", "Basler(190)",
                            "PtGray(200)", "Euresys(220)"});
        QTest::newRow("trigger sources") << "cmb_camera_triggersource" << QStringList({"Line0", "Line1"});
        QTest::newRow("formats") << "cmb_camera_format" << QStringList({"GRAY8", "RGB32"});
        QTest::newRow("suffixes") << "cmb_camera_savefile_suffix"
                                  << QStringList({".BMP", ".PNG", ".JPG", ".JPEG"});
    }

    void settingsFormOffersItsLists()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, items);
        const QCamSettingDlg dialog;
        const auto& box = child<QComboBox>(dialog, list);
        QStringList offered;
        for (int index = 0; index < box.count(); ++index)
            offered += box.itemText(index);
        // Compares the order as well as the texts.
        QCOMPARE(offered, items);
        // A fresh form has the first entry selected; -1 would mean an empty box.
        QCOMPARE(box.currentIndex(), 0);
    }

    void settingsFormHoldsItsRanges_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("step");
        QTest::newRow("start X") << "spbImgStartX" << 0 << 9999 << 1;
        QTest::newRow("start Y") << "spbImgStartY" << 0 << 9999 << 1;
        QTest::newRow("width") << "spbImgWidth" << 10 << 9999 << 1;
        QTest::newRow("height") << "spbImgHeight" << 10 << 9999 << 1;
        QTest::newRow("exposure") << "spb_camera_exposure" << 1 << 999999 << 100;
        QTest::newRow("gain") << "spb_camera_gain" << 1 << 999999 << 100;
    }

    void settingsFormHoldsItsRanges()
    {
        QFETCH(QString, field);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, step);
        QCamSettingDlg dialog;
        auto& box = child<QSpinBox>(dialog, field);
        // setValue() moves a number outside the range to the nearest limit. One key press from
        // there shows the step: an exposure of 1 goes to 101. At the maximum the key changes
        // nothing, so the box does not wrap around.
        box.setValue(minimum - 1);
        QCOMPARE(box.value(), minimum);
        QTest::keyClick(&box, Qt::Key_Up);
        QCOMPARE(box.value(), minimum + step);
        box.setValue(maximum + 1);
        QCOMPARE(box.value(), maximum);
        QTest::keyClick(&box, Qt::Key_Up);
        QCOMPARE(box.value(), maximum);
    }

    void settingsDialogLoadsTheRecord()
    {
        const QStringList fields = {"edit_add_camera_sn", "edit_camera_showname", "spbImgStartX",
                                    "spbImgWidth",        "spbImgHeight",         "spb_camera_exposure",
                                    "spb_camera_gain",    "cmb_camera_format"};
        FakeCore core;
        CameraOption& camera = core.add("A");
        camera.width = 640;
        camera.height = 480;
        camera.exposure = 2500;
        camera.gain = 7;
        camera.format = PixelFormatGray8;
        QCamSettingDlg dialog;
        dialog.setCameraMgr(&core);
        // Set by hand, so that the 0 expected below shows that loading overwrites this field too.
        child<QSpinBox>(dialog, "spbImgStartX").setValue(5);

        dialog.setCurrentCamera("A");
        QCOMPARE(shown(dialog, fields), "A|Name of A|0|640|480|2500|7|GRAY8");
        QVERIFY(!child<QWidget>(dialog, "cmb_camera_type").isEnabled());
        QVERIFY(!child<QWidget>(dialog, "edit_add_camera_sn").isEnabled());

        dialog.loadCamera("unknown");
        // An unknown camera gets a default record. Its small numbers are raised to the minimums of
        // the boxes, which is why width and height read 10 while exposure and gain read 1.
        QCOMPARE(shown(dialog, fields), "unknown||0|10|10|1|1|RGB32");

        // Once the module has no cameras at all, loading changes nothing, and the key from the
        // call before stays in the field.
        core.cameras.clear();
        dialog.loadCamera("A");
        QCOMPARE(shown(dialog, {"edit_add_camera_sn"}), "unknown");
    }

    void settingsDialogShowsOnlyItsCamerasImages()
    {
        FakeCore core;
        core.add("A");
        QCamSettingDlg dialog;
        dialog.setCameraMgr(&core);
        dialog.loadCamera("A");
        dialog.showImage("A", picture({640, 480}));
        dialog.showImage("B", picture({30, 10}));
        // The picture of B came last and would have left 30 x 10 here.
        QCOMPARE(previewSize(dialog), QSize(640, 480));

        dialog.loadCamera("B");
        QVERIFY(previewSize(dialog).isEmpty());
        dialog.showImage("B", picture({30, 10}));
        const auto& viewer = child<dvImgViewer>(dialog);
        // The rectangle is a picture of 30 x 10 around its own centre. That it covers exactly the
        // scene shows that the scene was fitted to this picture and did not keep the extent of the
        // one with 640 x 480.
        QCOMPARE(viewer.imageItem()->mapRectToScene({-15, -5, 30, 10}), viewer.sceneRect());
    }

    void cameraButtonsActOnTheStateInAnyLanguage_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("captions");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("uninitialized") << 0 << "[打开]|[运行]" << QStringList{"open A", "start A"};
        QTest::newRow("initialized") << 1 << "[打开]|[运行]" << QStringList{"open A", "start A"};
        QTest::newRow("opened") << 2 << "[关闭]|[运行]" << QStringList{"close A", "start A"};
        QTest::newRow("running") << 3 << "[关闭]|[停止]" << QStringList{"close A", "stop A"};
        QTest::newRow("paused") << 4 << "[关闭]|[运行]" << QStringList{"close A", "start A"};
        QTest::newRow("closed") << 5 << "[打开]|[运行]" << QStringList{"open A", "start A"};
        // 9 is no known state, so captions and actions remain those of the running camera that was
        // loaded before.
        QTest::newRow("no state, no change") << 9 << "[关闭]|[停止]" << QStringList{"close A", "stop A"};
    }

    void cameraButtonsActOnTheStateInAnyLanguage()
    {
        QFETCH(int, status);
        FakeCore core;
        core.add("A").status = status;
        // Loaded first, so that the dialog starts each row with the captions of a running camera.
        // A row for another known state passes only if loading A replaces them.
        core.add("before").status = CameraRunning;
        QCamSettingDlg dialog;
        dialog.setCameraMgr(&core);
        dialog.loadCamera("before");
        dialog.loadCamera("A");

        // The captions change before the clicks. A dialog that took the state from the text of its
        // buttons would now send the wrong requests.
        const BracketLanguage language;
        // The last two buttons must send nothing, as the expected lists hold two calls each.
        for (const char* button : {"btnOpenCam", "btnStartCam", "btnImgSizeApply", "btn_camera_cancel"})
            click(dialog, button);
        QTEST(core.calls, "calls");
        // Checked after the clicks: the fake sends no reports, and a request alone must not change
        // a caption.
        QTEST(cameraButtons(dialog), "captions");
    }

    void cameraButtonsFollowTheReports()
    {
        FakeCore core;
        core.add("A").status = CameraRunning;
        core.add("B").status = CameraOpened;
        QCamSettingDlg dialog;
        dialog.setCameraMgr(&core);
        dialog.loadCamera("A");

        // None of these three may change the buttons: the first is about another camera, the
        // second reports a failure, and the third succeeds but only says that the camera is
        // initialized.
        dialog.onCameraStatus("B", CameraClosed, true);
        dialog.onCameraStatus("A", CameraClosed, false);
        dialog.onCameraStatus("A", CameraInitialized, true);
        QCOMPARE(cameraButtons(dialog), "关闭|停止");
        dialog.onCameraStatus("A", CameraClosed, true);
        QCOMPARE(cameraButtons(dialog), "打开|运行 off");
        // The record of B still says opened, as the fake does not enter reports there. Loading it
        // also enables the start button again, which the closing of A had disabled.
        dialog.loadCamera("B");
        QCOMPARE(cameraButtons(dialog), "关闭|运行");
    }

    void settingsDialogSaysWhyARequestWasRefused()
    {
        FakeCore core;
        core.add("A");
        QCamSettingDlg dialog;
        dialog.setCameraMgr(&core);
        dialog.loadCamera("A");
        const BoxWatcher boxes;
        dialog.onCameraStatus("A", CameraOpened, false);
        // Delivers what may be queued, so that a box that was merely delayed would show up here.
        QCoreApplication::sendPostedEvents();
        QVERIFY2(boxes.texts.isEmpty(), "hidden");

        dialog.show();
        // B is not the camera in the dialog, so its failure brings no box. The other two bring one
        // each, and only the failed opening has a wording of its own.
        dialog.onCameraStatus("B", CameraOpened, false);
        dialog.onCameraStatus("A", CameraOpened, false);
        dialog.onCameraStatus("A", CameraRunning, false);
        QTRY_COMPARE(boxes.texts, QStringList({"相机打开失败: reason for A", "相机操作失败: reason for A"}));
        QCOMPARE(cameraButtons(dialog), "打开|运行");
    }

    void settingsDialogShowsTheCamerasOwnType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("shown");
        QTest::newRow("virtual") << 100 << "Virtual Camera(100)";
        QTest::newRow("last but one") << 190 << "Basler(190)";
        QTest::newRow("last") << 220 << "Euresys(220)";
        // Types 0, 230 and 210 have no entry in this dialog's list, so the box has to be empty and
        // not show a wrong type.
        QTest::newRow("the add form's default") << 0 << "";
        QTest::newRow("named, but not in the list") << 230 << "";
        QTest::newRow("no name") << 210 << "";
    }

    void settingsDialogShowsTheCamerasOwnType()
    {
        QFETCH(int, type);
        FakeCore core;
        core.add("A").type = type;
        // Selects "Gige(120)" first. An empty box afterwards thus shows that the selection was
        // cleared and not merely never made.
        core.add("before").type = 120;
        QCamSettingDlg dialog;
        dialog.setCameraMgr(&core);
        dialog.loadCamera("before");
        dialog.loadCamera("A");
        QTEST(shown(dialog, {"cmb_camera_type"}), "shown");
    }

    void listFollowsTheStatesAndPassesReportsOnAcrossThreads()
    {
        FakeCore core;
        core.add("A");
        core.add("B").status = CameraRunning;
        const auto reportFromThread = [&](const QString& key, emVqCameraStatus status, bool ok = true) {
            // join() makes sure that the thread has ended before the window handles its report, so
            // the window cannot rely on anything that lived in that thread.
            std::thread([&] { core.report(key, status, ok); }).join();
        };
        auto list = std::make_unique<QCameraMgrUI>();
        list->setCameraMgr(&core);
        list->show();
        clickRow(*list, 0, Click::Double);
        const auto& settings = child<QCamSettingDlg>(*list);

        reportFromThread("A", CameraRunning);
        reportFromThread("B", CameraClosed, false);
        reportFromThread("lost", CameraOpened);
        // Still the old captions, because no events have run since the reports; the next line lets
        // them run while it waits.
        QCOMPARE(cameraButtons(settings), "打开|运行");
        QTRY_COMPARE(cameraButtons(settings), "关闭|停止");
        // The failed report about B and the one about a camera that is not listed leave no trace:
        // B is still running, and there is no third row.
        QCOMPARE(rows(*list),
                 QStringList({"0|Name of A|A|Unknown(0)|Running", "0|Name of B|B|Unknown(0)|Running"}));
        reportFromThread("B", CameraPaused);
        QTRY_COMPARE(rows(*list).last(), "0|Name of B|B|Unknown(0)|Paused");

        // This report may still be queued when the list is destroyed. The two after it come when
        // the window is gone, one from another thread and one from this one, and all must pass
        // without touching it.
        reportFromThread("A", CameraPaused);
        list.reset();
        reportFromThread("A", CameraClosed);
        core.report("A", CameraOpened, true);
        QCoreApplication::sendPostedEvents();
    }

    void languageChangesWordsOnly()
    {
        FakeCore core;
        CameraOption& camera = core.add("A");
        camera.exposure = 700;
        camera.type = 190;
        QCamSetDlg quick;
        quick.setCamera(&core, "A");
        QCamSettingDlg settings;
        settings.setCameraMgr(&core);
        settings.loadCamera("A");
        child<QComboBox>(settings, "cmb_camera_triggersource").setCurrentIndex(1);
        QCameraConfigUI form;
        child<QComboBox>(form).setCurrentText("Basler(190)");
        QCameraMgrUI list;
        list.setCameraMgr(&core);

        const BracketLanguage language;
        // Selections and numbers survive the change. The settings dialog translates the entries of
        // its lists, while the types in the add form and the cells of the camera list stay as they
        // are.
        QCOMPARE(shown(quick, {"pushButton", "lineEdit_2"}), "[保存]|700");
        QCOMPARE(shown(settings, {"cmb_camera_type", "cmb_camera_format", "cmb_camera_triggersource",
                                  "spb_camera_exposure"}),
                 "[Basler(190)]|[RGB32]|[Line1]|700");
        QCOMPARE(shown(form, {"m_pbApply", "comboBox"}), "[保存]|Basler(190)");
        QCOMPARE(list.windowTitle(), "[相机管理]");
        QCOMPARE(rows(list), QStringList("0|Name of A|A|Basler(190)|Uninitialized"));
    }

    void addFormHandsOverWhatWasEntered()
    {
        QCameraConfigUI form;
        // Two more entries than the settings dialog offers. Until the operator picks one, the form
        // hands over type 0.
        QCOMPARE(child<QComboBox>(form).count(), 14);
        QCOMPARE(form.cameraConfig().type, 0);

        child<QComboBox>(form).setCurrentText("Basler(190)");
        // The space at the end belongs to the test: the serial is handed over exactly as typed.
        type(form, "lineEdit", "S1 ");
        // Arranged before the click that opens the folder chooser, since that click returns only
        // when the chooser is closed. The field's name is that of Qt's own file dialog.
        whenModalOpens([](QWidget& chooser) {
            // Typed key by key, the folders on the way could stay selected, and the first would be chosen.
            child<QLineEdit>(chooser, "fileNameEdit").setText(stationPath("user"));
            qobject_cast<QDialog*>(&chooser)->accept();
        });
        click(form, "m_pbSelectDir");
        QCOMPARE(form.cameraConfig().type, 190);
        QCOMPARE(form.cameraConfig().serial, "S1 ");
        QCOMPARE(form.cameraConfig().folder, stationPath("user"));
    }

    void listAsksForARowAndForConfirmation()
    {
        FakeCore core;
        core.add("A").type = 210;
        core.keysWithoutRecord << "lost";
        QCameraMgrUI list;
        list.setCameraMgr(&core);
        list.show();
        // Type 210 has no name, which leaves its cell empty, whereas type 0 reads "Unknown(0)".
        // The key without a record still gets a row, filled from a default record.
        QCOMPARE(rows(list), QStringList({"0|Name of A|A||Uninitialized", "0|||Unknown(0)|Uninitialized"}));

        const BoxWatcher boxes(QMessageBox::Cancel);
        for (const char* button : {"m_pbFound", "m_pbModCam", "m_pbDelCam"})
            click(list, button);
        // Row 1 has no serial, so the list asks for a selection as if no row had been chosen. Row
        // 0 brings the confirmation, which is answered with Cancel. It comes last so that it is
        // still selected for the change at the end of the test.
        for (const int row : {1, 0}) {
            clickRow(list, row);
            click(list, "m_pbDelCam");
        }
        addVirtualCamera(list, "B", "m_pbClose");
        QCOMPARE(boxes.texts, QStringList({"请选择要修改的相机", "请选择要移除的相机", "请选择要移除的相机",
                                           "你确定要移除相机 A？"}));
        QCOMPARE(core.calls, QStringList());

        click(list, "m_pbModCam");
        const auto& settings = child<QCamSettingDlg>(list);
        // The click has returned while the dialog is open and modal, so the test can look into it
        // directly.
        QCOMPARE(QApplication::activeModalWidget(), &settings);
        QCOMPARE(shown(settings, {"edit_add_camera_sn"}), "A");
    }

    void windowsWithoutAModuleDoNothing()
    {
        const BoxWatcher boxes;
        QCamSetDlg quick;
        QCamSettingDlg settings;
        settings.setCameraMgr(nullptr);
        settings.loadCamera("A");
        // The quick dialog was never given a camera, and the other one got a null module. Each
        // button is pressed through click(), which needs no visible window.
        for (QWidget* dialog : std::initializer_list<QWidget*>{&quick, &settings}) {
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                button->click();
            QVERIFY(dialog->close());
        }
        QCameraMgrUI list;
        list.setCameraMgr(nullptr);
        // The form still opens and can be filled in, but there is no module to take the camera, so
        // neither a row nor a box may follow.
        addVirtualCamera(list, "A");
        QCOMPARE(rows(list), QStringList());
        QCOMPARE(boxes.texts, QStringList());
    }

    void programAddsPreviewsAndRemovesACamera()
    {
        // Without this folder the program starts as on a new station. That the camera is still
        // listed in the second run shows that it could be stored all the same.
        QVERIFY(QDir(stationPath("user")).removeRecursively());
        // The folder has the name that addVirtualCamera() enters in the form, and the picture in
        // it is the one expected in the preview, 64 x 48.
        QVERIFY(QDir().mkpath(stationPath("shots")));
        QVERIFY(picture({64, 48}).save(stationPath("shots/1.png")));
        const BoxWatcher boxes(QMessageBox::Ok);

        QVERIFY(runProgramWith([&](QWidget& list) {
            // The first C1 is accepted. The second one and the empty serial are refused, which
            // makes two boxes and a single row.
            for (const char* serial : {"C1", "C1", ""})
                addVirtualCamera(list, serial);
            QCOMPARE(boxes.texts.filter("相机添加失败").size(), 2);
            QCOMPARE(rows(list), QStringList("3|Left|C1|Virtual Camera(100)|Initialized"));

            clickRow(list, 0, Click::Double);
            const auto& settings = child<QCamSettingDlg>(list);
            click(settings, "btnOpenCam");
            QTRY_COMPARE(cameraButtons(settings), "关闭|运行");
            click(settings, "btnStartCam");
            QTRY_COMPARE(cameraButtons(settings), "关闭|停止");
            QCOMPARE(rows(list), QStringList("3|Left|C1|Virtual Camera(100)|Running"));
            click(settings, "btn_add_camera_accept");
            QTRY_COMPARE(previewSize(settings), QSize(64, 48));
        }));

        QVERIFY(runProgramWith([](QWidget& list) {
            // The camera was left running, and it comes up running in the next run without a
            // click.
            QCOMPARE(rows(list), QStringList("3|Left|C1|Virtual Camera(100)|Running"));
            clickRow(list, 0);
            // The watcher answers the confirmation with Ok, so here the camera is really removed,
            // from the list and from the file.
            click(list, "m_pbDelCam");
            QCOMPARE(rows(list), QStringList());
        }));
        QCOMPARE(storedCameras(), QJsonArray());
    }

    void programSaysWhyACameraDoesNotOpen()
    {
        writeFile(cameraFile(), R"([{"serial": "C1", "type": 100, "folder": "nowhere"}])");
        const BoxWatcher boxes;
        QVERIFY(runProgramWith([&](QWidget& list) {
            QCOMPARE(rows(list), QStringList("1||C1|Virtual Camera(100)|Initialized"));
            clickRow(list, 0, Click::Double);
            const auto& settings = child<QCamSettingDlg>(list);
            click(settings, "btnOpenCam");
            // The box joins the dialog's own words with the reason that the module gives, in which
            // the relative folder of the record appears as a full path.
            QTRY_COMPARE(boxes.texts,
                         QStringList("相机打开失败: 相机的图片目录不存在: " + stationPath("nowhere")));
            QCOMPARE(cameraButtons(settings), "打开|运行");
        }));
    }

    void programTellsOfAFailedSaveAndTriesAgainAtTheEnd()
    {
        const BoxWatcher boxes;
        const auto addWhileBlocked = [](QWidget& list, const QString& serial) {
            blockFile(cameraFile());
            addVirtualCamera(list, serial);
        };

        QVERIFY(runProgramWith([&](QWidget& list) {
            addWhileBlocked(list, "C1");
            QCOMPARE(boxes.texts, QStringList(kNotSaved));
            // Clears the way for the file again, so the attempt at the end of the program
            // succeeds, the run returns true, and C1 is stored after all.
            QVERIFY(QDir(cameraFile()).removeRecursively());
        }));
        QCOMPARE(storedCameras().size(), 1);

        // Here the file stays blocked. The save fails once when C2 is added and once more at the
        // end, which makes the run return false and brings the count from one box to three.
        QVERIFY(!runProgramWith([&](QWidget& list) { addWhileBlocked(list, "C2"); }));
        QCOMPARE(boxes.texts.count(kNotSaved), 3);
    }

    void programTellsOfAMissingModule()
    {
        const BoxWatcher boxes;
        // The folder named here holds no module, so the program has to tell of it in one box and
        // return false without opening its window.
        QVERIFY(!runCameraProgram({stationPath("user") + '/'}));
        QCOMPARE(boxes.texts, QStringList("Corectrl模块加载失败,请检查!"));
    }
};

// Creates the QApplication that widgets need, and runs the private slots in the order of their
// declaration.
QTEST_MAIN(TestCameraDialogs)
#include "tst_cameradialogs.moc"
