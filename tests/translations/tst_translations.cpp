// The translation sources against the code: the texts of the current sources are extracted into copies of the
// .ts files, as scripts/translations.sh update would, and every entry must then be translated.

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

/// One message of a .ts file.
struct Entry
{
    QString file;
    // Together with the source text this identifies a message; the same text may be translated
    // differently in another context.
    QString context;
    QString source;
    QString type;             // "unfinished", "vanished", "obsolete" or empty
    QStringList translations; // one per numerus form
};

QList<Entry> entriesOf(const QString& file)
{
    QFile ts(file);
    if (!ts.open(QIODevice::ReadOnly))
        qFatal("Cannot read %s", qUtf8Printable(file));
    QList<Entry> entries;
    QString context;
    bool numerus = false;
    QXmlStreamReader xml(&ts);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringRef element = xml.name();
        if (element == QLatin1String("name")) {
            // A context gives its name before its messages, so the name holds for every message
            // until the next one.
            context = xml.readElementText();
        } else if (element == QLatin1String("message")) {
            numerus = xml.attributes().value("numerus") == QLatin1String("yes");
            // The entry is added as soon as its message opens, and the elements inside it then
            // fill the last entry of the list.
            entries += {QFileInfo(file).fileName(), context, {}, {}, {}};
        } else if (element == QLatin1String("source")) {
            entries.last().source = xml.readElementText();
        } else if (element == QLatin1String("translation")) {
            entries.last().type = xml.attributes().value("type").toString();
            // readElementText reports an error when it meets a child element, so it must not be
            // called on a translation that consists of numerus forms.
            if (!numerus) // else its forms follow
                entries.last().translations += xml.readElementText();
        } else if (element == QLatin1String("numerusform")) {
            entries.last().translations += xml.readElementText();
        }
    }
    // The loop also ends at an XML error, so without this check a damaged file would pass as a
    // short one.
    if (xml.hasError())
        qFatal("%s: %s", qUtf8Printable(file), qUtf8Printable(xml.errorString()));
    return entries;
}

QSet<QString> placeholders(const QString& text)
{
    // A set ignores order and repetition, since a translation may move its placeholders: "%2 of
    // %1" and "%1, %2, %1" both give %1 and %2.
    QSet<QString> found;
    for (auto matches = QRegularExpression("%(\\d+|n)").globalMatch(text); matches.hasNext();)
        found += matches.next().captured();
    return found;
}

QString where(const Entry& entry)
{
    // With all three texts in one call, arg() replaces them in a single pass. A %1 inside the
    // source text therefore stays as it is.
    return QString("%1, %2: \"%3\"").arg(entry.file, entry.context, entry.source);
}

/// What is wrong with one entry, or nothing.
QString faultOf(const Entry& entry)
{
    // The type is checked before the texts. A new entry usually has an empty translation too, and
    // "not translated yet" is the more helpful message.
    if (entry.type == "unfinished")
        return "not translated yet";
    if (entry.type == "vanished" || entry.type == "obsolete")
        return "no longer in the code (scripts/translations.sh update drops it)";
    // Each numerus form is checked by itself, so one good form does not hide an empty one.
    for (const QString& translation : entry.translations) {
        if (translation.isEmpty())
            return "an empty translation";
        if (placeholders(translation) != placeholders(entry.source))
            return "placeholders other than the source's";
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Entry)

class TestTranslations : public QObject
{
    Q_OBJECT

    QTemporaryDir m_copies;
    // Filled once by initTestCase and only read by the tests after it.
    QList<Entry> m_entries;

private slots:
    void initTestCase()
    {
        const QDir sources(DV_SOURCE_DIR "/translations");
        for (QDirIterator files(sources.path(), {"*.ts"}, QDir::Files, QDirIterator::Subdirectories);
             files.hasNext();) {
            // The path below the translations folder is kept, so files of the same name in
            // different language folders do not collide.
            const QString copy = m_copies.filePath(sources.relativeFilePath(files.next()));
            QVERIFY(QDir().mkpath(QFileInfo(copy).path()) && QFile::copy(files.filePath(), copy));
        }

        QProcess update;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The script gets the lupdate program through this variable. The rest of the environment
        // is kept, so that bash and its tools are still found.
        environment.insert("LUPDATE", DV_LUPDATE);
        update.setProcessEnvironment(environment);
        // What the script prints appears in the output of the test, where it explains a failure.
        update.setProcessChannelMode(QProcess::ForwardedChannels);
        // The script is given the folder of the copies, so the update writes there and not into
        // the source tree.
        update.start("bash", {DV_SOURCE_DIR "/scripts/translations.sh", "update", m_copies.path()});
        QVERIFY(update.waitForFinished());
        QCOMPARE(update.exitCode(), 0);

        for (QDirIterator files(m_copies.path(), {"*.ts"}, QDir::Files, QDirIterator::Subdirectories);
             files.hasNext();)
            m_entries += entriesOf(files.next());
        // With an empty list the tests below would find no faults and pass, so a minimum number of
        // entries is required first.
        QVERIFY2(m_entries.size() > 100, "the texts of the code were not extracted");
    }

    void everyTextOfTheCodeIsTranslated()
    {
        // All faults are collected before the check, so one run names every entry that needs work.
        QStringList faults;
        for (const Entry& entry : qAsConst(m_entries)) {
            if (const QString fault = faultOf(entry); !fault.isEmpty())
                faults += where(entry) + " has " + fault;
        }
        QVERIFY2(faults.isEmpty(), qUtf8Printable("\n" + faults.join('\n')));
    }

    // Every file is installed, so Qt may take the entry of any of them.
    void aTextHasOneTranslationInAllFiles()
    {
        QHash<QString, const Entry*> first;
        QStringList faults;
        for (const Entry& entry : qAsConst(m_entries)) {
            // A missing key gets a null pointer, and the reference allows it to be filled in
            // place. The pointers stay valid because m_entries does not change during the loop.
            const Entry*& seen = first[entry.context + '\n' + entry.source];
            if (!seen)
                seen = &entry;
            else if (seen->translations != entry.translations)
                faults += where(entry) + " differs in " + seen->file;
        }
        QVERIFY2(faults.isEmpty(), qUtf8Printable("\n" + faults.join('\n')));
    }

    void faultsAreFound_data()
    {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QString>("fault");
        const QString file = "x.ts";
        // An empty fault means that the entry is in order.
        QTest::newRow("translated") << Entry{file, "C", "工位%1", {}, {"Station %1"}} << QString();
        QTest::newRow("new text") << Entry{file, "C", "工位", "unfinished", {""}} << "not translated yet";
        QTest::newRow("removed text") << Entry{file, "C", "工位", "vanished", {"Station"}}
                                      << "no longer in the code (scripts/translations.sh update drops it)";
        QTest::newRow("empty") << Entry{file, "C", "工位", {}, {""}} << "an empty translation";
        QTest::newRow("placeholder lost")
            << Entry{file, "C", "工位%1", {}, {"Station"}} << "placeholders other than the source's";
        // The first form is right and the second is empty, which shows that the check does not
        // stop at the first form.
        QTest::newRow("empty numerus form")
            << Entry{file, "C", "%n 条", {}, {"%n record", ""}} << "an empty translation";
    }

    void faultsAreFound()
    {
        QFETCH(Entry, entry);
        QFETCH(QString, fault);
        QCOMPARE(faultOf(entry), fault);
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
