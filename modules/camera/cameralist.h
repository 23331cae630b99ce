#pragma once

#include "interfaces/cameraoption.h"

#include <QJsonArray>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QLockFile;

/// The configured cameras, kept in "user/camera.json", which other programs of the station change as well.
/// Each change is made to the file as it stands, under the file's lock, so that no program undoes another's;
/// the entries are edited in place, so that keys and entries that mean nothing here survive a save.
class CameraList
{
public:
    /// Warns of a missing or damaged file, and of each entry without a serial of its own.
    void load();
    /// Writes the changes not yet stored. Returns whether the file holds them all.
    bool save();

    /// In the order of the file.
    QStringList serials() const { return m_serials; }
    /// What the file says about the camera.
    std::optional<CameraOption> option(const QString& serial) const;

    /// Refuses a serial that is empty or in use; the blanks around it are no part of it.
    bool add(const QString& serial, const CameraOption& option);
    /// Returns false for an unknown serial.
    bool remove(const QString& serial);
    // These wait for save(), and return false for an unknown serial.
    bool setExposure(const QString& serial, int exposure);
    bool setGain(const QString& serial, int gain);

private:
    /// Acts on the entries of the file; false when it finds nothing to change, or refuses to.
    using Change = std::function<bool(QJsonArray& entries)>;

    bool makeAndStore(const Change& change);
    bool make(const Change& change);
    bool catchUp(QLockFile& lock);
    bool write();

    QJsonArray m_entries;
    QStringList m_serials;
    std::vector<Change> m_unsaved; ///< in the order they were made
};
