/*
 * Turns the user file into a list and back, and answers questions about such a list. Reading is
 * all or nothing: one bad entry makes the whole file count as damaged, so no shortened list can be
 * saved over it later. No state is kept here; a caller changes its own copy and passes the whole
 * list to saveUserFile().
 */
#include "userfile.h"

#include "passwordhash.h"
#include "vqbase/stationfolder.h"
#include "vqbase/wholefile.h"

#include <QDir>
#include <QJsonDocument>

#include <algorithm>

namespace {

constexpr char kName[] = "name";
constexpr char kLevel[] = "level";
constexpr char kPasswordHash[] = "passwordHash";

std::optional<Users> parseUsers(const QByteArray& json)
{
    Users users;
    // Broken JSON, or a document that is not an array, becomes an empty array here and is refused
    // at the end for want of a root administrator.
    const QJsonArray entries = QJsonDocument::fromJson(json).array();
    for (const QJsonValue entry : entries) {
        const User user{entry[kName].toString().trimmed(), entry[kLevel].toInt(),
                        entry[kPasswordHash].toString().toLatin1()};
        // A second entry of the same name could not be reached, since indexOfUser() stops at the
        // first.
        if (user.name.isEmpty() || indexOfUser(users, user.name) >= 0 || !UserLevelNames.contains(user.level)
            || !isPasswordHash(user.passwordHash))
            return std::nullopt;
        users += user;
    }
    return hasRootAdministrator(users) ? std::optional(users) : std::nullopt;
}

} // namespace

// Not through readJsonArray(), whose ".bad" copy would show the hashes to everyone. No copy is needed
// either: a damaged user file is never written over.
std::optional<Users> readUserFile()
{
    QFile file(stationPath(kUserFile));
    // exists() follows a link, so it is false for one whose target is missing. Such a link counts
    // as damage; taken for no file, it would let a new root administrator be created.
    if (!file.exists() && !QFileInfo(file).isSymLink())
        return Users();
    auto users = file.open(QIODevice::ReadOnly) ? parseUsers(file.readAll()) : std::nullopt;
    if (!users)
        qWarning("%s is damaged or cannot be read: nobody can log in", qUtf8Printable(file.fileName()));
    return users;
}

bool saveUserFile(const Users& users)
{
    QJsonArray entries;
    for (const User& user : users) {
        entries += QJsonObject{{kName, user.name},
                               {kLevel, user.level},
                               {kPasswordHash, QString::fromLatin1(user.passwordHash)}};
    }
    const QString path = stationPath(kUserFile);
    // The first save may find no folder yet.
    QFileInfo(path).dir().mkpath(".");
    return saveWholeFile(path, QJsonDocument(entries).toJson(), FileAccess::OwnerOnly);
}

int indexOfUser(const Users& users, const QString& name)
{
    for (int index = 0; index < users.size(); ++index) {
        // Only the name asked for is trimmed, because parseUsers() and append() store names
        // already trimmed.
        if (users[index].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

bool hasRootAdministrator(const Users& users)
{
    return std::any_of(users.begin(), users.end(),
                       [](const User& user) { return user.level == UserLevelRoot; });
}
