#include "cameralist.h"

#include "vqbase/stationfolder.h"
#include "vqbase/wholefile.h"

#include <QDir>
#include <QJsonDocument>

#include <algorithm>

namespace {

constexpr char kId[] = "id";
constexpr char kSerial[] = "serial";
constexpr char kShowName[] = "showName";
constexpr char kType[] = "type";
constexpr char kFolder[] = "folder";
constexpr char kExposure[] = "exposure";
constexpr char kGain[] = "gain";

QString filePath()
{
    return stationPath("user/camera.json");
}

QString serialOf(const QJsonValue& entry)
{
    return entry[kSerial].toString();
}

} // namespace

void CameraList::load()
{
    if (!QFile::exists(filePath()))
        qWarning("No cameras: %s does not exist", qUtf8Printable(filePath()));
    m_entries = readJsonArray(filePath()).value_or(QJsonArray());

    m_serials.clear();
    for (int index = 0; index < m_entries.size(); ++index) {
        const QString serial = serialOf(m_entries.at(index));
        if (isFreeSerial(serial))
            m_serials.append(serial);
        else
            qWarning("Entry %d of %s is skipped: its serial is missing or in use", index + 1,
                     qUtf8Printable(filePath()));
    }
}

bool CameraList::save() const
{
    QFileInfo(filePath()).dir().mkpath(".");
    return saveWholeFile(filePath(), QJsonDocument(m_entries).toJson());
}

std::optional<CameraOption> CameraList::option(const QString& serial) const
{
    const int index = indexOf(serial);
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
    if (!isFreeSerial(serial))
        return false;
    // Ahead of a skipped twin of a removed camera, which would otherwise take the new camera's place.
    const int index = firstEntryWith(serial);
    m_entries.insert(index, QJsonObject{{kId, option.id},
                                        {kSerial, serial},
                                        {kShowName, option.showName},
                                        {kType, option.type},
                                        {kFolder, option.folder},
                                        {kExposure, option.exposure},
                                        {kGain, option.gain}});
    m_serials.append(serial);
    return true;
}

bool CameraList::remove(const QString& serial)
{
    const int index = indexOf(serial);
    if (index < 0)
        return false;
    m_entries.removeAt(index);
    m_serials.removeOne(serial);
    return true;
}

bool CameraList::setExposure(const QString& serial, int exposure)
{
    return setValue(serial, kExposure, exposure);
}

bool CameraList::setGain(const QString& serial, int gain)
{
    return setValue(serial, kGain, gain);
}

bool CameraList::isFreeSerial(const QString& serial) const
{
    return !serial.trimmed().isEmpty() && !m_serials.contains(serial);
}

int CameraList::indexOf(const QString& serial) const
{
    return m_serials.contains(serial) ? firstEntryWith(serial) : -1;
}

/// The number of entries when none has the serial.
int CameraList::firstEntryWith(const QString& serial) const
{
    const auto hasSerial = [&serial](const QJsonValue& entry) { return serialOf(entry) == serial; };
    return std::find_if(m_entries.begin(), m_entries.end(), hasSerial) - m_entries.begin();
}

bool CameraList::setValue(const QString& serial, const QString& key, int value)
{
    const int index = indexOf(serial);
    if (index < 0)
        return false;
    QJsonObject entry = m_entries.at(index).toObject();
    entry.insert(key, value);
    m_entries.replace(index, entry);
    return true;
}
