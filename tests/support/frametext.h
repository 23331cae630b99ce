#pragma once

#include "interfaces/scomframe.h"

#include <QString>

/// The command and the eight words, such as "H 6 50 0 0 0 0 0 0": easy to compare and to read in a failure.
inline QString frameText(const SComFrame& frame)
{
    QString text = QChar(frame.cmd);
    for (const quint16 word : frame.data)
        text += ' ' + QString::number(word);
    return text;
}
