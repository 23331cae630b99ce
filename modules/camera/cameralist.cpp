#include "cameralist.h"

#include "vqbase/stationfolder.h"
#include "vqbase/wholefile.h"

#include <QDir>
#include <QJsonDocument>
#include <QLockFile>

#include <algorithm>

namespace {

constexpr char kId[] = "id";
constexpr char kSerial[] = "serial";
constexpr char kShowName[] = "showName";
constexpr char kType[] = "type";
constexpr char kFolder[] = "folder";
constexpr char kExposure[] = "exposure";
constexpr char kGain[] = "gain";

/// Another program holds the lock only while it reads and writes the file.
constexpr int kLockWaitMs = 5000;

QString filePath()
{
    return stationPath("user/camera.json");
}

QString lockPath()
{
    return filePath() + ".lock";
}

/// An empty list for a missing or damaged file (a damaged one is kept aside); nothing for a file that cannot
/// be read, whose cameras a save would otherwise drop.
std::optional<QJsonArray> readEntries()
{
    const QFileInfo file(filePath());
    if (!file.exists())
        return QJsonArray();
    if (auto entries = readJsonArray(file.filePath()))
        return entries;
    return file.isFile() && file.isReadable() ? std::optional(QJsonArray()) : std::nullopt;
}

QString serialOf(const QJsonValue& entry)
{
    return entry[kSerial].toString();
}

bool isFree(const QStringList& serials, const QString& serial)
{
    return !serial.trimmed().isEmpty() && !serials.contains(serial);
}

enum class Skipped { Pass, Warn };

/// An entry whose serial is missing or in use by an entry before it is skipped.
QStringList serialsIn(const QJsonArray& entries, Skipped skipped = Skipped::Pass)
{
    QStringList serials;
    for (int index = 0; index < entries.size(); ++index) {
        const QString serial = serialOf(entries.at(index));
        if (isFree(serials, serial))
            serials.append(serial);
        else if (skipped == Skipped::Warn)
            qWarning("Entry %d of %s is skipped: its serial is missing or in use", index + 1,
                     qUtf8Printable(filePath()));
    }
    return serials;
}

/// The number of entries when none has the serial.
int firstEntryWith(const QJsonArray& entries, const QString& serial)
{
    const auto hasSerial = [&serial](const QJsonValue& entry) { return serialOf(entry) == serial; };
    return std::find_if(entries.begin(), entries.end(), hasSerial) - entries.begin();
}

/// -1 when no camera has the serial.
int indexOf(const QJsonArray& entries, const QString& serial)
{
    return serialsIn(entries).contains(serial) ? firstEntryWith(entries, serial) : -1;
}

bool setValue(QJsonArray& entries, const QString& serial, const QString& key, int value)
{
    const int index = indexOf(entries, serial);
    if (index < 0)
        return false;
    QJsonObject entry = entries.at(index).toObject();
    entry.insert(key, value);
    entries.replace(index, entry);
    return true;
}

} // namespace

void CameraList::load()
{
    if (!QFile::exists(filePath()))
        qWarning("No cameras: %s does not exist", qUtf8Printable(filePath()));
    m_unsaved.clear();
    m_entries = readEntries().value_or(QJsonArray());
    m_serials = serialsIn(m_entries, Skipped::Warn);
}

bool CameraList::save()
{
    QLockFile lock(lockPath());
    return catchUp(lock) && write();
}

std::optional<CameraOption> CameraList::option(const QString& serial) const
{
    const int index = m_serials.contains(serial) ? firstEntryWith(m_entries, serial) : -1;
    if (index < 0)
        return std::nullopt;
    const QJsonValue entry = m_entries.at(index);
    CameraOption option;
    option.id = entry[kId].toInt(index + 1);
    option.serial = serial;
    option.showName = entry[kShowName].toString();
    option.type = entry[kType].toInt();
    option.folder = entry[kFolder].toString();
    option.exposure = entry[kExposure].toInt();
    option.gain = entry[kGain].toInt();
    return option;
}

bool CameraList::add(const QString& serial, const CameraOption& option)
{
    const QJsonObject entry{{kId, option.id},     {kSerial, serial.trimmed()}, {kShowName, option.showName},
                            {kType, option.type}, {kFolder, option.folder},    {kExposure, option.exposure},
                            {kGain, option.gain}};
    return makeAndStore([entry](QJsonArray& entries) {
        const QString serial = serialOf(entry);
        if (!isFree(serialsIn(entries), serial))
            return false;
        // Ahead of a skipped twin of a removed camera, which would otherwise take the new camera's place.
        entries.insert(firstEntryWith(entries, serial), entry);
        return true;
    });
}

bool CameraList::remove(const QString& serial)
{
    return makeAndStore([serial](QJsonArray& entries) {
        const int index = indexOf(entries, serial);
        if (index >= 0)
            entries.removeAt(index);
        return index >= 0;
    });
}

bool CameraList::setExposure(const QString& serial, int exposure)
{
    return make([=](QJsonArray& entries) { return setValue(entries, serial, kExposure, exposure); });
}

bool CameraList::setGain(const QString& serial, int gain)
{
    return make([=](QJsonArray& entries) { return setValue(entries, serial, kGain, gain); });
}

/// Makes the change to the file as it stands. When the file cannot be locked, read or written, the change is
/// made to the list as last read and written by the next save.
bool CameraList::makeAndStore(const Change& change)
{
    QLockFile lock(lockPath());
    const bool current = catchUp(lock);
    if (!make(change))
        return false;
    if (current)
        write();
    return true;
}

bool CameraList::make(const Change& change)
{
    if (!change(m_entries))
        return false;
    m_unsaved.push_back(change);
    m_serials = serialsIn(m_entries);
    return true;
}

/// Takes the file's lock and reads the file again, with the unsaved changes made to it; those that no longer
/// find what they change are dropped. Returns false, leaving the list as it was, when either fails.
bool CameraList::catchUp(QLockFile& lock)
{
    QFileInfo(filePath()).dir().mkpath(".");
    if (!lock.tryLock(kLockWaitMs)) {
        qWarning("Cannot lock %s: error %d", qUtf8Printable(lockPath()), int(lock.error()));
        return false;
    }
    std::optional<QJsonArray> entries = readEntries();
    if (!entries)
        return false;
    std::vector<Change> replayed;
    for (Change& change : m_unsaved) {
        if (change(*entries))
            replayed.push_back(std::move(change));
    }
    m_unsaved = std::move(replayed);
    m_entries = *std::move(entries);
    m_serials = serialsIn(m_entries);
    return true;
}

bool CameraList::write()
{
    if (!saveWholeFile(filePath(), QJsonDocument(m_entries).toJson()))
        return false;
    m_unsaved.clear();
    return true;
}
