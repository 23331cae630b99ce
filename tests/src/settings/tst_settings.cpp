/*
 * Checks how the station settings in a JSON file and the system settings in an INI file survive
 * reading and writing. A test puts raw bytes into a file, reads them through dvGlobalConfig or
 * dvSysConfig, compares the findings and members, then writes and looks at the new file and at the
 * copy ending in ".bad". Expected warnings are registered before the call that gives them, because
 * QTest fails a test whose registered message does not come. Functions ending in "_data" supply
 * the rows for the test of the same name, and each row starts from a reset station folder.
 */
#include "settings/dvglobalconfig.h"
#include "settings/dvsysconfig.h"
#include "support/testfiles.h"
#include "vqbase/stationfolder.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

namespace {

QString jsonPath()
{
    return stationPath("user/globalConfig.json");
}

/// Expects the warning that the value, as it is shown, of the key reads as its default; returns its words.
QString ignoreMistypedValue(const QString& path, const QString& shown, const QString& key)
{
    // The two-argument arg() fills both places in one pass, so a percent sign within the shown
    // value is not taken for a place marker. The phrase is returned because the warnings of a
    // later write end in the same words.
    const QString value = QString("the value %1 of \"%2\" does not read as its type").arg(shown, key);
    // A plain string has to match the whole message, unlike the regular expressions used further
    // down, so path, value and key are all checked here.
    QTest::ignoreMessage(QtWarningMsg,
                         qUtf8Printable(path + ": " + value + ", and the default stands in for it"));
    return value;
}

} // namespace

// QTest carries test data through the meta type system, so the enum is declared to it at global
// scope, ahead of the class that uses it with addColumn and QFETCH.
Q_DECLARE_METATYPE(SettingsFindings::State)

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before each test function and before each row of a data-driven one, so no
    // file or ".bad" copy of one row reaches the next.
    void init() { resetStationFolder(); }

    void stationSettingsReachTheirMembersAndComeBack()
    {
        // The numbers all differ from one another, and the texts and points differ between the two
        // stations, so a key bound to the wrong member shows up. The scale has 15 significant
        // digits, which a writer with less precision would cut.
        const QByteArray file = R"({
            "station_camkey_1": "C1", "station_solution_1": "左", "station_runModel_1": "A", "station_xytrans_1": false,
            "point1_x_1": 1, "point1_y_1": 2, "point2_x_1": 3, "point2_y_1": 4, "length_1": 5.5,
            "StationScale_1": 0.123456789012345, "StationXOffset_1": -7.25, "StationYOffset_1": 8,
            "station_camkey_2": "C2", "station_solution_2": "右", "station_runModel_2": "B", "station_xytrans_2": true,
            "point1_x_2": 11, "point1_y_2": 12, "point2_x_2": 13, "point2_y_2": 14, "length_2": 15.5,
            "StationScale_2": 16, "StationXOffset_2": 17, "StationYOffset_2": 18,
            "onlineMode": true, "pointCircle": 30, "trigerFilter": 250})";
        writeFile(jsonPath(), file);
        dvGlobalConfig config;
        config.readConfig();
        QCOMPARE(QStringList({config.station_camkey_1, config.station_solution_1, config.station_runModel_1,
                              config.station_camkey_2, config.station_solution_2, config.station_runModel_2}),
                 QStringList({"C1", "左", "A", "C2", "右", "B"}));
        QCOMPARE(QList<QPoint>({config.point1_1, config.point2_1, config.point1_2, config.point2_2}),
                 QList<QPoint>({{1, 2}, {3, 4}, {11, 12}, {13, 14}}));
        QCOMPARE(QList<double>({config.length_1, config.StationScale_1, config.StationXOffset_1,
                                config.StationYOffset_1, config.length_2, config.StationScale_2,
                                config.StationXOffset_2, config.StationYOffset_2}),
                 QList<double>({5.5, 0.123456789012345, -7.25, 8, 15.5, 16, 17, 18}));
        // pointCircle and trigerFilter are not compared as members here; the comparison of the
        // written file at the end covers them.
        QVERIFY(!config.station_xytrans_1 && config.station_xytrans_2 && config.onlineMode);

        // With the old file gone, what is written has to come from the members alone. Comparing
        // parsed documents ignores layout and key order but still fails on a missing, additional
        // or changed key.
        QFile::remove(jsonPath());
        QVERIFY(config.writeConfig());
        QCOMPARE(QJsonDocument::fromJson(readFile(jsonPath())), QJsonDocument::fromJson(file));
    }

    void missingAndMistypedKeysReadAsTheirDefaults()
    {
        // A number is no switch and a quoted number is no number, while the whole number 2 is good
        // for a double. A key that holds null counts as mistyped, not as missing.
        writeFile(jsonPath(), R"({"onlineMode": 1, "trigerFilter": "500", "pointCircle": 12.5,
                                  "StationScale_1": "0.5", "StationXOffset_1": 2, "point1_x_2": null})");
        // This is the order in which the findings have to list the keys, and it is not that of the
        // file, where onlineMode comes first. A change to the order of reading therefore needs a
        // change here.
        const QStringList mistyped = {"StationScale_1", "point1_x_2", "onlineMode", "pointCircle",
                                      "trigerFilter"};
        // Values appear as JSON writes them, so texts keep their quotes: "0.5" with quotes is a
        // text, 12.5 without them a number.
        const QStringList texts = {R"("0.5")", "null", "1", "12.5", R"("500")"};
        for (int index = 0; index < mistyped.size(); ++index)
            ignoreMistypedValue(jsonPath(), texts[index], mistyped[index]);
        dvGlobalConfig config;
        // The key is absent from the file, so this value has to give way to the empty default; a
        // read that skipped missing keys would leave "old" in place.
        config.station_camkey_1 = "old";
        const SettingsFindings findings = config.readConfig();
        // Mistyped values do not make the file damaged as a whole; they are listed apart from the
        // state.
        QCOMPARE(findings.state, SettingsFindings::Sound);
        QCOMPARE(findings.mistypedKeys, mistyped);
        QCOMPARE(findings.mistypedTexts, texts);
        QVERIFY(!config.onlineMode);
        QCOMPARE(config.trigerFilter, 1000);
        QCOMPARE(config.pointCircle, 20);
        QCOMPARE(config.StationScale_1, 1.0);
        QCOMPARE(config.StationXOffset_1, 2.0);
        QCOMPARE(config.station_camkey_1, "");
        // Neither coordinate of this point is in the file, so both take the default of 100. A file
        // that cannot be used leaves the member as it was instead, as unusableFileChangesNothing
        // shows.
        QCOMPARE(config.point2_2, QPoint(100, 100));
        QCOMPARE(config.StationScale_2, 1.0);
    }

    void stationNumbersOutsideTheirTypeReadAsTheirDefaultsAndAreKept_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // The number expected in the file after a write: the value itself if it fits, otherwise
        // the default of that key. A double holds all int values exactly, so the limits compare
        // without rounding.
        QTest::addColumn<double>("written");
        QTest::addColumn<QString>("named"); // empty: the value reads
        QTest::newRow("a filter of three billion") << "trigerFilter"
                                                   << "3000000000" << 1000.0 << "3000000000";
        QTest::newRow("the largest int") << "pointCircle"
                                         << "2147483647" << 2147483647.0 << "";
        QTest::newRow("one above the largest int") << "point1_x_1"
                                                   << "2147483648" << 0.0 << "2147483648";
        QTest::newRow("the smallest int") << "point2_y_2"
                                          << "-2147483648" << -2147483648.0 << "";
        QTest::newRow("one below the smallest int") << "point2_x_1"
                                                    << "-2147483649" << 100.0 << "-2147483649";
        // The warning is built from the parsed number, so 1e10 in the file is reported with all
        // its digits.
        QTest::newRow("ten billion with an exponent, named as JSON writes it")
            << "trigerFilter"
            << "1e10" << 1000.0 << "10000000000";
        QTest::newRow("a fraction") << "point1_y_2"
                                    << "3.5" << 0.0 << "3.5";
        // What counts is the value, not the spelling: 1e2 is 100, a whole number within int, and
        // is accepted, whereas 3.5 in the row above is not.
        QTest::newRow("a whole number with an exponent") << "pointCircle"
                                                         << "1e2" << 100.0 << "";
        QTest::newRow("a negative number") << "pointCircle"
                                           << "-5" << -5.0 << "";
    }

    void stationNumbersOutsideTheirTypeReadAsTheirDefaultsAndAreKept()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(double, written);
        QFETCH(QString, named);
        const bool mistyped = !named.isEmpty();
        // The text goes in without quotes and so becomes a JSON number, as in {"trigerFilter":
        // 3000000000}.
        const QByteArray content = QString(R"({"%1": %2})").arg(key, text).toUtf8();
        writeFile(jsonPath(), content);
        if (mistyped) {
            // One warning belongs to reading and two more to the first write, which replaces the
            // value by its default and so has to keep the old content first. The second write at
            // the end has no warning registered.
            const QString value = ignoreMistypedValue(jsonPath(), named, key);
            QTest::ignoreMessage(QtWarningMsg, qUtf8Printable(jsonPath() + " is damaged: " + value));
            QTest::ignoreMessage(QtWarningMsg,
                                 qUtf8Printable("Its content is kept in " + jsonPath() + ".bad"));
        }
        dvGlobalConfig config;
        const SettingsFindings findings = config.readConfig();
        QCOMPARE(findings.mistypedKeys, mistyped ? QStringList{key} : QStringList());
        QCOMPARE(findings.mistypedTexts, mistyped ? QStringList{named} : QStringList());

        QVERIFY(config.writeConfig());
        QCOMPARE(QJsonDocument::fromJson(readFile(jsonPath())).object().value(key).toDouble(), written);
        // An empty byte array stands for no copy. For a mistyped value the copy has to equal the
        // original file byte for byte.
        QCOMPARE(readFile(jsonPath() + ".bad"), mistyped ? content : QByteArray());
        // Once written over, the file is not kept again.
        QVERIFY(config.writeConfig());
        QCOMPARE(readFile(jsonPath() + ".bad"), mistyped ? content : QByteArray());
    }

    void unusableFileChangesNothing_data()
    {
        // Null and empty differ here: QByteArray() is null and leaves the file out, while
        // QByteArray("") is not null and creates a file of zero bytes.
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::addColumn<SettingsFindings::State>("state");
        QTest::newRow("missing") << QByteArray() << SettingsFindings::Sound;
        QTest::newRow("empty") << QByteArray("") << SettingsFindings::Empty;
        QTest::newRow("no keys") << QByteArray("{}") << SettingsFindings::Empty;
        QTest::newRow("cut short") << QByteArray(R"({"StationScale_1": 0.2)") << SettingsFindings::Damaged;
        QTest::newRow("no object") << QByteArray("[1]") << SettingsFindings::Damaged;
    }

    void unusableFileChangesNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(SettingsFindings::State, state);
        if (!content.isNull())
            writeFile(jsonPath(), content);
        // A file of zero bytes warns although its state is Empty, whereas "{}" has two bytes,
        // gives the same state and stays silent. A missing file is Sound and silent too.
        const bool warned = (!content.isNull() && content.isEmpty()) || state == SettingsFindings::Damaged;
        if (warned)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("globalConfig.json is damaged: .+"));
        dvGlobalConfig config;
        // The value 3 differs from the default of 1.0, so it tells an untouched member from one
        // that was reset.
        config.StationScale_1 = 3;
        QCOMPARE(config.readConfig().state, state);
        QCOMPARE(config.StationScale_1, 3.0);
        // Defaults for missing keys would give 100 for both coordinates; the zeros show that they
        // were not applied.
        QCOMPARE(config.point2_1, QPoint(0, 0));

        QVERIFY(config.writeConfig());
        // Only the damaged rows leave a copy behind. The file of zero bytes warns as well, but has
        // no content to keep.
        QCOMPARE(readFile(jsonPath() + ".bad"), state == SettingsFindings::Damaged ? content : QByteArray());
    }

    void failedWritesSaySo()
    {
        // rmdir removes only an empty folder, so nothing may be stored in "user" before this line.
        // The write is expected to fail for want of the folder, which means that writeConfig must
        // not create it.
        QDir().rmdir(stationPath("user"));
        QVERIFY(!dvGlobalConfig().writeConfig());
        blockFile(systemSettingsPath());
        QVERIFY(!dvSysConfig().writeConfig());
    }

    void failedWriteOverAnIllFormedFileSaysSo()
    {
        // The section lacks its closing bracket, so the content has to be kept before it is
        // replaced.
        const QByteArray illFormed = "[COM\nPort=COM9\n";
        writeFile(systemSettingsPath(), illFormed);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("systemConfig.ini is damaged: .+"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Its content is kept in .+"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot write .+"));
        // The limit equals the 15 bytes of the present file. A copy of it still fits, which is why
        // the message about the kept content is expected, but the full set of settings does not.
        const auto written = writeOnFullDisk(illFormed.size(), [] { return dvSysConfig().writeConfig(); });
        if (!written)
            QSKIP("Needs a limit on the file size");
        // The first dereference gives the result of writeConfig; an unset result, tested above,
        // means that the limit could not be imposed and the test is skipped.
        QVERIFY(!*written);
        QCOMPARE(readFile(systemSettingsPath()), illFormed);

        // With room again, the same file is written.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("systemConfig.ini is damaged: .+"));
        // The failed write left the ill-formed file in place, so the next one finds the same
        // damage and reports it again.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Its content is kept in .+"));
        QVERIFY(dvSysConfig().writeConfig());
        // The ill-formed file has no such key, so its default shows that the complete settings
        // were written this time.
        QCOMPARE(QSettings(systemSettingsPath(), QSettings::IniFormat).value("language/select"), "Chinese");
    }

    void fullDiskKeepsTheStoredCalibration()
    {
        dvGlobalConfig config;
        config.StationScale_1 = 0.5;
        QVERIFY(config.writeConfig());
        const QByteArray stored = readFile(jsonPath());

        // A thousand more characters make the new content longer than the stored file, whose size
        // is the limit below, so this write has to run out of room.
        config.station_camkey_1 = QString(1000, 'x');
        const auto written = writeOnFullDisk(stored.size(), [&] { return config.writeConfig(); });
        if (!written)
            QSKIP("Needs a limit on the file size");
        QVERIFY(!*written);
        // The old calibration has to stay byte for byte, so the write may not empty or overwrite
        // the file before the new content is complete.
        QCOMPARE(readFile(jsonPath()), stored);
    }

    void systemSettingsFillTheirFileAndKeepForeignKeys()
    {
        // Each section tests something else: "fast" is no number, the 1 is a valid switch, many
        // keys are missing, and [Other] belongs to no member and has to survive the write.
        writeFile(systemSettingsPath(),
                  "[COM]\nPort=COM7\nBaute=fast\n[Image]\nRltImgSave_st1=1\n[Other]\nkey=kept\n");
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("\"fast\" of \"COM/Baute\" does not read as its type"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("systemConfig.ini is damaged: .+"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Its content is kept in .+"));
        dvSysConfig config;
        config.readConfig();
        QVERIFY(config.imageSaving(1).result && !config.imageSaving(1).source
                && !config.imageSaving(2).result);
        QVERIFY(config.writeConfig());

        // simplified() turns line ends and blank lines into single spaces, so the comparison
        // covers content and order but not the line ends of the platform. The rate falls back to
        // 115200 and the switch given as 1 comes back as true.
        QCOMPARE(readFile(systemSettingsPath()).simplified(),
                 "[COM] Baute=115200 Port=COM7 "
                 "[CheckThread] Enable_RltImg=false Enable_SrcImg=false days=7 days_dir=30 spacesize=10 "
                 "[Image] RltImgSave_st1=true RltImgSave_st2=false SrcImgSave_st1=false SrcImgSave_st2=false "
                 "[Other] key=kept [TrigDetector] FilterTime=10 [language] select=Chinese");
    }

    void systemValuesOfAnotherTypeReadAsTheirDefaultsAndAreKept_data()
    {
        QTest::addColumn<QString>("key");
        // The raw characters that follow the equals sign in the file, before QSettings interprets
        // them.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("mistyped");
        // QVariant::toBool would turn "off" and "no" into true, since among texts it takes only an
        // empty one, "0" and "false" as false. These rows therefore demand a stricter reading that
        // ends at the default, false.
        QTest::newRow("a switch that is off") << "CheckThread/Enable_SrcImg"
                                              << "off"
                                              << "false" << true;
        QTest::newRow("a switch that says no") << "Image/RltImgSave_st1"
                                               << "no"
                                               << "false" << true;
        QTest::newRow("days with a fraction") << "CheckThread/days"
                                              << "7.5"
                                              << "7" << true;
        QTest::newRow("space with its unit") << "CheckThread/spacesize"
                                             << "10GB"
                                             << "10" << true;
        QTest::newRow("a rate with its unit") << "COM/Baute"
                                              << "115200 baud"
                                              << "115200" << true;
        // QSettings splits an unquoted value at its commas and returns a list, here "9" and "600".
        // The findings still have to show the text as "9,600".
        QTest::newRow("a rate with a comma, read as a list") << "COM/Baute"
                                                             << "9,600"
                                                             << "115200" << true;
        QTest::newRow("a port name with a comma, read as a list") << "COM/Port"
                                                                  << "COM3,COM4"
                                                                  << "COM3" << true;
        QTest::newRow("languages with a comma") << "language/select"
                                                << "English,Chinese"
                                                << "Chinese" << true;
        // An empty value counts as mistyped, not as zero; the default of 10 is used.
        QTest::newRow("no number") << "TrigDetector/FilterTime"
                                   << ""
                                   << "10" << true;
        QTest::newRow("days of for ever, beyond an int") << "CheckThread/days"
                                                         << "3000000000"
                                                         << "7" << true;
        QTest::newRow("a filter count beyond an int") << "TrigDetector/FilterTime"
                                                      << "99999999999"
                                                      << "10" << true;
        QTest::newRow("one above the largest int") << "COM/Baute"
                                                   << "2147483648"
                                                   << "115200" << true;
        QTest::newRow("one below the smallest int") << "CheckThread/days_dir"
                                                    << "-2147483649"
                                                    << "30" << true;
        QTest::newRow("the largest int") << "CheckThread/spacesize"
                                         << "2147483647"
                                         << "2147483647" << false;
        QTest::newRow("the smallest int") << "CheckThread/days"
                                          << "-2147483648"
                                          << "-2147483648" << false;
        QTest::newRow("a switch in capitals") << "CheckThread/Enable_RltImg"
                                              << "TRUE"
                                              << "true" << false;
        QTest::newRow("a switch as a digit") << "Image/SrcImgSave_st2"
                                             << "1"
                                             << "true" << false;
        QTest::newRow("a number with a sign") << "CheckThread/days_dir"
                                              << "-3"
                                              << "-3" << false;
    }

    void systemValuesOfAnotherTypeReadAsTheirDefaultsAndAreKept()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QString, written);
        QFETCH(bool, mistyped);
        const QString section = key.section('/', 0, 0);
        // The key is split at its slash, so "COM/Baute" with "9,600" becomes a section [COM]
        // holding the line Baute=9,600.
        const QByteArray content = QString("[%1]\n%2=%3\n").arg(section, key.section('/', 1), text).toUtf8();
        writeFile(systemSettingsPath(), content);
        if (mistyped) {
            const QString path = systemSettingsPath();
            // The warning puts quotes around the text, but the findings compared below hold it
            // without them.
            const QString value = ignoreMistypedValue(path, '"' + text + '"', key);
            QTest::ignoreMessage(QtWarningMsg, qUtf8Printable(path + " is damaged: " + value));
            QTest::ignoreMessage(QtWarningMsg, qUtf8Printable("Its content is kept in " + path + ".bad"));
        }
        dvSysConfig config;
        const SettingsFindings findings = config.readConfig();
        QCOMPARE(findings.state, SettingsFindings::Sound);
        QCOMPARE(findings.mistypedKeys, mistyped ? QStringList{key} : QStringList());
        QCOMPARE(findings.mistypedTexts, mistyped ? QStringList{text} : QStringList());

        QVERIFY(config.writeConfig());
        // Read afresh through QSettings, so the check rests on the file and not on the members of
        // config.
        QCOMPARE(QSettings(systemSettingsPath(), QSettings::IniFormat).value(key).toString(), written);
        QCOMPARE(readFile(systemSettingsPath() + ".bad"), mistyped ? content : QByteArray());
    }

    void systemSettingsThatARewriteWouldLoseAreKept_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<SettingsFindings::State>("state");
        QTest::addColumn<QString>("lost"); // empty: nothing is kept
        // Windows line ends, a semicolon within quotes and spaces around names are all sound: a
        // rewrite changes the layout but loses no setting.
        QTest::newRow("sound") << QByteArray(
            "[COM]\r\nPort=\"COM9;x\"\r\n\n  [ Image ]  \nSrcImgSave_st1 = 1\n")
                               << SettingsFindings::Sound << "";
        QTest::newRow("empty") << QByteArray("\n") << SettingsFindings::Empty << "";
        QTest::newRow("a line that is no key")
            << QByteArray("[COM]\nPort=COM9\nBaute 9600\n") << SettingsFindings::Damaged
            << "neither a section nor a key on line 3";
        QTest::newRow("a section cut short") << QByteArray("[COM\nPort=COM9\n") << SettingsFindings::Damaged
                                             << "neither a section nor a key on line 1";
        QTest::newRow("NULs of a power cut")
            << QByteArray(64, '\0') << SettingsFindings::Damaged << "bytes that are no text";
        // A comment makes the file Damaged although its keys can be read, because a rewrite
        // through the settings would drop it.
        QTest::newRow("a comment line") << QByteArray("; set up by the integrator\n[COM]\nPort=COM9\n")
                                        << SettingsFindings::Damaged << "a comment on line 1";
        QTest::newRow("a comment after a value") << QByteArray("[COM]\nPort=COM9 ; the PLC\n")
                                                 << SettingsFindings::Damaged << "a comment on line 2";
        QTest::newRow("a key given twice") << QByteArray("[COM]\nPort=COM8\n[COM]\nPort=COM9\n")
                                           << SettingsFindings::Damaged << "a key given twice on line 4";
    }

    void systemSettingsThatARewriteWouldLoseAreKept()
    {
        QFETCH(QByteArray, content);
        QFETCH(SettingsFindings::State, state);
        QFETCH(QString, lost);
        writeFile(systemSettingsPath(), content);
        dvSysConfig config;
        // No warning is registered yet, so for these files the messages below have to come from
        // the write. Mistyped values differ in that reading them already warns.
        QCOMPARE(config.readConfig().state, state);
        if (!lost.isEmpty()) {
            QTest::ignoreMessage(QtWarningMsg, qUtf8Printable(systemSettingsPath() + " is damaged: " + lost));
            QTest::ignoreMessage(QtWarningMsg,
                                 qUtf8Printable("Its content is kept in " + systemSettingsPath() + ".bad"));
        }
        QVERIFY(config.writeConfig());
        QCOMPARE(readFile(systemSettingsPath() + ".bad"), lost.isEmpty() ? QByteArray() : content);
        QCOMPARE(QSettings(systemSettingsPath(), QSettings::IniFormat).value("language/select"), "Chinese");

        // Written over, the file is sound.
        QCOMPARE(config.readConfig().state, SettingsFindings::Sound);
        QVERIFY(config.writeConfig());
        // The second write finds a sound file and must not replace the first copy, which would
        // lose the original content.
        QCOMPARE(readFile(systemSettingsPath() + ".bad"), lost.isEmpty() ? QByteArray() : content);
    }
};

// The settings need no widgets, so a core application is enough. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
