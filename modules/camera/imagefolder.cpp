/*
 * Steps through a folder's images by remembering the name last taken, not a position, so files may
 * come and go in between. readAhead() picks the next name and decodes its file, and take() repeats
 * that check before it hands the image out. Stamps of folder and files spare listing and decoding
 * again what has not changed.
 */
#include "imagefolder.h"

#include "cameraimage.h"
#include "vqbase/imagefile.h"

#include <QDateTime>
#include <QDir>

#include <algorithm>

namespace {

/// File times advance in steps; two changes that lie closer than this may carry the same time.
constexpr qint64 kFileTimeStepMs = 20;

QStringList imageNames(const QString& folder)
{
    if (folder.isEmpty()) // QDir would list the working folder
        return {};
    QStringList names =
        QDir(folder).entryList({"*.png", "*.jpg", "*.jpeg", "*.bmp"}, QDir::Files, QDir::NoSort);
    // nextName() searches by this order, which compares characters: "10.png" comes before "2.png".
    names.sort();
    return names;
}

} // namespace

ImageFolder::ImageFolder(const QString& path)
    : m_path(path)
{}

const QImage& ImageFolder::readAhead()
{
    const QString name = nextName();
    // Another file could match the old one in size and time, so its stamp must not be compared
    // with this one.
    if (std::exchange(m_aheadName, name) != name)
        m_aheadStamp.reset();

    const QString file = m_path + '/' + name;
    if (name.isEmpty()) {
        m_aheadImage = {};
        m_aheadError = QString("No images in the camera folder \"%1\"").arg(m_path);
    } else if (renewStamp(file, m_aheadStamp) || m_aheadImage.isNull()) {
        m_aheadImage = readCameraImage(file, m_aheadError);
    }
    return m_aheadImage;
}

QImage ImageFolder::take()
{
    if (readAhead().isNull())
        qWarning("%s", qUtf8Printable(m_aheadError));
    // Moves on even when the image is null, so that an unreadable file doesn't hold up the round.
    m_takenName = m_aheadName;
    return m_aheadImage;
}

/// Returns whether the file or folder may have changed since the stamp was taken.
bool ImageFolder::renewStamp(const QString& path, std::optional<Stamp>& stamp)
{
    const QFileInfo info(path);
    const qint64 changed = info.metadataChangeTime().toMSecsSinceEpoch();
    // For a change at 1000 ms, a check at 1010 keeps no stamp, so the next check reports a change
    // again; one at 1030 keeps it. A missing file never gets a stamp.
    const bool isTelling =
        info.exists() && qAbs(QDateTime::currentMSecsSinceEpoch() - changed) > kFileTimeStepMs;
    const Stamp current = {info.size(), changed};
    return std::exchange(stamp, isTelling ? std::optional(current) : std::nullopt) != current;
}

/// Empty when the folder holds no image.
QString ImageFolder::nextName()
{
    if (renewStamp(m_path, m_namesStamp))
        m_names = imageNames(m_path);
    // After "b" among "a", "b", "d" comes "d", or "c" if that has arrived meanwhile; after "d" it
    // starts again at "a".
    const auto next = std::upper_bound(m_names.cbegin(), m_names.cend(), m_takenName);
    return next != m_names.cend() ? *next : m_names.value(0);
}

ImageFolder::Contents ImageFolder::contents() const
{
    if (!QFileInfo(m_path).isDir())
        return Contents::Missing;
    const QStringList names = imageNames(m_path);
    const auto isReadable = [this](const QString& name) { return holdsReadableFormat(m_path + '/' + name); };
    if (names.isEmpty())
        return Contents::NoImages;
    return std::any_of(names.cbegin(), names.cend(), isReadable) ? Contents::Images
                                                                 : Contents::NoReadableImage;
}
