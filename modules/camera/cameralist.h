#pragma once

#include "interfaces/cameraoption.h"

#include <QJsonArray>
#include <QStringList>

#include <optional>

/// The configured cameras, kept in "user/camera.json". The file's entries are edited in place, so that keys
/// and entries that mean nothing here survive a save.
class CameraList
{
public:
    /// Warns of a missing or damaged file, and of each entry without a serial of its own.
    void load();
    /// Returns whether the file was written.
    bool save() const;

    /// In the order of the file.
    QStringList serials() const { return m_serials; }
    /// What the file says about the camera.
    std::optional<CameraOption> option(const QString& serial) const;

    /// Refuses a serial that is empty or in use.
    bool add(const QString& serial, const CameraOption& option);
    // These return false for an unknown serial.
    bool remove(const QString& serial);
    bool setExposure(const QString& serial, int exposure);
    bool setGain(const QString& serial, int gain);

private:
    bool isFreeSerial(const QString& serial) const;
    int indexOf(const QString& serial) const;
    int firstEntryWith(const QString& serial) const;
    bool setValue(const QString& serial, const QString& key, int value);

    QJsonArray m_entries;
    QStringList m_serials;
};
