#pragma once

#include <QMap>
#include <QString>

/// The levels that the user-control module reports.
enum emUserLevel : int {
    UserLevelNone = 0,
    UserLevelOperator = 4,
    UserLevelAdministrator = 5,
    UserLevelRoot = 9,
};

/// Source texts; show them through QCoreApplication::translate with the context "UserLevel".
inline const QMap<int, QString> UserLevelNames = {
    {UserLevelOperator, QString::fromUtf8(QT_TRANSLATE_NOOP("UserLevel", "操作员"))},
    {UserLevelAdministrator, QString::fromUtf8(QT_TRANSLATE_NOOP("UserLevel", "管理员"))},
    {UserLevelRoot, QString::fromUtf8(QT_TRANSLATE_NOOP("UserLevel", "根管理员"))},
};
