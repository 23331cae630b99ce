#include "imageview/qtipwidget.h"
#include "settings/dvglobalconfig.h"
#include "settings/dvsysconfig.h"
#include "setupdialogs/qaboutui.h"
#include "setupdialogs/qdevicemgrui.h"
#include "storedsettings.h"
#include "support/boxwatcher.h"
#include "support/operator.h"
#include "support/testfiles.h"
#include "vqbase/stationfolder.h"

#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

const QStringList kBindingBoxes = {"comboBox_cam1", "comboBox_cam2", "comboBox_solution1",
                                   "comboBox_solution2"};

QStringList storedBindings()
{
    QStringList bindings;
    for (const char* key :
         {"station_camkey_1", "station_camkey_2", "station_solution_1", "station_solution_2"})
        bindings += storedStationSettings().value(key).toString();
    return bindings;
}

/// The texts of the tips on the screen, which are closed.
QStringList takeTips()
{
    QStringList texts;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QTipWidget*>(window))
            continue;
        for (const QLabel* label : window->findChildren<QLabel*>())
            texts += label->text();
        window->deleteLater();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    texts.removeAll({});
    return texts;
}

} // namespace

class TestSystemConfig : public QObject
{
    Q_OBJECT

    std::unique_ptr<QDeviceMgrUI> m_window;

    void open()
    {
        m_window->setBindingLists({"C1", "C2", "c1"}, {"Left", "Right"});
        m_window->show();
    }

    QComboBox& combo(const QString& name) { return child<QComboBox>(*m_window, name); }

    void choose(const QStringList& bindings)
    {
        for (int i = 0; i < bindings.size(); ++i)
            combo(kBindingBoxes[i]).setCurrentText(bindings[i]);
    }

    QStringList shownBindings()
    {
        QStringList bindings;
        for (const QString& name : kBindingBoxes)
            bindings += combo(name).currentText();
        return bindings;
    }

private slots:
    void init()
    {
        resetSettings();
        dvGlobalConfig* config = dvGlobalConfig::instance();
        config->station_camkey_1 = "c1";
        config->station_camkey_2 = "Unplugged";
        config->station_solution_1 = "Left";
        config->station_solution_2 = "Right";
        QVERIFY(config->writeConfig());
        m_window = std::make_unique<QDeviceMgrUI>();
        open();
    }

    void cleanup()
    {
        m_window.reset();
        takeTips();
    }

    void bindingsAreStoredUnlessShared_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("complaint");
        QTest::newRow("all different") << QStringList{"C2", "C1", "Right", "Left"} << "";
        QTest::newRow("all empty") << QStringList{"", "", "", ""} << "";
        QTest::newRow("one camera") << QStringList{"C2", "C2", "Right", "Left"} << "相机";
        QTest::newRow("one solution") << QStringList{"C2", "C1", "Left", "Left"} << "解决方案";
    }

    void bindingsAreStoredUnlessShared()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QString, complaint);
        const BoxWatcher boxes;
        const QStringList before = storedBindings();
        QCOMPARE(shownBindings(), QStringList({"c1", "", "Left", "Right"}));

        choose(chosen);
        click(*m_window, "pushButton");

        QCOMPARE(boxes.texts.size(), complaint.isEmpty() ? 0 : 1);
        QVERIFY(boxes.texts.join("").contains(complaint));
        QCOMPARE(storedBindings(), complaint.isEmpty() ? chosen : before);
        QCOMPARE(dvGlobalConfig::instance()->station_camkey_1, storedBindings().constFirst());
        QVERIFY(!QFile::exists(systemSettingsPath()));
        QCOMPARE(takeTips(), QStringList());
    }

    void hiddenStationIsNeitherJudgedNorChanged()
    {
        const BoxWatcher boxes;
        m_window->setStation2Visible(false);
        m_window->setStation2Visible(true);
        for (const char* name : {"label_4", "label_5", "comboBox_cam2", "comboBox_solution2",
                                 "checkBox_SaveRltImg_st2", "checkBox_SaveSrcImg_st2"})
            QVERIFY2(child<QWidget>(*m_window, name).isHidden(), name);

        m_window->setBindingLists({"C1"}, {"Right"});
        choose({"C1", "", "Right"});
        click(*m_window, "pushButton");

        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(storedBindings(), QStringList({"C1", "Unplugged", "Right", "Right"}));
    }

    void settingsPageStoresItselfAlone()
    {
        const QStringList bindings = storedBindings();
        QSignalSpy languages(m_window.get(), &QDeviceMgrUI::sgChangeLanguage);
        choose({"C2"});
        type(*m_window, "m_lineEdit_ComName", "COM7");
        type(*m_window, "m_lineEdit_Baute", "9600");
        type(*m_window, "lineEdit", "250");
        type(*m_window, "spinBox", "55");
        type(*m_window, "spinBox_2", "21");
        QTest::keyClick(&combo("comboBox"), Qt::Key_Down);
        click(*m_window, "m_pbOK");

        const QSettings ini(systemSettingsPath(), QSettings::IniFormat);
        QCOMPARE(ini.value("COM/Port").toString(), "COM7");
        QCOMPARE(ini.value("COM/Baute").toInt(), 9600);
        QCOMPARE(ini.value("CheckThread/spacesize").toInt(), 55);
        QCOMPARE(ini.value("CheckThread/days").toInt(), 21);
        QCOMPARE(ini.value("language/select").toString(), "Chinese"); // the receiver's to store
        QCOMPARE(languages, QList<QVariantList>({{"English"}}));
        QCOMPARE(storedStationSettings().value("trigerFilter"), 250);
        QCOMPARE(storedBindings(), bindings);
        QCOMPARE(takeTips(), QStringList("参数已保存"));

        type(*m_window, "lineEdit", "");
        click(*m_window, "m_pbOK");
        QCOMPARE(storedStationSettings().value("trigerFilter"), 0);
    }

    void noReservedSpaceKeepsTheLowSpaceCleanUpOff()
    {
        dvSysConfig::instance()->CheckThread_spacesize = 0;
        m_window->close();
        open();
        QCOMPARE(textOf(*m_window, "spinBox"), "关闭");
        click(*m_window, "m_pbOK");
        QCOMPARE(QSettings(systemSettingsPath(), QSettings::IniFormat).value("CheckThread/spacesize"), 0);
    }

    void eachSwitchHasItsOwnSetting()
    {
        const QMap<QString, QString> keys = {{"checkBox_RltImg", "CheckThread/Enable_RltImg"},
                                             {"checkBox_SrcImg", "CheckThread/Enable_SrcImg"},
                                             {"checkBox_SaveRltImg_st1", "Image/RltImgSave_st1"},
                                             {"checkBox_SaveRltImg_st2", "Image/RltImgSave_st2"},
                                             {"checkBox_SaveSrcImg_st1", "Image/SrcImgSave_st1"},
                                             {"checkBox_SaveSrcImg_st2", "Image/SrcImgSave_st2"}};
        child<QTabWidget>(*m_window, "tabWidget").setCurrentIndex(1);
        for (const QString& switchedOn : keys.keys()) {
            click(*m_window, switchedOn);
            click(*m_window, "m_pbOK");
            m_window->close();
            open();

            const QSettings ini(systemSettingsPath(), QSettings::IniFormat);
            for (const QString& name : keys.keys()) {
                QCOMPARE(ini.value(keys[name]).toBool(), name == switchedOn);
                QCOMPARE(child<QCheckBox>(*m_window, name).isChecked(), name == switchedOn);
            }
            click(*m_window, switchedOn);
        }
    }

    void badNumberStoresNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::newRow("letter in the baud rate") << "m_lineEdit_Baute"
                                                 << "96O0"
                                                 << "波特率";
        QTest::newRow("empty baud rate") << "m_lineEdit_Baute"
                                         << ""
                                         << "波特率";
        QTest::newRow("baud rate 0") << "m_lineEdit_Baute"
                                     << "0"
                                     << "波特率";
        QTest::newRow("negative baud rate") << "m_lineEdit_Baute"
                                            << "-9600"
                                            << "波特率";
        QTest::newRow("fractional filter") << "lineEdit"
                                           << "1.5"
                                           << "触发滤波";
    }

    void badNumberStoresNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        const BoxWatcher boxes;
        QSignalSpy languages(m_window.get(), &QDeviceMgrUI::sgChangeLanguage);
        type(*m_window, "m_lineEdit_ComName", "COM7");
        type(*m_window, field, text);
        click(*m_window, "m_pbOK");

        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts[0].contains(caption));
        QCOMPARE(dvSysConfig::instance()->COM_Port, "COM3");
        QVERIFY(!QFile::exists(systemSettingsPath()));
        QVERIFY(languages.isEmpty());
        QCOMPARE(takeTips(), QStringList());
    }

    void spinBoxLeftWithATextOutOfItsRangePutsBackItsNumber_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("keep for 0 days") << "spinBox_2"
                                         << "0"
                                         << "CheckThread/days";
        QTest::newRow("empty disk space") << "spinBox"
                                          << ""
                                          << "CheckThread/spacesize";
    }

    void spinBoxLeftWithATextOutOfItsRangePutsBackItsNumber()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, key);
        const BoxWatcher boxes;
        const QString shown = textOf(*m_window, field);
        type(*m_window, field, text);
        click(*m_window, "m_pbOK"); // which takes the focus from the field

        QCOMPARE(textOf(*m_window, field), shown);
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(QSettings(systemSettingsPath(), QSettings::IniFormat).value(key).toInt(),
                 child<QSpinBox>(*m_window, field).value());
    }

    void reopeningDropsEditsButMinimisingAndTranslatingDoNot()
    {
        choose({"C2"});
        combo("comboBox").setCurrentText("English");
        type(*m_window, "m_lineEdit_Baute", "9600");

        minimiseAndRestore(*m_window);
        const ForeignLanguage language;
        QCOMPARE(textOf(*m_window, "m_pbOK"), "en:应用");
        QCOMPARE(textOf(*m_window, "m_lineEdit_Baute"), "9600");
        QCOMPARE(combo("comboBox").currentText(), "English");
        QCOMPARE(shownBindings().constFirst(), "C2");

        m_window->close();
        open();
        QCOMPARE(textOf(*m_window, "m_lineEdit_Baute"), "115200");
        QCOMPARE(combo("comboBox").currentText(), "Chinese");
        QCOMPARE(shownBindings().constFirst(), "c1");
    }

    void unwritableFileGivesABoxInsteadOfTheTip_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("other"); // written all the same
        QTest::newRow("bindings") << stationSettingsPath() << "pushButton"
                                  << "";
        QTest::newRow("trigger filter") << stationSettingsPath() << "m_pbOK" << systemSettingsPath();
        QTest::newRow("system settings") << systemSettingsPath() << "m_pbOK" << stationSettingsPath();
    }

    void unwritableFileGivesABoxInsteadOfTheTip()
    {
        QFETCH(QString, blocked);
        QFETCH(QString, button);
        QFETCH(QString, other);
        const BoxWatcher boxes;
        blockFile(blocked);
        QFile::remove(other);
        click(*m_window, button);

        QCOMPARE(boxes.texts.size(), 1);
        QCOMPARE(takeTips(), QStringList());
        if (!other.isEmpty())
            QVERIFY(QFileInfo(other).isFile());
    }

    void portFieldShowsAWholeDevicePath()
    {
        constexpr char kPort[] = "/dev/ttyUSB0";
        dvSysConfig::instance()->COM_Port = kPort;
        child<QTabWidget>(*m_window, "tabWidget").setCurrentIndex(1);
        for (const bool translated : {false, true}) {
            const auto language = translated ? std::make_unique<ForeignLanguage>() : nullptr;
            m_window->close();
            open();
            auto& field = child<QLineEdit>(*m_window, "m_lineEdit_ComName");
            field.grab(); // places the text as painting does
            const int middle = field.height() / 2;
            QCOMPARE(field.cursorPositionAt({2, middle}), 0);
            QCOMPARE(field.cursorPositionAt({field.width() - 3, middle}), int(strlen(kPort)));
        }
    }

    void aboutBoxFollowsTheLanguage()
    {
        const QAboutUI about;
        QVERIFY(textOf(about, "label").contains("<p>Main Version: 1.6.1027</p>"));
        const ForeignLanguage language;
        QCOMPARE(about.windowTitle(), "en:关于");
    }
};

QTEST_MAIN(TestSystemConfig)
#include "tst_systemconfig.moc"
