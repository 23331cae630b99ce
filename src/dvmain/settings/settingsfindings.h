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
    QStringList mistypedTexts = {}; ///< in a file of texts, the text that each of those keys holds
};
