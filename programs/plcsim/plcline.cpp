/*
 * Plays a serial port by means of a pseudo-terminal: this process reads and writes the master end,
 * and the station opens the slave by its device name or through a link. Both descriptors are open
 * while the line is plugged in and -1 otherwise. Received bytes gather in m_incomplete until they
 * make a whole frame, so a frame may arrive in pieces and across several receive() calls.
 */
#include "plcline.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace std::chrono;

namespace {

// A station that is started from this process must not inherit the line, which could then never vanish.
constexpr int kOpenFlags = O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;

// Otherwise the terminal would echo bytes back and treat some values as control characters or line
// ends, which corrupts binary frames.
bool makeRaw(int terminal)
{
    termios settings{};
    if (::tcgetattr(terminal, &settings) != 0)
        return false;
    ::cfmakeraw(&settings);
    return ::tcsetattr(terminal, TCSANOW, &settings) == 0;
}

bool replaceLink(const QString& linkPath, const QString& target)
{
    // Only a link is replaced, even one left dangling by an earlier run. An ordinary file of that
    // name stays, and making the link then fails.
    if (QFileInfo(linkPath).isSymLink())
        QFile::remove(linkPath);
    return QFile::link(target, linkPath);
}

void closeIfOpen(int& descriptor)
{
    if (descriptor >= 0)
        ::close(std::exchange(descriptor, -1));
}

bool waitUntilReadable(int descriptor, steady_clock::time_point deadline)
{
    pollfd request{descriptor, POLLIN, 0};
    int ready = 0;
    do {
        // Rounded up, so that a remaining 0.4 ms waits 1 ms instead of spinning at 0. The lower
        // bound matters because poll() takes a negative time as no limit.
        const milliseconds left = std::max(ceil<milliseconds>(deadline - steady_clock::now()), 0ms);
        ready = ::poll(&request, 1, static_cast<int>(left.count()));
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

} // namespace

PlcLine::PlcLine(const QString& linkPath)
    : m_linkPath(linkPath)
{
    plugIn();
}

PlcLine::~PlcLine()
{
    unplug();
}

bool PlcLine::plugIn()
{
    unplug();
    if (openPseudoTerminal() && (m_linkPath.isEmpty() || replaceLink(m_linkPath, m_device)))
        return true;
    // Comes before unplug(), whose system calls could overwrite errno.
    qErrnoWarning("Cannot make the pseudo-terminal %s", qUtf8Printable(portName()));
    unplug();
    return false;
}

void PlcLine::unplug()
{
    // A link that by now points to another device is left in place.
    if (isPluggedIn() && !m_linkPath.isEmpty() && QFile::symLinkTarget(m_linkPath) == m_device)
        QFile::remove(m_linkPath);
    closeIfOpen(m_master);
    closeIfOpen(m_slave);
    m_incomplete.clear();
}

bool PlcLine::send(const SComFrame& frame)
{
    return sendBytes(frameToBytes(frame));
}

bool PlcLine::sendBytes(const QByteArray& bytes)
{
    return ::write(m_master, bytes.constData(), bytes.size()) == bytes.size();
}

std::optional<ReceivedFrame> PlcLine::receive(milliseconds timeout)
{
    return receiveUntil(steady_clock::now() + timeout);
}

std::optional<ReceivedFrame> PlcLine::receiveAnswer(milliseconds timeout)
{
    // One deadline for the whole call; heartbeats passed over do not extend it.
    const auto deadline = steady_clock::now() + timeout;
    auto received = receiveUntil(deadline);
    while (received && received->frame.cmd == PlcHeartbeat)
        received = receiveUntil(deadline);
    return received;
}

bool PlcLine::openPseudoTerminal()
{
    m_master = ::posix_openpt(kOpenFlags);
    // The slave can be opened only after the master has been granted and unlocked.
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
        return false;
    m_device = QFile::decodeName(::ptsname(m_master));
    m_slave = ::open(QFile::encodeName(m_device).constData(), kOpenFlags);
    return m_slave >= 0 && makeRaw(m_slave);
}

std::optional<ReceivedFrame> PlcLine::receiveUntil(steady_clock::time_point deadline)
{
    while (m_incomplete.size() < kFrameSize) {
        if (!waitUntilReadable(m_master, deadline))
            return std::nullopt;
        std::array<char, kFrameSize> bytes{};
        // Asks for no more than this frame still lacks, so the start of the next one stays in the
        // terminal. On a timeout the bytes read so far are kept for the next call.
        const ssize_t count = ::read(m_master, bytes.data(), kFrameSize - m_incomplete.size());
        if (count <= 0)
            return std::nullopt;
        m_incomplete.append(bytes.data(), static_cast<int>(count));
    }
    return ReceivedFrame{frameFromBytes(std::exchange(m_incomplete, {}).constData()), steady_clock::now()};
}
