#include "interfaces/iserialport.h"
#include "loader/dllloader.h"
#include "plcsim/plcframes.h"
#include "plcsim/plcline.h"
#include "vqbase/stationfolder.h"

#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <mutex>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

constexpr auto kPatience = 10s;
constexpr char kHoldArgument[] = "--hold-port";

/// A frame of the PLC. Its words hold the bytes that a terminal would like to interpret, and none that reads
/// as a command of the PLC while the number stays below 67.
SComFrame numbered(int number)
{
    return {{}, PlcHeartbeat, {quint16(number), 0x0a0d, 0x1311, 0x0403, 0x7f1a, 0xff00, 0x0d0a, 0x1c15}};
}

QByteArray bytesOf(std::initializer_list<int> numbers)
{
    QByteArray bytes;
    for (const int number : numbers)
        bytes += frameToBytes(numbered(number));
    return bytes;
}

/// The number of each frame, or -1 for a frame that numbered() does not make.
QVector<int> numbersOf(const QByteArray& bytes)
{
    QVector<int> numbers;
    for (int at = 0; at + kFrameSize <= bytes.size(); at += kFrameSize) {
        const int number = frameFromBytes(bytes.constData() + at).data[0];
        numbers += bytes.mid(at, kFrameSize) == frameToBytes(numbered(number)) ? number : -1;
    }
    return numbers;
}

QByteArray receiveBytes(PlcLine& plc, int frames)
{
    QByteArray bytes;
    while (frames-- > 0) {
        if (const auto received = plc.receive(kPatience))
            bytes += frameToBytes(received->frame);
    }
    return bytes;
}

void expectWarning(const char* pattern)
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(pattern));
}

/// Asks the terminal behind a port name.
template <class Answer>
Answer askTerminal(const QString& port, unsigned long request)
{
    Answer answer{};
    const int terminal = ::open(qPrintable(port), O_RDWR | O_NOCTTY);
    if (::ioctl(terminal, request, &answer) != 0)
        qFatal("Cannot ask %s", qPrintable(port));
    ::close(terminal);
    return answer;
}

/// Counts the module's word that it dropped frames which waited for longer than a position may. It does so by
/// design when its thread is held up for that long, as on a loaded machine.
class LateDrops
{
public:
    LateDrops() { s_previous = qInstallMessageHandler(&LateDrops::onMessage); }
    ~LateDrops() { qInstallMessageHandler(s_previous); }
    Q_DISABLE_COPY_MOVE(LateDrops)

    int count() const { return s_count; }

private:
    static void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains("late frames are dropped"))
            ++s_count;
        s_previous(type, context, message);
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline std::atomic_int s_count = 0;
};

/// The station's end of the line: the loaded module, and what it has received.
class StationEnd
{
public:
    StationEnd()
    {
        const auto create = QLibrary::resolve(libraryLocation("LinePortKitd"), "SerialPortCreate");
        port.reset(reinterpret_cast<ISerialPort* (*)()>(create)());
        port->setReceiver<&StationEnd::onFrame>(this);
    }
    ~StationEnd() { port.reset(); }

    bool open(const QString& name) const { return port->open(name, "115200"); }

    bool send(int number) const
    {
        const SComFrame frame = numbered(number);
        return port->send(&frame);
    }

    QByteArray received() const
    {
        const std::lock_guard lock(m_mutex);
        return m_received;
    }

    std::unique_ptr<ISerialPort> port;

private:
    void onFrame(const SComFrame* frame)
    {
        const std::lock_guard lock(m_mutex);
        m_received += frameToBytes(*frame);
    }

    mutable std::mutex m_mutex;
    QByteArray m_received;
};

/// A PLC that writes one to three frames every 25 ms, and now and then a byte too many or too few, or a burst
/// of noise. Its frames are numbered in a word that the station doesn't read.
class FaultyPlc
{
public:
    explicit FaultyPlc(PlcLine& line)
        : m_line(line)
    {
        // Station indices, most of them with a byte that reads as a command, in either byte of the word.
        const int indices[] = {1,
                               7,
                               PlcHeartbeat,
                               PlcTrigger,
                               PlcClose,
                               PlcTrigger << 8 | PlcHeartbeat,
                               PlcClose << 8 | PlcClose};
        int index1 = 0;
        int index2 = 0;
        for (int number = 0; number < kFrames; ++number) {
            if (number % 60 == 0) {
                index1 = indices[anyOf(0, std::size(indices) - 1)];
                index2 = indices[anyOf(0, std::size(indices) - 1)];
            }
            SComFrame frame = number % 4 == 3 ? plcTrigger(1 + number / 4 % 2) : plcHeartbeat(index1, index2);
            frame.data[2] = quint16(number);
            m_frames += frame;
        }
        // One fault among each 40 frames, none at their ends, so that no two faults touch the same frames.
        for (int fault = 0; fault < kFaults; ++fault) {
            const int hit = fault * kFrames / kFaults + anyOf(2, 37);
            m_faults.insert(hit, Fault(anyOf(0, 3)));
            // A byte lost from the beginning of a frame, or added there, could as well have been lost from
            // the end of the frame before, or added there, unless the station saw the pause between the two.
            m_mayCost[hit] = {hit, hit + 1};
            if (m_faults[hit] == Fault::ByteLost || m_faults[hit] == Fault::ByteAdded)
                m_mayCost[hit] += hit - 1;
        }
    }

    void run()
    {
        QByteArray bytes;
        for (int number = 0, inWrite = anyOf(1, 3); number < kFrames; ++number) {
            const Fault fault = m_faults.value(number, Fault::None);
            bytes += frameToBytes(m_frames[number]);
            if (fault == Fault::ByteLost)
                bytes.remove(bytes.size() - kFrameSize + anyOf(0, kFrameSize - 1), 1);
            if (fault == Fault::ByteAdded)
                bytes.insert(bytes.size() - kFrameSize + anyOf(0, kFrameSize), noiseByte());
            if (fault == Fault::NoiseInTheWrite)
                bytes += noise();
            if (--inWrite > 0 && fault != Fault::NoiseAlone)
                continue;

            m_line.sendBytes(std::exchange(bytes, {}));
            inWrite = anyOf(1, 3);
            if (fault == Fault::NoiseAlone) {
                std::this_thread::sleep_for(kInterval / 2);
                m_line.sendBytes(noise());
            }
            std::this_thread::sleep_for(fault == Fault::NoiseAlone ? kInterval / 2 : kInterval);
        }
    }

    const SComFrame& lastFrame() const { return m_frames.last(); }

    /// What the station made of the run.
    struct Outcome
    {
        int framesNotSent = 0; ///< taken by the station, though not sent so, or not in that order
        int framesLost = 0;
        int triggersLost = 0;
        QStringList beyondTheFaults; ///< the frames lost that no fault may cost
    };

    Outcome outcome(const QByteArray& received) const
    {
        Outcome outcome;
        QVector<bool> isLost(kFrames, true);
        for (int at = 0, next = 0; at + kFrameSize <= received.size(); at += kFrameSize) {
            const SComFrame frame = frameFromBytes(received.constData() + at);
            if (frame.cmd == PlcTrigger && !namesAStation(frame))
                continue; // the station ignores it
            const int number = numberOf(frame, next);
            if (number < 0) {
                ++outcome.framesNotSent;
                continue;
            }
            isLost[number] = false;
            next = number + 1;
        }
        QMap<int, int> costOfFault;
        for (int number = 0; number < kFrames; ++number) {
            if (!isLost[number])
                continue;
            ++outcome.framesLost;
            outcome.triggersLost += m_frames[number].cmd == PlcTrigger;
            const auto fault = std::find_if(m_faults.keyBegin(), m_faults.keyEnd(),
                                            [&](int hit) { return m_mayCost[hit].contains(number); });
            if (fault == m_faults.keyEnd() || ++costOfFault[*fault] > kMostCostOfAFault)
                outcome.beyondTheFaults += QString::number(number);
        }
        return outcome;
    }

private:
    enum class Fault { ByteLost, ByteAdded, NoiseInTheWrite, NoiseAlone, None };
    static constexpr int kFrames = 1200;
    static constexpr int kFaults = 30;
    static constexpr int kMostCostOfAFault = 2;
    static constexpr auto kInterval = 25ms;

    static bool namesAStation(const SComFrame& trigger)
    {
        return trigger.data[0] == plcTrigger(1).data[0] || trigger.data[0] == plcTrigger(2).data[0];
    }

    /// The number of the frame sent, from the next one on, that the station took this for; -1 for none.
    int numberOf(const SComFrame& frame, int next) const
    {
        const int number = frame.data[2];
        if (number >= next && number < kFrames && frameToBytes(frame) == frameToBytes(m_frames[number]))
            return number;
        // A trigger is taken before its end is known, so its words may be off, but not its station.
        const auto isTrigger = [](const SComFrame& sent) { return sent.cmd == PlcTrigger; };
        const auto trigger = std::find_if(m_frames.begin() + next, m_frames.end(), isTrigger);
        if (frame.cmd == PlcTrigger && trigger != m_frames.end() && trigger->data[0] == frame.data[0])
            return int(trigger - m_frames.begin());
        return -1;
    }

    int anyOf(int first, int last) { return std::uniform_int_distribution(first, last)(m_random); }

    /// Noise is often a zero, and here often reads as a command.
    char noiseByte()
    {
        const char likely[] = {0, PlcHeartbeat, PlcTrigger, char(PlcClose)};
        const int pick = anyOf(0, 2 * std::size(likely) - 1);
        return pick < int(std::size(likely)) ? likely[pick] : char(anyOf(0, 255));
    }

    QByteArray noise()
    {
        QByteArray bytes;
        for (int count = anyOf(1, 8); count > 0; --count)
            bytes += noiseByte();
        return bytes;
    }

    PlcLine& m_line;
    std::mt19937 m_random{17};
    QVector<SComFrame> m_frames;
    QMap<int, Fault> m_faults; ///< by the number of the frame that the fault hits, or that noise follows
    QMap<int, QVector<int>> m_mayCost; ///< by the same number: the frames that the fault may cost
};

} // namespace

class TestSerial : public QObject
{
    Q_OBJECT

private slots:
    void framesLeaveWhileTheCallerIsBusyAndEvenJustBeforeTheClosing()
    {
        PlcLine plc;
        StationEnd station;
        QVERIFY(station.port->open(plc.portName(), "9600"));
        const auto flags = askTerminal<termios>(plc.portName(), TCGETS).c_cflag;
        QCOMPARE(flags & (CBAUD | CSIZE | PARENB | CSTOPB | CRTSCTS), B9600 | CS8);

        QVERIFY(station.send(1) && station.send(2));
        QCOMPARE(receiveBytes(plc, 2), bytesOf({1, 2}));

        QVERIFY(station.send(3) && station.send(4) && station.send(5));
        station.port->close();
        QVERIFY(!station.send(6));
        QCOMPARE(receiveBytes(plc, 3), bytesOf({3, 4, 5}));
        QVERIFY(!plc.receive(0ms));
    }

    void framesArriveWholeAndInOrderHoweverTheyAreCut()
    {
        PlcLine plc;
        StationEnd station;
        QVERIFY(station.open(plc.portName()));
        const QByteArray bytes = bytesOf({1, 2, 3, 4});
        for (const int cut : {1, kFrameSize - 1, kFrameSize + 5, 4 * kFrameSize}) {
            // An attempt in which this thread was held up for as long as a silence proves nothing.
            for (bool wasPrompt = false; !wasPrompt;) {
                const int before = station.received().size();
                const QDeadlineTimer silence(20ms);
                plc.sendBytes(bytes.left(cut));
                QThread::msleep(5);
                plc.sendBytes(bytes.mid(cut));
                wasPrompt = !silence.hasExpired();
                if (wasPrompt)
                    QTRY_COMPARE(station.received().mid(before), bytes);
                else
                    QTest::qWait(500);
            }
        }
    }

    void theLinkFindsItsStepAgainAfterNoise()
    {
        PlcLine plc;
        StationEnd station;
        QVERIFY(station.open(plc.portName()));
        plc.sendBytes(bytesOf({1}));
        QTRY_COMPARE(station.received(), bytesOf({1}));
        // The noise could be the end of the frame before it, which is dropped with it.
        plc.sendBytes(bytesOf({2}) + "noise");
        QTest::qWait(500); // the silence
        plc.sendBytes(bytesOf({3, 4}));
        QTRY_COMPARE(station.received(), bytesOf({1, 3, 4}));
    }

    void theLinkFindsItsStepAgainInSteadyTraffic_data()
    {
        // No two of its commands are a frame apart; one is a frame before the next real command.
        QByteArray lookalikes(40, 'U');
        lookalikes[10] = PlcTrigger;
        lookalikes[23] = char(PlcClose);
        lookalikes[30] = PlcHeartbeat;

        QTest::addColumn<int>("at");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QByteArray>("added");
        QTest::addColumn<int>("mayBeLost"); // frames, from the one that the fault touches
        QTest::newRow("a byte between frames") << 0 << 0 << QByteArray("\xff") << 1;
        QTest::newRow("a byte among the reserved ones") << 3 << 0 << QByteArray("\xff") << 1;
        QTest::newRow("a byte missing") << 3 << 1 << QByteArray() << 2;
        QTest::newRow("noise with commands in it") << 0 << 0 << lookalikes << 0;
    }

    void theLinkFindsItsStepAgainInSteadyTraffic()
    {
        constexpr int kFrames = 40;
        constexpr int kFaulty = 10;
        constexpr auto kInterval = 25ms;
        QFETCH(int, at);
        QFETCH(int, removed);
        QFETCH(QByteArray, added);
        QFETCH(int, mayBeLost);
        PlcLine plc;
        StationEnd station;
        QVERIFY(station.open(plc.portName()));

        QVector<int> expected;
        for (int number = 1; number <= kFrames; ++number) {
            QByteArray bytes = bytesOf({number});
            if (number == kFaulty)
                bytes.remove(at, removed).insert(at, added);
            plc.sendBytes(bytes);
            if (number >= kFaulty && number < kFaulty + mayBeLost) {
                // What may be lost here is lost whether the station sees this pause or not.
                std::this_thread::sleep_for(kInterval);
                continue;
            }
            expected += number;
            // A frame written alone is taken at the pause after it. Only then is the next one written, so
            // that the pause is one that the station saw, even when its reading thread was held up.
            if (!QTest::qWaitFor([&] { return station.received().endsWith(bytesOf({number})); }))
                break;
        }
        QVector<int> received = numbersOf(station.received());
        received.erase(
            std::remove_if(received.begin(), received.end(),
                           [&](int number) { return number >= kFaulty && number < kFaulty + mayBeLost; }),
            received.end());
        QCOMPARE(received, expected);
    }

    void aByteAddedOrLostCostsAtMostTwoFramesAndMakesUpNone()
    {
        PlcLine line;
        StationEnd station;
        QVERIFY(station.open(line.portName()));
        FaultyPlc plc(line);
        plc.run();
        QTRY_VERIFY(station.received().endsWith(frameToBytes(plc.lastFrame())));

        const FaultyPlc::Outcome outcome = plc.outcome(station.received());
        const QString figures =
            QString("%1 frames taken that were not sent; %2 frames lost, %3 of them triggers; "
                    "lost beyond what their faults may cost: %4")
                .arg(outcome.framesNotSent)
                .arg(outcome.framesLost)
                .arg(outcome.triggersLost)
                .arg(outcome.beyondTheFaults.join(", "));
        QVERIFY2(outcome.framesNotSent == 0 && outcome.beyondTheFaults.isEmpty(), qPrintable(figures));
    }

    void triggersFromBeforeTheOpeningAreIgnored()
    {
        PlcLine plc;
        plc.send(plcTrigger(1));
        StationEnd station;
        QVERIFY(station.open(plc.portName()));
        plc.send(numbered(1));
        QTRY_COMPARE(station.received(), bytesOf({1}));
    }

    void anAbsentPortIsWaitedForIdlyAndNothingIsKeptForIt()
    {
        PlcLine plc(stationPath("port"));
        StationEnd station;
        plc.unplug();
        expectWarning("tried again every second");
        QVERIFY(!station.open(plc.portName()));

        const LateDrops lateDrops;
        for (const int round : {1, 2}) {
            QVERIFY(!station.send(99));
            QVERIFY(plc.plugIn());
            // The frame is sent again only when the module said that it dropped it for being late, and only
            // so often.
            QByteArray first;
            for (int attempts = 3, dropped = -1;
                 first.isEmpty() && dropped < lateDrops.count() && attempts-- > 0;) {
                dropped = lateDrops.count();
                QVERIFY(QTest::qWaitFor([&] { return station.send(round); }));
                first = receiveBytes(plc, 1);
            }
            QCOMPARE(first, bytesOf({round}));
            plc.send(numbered(round));
            QTRY_VERIFY(station.received().endsWith(bytesOf({round})));

            expectWarning("the connection was lost");
            plc.unplug();
            QVERIFY(QTest::qWaitFor([&] { return !station.send(99); }));
        }
        const std::clock_t before = std::clock();
        QThread::msleep(500);
        QVERIFY(std::clock() - before < CLOCKS_PER_SEC / 10);
    }

    void framesThatAStalledLineDoesNotTakeAreDropped()
    {
        constexpr int kFlood = 20'000; // many times what the terminal itself holds
        PlcLine plc;
        StationEnd station;
        QVERIFY(station.open(plc.portName()));
        expectWarning("late frames are dropped");
        for (int number = 1; number <= kFlood; ++number)
            station.send(number);
        QThread::msleep(600); // longer than a frame may wait

        int late = 0;
        while (plc.receive(0ms))
            ++late;
        station.send(0);
        for (QByteArray next; (next = receiveBytes(plc, 1)) != bytesOf({0}); ++late)
            QVERIFY(!next.isEmpty());
        QVERIFY2(late < kFlood / 4, qPrintable(QString::number(late)));
    }

    void aPortServesOneStationAndIsFreeOnceThatIsKilled()
    {
        PlcLine plc(stationPath("port"));
        QProcess other;
        other.start(QCoreApplication::applicationFilePath(), {kHoldArgument, plc.portName()});
        QCOMPARE(receiveBytes(plc, 1), bytesOf({1}));

        StationEnd station;
        expectWarning("tried again every second");
        QVERIFY(!station.open(QFile::symLinkTarget(plc.portName())));
        other.kill();
        QVERIFY(other.waitForFinished());
        station.port->close();
        // Root may open a terminal in exclusive mode, so the opening alone would not tell.
        QCOMPARE(askTerminal<int>(plc.portName(), TIOCGEXCL), 0);
        QVERIFY(station.open(plc.portName()));
    }

    void aBaudRateMustBeAPositiveNumber()
    {
        const PlcLine plc;
        const StationEnd station;
        for (const char* baudRate : {"0", "fast"}) {
            expectWarning("is no baud rate");
            QVERIFY(!station.port->open(plc.portName(), baudRate));
        }
    }
};

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    if (QCoreApplication::arguments().value(1) == kHoldArgument) {
        const StationEnd station;
        station.open(QCoreApplication::arguments().value(2));
        station.send(1);
        return QCoreApplication::exec();
    }
    TestSerial test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_serial.moc"
