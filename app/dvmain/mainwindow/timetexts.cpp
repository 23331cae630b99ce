/*
 * Formats the time of day and the running time as text.
 */
#include "timetexts.h"

#include <QCoreApplication>
#include <QTime>

QString clockText()
{
    return QTime::currentTime().toString("hh:mm:ss zzz");
}

// Each unit is a running total, reduced only when it is printed: 90061 seconds give 1天1时1分1秒, and
// exactly one day gives 1天0时0分0秒.
QString runTimeText(quint64 seconds)
{
    const quint64 minutes = seconds / 60;
    const quint64 hours = minutes / 60;
    const quint64 days = hours / 24;

    QString text;
    if (days > 0)
        text += QString::number(days) + QCoreApplication::translate("CMainWin", "天");
    if (hours > 0)
        text += QString::number(hours % 24) + QCoreApplication::translate("CMainWin", "时");
    text += QString::number(minutes % 60) + QCoreApplication::translate("CMainWin", "分");
    return text + QString::number(seconds % 60) + QCoreApplication::translate("CMainWin", "秒");
}
