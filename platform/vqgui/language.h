#pragma once

#include <QStringList>

/// The folder of the station that holds a language's translation files.
QString languageFolder(const QString& language);

/// The ".qm" files at any depth, in the order of installing: sub-folders first, then by name.
/// Qt asks the last installed translator first, so a file of an upper folder wins.
QStringList translationFiles(const QString& folder);

/// For the programs beside the station: installs the language chosen there, for the life of the application.
void installStationLanguage();
