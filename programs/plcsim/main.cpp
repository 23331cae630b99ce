// dvplcsim: starts the dvstation of its own folder and plays the PLC for it. Whichever ends takes the other
// along.

#include "plcsimulator.h"
#include "settings/dvsysconfig.h"
#include "settings/viewerzoom.h"
#include "stationprocess.h"
#include "vqbase/stationfolder.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTextStream>

#include <csignal>
#include <memory>

namespace {

/// Relative to the station's working folder, so that the folder can be moved.
constexpr char kPort[] = "./plcport";

// A signal handler may write little else than this type. The flag is polled by mayGoOn and once
// more just before the station is started.
volatile std::sig_atomic_t interrupted = 0;

/// The screen is asked for its size where there is one, but none is needed.
std::unique_ptr<QCoreApplication> createApplication(int& argc, char** argv)
{
    // Unset and empty count alike. Without a QGuiApplication there is no primary screen, and
    // fitViewersToScreen() then leaves the zoom alone.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::make_unique<QCoreApplication>(argc, argv);
    return std::make_unique<QGuiApplication>(argc, argv);
}

// Turns the signals into a flag, so that main() still gets to end the station and print the tally.
void catchEndingSignals()
{
    // SIGPIPE is among them because a closed output pipe would otherwise kill this process at its
    // next write and skip endStation().
    for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        std::signal(number, [](int) { interrupted = 1; });
}

// "5,3" gives {5, 3}. The second part is everything after the first comma, so "5,3,1" fails on
// "3,1", as do a missing number, a negative one and one above 65535.
std::optional<std::array<int, 2>> parseIndices(const QString& text)
{
    bool firstIsWord = false;
    bool secondIsWord = false;
    const std::array<int, 2> indices = {text.section(',', 0, 0).toUShort(&firstIsWord),
                                        text.section(',', 1).toUShort(&secondIsWord)};
    return firstIsWord && secondIsWord ? std::optional(indices) : std::nullopt;
}

// Returns nothing after reporting the first mistake found; --help, --version and unknown options
// end the process inside process().
std::optional<PlcSimulator::Options> parseArguments()
{
    const QCommandLineOption cycles(
        "cycles", "End after N inspections, with exit code 1 if an answer was wrong or missing.", "N");
    const QCommandLineOption models(
        "models", "Send the PLC indices A and B for station 1 and 2 all the time, and judge no answer.",
        "A,B");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Starts the dvstation of this folder and plays its PLC over a pseudo-terminal.\n"
        "A folder without settings is first set up as the demo.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({cycles, models});
    parser.process(QCoreApplication::arguments());

    PlcSimulator::Options options;
    options.cycles = parser.value(cycles).toInt();
    options.fixedIndices = parseIndices(parser.value(models));
    // toInt() gives 0 for text that is no number, and 0 cycles means a run without end. Hence the
    // check whether the option was given at all.
    if (parser.isSet(cycles) && options.cycles <= 0)
        qCritical("--cycles takes a number above 0, as in --cycles 20");
    else if (parser.isSet(models) && !options.fixedIndices)
        qCritical("--models takes two PLC indices, as in --models 5,3");
    else if (!parser.positionalArguments().isEmpty())
        qCritical("Unexpected argument '%s'", qUtf8Printable(parser.positionalArguments().constFirst()));
    else
        return options;
    return std::nullopt;
}

/// On a low screen the usual zoom would leave half of the parts outside the stations' viewers.
void fitViewersToScreen(int imageHeight)
{
    constexpr int kBarsHeight = 350;      // of the main window, above and below its panels
    constexpr double kViewerShare = 0.68; // of a panel's height
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // With 1050 pixels available and an image 952 pixels high: (1050 - 350) * 0.68 = 476, and 476
    // / 952 gives a zoom of 0.5, at which the whole height fits.
    const double zoom = (screen->availableSize().height() - kBarsHeight) * kViewerShare / imageHeight;
    for (const char* key : {"ShowImg/ScaleA", "ShowImg/ScaleB"})
        saveViewerZoom(key, zoom);
}

/// A station that has settings stays as its user left it.
bool prepareStationFolder(QTextStream& out)
{
    // Either file is enough to count as settings, so a partly configured folder is not overwritten
    // by the demo.
    if (QFile::exists(stationPath("user/globalConfig.json"))
        || QFile::exists(stationPath("user/camera.json"))) {
        dvSysConfig config;
        config.readConfig();
        // A different port only brings a warning: the run goes on, and the operator's setting is
        // not changed.
        if (config.COM_Port != kPort)
            qWarning("The station is set to the port %s, but this PLC is on %s",
                     qUtf8Printable(config.COM_Port), kPort);
        return true;
    }
    out << "Setting up the demo in " << stationPath({}) << Qt::endl;
    SamplePlan plan;
    plan.port = kPort;
    fitViewersToScreen(plan.imageSize.height());
    return setUpSampleStation(stationPath({}), plan);
}

bool startStation(QProcess& station)
{
    station.setWorkingDirectory(stationPath({}));
    // The station's output appears directly among this program's own, so no pipe has to be emptied
    // here.
    station.setProcessChannelMode(QProcess::ForwardedChannels);
    station.start(stationPath("dvstation"), QStringList());
    if (station.waitForStarted())
        return true;
    qCritical("Cannot start %s: %s", qUtf8Printable(station.program()),
              qUtf8Printable(station.errorString()));
    return false;
}

// No event loop runs here, so QProcess notices an end only when asked to wait; a wait of 0 ms
// looks without blocking. The state is tested first because waitForFinished() also returns false
// for a process that has already ended.
bool isRunning(QProcess& station)
{
    return station.state() == QProcess::Running && !station.waitForFinished(0);
}

/// Returns whether the station ended in good order.
bool endStation(QProcess& station)
{
    // On Unix this sends SIGTERM, on which the station leaves its event loop with exit code 0. The
    // wait lasts 30 seconds at most; a station still running after it is reported as a failure.
    station.terminate();
    station.waitForFinished();
    if (!isRunning(station) && station.exitStatus() == QProcess::NormalExit && station.exitCode() == 0)
        return true;
    qCritical("The station did not end in good order");
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const auto application = createApplication(argc, argv);
    QCoreApplication::setApplicationVersion(DV_VERSION);
    auto options = parseArguments();
    if (!options)
        return EXIT_FAILURE;

    catchEndingSignals();
    QTextStream out(stdout);
    // Declared before the station, so that the line is destroyed after it.
    PlcLine line(stationPath(kPort));
    StationProcess station;
    // The order matters: the port has to exist before the station looks for it, and the settings
    // have to be written before the station reads them. A signal caught during the set-up keeps
    // the station from being started.
    if (!line.isPluggedIn() || !prepareStationFolder(out) || interrupted || !startStation(station))
        return EXIT_FAILURE;

    options->mayGoOn = [&station] { return !interrupted && isRunning(station); };
    const PlcSimulator::Tally tally = PlcSimulator(line, stationPath({}), *options, out).run();
    const bool endedWell = endStation(station);
    out << tally.inspections() << " inspections: " << tally.right << " right, " << tally.wrong << " wrong, "
        << tally.missing << " missing, " << tally.unjudged << " not judged" << Qt::endl;

    // With --cycles 20, 18 right and 2 unjudged answers pass, while 19 right and 1 missing do not.
    // A run cut short after 12 inspections fails too, since the sum stays below 20. Without a
    // limit only the station's ending counts.
    const bool allAnswered = options->cycles == 0 || tally.right + tally.unjudged == options->cycles;
    return endedWell && allAnswered ? EXIT_SUCCESS : EXIT_FAILURE;
}
