/*
 * Runs the real station program in a temporary folder and plays the PLC at the other end of its
 * serial line. The constructor copies the programs and sets up the sample data; settings and
 * images are then edited on disk before start() launches the process and chooses models. After
 * that, inspect() sends triggers and agrees() compares the replies with the known poses, while the
 * database, log, image and output readers look at what the station left in its folder.
 */
#include "installedstation.h"

#include "settings/dvglobalconfig.h"
#include "settings/dvsysconfig.h"
#include "support/sqlrows.h"
#include "support/testfiles.h"

#include <QDebug>
#include <QDirIterator>
#include <QLineF>
#include <QRegularExpression>

#include <cmath>

using namespace std::chrono;

namespace {

constexpr double kAngleTolerance = 0.2;
constexpr double kPositionTolerance = 0.2;

// An ordinary function and not an assertion macro, so the step passed as its argument is carried
// out in every build.
void require(bool done, const char* what)
{
    if (!done)
        qFatal("Cannot %s", what);
}

void copyInstalledFiles(const QDir& target)
{
    const QDir installed(DV_INSTALLED_DIR);
    for (QDirIterator files(installed.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString file = files.next();
        // Subfolders are kept: "a/b" below the installed folder becomes "a/b" below the target.
        // QFile::copy() does not overwrite, so the target must not hold these files yet.
        const QString copy = target.filePath(installed.relativeFilePath(file));
        require(QFileInfo(copy).dir().mkpath(".") && QFile::copy(file, copy), "copy the installed station");
    }
}

} // namespace

SamplePlan InstalledStation::smallPlan()
{
    SamplePlan plan;
    plan.imageSize = {400, 320};
    plan.partDiameter = 240;
    plan.imagesPerModel = 1;
    plan.scale = 0.5;
    plan.triggerFilter = 0;
    return plan;
}

InstalledStation::InstalledStation(SamplePlan plan)
    : m_plan(std::move(plan))
    , m_line(m_root.filePath("port"))
{
    // The port name exists only once the line does, and must be in the plan before the sample
    // station is set up from it. The line in turn lies in the temporary folder, so m_root has to
    // stay declared before m_line.
    m_plan.port = m_line.portName();
    copyInstalledFiles(path({}));
    require(setUpSampleStation(path({}), m_plan), "set up the sample station");

    m_process.setWorkingDirectory(m_root.path());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // QProcess truncates this file at each start, so messages of an earlier launch cannot make
    // stop() report a failure.
    m_process.setStandardOutputFile(m_root.filePath("output.txt"));
}

QString InstalledStation::path(const QString& relativePath) const
{
    // An empty argument gives the station folder itself.
    return m_root.filePath("station/" + relativePath);
}

void InstalledStation::editStationSettings(const std::function<void(dvGlobalConfig&)>& edit)
{
    // The location is set before reading, and reading comes before the edit, so that the edit
    // starts from the stored settings.
    dvGlobalConfig config;
    config.appDir = path({});
    config.readConfig();
    edit(config);
    require(config.writeConfig(), "write the station settings");
}

void InstalledStation::editSystemSettings(const std::function<void(dvSysConfig&)>& edit)
{
    dvSysConfig config;
    config.iniPath = path("user/systemConfig.ini");
    config.readConfig();
    edit(config);
    require(config.writeConfig(), "write the system settings");
}

void InstalledStation::keepFirstImagesOnly()
{
    for (const SampleStation& station : kSampleStations) {
        QDir folder(path(station.imageFolder));
        // mid(1) passes over the first image, the one that truth() describes by default. A folder
        // with one image or none stays as it is.
        for (const SampleImage& image : readSampleImages(folder.path()).mid(1))
            folder.remove(image.fileName);
    }
}

void InstalledStation::launch(const QStringList& wrapper)
{
    while (m_line.receive(0ms)) {
        // An earlier run's frames must not pass for this one's.
    }
    // With the wrapper {"env", "A=1"} the program is "env" and its arguments are "A=1" and the
    // station's path; with no wrapper the path itself is the program.
    const QStringList command = wrapper + QStringList{path("dvstation")};
    m_process.start(command.first(), command.mid(1));
    require(m_process.waitForStarted(kPatienceMs), "start dvstation");
}

bool InstalledStation::waitForHeartbeat()
{
    // The wait begins anew after each frame, so it ends after a silence of kPatience and not after
    // that time in total. Frames read before the heartbeat are dropped.
    auto received = m_line.receive(kPatience);
    while (received && received->frame.cmd != PlcHeartbeat)
        received = m_line.receive(kPatience);
    return received.has_value();
}

bool InstalledStation::start()
{
    launch();
    if (!waitForHeartbeat()) {
        qWarning("No heartbeat from the station, which says:\n%s", qUtf8Printable(output()));
        return false;
    }
    chooseFirstModels();
    return true;
}

int InstalledStation::stop(int signal)
{
    // The check is vital: processId() is 0 when nothing runs, and kill() with 0 would signal the
    // test's own process group. The "::" is needed because the member kill() hides the system
    // call.
    if (m_process.state() != QProcess::NotRunning)
        ::kill(static_cast<pid_t>(m_process.processId()), signal);
    // The state is tested first because waitForFinished() returns false for a process that has
    // already ended.
    const bool ended = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(kPatienceMs);
    // A process that dies of the signal counts as crashed, so the station must catch SIGTERM and
    // exit by itself to give an exit code here.
    const bool crashed = !ended || m_process.exitStatus() != QProcess::NormalExit;
    // A sanitizer's report counts as a failure even when the exit code is 0.
    if (crashed || output().contains(QRegularExpression("Sanitizer|runtime error"))) {
        qWarning("The station did not end cleanly, and says:\n%s", qUtf8Printable(output()));
        return -1;
    }
    return m_process.exitCode();
}

void InstalledStation::kill()
{
    // Gives the station no chance to finish its work, unlike stop(), and waits so that a new
    // launch can follow.
    m_process.kill();
    m_process.waitForFinished(kPatienceMs);
}

void InstalledStation::chooseModels(int plcIndex1, int plcIndex2)
{
    // The choice travels in the PLC's heartbeat frame. It is sent once, and no reply is awaited
    // here.
    m_line.send(plcHeartbeat(plcIndex1, plcIndex2));
}

void InstalledStation::chooseFirstModels()
{
    chooseModels(kSampleStations[0].models[0].plcIndex, kSampleStations[1].models[0].plcIndex);
}

std::optional<SComFrame> InstalledStation::nextAnswer()
{
    const auto received = m_line.receiveAnswer(kPatience);
    return received ? std::optional(received->frame) : std::nullopt;
}

std::optional<PlcResult> InstalledStation::inspect(int station)
{
    m_line.send(plcTrigger(station));
    auto frame = nextAnswer();
    // The first frame that is not a follow-up is taken as the result, so an answer left unread
    // from an earlier trigger would pass for this one's.
    while (frame && frame->cmd == PlcFollowUp)
        frame = nextAnswer();
    return frame ? decodeResult(*frame) : std::nullopt;
}

PlcResult InstalledStation::truth(int station, int image) const
{
    // Stations count from 1 but the table and the images from 0: station 2 reads
    // kSampleStations[1]. Only the centre is scaled, so with a scale of 0.5 a centre at (200, 160)
    // is expected at (100, 80), at an unchanged angle.
    const SampleImage sample = readSampleImages(path(kSampleStations[station - 1].imageFolder)).at(image);
    return {station, sample.angle, sample.centre * m_plan.scale};
}

bool InstalledStation::answersCorrectly()
{
    // Station 2 is not triggered when station 1 answers wrongly. Both are compared with image 0,
    // so a station that has gone on to a different image fails.
    return agrees(inspect(1), truth(1)) && agrees(inspect(2), truth(2));
}

QString InstalledStation::output() const
{
    return readFile(m_root.filePath("output.txt"));
}

QStringList InstalledStation::resultRows(const QString& columns) const
{
    // The columns go into the statement as they stand, so "a, b" is allowed and gives rows such as
    // "1|2".
    return rowsIn(path("DBFiles/Tolmar.db"), "SELECT " + columns + " FROM RltTable ORDER BY uid");
}

QString InstalledStation::log() const
{
    return loggedEvents(path("dbLog.db"));
}

QStringList InstalledStation::images(const QString& relativeFolder) const
{
    QStringList found;
    for (QDirIterator files(path(relativeFolder), {"*.jpg"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();)
        found += files.next();
    // The iterator promises no order, so sorting makes lists comparable between calls.
    found.sort();
    return found;
}

bool agrees(const std::optional<PlcResult>& answer, const PlcResult& expected)
{
    // The remainder takes the short way round the circle: 359.95 against 0.05 differs by 359.9,
    // which becomes -0.1 and is accepted. The position is judged by its straight distance, not by
    // each coordinate.
    if (answer && answer->station == expected.station && answer->isFound()
        && std::abs(std::remainder(answer->angle - expected.angle, 360)) < kAngleTolerance
        && QLineF(answer->position, expected.position).length() < kPositionTolerance)
        return true;

    // The default result only gives the warning something to print when no answer came.
    const PlcResult got = answer.value_or(PlcResult());
    qWarning() << "Expected" << expected.station << expected.angle << expected.position << "but got"
               << got.station << got.angle << got.position;
    return false;
}
