/*
 * Operates the model manager window through simulated clicks and typing, on top of a real station
 * controller and a fake engine. start() builds these in the order engine, controller, window,
 * since each is handed a plain pointer to the one before. An operation normally clicks a table
 * cell to make its row current and then uses a button or a dialog. Its outcome is read from the
 * status line, the message boxes, the controller and the two JSON files for settings and PLC
 * indexes. The model selected in the table, the model that runs and the model in the preview are
 * three separate things, and several tests set them apart on purpose.
 */
#include "imageview/dvimgviewer.h"
#include "settings/dvglobalconfig.h"
#include "setupdialogs/qmodelmangerui.h"
#include "station/ygctrl.h"
#include "storedsettings.h"
#include "support/boxwatcher.h"
#include "support/fakeengine.h"
#include "support/operator.h"
#include "support/testfiles.h"
#include "vqbase/stationfolder.h"

#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

namespace {

// The values are the column numbers of the table, so their order must match it.
enum Column { Name, PlcIndex, Calibration };

constexpr char kAdd[] = "yg_model_add_button";
constexpr char kDelete[] = "yg_model_delete_button";
constexpr char kSelect[] = "yg_model_select_button";
constexpr char kOnline[] = "yg_chkbox_read_mode_from_plc";

QString plcIndexPath()
{
    return stationPath("user/plcIndex.json");
}

/// -1 when the file has no entry.
int storedPlcIndex(const QString& key, const QString& model)
{
    // The file maps a solution to an array of entries, such as {"Left": [{"Name": "Wheel17",
    // "PlcIndex": 42}]}. A missing or unparsable file yields an empty array and so ends in -1 too.
    for (const auto& entry : QJsonDocument::fromJson(readFile(plcIndexPath()))[key].toArray()) {
        if (entry.toObject().value("Name") == model)
            return entry.toObject().value("PlcIndex").toInt();
    }
    return -1;
}

} // namespace

/// The first tab, "Left", is station 2 and runs "A"; the second, "Right", is station 1.
class TestModelManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeEngine> m_engine;
    std::unique_ptr<CYgCtrl> m_ctrl;
    std::unique_ptr<QModelMangerUI> m_window;

    void start(const QMap<QString, QStringList>& solutions)
    {
        // A test may call this a second time. The old controller must be gone before its engine is
        // replaced, because it was given only a plain pointer.
        cleanup();
        m_engine = std::make_unique<FakeEngine>(solutions);
        m_ctrl = std::make_unique<CYgCtrl>(m_engine.get());
        m_ctrl->init();
        m_window = std::make_unique<QModelMangerUI>();
        m_window->setStationCtrl(m_ctrl.get());
        m_window->show();
    }

    QTabWidget& tabs() { return child<QTabWidget>(*m_window, "tabWidgetStation"); }
    QTableView& table()
    {
        // The tables are numbered by tab from 0, not by station: the first tab has
        // yg_cam_listwidget_0 although it is station 2.
        return child<QTableView>(*m_window, QString("yg_cam_listwidget_%1").arg(tabs().currentIndex()));
    }
    QString status() { return textOf(*m_window, "mLblModelState"); }
    // Reads the list of "Left" whichever tab is open.
    QStringList models() { return m_ctrl->station("Left")->models(); }

    QPoint cell(int row, Column column)
    {
        return table().visualRect(table().model()->index(row, column)).center();
    }
    void clickCell(int row, Column column)
    {
        QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, cell(row, column));
    }
    void doubleClickCell(int row, Column column)
    {
        // As with a real mouse, a single click comes before the double click and makes the row
        // current.
        clickCell(row, column);
        QTest::mouseDClick(table().viewport(), Qt::LeftButton, {}, cell(row, column));
    }

    void add(const QString& name, const QString& button = "pushButton")
    {
        // The handler is registered first because the click returns only when the dialog has
        // closed. "pushButton" confirms the name and "pushButton_2" cancels.
        whenModalOpens([=](QWidget& dialog) {
            type(dialog, "lineEdit", name);
            click(dialog, button);
        });
        click(*m_window, kAdd);
    }

    void setPlcIndex(int row, int index, const QString& button = "BtnPCLIndexOK")
    {
        whenModalOpens([=](QWidget& dialog) {
            type(dialog, "spBxPLCEdit", QString::number(index));
            click(dialog, button);
        });
        doubleClickCell(row, PlcIndex);
    }

    void press(const char* button, int row)
    {
        // The buttons act on the current row, so it is chosen first. The click goes to the name
        // column, which leaves the preview as it is.
        clickCell(row, Name);
        click(*m_window, button);
    }

    void reopen()
    {
        m_window->close();
        m_window->show();
        // Handles the events that showing the window has queued, so that the preview has its final
        // size when it is checked.
        QCoreApplication::processEvents();
    }

    /// Whether the preview shows the whole image, as large as it fits.
    bool previewFits()
    {
        const auto& preview = child<dvImgViewer>(*m_window);
        const QRect shown = preview.mapFromScene(preview.imageItem()->sceneBoundingRect()).boundingRect();
        const QRect room = preview.viewport()->rect();
        // Two pixels of tolerance absorb rounding. Filling one direction is enough, as the
        // proportions are kept: an image of 2000 x 1000 in a room of 400 x 300 is shown as 400 x
        // 200.
        return room.marginsAdded({2, 2, 2, 2}).contains(shown)
               && (shown.width() > room.width() * 0.9 || shown.height() > room.height() * 0.9);
    }

    void calibrateLeft()
    {
        // cv::Mat takes rows before columns, so A is 2000 pixels wide and B is 60. Tests recognise
        // the images by these widths; C gets none.
        m_engine->solution("Left").calibrate("A", cv::Mat(1000, 2000, CV_8UC1, cv::Scalar(90)));
        m_engine->solution("Left").calibrate("B", cv::Mat(100, 60, CV_8UC1, cv::Scalar(90)));
    }

private slots:
    void init()
    {
        resetSettings();
        // The assignment of solutions to stations must be set before start(), which initialises
        // the controller. "Spare" belongs to no station.
        dvGlobalConfig::instance()->station_solution_1 = "Right";
        dvGlobalConfig::instance()->station_solution_2 = "Left";
        start({{"Left", {"A", "B", "C"}}, {"Right", {"X", "Y"}}, {"Spare", {"S", "T"}}});
        m_ctrl->ISelModel("Left", "A");
    }

    void cleanup()
    {
        // The controller goes first, so the window's destructor runs without it. The engine stays
        // until start() replaces it or the test object ends.
        m_ctrl.reset();
        m_window.reset();
    }

    void modelIsAddedIndexedSelectedAndDeleted()
    {
        const BoxWatcher boxes;
        add("Wheel17");
        QCOMPARE(status(), "add Wheel17 successful!");
        QVERIFY(m_engine->solution("Left").modelNames().contains("Wheel17"));

        // The new model follows A, B and C and is therefore row 3.
        setPlcIndex(3, 42);
        QCOMPARE(status(), " Wheel17 的 PLC索引值修改成功！");
        QCOMPARE(storedPlcIndex("Left", "Wheel17"), 42);

        press(kSelect, 3);
        QCOMPARE(status(), "current Wheel17 OK!");
        QCOMPARE(m_ctrl->currentModel("Left"), "Wheel17");
        QCOMPARE(storedStationSettings().value("station_runModel_2"), "Wheel17");
        QCOMPARE(storedStationSettings().value("station_runModel_1"), "");

        // Wheel17 is running, so the first attempt is refused with a box. Once A runs instead, the
        // second attempt only asks for confirmation.
        press(kDelete, 3);
        press(kSelect, 0);
        press(kDelete, 3);
        QCOMPARE(boxes.titles, QStringList({"错误警告", "型号删除"}));
        QCOMPARE(boxes.texts, QStringList({"Wheel17 正在使用，不能被删除", "删除Wheel17?"}));
        QCOMPARE(status(), "delete Wheel17 successful!");
        QCOMPARE(models(), QStringList({"A", "B", "C"}));
        QCOMPARE(storedPlcIndex("Left", "Wheel17"), -1);

        QTRY_COMPARE_WITH_TIMEOUT(status(), "", 30'000); // five seconds after the adding
    }

    void runningModelIsStoredForTheStationOfTheTab()
    {
        tabs().setCurrentIndex(1);
        press(kSelect, 1);
        // The third tab belongs to no station: the model changes to T, but neither stored setting
        // may follow. The one for station 2 is still empty because init() selected A through the
        // controller and not through the window.
        tabs().setCurrentIndex(2);
        press(kSelect, 1);

        QCOMPARE(m_ctrl->currentModel("Spare"), "T");
        QCOMPARE(storedStationSettings().value("station_runModel_1"), "Y");
        QCOMPARE(storedStationSettings().value("station_runModel_2"), "");
    }

    void refusedOrCancelledOperationsChangeNothing()
    {
        // The answer No matters for the last step, where deleting B asks for confirmation.
        const BoxWatcher boxes(QMessageBox::No);
        click(*m_window, kSelect); // no row is current
        click(*m_window, kDelete);
        add("New", "pushButton_2");
        setPlcIndex(1, 7, "BtnPCLIndexCancel");
        // Only the index column opens a dialog on a double click; the name column must not.
        doubleClickCell(1, Name);
        add("");
        add("B");
        // The 300 letters take 300 bytes, more than the 255 that a folder name may have.
        add(QString(300, 'W'));
        press(kDelete, 1);

        QCOMPARE(boxes.texts,
                 QStringList({"型号名不能为空", "B 添加失败,可能名字重复",
                              QString(300, 'W') + " 添加失败: 型号名有300个字节,而文件夹名最多255个字节",
                              "删除B?"}));
        QCOMPARE(models(), QStringList({"A", "B", "C"}));
        QCOMPARE(m_ctrl->plcIndex("Left", "B"), 0);
        QCOMPARE(status(), "");
    }

    void withoutStationsOnlyAddingAnswers()
    {
        // Without solutions there are no tabs and thus no current row. The first two buttons must
        // stay silent, and the single box comes from the adding.
        start({});
        const BoxWatcher boxes;
        click(*m_window, kSelect);
        click(*m_window, kDelete);
        add("New");
        QCOMPARE(boxes.titles, QStringList("错误警告"));
    }

    void nameTakesLettersAndDigitsOnly()
    {
        whenModalOpens([](QWidget& dialog) {
            // Typed characters are filtered one by one, leaving "aB1". A pasted text with a
            // forbidden character is refused as a whole, so not even the x of "x y" gets in.
            type(dialog, "lineEdit", "a B_1-./");
            for (const char* pasted : {"轮", "x y", "x\n"}) {
                QApplication::clipboard()->setText(pasted);
                QTest::keyClick(&child<QWidget>(dialog, "lineEdit"), Qt::Key_V, Qt::ControlModifier);
            }
            // The language changes while the dialog is open, which must not disturb the name
            // already typed.
            const ForeignLanguage language;
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        click(*m_window, kAdd);
        QCOMPARE(models().constLast(), "aB1");
    }

    void plcIndexIsUniqueWithinAStation_data()
    {
        QTest::addColumn<int>("ofA");
        QTest::addColumn<int>("forB");
        QTest::addColumn<QString>("conflict");
        QTest::newRow("taken") << 5 << 5 << "A";
        // C is never given an index and so counts as holding 0.
        QTest::newRow("0 is held by a model without an index") << 5 << 0 << "C";
        QTest::newRow("its own") << 5 << 6 << "";
        QTest::newRow("held in another station") << 5 << 9 << "";
        // 1000 is the exception to the rule: A and B of the same station may both have it.
        QTest::newRow("1000 is shared") << 1000 << 1000 << "";
    }

    void plcIndexIsUniqueWithinAStation()
    {
        QFETCH(int, ofA);
        QFETCH(int, forB);
        QFETCH(QString, conflict);
        const BoxWatcher boxes;
        m_ctrl->setPlcIndex("Left", "A", ofA);
        // B starts with 6, so a refused change can be recognised by this value still being there.
        m_ctrl->setPlcIndex("Left", "B", 6);
        m_ctrl->setPlcIndex("Right", "X", 9);

        setPlcIndex(1, forB);

        if (conflict.isEmpty()) {
            QCOMPARE(boxes.texts, QStringList());
            QCOMPARE(storedPlcIndex("Left", "B"), forB);
        } else {
            QCOMPARE(boxes.titles, QStringList("警告"));
            QCOMPARE(boxes.texts, QStringList("模型号:B索引修改失败,与" + conflict + "索引值冲突"));
            QCOMPARE(status(), " B 的 PLC索引值修改失败！");
            QCOMPARE(m_ctrl->plcIndex("Left", "B"), 6);
        }
    }

    void plcIndexChangesOnlyToANewNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("the same") << "1";
        QTest::newRow("none: leaving the field puts back its number") << "";
    }

    void plcIndexChangesOnlyToANewNumber()
    {
        QFETCH(QString, typed);
        const BoxWatcher boxes;
        m_ctrl->setPlcIndex("Left", "B", 1);
        QString shownOnClosing;
        // Capturing by reference is possible here because the handler runs inside
        // doubleClickCell() below, while the locals still exist.
        whenModalOpens([&](QWidget& dialog) {
            type(dialog, "spBxPLCEdit", typed);
            click(dialog, "BtnPCLIndexOK");
            shownOnClosing = dialog.isVisible() ? "still open" : textOf(dialog, "spBxPLCEdit");
            // A dialog left open would keep its event loop running and the test would hang instead
            // of failing.
            if (dialog.isVisible())
                click(dialog, "BtnPCLIndexCancel");
        });
        doubleClickCell(1, PlcIndex);

        QCOMPARE(shownOnClosing, "1");
        QCOMPARE(status(), " B 的 PLC索引值未改变。");
        QCOMPARE(storedPlcIndex("Left", "B"), 1);
        QCOMPARE(boxes.texts, QStringList());
    }

    void plcMaySwitchTheModelWhileTheOperatorIsAsked()
    {
        whenModalOpens([this](QWidget& dialog) {
            // The PLC changes the running model while the dialog is open. The new index must still
            // go to B, the row that was double-clicked.
            m_ctrl->ISelModel("Left", "C");
            type(dialog, "spBxPLCEdit", "8");
            click(dialog, "BtnPCLIndexOK");
        });
        doubleClickCell(1, PlcIndex);
        QCOMPARE(storedPlcIndex("Left", "B"), 8);

        BoxWatcher boxes;
        // B starts running while the question is on the screen, so the check for a running model
        // must hold after the answer and not just before the question. Deleting C then works, as
        // by that time B runs and not C.
        boxes.whileOpen = [this](QMessageBox&) { m_ctrl->ISelModel("Left", "B"); };
        press(kDelete, 1);
        QCOMPARE(status(), "delete B failed!");
        press(kDelete, 2);
        QCOMPARE(models(), QStringList({"A", "B"}));
    }

    void onlineModeLeavesTheChoiceToThePlc()
    {
        auto& select = child<QPushButton>(*m_window, kSelect);
        m_window->close();
        // The mode is changed while the window is closed, so the check box can only be right if
        // showing the window reads the setting again.
        dvGlobalConfig::instance()->onlineMode = true;
        m_window->show();
        QVERIFY(child<QCheckBox>(*m_window, kOnline).isChecked());
        QVERIFY(!select.isEnabled());
        clickCell(1, Name);
        // Emitting the signal directly gets past the disabled button, so the handler itself must
        // refuse to select in online mode.
        emit select.clicked();
        QCOMPARE(m_ctrl->currentModel("Left"), "A");

        // The window starts in online mode, so the first click switches it off and the second on
        // again.
        for (const bool online : {false, true}) {
            click(*m_window, kOnline);
            QCOMPARE(storedStationSettings().value("onlineMode"), online);
            QCOMPARE(select.isEnabled(), !online);
        }
    }

    void previewShowsTheWholeTemplateOfTheClickedIndex()
    {
        calibrateLeft();
        const auto& preview = child<dvImgViewer>(*m_window);

        // Going from the large image to the small one and back checks that each is fitted anew.
        // The two clicks on row 2 make C current, but clicks outside the index column must not
        // change the preview.
        for (const int row : {0, 1, 0}) {
            clickCell(row, PlcIndex);
            clickCell(2, Name);
            clickCell(2, Calibration);
            QCoreApplication::processEvents();
            QCOMPARE(textOf(*m_window, "label_Name"), models()[row]);
            QVERIFY(previewFits());
        }
        // C has no calibration image, so the preview must become empty instead of keeping the last
        // one.
        clickCell(2, PlcIndex);
        QVERIFY(preview.image().isNull());
    }

    void openingPreviewsTheSelectedModel()
    {
        calibrateLeft();
        m_ctrl->ISelModel("Left", "B");
        m_window = std::make_unique<QModelMangerUI>();
        m_window->setStationCtrl(m_ctrl.get());
        m_window->show(); // for the first time, and with no row current: the running model
        const auto& preview = child<dvImgViewer>(*m_window);
        // Joins the name and the image width, as in "B 60". An empty image has width 0.
        const auto previewed = [&] {
            return textOf(*m_window, "label_Name") + ' ' + QString::number(preview.image().width());
        };
        QCOMPARE(previewed(), "B 60");
        QVERIFY(previewFits());

        // A row is current now, so reopening previews A although B is still running.
        clickCell(0, Name);
        reopen();
        QCOMPARE(previewed(), "A 2000");
        QVERIFY(previewFits());

        // The preview shows A from the first tab, while Y becomes current on the second. Reopening
        // follows the open tab; Y has no image, hence the 0.
        clickCell(0, PlcIndex);
        tabs().setCurrentIndex(1);
        clickCell(1, Name);
        reopen();
        QCOMPARE(previewed(), "Y 0");

        tabs().setCurrentIndex(0);
        // Restoring is not reopening, so the preview stays at Y although the first tab is open.
        minimiseAndRestore(*m_window);
        QCOMPARE(previewed(), "Y 0");
    }

    void unwritableFileGivesABoxInsteadOfTheSuccessLine()
    {
        const BoxWatcher boxes;
        // Leaves a success line in the status before the files are blocked, so that the first
        // failure has to clear it.
        press(kSelect, 0);
        blockFile(stationSettingsPath());
        blockFile(plcIndexPath());
        const std::function<void()> operations[] = {
            [this] { press(kSelect, 1); }, [this] { add("New"); }, [this] { setPlcIndex(1, 7); },
            [this] { press(kDelete, 2); }, [this] { click(*m_window, kOnline); }};

        int failures = 0;
        for (const auto& operation : operations) {
            operation();
            // The watcher collects its boxes over the whole test, so each operation must add
            // exactly one about writing.
            QCOMPARE(boxes.texts.filter("无法写入").size(), ++failures);
            QCOMPARE(status(), "");
        }
    }

    void languageChangesWordsOnly()
    {
        m_ctrl->setPlcIndex("Left", "B", 6);
        press(kSelect, 2);
        QStringList inDialog;
        whenModalOpens([&](QWidget& dialog) {
            const ForeignLanguage language;
            // The title holds the model name and the field a number, so only the label may change
            // with the language.
            inDialog =
                QStringList{dialog.windowTitle(), textOf(dialog, "spBxPLCEdit"), textOf(dialog, "label")};
            dialog.close();
        });
        doubleClickCell(1, PlcIndex);
        QCOMPARE(inDialog, QStringList({"模型号:B", "6", "en:PLC索引值"}));

        const ForeignLanguage language;
        QCOMPARE(textOf(*m_window, kAdd), "en:添加");
        // The double click on B's index also put B in the preview, while C is the running model.
        // Neither the preview nor the selected row may change with the language.
        QCOMPARE(textOf(*m_window, "label_Name"), "B");
        QCOMPARE(status(), ""); // it would stay in the former language
        QCOMPARE(m_ctrl->station("Left")->selectedModel(), "B");
    }
};

QTEST_MAIN(TestModelManager)
#include "tst_modelmanager.moc"
