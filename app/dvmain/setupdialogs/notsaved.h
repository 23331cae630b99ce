#pragma once

#include <QObject>

/// What the operator is told when a setting has been changed but its file could not be written.
inline QString settingsNotSavedText()
{
    return QObject::tr("无法写入配置文件,本次修改可能在程序退出后丢失。");
}
