/*
 * Turns the two parallel lists of findings into one warning per entry; a key and its text share an
 * index, so both lists must be equally long.
 */
#include "settingsfindings.h"

QString warnOfMistypedValues(const QString& path, const SettingsFindings& findings, const QString& form)
{
    QString first;
    for (int index = 0; index < findings.mistypedKeys.size(); ++index) {
        // Both texts go in with one arg() call, so a "%2" inside a stored value is not replaced.
        const QString what = QString("the value %1 of \"%2\" does not read as its type")
                                 .arg(form.arg(findings.mistypedTexts[index]), findings.mistypedKeys[index]);
        qWarning("%s: %s, and the default stands in for it", qUtf8Printable(path), qUtf8Printable(what));
        if (first.isEmpty())
            first = what;
    }
    return first;
}
