// Starting the installed station when one of its files is missing, empty or damaged.

#include "installedstation.h"
#include "support/testfiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

namespace {

/// The parent of a running process; nothing once it has ended.
std::optional<qint64> parentOf(qint64 process)
{
    const QByteArray stat = readFile(QString("/proc/%1/stat").arg(process));
    // The command name stands in brackets and may contain spaces or brackets itself, so the split
    // starts behind the last one. "12 (a b) S 7" leaves "S" and "7", and the parent is 7. If
    // nothing could be read, one empty field remains and the size check below returns nothing.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 2 || fields[0] == "Z") // a zombie has ended, and waits only to be reaped
        return std::nullopt;
    return fields[1].toLongLong();
}

qint64 childOf(qint64 parent)
{
    // Entries that are not numbers convert to 0, for which /proc has no process, so parentOf
    // returns nothing and they never match.
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        if (parentOf(entry.toLongLong()) == parent)
            return entry.toLongLong();
    }
    // No process has the number 0, so it can stand for "no child"; the caller must check for it
    // before using the number.
    return 0;
}

/// What a station does without the file.
enum Outcome {
    // The file is not needed for inspecting, so the answers are correct without it.
    Inspects,
    // The PLC gets the angle 361, as for a model whose template cannot be read.
    Answers361,
    // The PLC gets the angle 999, as for a model index that is not in the table.
    Answers999,
    Idles,       ///< it runs, but has no camera bound to answer with
    HasNoLink,   ///< it runs without heartbeats
    Waits,       ///< at a start-up box
    EndsWithOne, ///< after its box, if it gets that far
};

} // namespace

Q_DECLARE_METATYPE(Outcome)

class TestStartUp : public QObject
{
    Q_OBJECT

    static void verifyOutcome(InstalledStation& station, Outcome outcome, const QString& message)
    {
        // With these outcomes the station does not come up in the usual way, so it is only
        // launched and the checks below find out how far it got.
        if (outcome == HasNoLink || outcome == Waits || outcome == EndsWithOne)
            station.launch();
        else
            QVERIFY(station.start());
        // Every output contains an empty message, so rows without one pass here at once.
        QTRY_VERIFY2_WITH_TIMEOUT(station.output().contains(message), qUtf8Printable(station.output()),
                                  kPatienceMs);

        if (outcome == Inspects)
            QVERIFY(station.answersCorrectly());
        if (outcome == Answers361 || outcome == Answers999)
            QCOMPARE(station.inspect(1).value_or(PlcResult()).angle, outcome == Answers361 ? 361.0 : 999.0);
        // There is no heartbeat to show that this station is up, so its database file serves as
        // the sign.
        if (outcome == HasNoLink)
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(station.path("DBFiles/Tolmar.db")), kPatienceMs);
        // With a message of this kind the program ends by itself, without a box. Waiting for that
        // lets its own exit code be compared instead of the effect of a stop signal.
        if (outcome == EndsWithOne && message.startsWith("dvstation:"))
            station.process().waitForFinished(kPatienceMs);
        // Only EndsWithOne may give an error code. A station that idles, lacks its link or waits
        // at a box must still end with 0 when it is told to stop.
        QCOMPARE(station.stop(), outcome == EndsWithOne ? 1 : 0);
    }

private slots:
    void hostAnswersHelpAndVersionWithoutADisplay()
    {
        const InstalledStation station;
        for (const auto& [option, text] :
             {std::pair("--help", "Usage:"), {"--help-all", "Usage:"}, {"--version", "dvstation 1."}}) {
            QProcess host;
            // This replaces the whole environment, so no variable naming a display reaches the
            // program.
            host.setEnvironment({"LANG=C.UTF-8"});
            host.start(station.path("dvstation"), {option});
            QVERIFY(host.waitForFinished(kPatienceMs));
            QCOMPARE(host.exitCode(), 0);
            // QProcess keeps the channels apart by default, so the text has to come on standard
            // output.
            QVERIFY(host.readAll().startsWith(text));
        }
    }

    void stopSignalEndsTheStationPastItsCloseQuestion_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
    }

    void stopSignalEndsTheStationPastItsCloseQuestion()
    {
        QFETCH(int, signal);
        InstalledStation station;
        QVERIFY(station.start());
        station.line().send({{}, PlcClose, {}});
        // A heartbeat after the close frame shows that the station goes on running while its
        // question is open.
        QVERIFY(station.waitForHeartbeat());
        QCOMPARE(station.stop(signal), 0);
    }

    void logLiesInTheStationFolderWhateverTheWorkingFolder()
    {
        InstalledStation station;
        station.process().setWorkingDirectory("/proc"); // where not even root may create a file
        // The station inherits this working folder, so a log opened by a relative path could not
        // be created.
        QVERIFY(station.start());
        QVERIFY(station.answersCorrectly());
        QCOMPARE(station.stop(), 0);
        QVERIFY(station.log().startsWith("系统启动\n"));
    }

    void stationEndsWithTheSimulatorThatStartedIt()
    {
        InstalledStation station;
        QProcess simulator;
        simulator.start(station.path("dvplcsim"), QStringList());
        QVERIFY(station.waitForHeartbeat()); // the simulator's station is set to this line
        // The simulator does not tell which process it started, so its child is looked up in
        // /proc.
        const qint64 started = childOf(simulator.processId());
        QVERIFY(started > 0);
        // If a check below fails, the station must not outlive the test. The guard is set only
        // after the number is known to be positive, because a kill sent to 0 would hit the test's
        // own process group.
        const auto noneLeft = qScopeGuard([started] {
            if (parentOf(started))
                ::kill(static_cast<pid_t>(started), SIGKILL);
        });

        // SIGKILL leaves the simulator no chance to stop its station, so the station has to notice
        // the loss by itself.
        simulator.kill();
        QVERIFY(simulator.waitForFinished(kPatienceMs));
        QTRY_VERIFY_WITH_TIMEOUT(!parentOf(started), kPatienceMs);
    }

    void stationSaysWhatIsWrongAndWorksOnceTheFileIsBack_data()
    {
        QTest::addColumn<QString>("file");
        // A null array and an empty one are different values here: QByteArray() leaves the file
        // out, while QByteArray("") creates an empty file.
        QTest::addColumn<QByteArray>("content"); // null: the file is missing
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("keptAsBad");

        // Each module missing, and in its place one that names a function no library has.
        const struct
        {
            const char* file;
            Outcome outcome;
            const char* message;
        } modules[] = {
            {"libdvmain.so", EndsWithOne, "dvstation: Cannot load library /"}, // by its path only
            {"libdvCoreCtrld.so", EndsWithOne, "Corectrl模块加载失败,请检查!"},
            {"libdvbengined.so", EndsWithOne, "dvbengine模块加载失败,请检查!"},
            {"libdvdesignerd.so", EndsWithOne, "dvdesigner模块加载失败,请检查!"},
            {"libLinePortKitd.so", HasNoLink,
             "Without its serial-port module the station cannot reach the PLC"},
            {"libQStaffDeskd.so", Inspects, ""},
        };
        const QByteArray unbound = readFile(QCoreApplication::applicationDirPath() + "/libunboundd.so");
        for (const auto& [file, outcome, message] : modules) {
            // The missing module and the one that cannot be bound share one outcome and message,
            // so the station must treat them alike.
            QTest::addRow("%s missing", file) << file << QByteArray() << outcome << QString(message) << false;
            QTest::addRow("%s naming a function no library has", file)
                << file << unbound << outcome << QString(message) << false;
        }
        QTest::newRow("a module that is no library")
            << "libdvbengined.so" << QByteArray("text") << EndsWithOne << "dvbengine模块加载失败,请检查!"
            << false;

        // Only the damaged row uses keptAsBad, since a missing or empty file has no content to
        // preserve. The damaged text breaks off inside a JSON object.
        const auto data = [](const char* file, Outcome outcome, const QString& message, bool keptAsBad) {
            QTest::addRow("%s missing", file) << file << QByteArray() << outcome << message << false;
            QTest::addRow("%s empty", file) << file << QByteArray("") << outcome << message << false;
            QTest::addRow("%s damaged", file)
                << file << QByteArray("[{\"cut\": 1\n") << outcome << message << keptAsBad;
        };
        data("user/globalConfig.json", Idles, "", true);
        data("user/systemConfig.ini", Waits, "COM3", true);
        data("user/plcIndex.json", Answers999, "", true);
        data("user/camera.json", EndsWithOne, "camera.json文件出错,请检查!", true);
        // The last three files are not moved aside when damaged, so their content is expected to
        // stay where it is.
        data("user/solutions/Line1/Wheel5/template.png", Answers361, "", false);
        data("user/users.json", Inspects, "", false);
        data("showImg.ini", Inspects, "", false);
    }

    void moduleFileCutShortIsRefusedAsAMissingOneIs_data()
    {
        QTest::addColumn<QString>("file");
        // The part of the file that is kept, counted from its start.
        QTest::addColumn<double>("share");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("serial-port module, 60 %")
            << "libLinePortKitd.so" << 0.6 << HasNoLink
            << "Without its serial-port module the station cannot reach the PLC";
        QTest::newRow("user-control module, 60 %") << "libQStaffDeskd.so" << 0.6 << Inspects << "";
        // The engine is cut at two places, so the refusal does not hang on how much of the file is
        // left.
        QTest::newRow("engine, 30 %")
            << "libdvbengined.so" << 0.3 << EndsWithOne << "dvbengine模块加载失败,请检查!";
        QTest::newRow("engine, 60 %")
            << "libdvbengined.so" << 0.6 << EndsWithOne << "dvbengine模块加载失败,请检查!";
        QTest::newRow("camera module, 60 %")
            << "libdvCoreCtrld.so" << 0.6 << EndsWithOne << "Corectrl模块加载失败,请检查!";
        QTest::newRow("designer, 60 %")
            << "libdvdesignerd.so" << 0.6 << EndsWithOne << "dvdesigner模块加载失败,请检查!";
        QTest::newRow("main window, 60 %")
            << "libdvmain.so" << 0.6 << EndsWithOne << "dvstation: Cannot load library /";
    }

    void moduleFileCutShortIsRefusedAsAMissingOneIs()
    {
        QFETCH(QString, file);
        QFETCH(double, share);
        QFETCH(Outcome, outcome);
        QFETCH(QString, message);
        InstalledStation station;
        const QString path = station.path(file);
        const QByteArray whole = readFile(path);
        // A file of 1000 bytes with a share of 0.6 keeps its first 600.
        writeFile(path, whole.left(int(whole.size() * share)));

        verifyOutcome(station, outcome, message);
        const QString told = station.output() + station.log(); // the user-control module's is only logged
        // The path is escaped because its dots would otherwise match any character. The number of
        // bytes is left open, as it depends on the build.
        QVERIFY2(told.contains(QRegularExpression(QRegularExpression::escape(path)
                                                  + ": file of \\d+ bytes ends before its loadable")),
                 qUtf8Printable(told));
    }

    void stationSaysWhatIsWrongAndWorksOnceTheFileIsBack()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(Outcome, outcome);
        QFETCH(QString, message);
        QFETCH(bool, keptAsBad);
        InstalledStation station;
        const QString path = station.path(file);
        // The good file waits beside its old place, so it can be put back without a new
        // installation.
        QFile::rename(path, path + ".good");
        // An empty content is not null and is therefore written, which gives the row with the
        // empty file.
        if (!content.isNull())
            writeFile(path, content);

        verifyOutcome(station, outcome, message);
        if (QTest::currentTestFailed())
            return;
        // Both the missing and the empty row are skipped here. Damaged content must be found
        // unchanged, either under the .bad name or still in its place, so that nothing a user
        // entered is lost.
        if (!content.isEmpty())
            QCOMPARE(readFile(keptAsBad ? path + ".bad" : path), content);

        // The station has already answered correctly without the file, so there is no recovery to
        // show.
        if (outcome == Inspects)
            return;
        // QFile::rename does not replace an existing file, so whatever stands in the place goes
        // first. For a missing file there is nothing to remove, and the result is not checked.
        QFile::remove(path);
        QVERIFY(QFile::rename(path + ".good", path));
        // The second start uses the same folder, including any .bad file left by the first, and
        // must now inspect normally.
        verifyOutcome(station, Inspects, {});
    }
};

QTEST_GUILESS_MAIN(TestStartUp)
#include "tst_startup.moc"
