#include "dvsysconfig.h"

#include "vqbase/stationfolder.h"
#include "vqbase/wholefile.h"
#include "wholenumber.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QSettings>

#include <algorithm>
#include <optional>

namespace {

constexpr uchar kDelete = 0x7f;

/// The text of the value; nothing for a text with commas, which the settings library reads as a list.
std::optional<QString> textOf(const QVariant& value)
{
    if (value.userType() == QMetaType::QStringList)
        return std::nullopt;
    return value.toString();
}

/// The value as the member's type, or nothing when it does not read as that type.
std::optional<QString> readAs(const QVariant& value, const QString&)
{
    return textOf(value);
}

std::optional<int> readAs(const QVariant& value, int)
{
    const std::optional<QString> text = textOf(value);
    return text ? wholeNumber<int>(*text) : std::nullopt;
}

std::optional<bool> readAs(const QVariant& value, bool)
{
    // The settings library takes any other text but an empty one for true, "off" and "no" included.
    static const QStringList switchTexts = {"true", "false", "1", "0"};
    const bool readsAsSwitch = value.userType() == QMetaType::Bool // as this process has set it
                               || (value.userType() == QMetaType::QString
                                   && switchTexts.contains(value.toString(), Qt::CaseInsensitive));
    return readsAsSwitch ? std::optional(value.toBool()) : std::nullopt;
}

/// A value as the file holds it; the settings library reads a text with commas as a list.
QString storedText(const QVariant& value)
{
    return value.toStringList().join(',');
}

/// Whether the line holds a comment, which the settings library drops: a semicolon outside quotes.
bool hasComment(const QByteArray& line)
{
    bool quoted = false;
    for (const char character : line) {
        if (character == '"')
            quoted = !quoted;
        else if (character == ';' && !quoted)
            return true;
    }
    return false;
}

/// What of the content the settings library would not write back, in words; empty when it keeps all.
QString lostByRewriting(const QByteArray& content)
{
    const auto isNoText = [](char character) {
        const auto byte = static_cast<uchar>(character);
        return (byte < ' ' && byte != '\t' && byte != '\n' && byte != '\r') || byte == kDelete;
    };
    if (std::any_of(content.begin(), content.end(), isNoText))
        return "bytes that are no text";

    QByteArray section;
    QSet<QByteArray> keys;
    const QList<QByteArray> lines = content.split('\n');
    for (int number = 1; number <= lines.size(); ++number) {
        const QByteArray line = lines[number - 1].trimmed();
        const QString where = QString(" on line %1").arg(number);
        if (hasComment(line))
            return "a comment" + where;
        if (line.isEmpty())
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const int equals = line.indexOf('=');
        if (equals < 0)
            return "neither a section nor a key" + where;
        const QByteArray key = section + '/' + line.left(equals).trimmed();
        if (keys.contains(key))
            return "a key given twice" + where; // the library keeps the last
        keys.insert(key);
    }
    return {};
}

} // namespace

/// Calls visit(key, member, default) for each key of the file.
template <class Visitor>
void dvSysConfig::forEachKey(Visitor visit)
{
    visit(kLanguageKey, language_select, kDefaultLanguage);
    visit("COM/Port", COM_Port, "COM3");
    visit("COM/Baute", COM_Baute, 115200);
    visit("CheckThread/days", CheckThread_days, 7);
    visit("CheckThread/days_dir", CheckThread_days_dir, 30);
    visit("CheckThread/spacesize", CheckThread_spacesize, 10);
    visit("CheckThread/Enable_RltImg", CheckThread_Enable_RltImg, false);
    visit("CheckThread/Enable_SrcImg", CheckThread_Enable_SrcImg, false);
    visit("TrigDetector/FilterTime", TrigDetector_FilterTime, 10);
    visit("Image/SrcImgSave_st1", Image_SrcImgSave_st1, false);
    visit("Image/SrcImgSave_st2", Image_SrcImgSave_st2, false);
    visit("Image/RltImgSave_st1", Image_RltImgSave_st1, false);
    visit("Image/RltImgSave_st2", Image_RltImgSave_st2, false);
}

dvSysConfig::dvSysConfig(QObject* parent)
    : QObject(parent)
    , appDir(QCoreApplication::applicationDirPath())
    , iniPath(systemSettingsPath())
{
    forEachKey([](const char*, auto& member, auto fallback) { member = fallback; });
}

SettingsFindings dvSysConfig::readConfig()
{
    const QSettings ini(iniPath, QSettings::IniFormat);
    SettingsFindings findings;
    forEachKey([&](const char* key, auto& member, auto fallback) {
        const QVariant value = ini.value(key, fallback);
        if (const auto typed = readAs(value, member)) {
            member = *typed;
            return;
        }
        member = fallback;
        findings.mistypedKeys += key;
        findings.mistypedTexts += storedText(value);
    });

    m_lostValue = warnOfMistypedValues(iniPath, findings, "\"%1\"");

    QFile file(iniPath);
    if (!file.exists())
        return findings;
    if (!file.open(QIODevice::ReadOnly)) {
        findings.state = SettingsFindings::Damaged;
        return findings;
    }
    const QByteArray content = file.readAll();
    if (content.trimmed().isEmpty())
        findings.state = SettingsFindings::Empty;
    else if (!lostByRewriting(content).isEmpty())
        findings.state = SettingsFindings::Damaged;
    return findings;
}

bool dvSysConfig::writeConfig()
{
    // Before the settings library opens the file: it would first write what an earlier failed write left.
    if (QFile file(iniPath); file.open(QIODevice::ReadOnly)) {
        const QString lost = lostByRewriting(file.readAll());
        if (!lost.isEmpty() || !m_lostValue.isEmpty())
            keepDamagedFile(iniPath, lost.isEmpty() ? m_lostValue : lost);
    }

    QSettings ini(iniPath, QSettings::IniFormat);
    forEachKey([&](const char* key, const auto& member, auto) { ini.setValue(key, member); });
    ini.sync();
    // The library reports only the first error it meets, so a file that it found ill-formed hides a failed
    // write; the file is then still there and still ill-formed, where a written one reads without error.
    const QSettings::Status status = ini.status();
    if (status == QSettings::NoError
        || (status == QSettings::FormatError
            && QSettings(iniPath, QSettings::IniFormat).status() == QSettings::NoError)) {
        m_lostValue.clear();
        return true;
    }
    qWarning("Cannot write %s", qUtf8Printable(iniPath));
    return false;
}

ImageSaving dvSysConfig::imageSaving(int station)
{
    Q_ASSERT(station == 1 || station == 2);
    if (station == 1)
        return {Image_SrcImgSave_st1, Image_RltImgSave_st1};
    return {Image_SrcImgSave_st2, Image_RltImgSave_st2};
}
