#pragma once

// "user/users.json": an array of objects with the keys "name", "level" and "passwordHash".

#include "vqbase/dvuserlevel.h"

#include <QVector>

#include <optional>

struct User
{
    QString name;
    int level = UserLevelNone;
    QByteArray passwordHash = {};
};

using Users = QVector<User>;

inline constexpr char kUserFile[] = "user/users.json";

/// No users while there is no file. Nothing, and a warning, when there is one that cannot be read or holds
/// anything but well-formed users, with a root administrator among them.
std::optional<Users> readUserFile();

/// Replaces the file by one that only its owner can read.
[[nodiscard]] bool saveUserFile(const Users& users);

/// Names that differ only in case or in blanks around them are the same user's. -1 when there is none.
int indexOfUser(const Users& users, const QString& name);

bool hasRootAdministrator(const Users& users);
