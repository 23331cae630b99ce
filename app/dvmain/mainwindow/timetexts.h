#pragma once

#include <QString>

/// The time of day as "hh:mm:ss zzz", for result lines and log records.
QString clockText();

/// Minutes and seconds, after hours and days once there are any.
QString runTimeText(quint64 seconds);
