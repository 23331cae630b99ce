/*
 * Loads the translation files of the language named in the system settings and installs them one
 * by one, in the order in which the folder walk returns them. The application object must exist
 * first, since it gives the station folder and owns the translators.
 */
#include "language.h"

#include "vqbase/stationfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTranslator>

QString languageFolder(const QString& language)
{
    return stationPath("language/" + language);
}

QStringList translationFiles(const QString& folder)
{
    QStringList files;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                                             QDir::DirsFirst | QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            files += translationFiles(entry.filePath());
        else if (entry.fileName().endsWith(".qm"))
            files += entry.filePath();
    }
    return files;
}

void installStationLanguage()
{
    const QSettings settings(systemSettingsPath(), QSettings::IniFormat);
    const QString language = settings.value(kLanguageKey, kDefaultLanguage).toString();
    // An empty name would lead to the folder above, and the walk would install every language in
    // it.
    if (language.isEmpty())
        return;
    for (const QString& file : translationFiles(languageFolder(language))) {
        // Qt does not take ownership of an installed translator, so the application keeps it alive
        // as its parent.
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(file))
            QCoreApplication::installTranslator(translator);
    }
}
