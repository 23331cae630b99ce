// dvbench: times copies of the installed station over a pseudo-terminal, as the PLC of the line sees it,
// and prints the median and the 99th percentile of each figure. Only bench/run.sh needs to know it.

#include "databasetiming.h"
#include "instantengine/instantengine.h"
#include "latency.h"
#include "loadrun.h"
#include "settings/dvglobalconfig.h"
#include "settings/dvsysconfig.h"
#include "system/installedstation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSysInfo>
#include <QTextStream>
#include <QThread>

#include <opencv2/core/utility.hpp>

using namespace std::chrono;
using Clock = steady_clock;

namespace {

constexpr int kTriggersPerSecond = 20; // at each station, in the load run

/// How much of each figure is measured.
struct Amounts
{
    int starts;
    int triggers;      // at 1280 x 1024
    int largeTriggers; // at 2448 x 2048
    int inspections;   // of the load run
    int inserts;
    int filledRows;
};

constexpr Amounts kFull = {10, 200, 100, 20'000, 1'000, 1'000'000};
// In the order of the members: 2 starts, 20 small and 5 large triggers, 100 inspections, 100
// inserts and a table filled to 10,000 rows.
constexpr Amounts kQuick = {2, 20, 5, 100, 100, 10'000};

// All output goes through this one stream, so the lines keep their order. It is created on first
// use.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

/// One line of the table of figures.
void printFigure(const QString& what, const QString& median, const QString& p99, const QString& goal)
{
    // Qt::endl also flushes, so each figure appears as soon as it is measured. A name longer than
    // 56 characters is not cut but pushes its columns to the right.
    out() << what.leftJustified(56) << median.rightJustified(12) << p99.rightJustified(12) << "   " << goal
          << Qt::endl;
}

std::optional<Amounts> parseArguments()
{
    const QCommandLineOption quick("quick", "Measure each figure briefly, in 15 seconds in all.");
    const QCommandLineOption inspections(
        "inspections", "The inspections of the load run; 20000 by default, 100 with --quick.", "N");
    QCommandLineParser parser;
    parser.setApplicationDescription("Times copies of the installed station as its PLC sees them.");
    parser.addHelpOption();
    parser.addOptions({quick, inspections});
    // Ends the program itself on --help or an unknown option, so the caller gets an empty result
    // only for a bad number of inspections.
    parser.process(QCoreApplication::arguments());

    Amounts amounts = parser.isSet(quick) ? kQuick : kFull;
    // Applied after the choice of amounts, so that --quick --inspections 2000 keeps the other
    // quick amounts.
    if (parser.isSet(inspections)) {
        // Text that is not a number converts to 0, so the check below catches "abc" as well as
        // "-5".
        amounts.inspections = parser.value(inspections).toInt();
        if (amounts.inspections <= 0) {
            qCritical("--inspections takes a number above 0, as in --inspections 2000");
            return std::nullopt;
        }
    }
    return amounts;
}

QString loadAverage()
{
    QFile file("/proc/loadavg");
    // The first three fields are the averages over 1, 5 and 15 minutes; "0.52 0.48 0.40 1/234
    // 5678" becomes "0.52 0.48 0.40".
    return file.open(QIODevice::ReadOnly) ? QString(file.readAll()).section(' ', 0, 2) : "unknown";
}

void printConditions()
{
#ifdef NDEBUG
    // NDEBUG tells how this program was compiled, and the OpenCV thread count below is likewise
    // that of this process.
    const char* build = "optimised (NDEBUG)";
#else
    const char* build = "with assertions";
#endif
    out() << QDateTime::currentDateTime().toString(Qt::ISODate) << ", " << QSysInfo::prettyProductName()
          << ", " << QThread::idealThreadCount() << " cores, load average " << loadAverage() << Qt::endl
          << "build " << build << ", OpenCV threads " << cv::getNumThreads()
          << ", stations offscreen, camera images taken from memory, trigger filter off" << Qt::endl
          << Qt::endl;
    // The heading goes through the same function as the figures, so it stays aligned with them.
    printFigure("figure", "median", "p99", "goal");
}

/// A station of two cameras on one wheel each, whose image the camera keeps in memory.
SamplePlan stationPlan(QSize imageSize, int partDiameter)
{
    SamplePlan plan = InstalledStation::smallPlan();
    plan.imageSize = imageSize;
    plan.partDiameter = partDiameter;
    plan.scale = 0.1;
    // Keeps the saving of result images out of the trigger times. The load run turns it on again
    // through saveAllImages().
    plan.saveResultImages = false;
    return plan;
}

// Changes the stored settings, so measureLoad() calls it before it starts the station.
void saveAllImages(InstalledStation& station)
{
    station.editSystemSettings([](dvSysConfig& config) {
        for (const int number : kStationNumbers) {
            config.imageSaving(number).source = true;
            config.imageSaving(number).result = true;
        }
    });
}

// The output is printed before the process is killed. std::exit() does not destroy the local
// objects of the callers, the station among them, so the kill has to be explicit.
[[noreturn]] void fail(InstalledStation& station, const char* what)
{
    qCritical("%s. The station says:\n%s", what, qUtf8Printable(station.output()));
    station.kill();
    std::exit(EXIT_FAILURE);
}

// Returns only when the station is up; otherwise the whole program ends in fail().
void start(InstalledStation& station)
{
    station.keepFirstImagesOnly();
    if (!station.start())
        fail(station, "The station did not start");
}

// A dash stands in when there is nothing to divide by, so neither "inf" nor "nan" reaches the
// table. A part of 3 over a whole of 2 gives 1.500.
QString share(double part, double whole)
{
    return whole > 0 ? QString::number(part / whole, 'f', 3) : "-";
}

QString ms(double value)
{
    // Short times get three decimals and longer ones a single decimal: 2.0834 becomes "2.083 ms"
    // and 12.34 becomes "12.3 ms".
    return QString::number(value, 'f', value < 10 ? 3 : 1) + " ms";
}

QString megabytes(double value)
{
    return QString::number(value, 'f', 1) + " MB";
}

/// Returns whether every trigger had its right answer, and no other.
bool printTriggerTimes(const QString& what, const TriggerTimes& times, const QString& goal)
{
    printFigure(what, ms(times.triggerToFrame.median()), ms(times.triggerToFrame.percentile(99)), goal);
    // Only answered triggers have a sample. The lower bound of 1 keeps the division below defined
    // when there was no answer at all.
    const int count = std::max(times.triggerToFrame.count(), 1);
    out() << "  CPU time of dvstation per inspection, pauses included: "
          << ms(times.station.runningMs / count) << Qt::endl;
    if (times.missing == 0 && times.wrong == 0 && times.unasked == 0)
        return true;
    out() << "  " << times.missing << " triggers unanswered, " << times.wrong << " answers wrong, "
          << times.unasked << " answers unasked for" << Qt::endl;
    return false;
}

bool measureStoring(const Amounts& amounts)
{
    // The folder and the database in it are deleted when the function returns.
    QTemporaryDir folder;
    const StoringTimes times = timeStoring(folder.path(), amounts.inserts, amounts.filledRows);
    const QString what = "storing a result (StationDB::insertResult), %1";
    printFigure(what.arg("empty table"), ms(times.intoEmpty.median()), ms(times.intoEmpty.percentile(99)),
                {});
    // %L1 groups the digits by the default locale, as in 10,000. The inner text is completed first
    // and then put in place of the outer %1.
    printFigure(what.arg(QString("%L1 rows").arg(times.filledRows)), ms(times.intoFilled.median()),
                ms(times.intoFilled.percentile(99)), {});
    // Divides the filled table's figures by the empty table's: 0.3 ms over 0.2 ms prints as 1.500,
    // just within the goal.
    printFigure("  filled over empty", share(times.intoFilled.median(), times.intoEmpty.median()),
                share(times.intoFilled.percentile(99), times.intoEmpty.percentile(99)), "at most 1.5");
    return times.isComplete;
}

/// The instant engine's for the camera of station 1, in millimetres.
PlcResult instantAnswer(const SamplePlan& plan)
{
    // The engine gives the centre in pixels; the plan's scale turns it into the unit of the result
    // frame.
    return {1, InstantEngine::kAngle, InstantEngine::partCentre(plan.imageSize) * plan.scale};
}

bool measureInstantEngine(const Amounts& amounts)
{
    const SamplePlan instantPlan = stationPlan({1280, 1024}, 400);
    InstalledStation station(instantPlan);
    const QString engine = station.path("libdvbengined.so");
    // QFile::copy() does not overwrite, so the old library has to go first. Both steps come before
    // the start, so the station finds the replacement when it loads its engine.
    if (!QFile::remove(engine) || !QFile::copy(DV_INSTANT_ENGINE, engine))
        fail(station, "Cannot put the instant engine into the station folder");
    start(station);
    const TriggerTimes times = timeTriggers(station, instantAnswer(instantPlan), amounts.triggers);
    // The station is stopped before the figures are printed, and printing stands first in the
    // return expression, so they appear even when the exit code is bad.
    const bool endedWell = station.stop() == 0;
    return printTriggerTimes("trigger to result frame, instant engine, 1280x1024", times,
                             "median under 2.08 ms")
           && endedWell;
}

// Each round launches the process anew and stops it again; the time is taken before stop(), so
// shutting down is not part of it.
void measureStarts(InstalledStation& station, int count)
{
    station.keepFirstImagesOnly();
    Samples times;
    for (int run = 0; run < count; ++run) {
        const auto launched = Clock::now();
        station.launch();
        if (!station.waitForHeartbeat())
            fail(station, "The station sent no heartbeat");
        times.add(Clock::now() - launched);
        station.stop();
    }
    printFigure("start to first heartbeat frame", ms(times.median()), ms(times.percentile(99)), "under 1 s");
}

/// Our engine's answer, with one cv::matchTemplate timed in each pause between the inspections.
bool measureEngineShare(InstalledStation& station, int triggers, const QString& size, const QString& goal)
{
    // An empty list yields an empty name here. The path then leads to the folder, which is no
    // image, and the validity check below ends the program.
    const QString sample = readSampleImages(station.path(kSampleStations[0].imageFolder)).value(0).fileName;
    // Both images are read here, once, so that each later call of time() measures the matching
    // alone.
    const TemplateMatch match(
        station.path(kSampleStations[0].imageFolder) + '/' + sample,
        station.path(QString("user/solutions/%1/%2/template.png")
                         .arg(kSampleStations[0].solution, kSampleStations[0].models[0].name)));
    if (!match.isValid())
        fail(station, "Cannot read the camera image or the template");
    start(station);
    Samples matchTimes;
    const TriggerTimes times =
        timeTriggers(station, station.truth(1), triggers, [&] { matchTimes.add(match.time()); });
    const bool endedWell = station.stop() == 0;

    const bool allRight = printTriggerTimes("trigger to result frame, our engine, " + size, times, {});
    printFigure("  one matchTemplate, " + match.sizes(), ms(matchTimes.median()),
                ms(matchTimes.percentile(99)), {});
    // Compares like with like, median with median and percentile with percentile: 4 ms to the
    // frame over 16 ms for the match prints as 0.250, which is within a goal of 1/3.
    printFigure("  share of the matchTemplate", share(times.triggerToFrame.median(), matchTimes.median()),
                share(times.triggerToFrame.percentile(99), matchTimes.percentile(99)), goal);
    return allRight && endedWell;
}

bool measureLoad(InstalledStation& station, int inspections)
{
    // Has to come before start(): the completeness check expects a source and a result image for
    // each trigger.
    saveAllImages(station);
    start(station);
    const LoadFigures load = runLoad(station, inspections, kTriggersPerSecond);
    out() << QString("%L1 inspections, both stations at %2 triggers a second, all images saved:")
                 .arg(load.triggers)
                 .arg(kTriggersPerSecond)
          << Qt::endl;
    printFigure("  trigger to result frame", ms(load.triggerToFrame.median()),
                ms(load.triggerToFrame.percentile(99)), {});
    // A single value, so the second column stays empty.
    printFigure("  largest gap between heartbeat frames", ms(load.largestHeartbeatGap), {}, "at most 450 ms");
    out() << QString("  %1 frames, %2 rows, %3 result and %4 source images for %5 triggers: %6")
                 .arg(load.frames)
                 .arg(load.rows)
                 .arg(load.resultImages)
                 .arg(load.sourceImages)
                 .arg(load.triggers)
                 .arg(load.isComplete() ? "complete" : "INCOMPLETE")
          << Qt::endl;
    if (!load.isComplete())
        out() << "  " << load.refusals << " refusals, " << load.wrong << " wrong answers, "
              << load.rowsWithoutImage << " rows without their image, exit code " << load.exitCode
              << Qt::endl;
    printFigure("  memory of dvstation: peak", megabytes(load.peakMb), {}, "under 300 MB");
    // The two columns hold other things here than the heading says: the memory at the first level
    // and the memory at the end, whose difference the goal limits.
    printFigure(QString("  memory after %L1 inspections, at the end").arg(load.levelInspections),
                megabytes(load.levelMb), megabytes(load.endMb), "within 20 MB");
    // The goals are only printed for the reader. What decides the outcome is whether all answers
    // and stored results are there and right.
    return load.isComplete();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const auto amounts = parseArguments();
    if (!amounts)
        return EXIT_FAILURE;
    // Set before the first station is launched, because a child process by default inherits the
    // environment as it is at its start.
    qputenv("QT_QPA_PLATFORM", "offscreen");

    printConditions();
    bool complete = measureStoring(*amounts);
    // Each measurement stands on the left of the &&, here and below, so it runs even when an
    // earlier one has failed, and one failure is enough to keep the total false.
    complete = measureInstantEngine(*amounts) && complete;
    {
        // Each station lives in a block of its own and is destroyed before the next is created, so
        // no two of them share the machine during a measurement.
        InstalledStation station(stationPlan({1280, 1024}, 400));
        measureStarts(station, amounts->starts);
        complete =
            measureEngineShare(station, amounts->triggers, "1280x1024, 400 px", "at most 1/3") && complete;
    }
    {
        InstalledStation station(stationPlan({2448, 2048}, 800));
        complete = measureEngineShare(station, amounts->largeTriggers, "2448x2048, 800 px", "at most 1/10")
                   && complete;
    }
    {
        // A new station for the load run, so its rows and images are not mixed with those of the
        // earlier measurements.
        InstalledStation station(stationPlan({1280, 1024}, 400));
        complete = measureLoad(station, amounts->inspections) && complete;
    }
    out() << Qt::endl
          << (complete ? "Every trigger had its right answer, and every result was stored."
                       : "SOME ANSWERS OR RESULTS WERE MISSING OR WRONG: see above.")
          << Qt::endl
          << "load average " << loadAverage() << " at the end" << Qt::endl;
    // The exit code reports missing or wrong results to the calling script; a figure that misses
    // its goal does not change it.
    return complete ? EXIT_SUCCESS : EXIT_FAILURE;
}
