/*
 * Writes go to a temporary file that takes the target's place only when every step has succeeded;
 * images are encoded in memory first and then take the same route. Reads parse the whole content
 * and check its top level. Content that fails either check is copied aside before the caller gets
 * nothing, so a caller that then saves defaults does not destroy it.
 */
#include "wholefile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

// The result is false in every case, so that a failing save can return it directly.
bool warnNotWritten(const QString& path, const QString& reason)
{
    qWarning("Cannot write %s: %s", qUtf8Printable(path), qUtf8Printable(reason));
    return false;
}

std::optional<QByteArray> readWholeFile(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return file.readAll();
    // A missing file is an ordinary case and gives no warning.
    if (file.exists())
        qWarning("Cannot read %s: %s", qUtf8Printable(path), qUtf8Printable(file.errorString()));
    return std::nullopt;
}

/// A null document unless the file holds JSON whose top level is of the expected kind.
QJsonDocument readJson(const QString& path, bool (QJsonDocument::*isExpectedKind)() const)
{
    const auto content = readWholeFile(path);
    if (!content)
        return {};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(*content, &error);
    // A document that failed to parse is null, thus neither object nor array, and falls through as
    // well.
    if ((document.*isExpectedKind)())
        return document;
    keepDamagedFile(path, document.isNull() ? error.errorString() : "unexpected kind of top-level value");
    return {};
}

} // namespace

bool saveWholeFile(const QString& path, const QByteArray& content, FileAccess access)
{
    QSaveFile file(path);
    // The order matters: access is narrowed before any content is written, and a failed step stops
    // the chain short of commit(), so the temporary file is discarded and the target stays as it
    // was.
    const bool saved =
        file.open(QIODevice::WriteOnly)
        && (access == FileAccess::Default || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        // commit() would not notice that the last buffered bytes found no room.
        && file.write(content) == content.size() && file.flush() && file.commit();
    return saved || warnNotWritten(path, file.errorString());
}

bool saveWholeImage(const QString& path, const QImage& image)
{
    QBuffer encoded;
    // The writer opens the buffer itself. An encoding that fails never touches the file at the
    // path.
    QImageWriter writer(&encoded, QFileInfo(path).suffix().toLatin1());
    if (!writer.write(image))
        return warnNotWritten(path, writer.errorString());
    return saveWholeFile(path, encoded.data());
}

void keepDamagedFile(const QString& path, const QString& reason)
{
    qWarning("%s is damaged: %s", qUtf8Printable(path), qUtf8Printable(reason));
    // An empty file has nothing to keep, and must not replace an earlier copy that has.
    const auto content = readWholeFile(path);
    if (content && !content->isEmpty() && saveWholeFile(path + ".bad", *content))
        qWarning("Its content is kept in %s.bad", qUtf8Printable(path));
}

std::optional<QJsonObject> readJsonObject(const QString& path)
{
    const QJsonDocument document = readJson(path, &QJsonDocument::isObject);
    // An empty object is not a null document, so "{}" comes back as a value.
    return document.isNull() ? std::nullopt : std::optional(document.object());
}

std::optional<QJsonArray> readJsonArray(const QString& path)
{
    const QJsonDocument document = readJson(path, &QJsonDocument::isArray);
    return document.isNull() ? std::nullopt : std::optional(document.array());
}
