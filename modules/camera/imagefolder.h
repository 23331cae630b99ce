#pragma once

#include <QImage>
#include <QStringList>

#include <optional>
#include <utility>

/// Goes round the PNG, JPEG and BMP files of a folder in name order. Files may come, change and go at any
/// time. Its images are read as readCameraImage() reads them.
class ImageFolder
{
public:
    explicit ImageFolder(const QString& path);

    enum class Contents { Missing, NoImages, NoReadableImage, Images };
    /// Whether the folder has an image whose file holds a format that can be read; no image is decoded.
    Contents contents() const;

    /// Decodes the next image, unless that is done and its file has not changed since. Null when it cannot.
    const QImage& readAhead();
    /// The next image; a null image and a warning when the folder is empty or the file unreadable.
    QImage take();

private:
    /// The size of a file or folder, and the time of its last change of any kind.
    using Stamp = std::pair<qint64, qint64>;

    static bool renewStamp(const QString& path, std::optional<Stamp>& stamp);
    QString nextName();

    QString m_path;
    QStringList m_names;
    std::optional<Stamp> m_namesStamp;
    QString m_takenName;

    QString m_aheadName;
    std::optional<Stamp> m_aheadStamp;
    QImage m_aheadImage;
    QString m_aheadError;
};
