#pragma once

#include <QStringList>

/// What reading a settings file found wrong with it, besides its values.
struct SettingsFindings
{
    enum State {
        Sound,   ///< also a missing file, which gives the defaults
        Empty,   ///< there, but without settings
        Damaged, ///< unreadable, or partly so; what could not be read has its default
    };

    State state = Sound;
    QStringList mistypedKeys;       ///< keys whose value has the wrong type, and so reads as its default
    QStringList mistypedTexts = {}; ///< each of those values as the file holds it
};

/// Writes each mistyped value of the file to the warning output, shown in the form (a "%1" in it stands for
/// the value), and returns the first in words, or an empty text when there is none.
QString warnOfMistypedValues(const QString& path, const SettingsFindings& findings, const QString& form);
