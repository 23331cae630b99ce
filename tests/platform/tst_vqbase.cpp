/*
 * Tests the base helpers: code tables, the singleton base, names made fit for paths, and files
 * that are saved or read as a whole. The file tests share one pattern: put good content in place,
 * make the next write or read fail, then check what is left on the disk.
 */
#include "support/testfiles.h"
#include "vqbase/dvbdefine.h"
#include "vqbase/dvuserlevel.h"
#include "vqbase/stationfolder.h"
#include "vqbase/wholefile.h"

#include <QImage>
#include <QTest>

#include <array>
#include <future>
#include <utility>

namespace {

// Counts the constructions that were completed, and can be told to fail the next one.
class Counted : public QObject, public dv_singleton_base<Counted>
{
public:
    explicit Counted(QObject*)
    {
        // Clears the flag before throwing, so only one attempt fails, and that attempt is not
        // counted.
        if (std::exchange(failNext, false))
            throw std::runtime_error("not now");
        ++constructed;
        // Gives the other threads a chance to arrive while the object is still under construction.
        std::this_thread::yield();
    }

    static inline std::atomic_int constructed = 0;
    static inline bool failNext = false;
    int value = 0;
};

} // namespace

class TestVqBase : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetStationFolder(); }

    void nameTablesHoldTheirCodes()
    {
        QCOMPARE(CameraTypeNames.keys(),
                 QList<int>({0, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 220, 230}));
        QCOMPARE(CameraTypeNames.value(100), "Virtual Camera(100)");
        QCOMPARE(PixelFormatNames.keys(), QList<int>({0, 1, 2, 3, 4, 5, 11, 12}));
        QCOMPARE(CameraStatusNames.value(3), "Running");
        QCOMPARE(UserLevelNames.value(9), QString::fromUtf16(u"\u6839\u7ba1\u7406\u5458"));
    }

    void singletonIsCreatedOnceAndAfreshAfterRelease()
    {
        Counted::release();
        Counted::failNext = true;
        QVERIFY_EXCEPTION_THROWN(Counted::instance(), std::runtime_error);

        // All of them ask while no instance exists, the failed attempt having left none. They must
        // get the same pointer from a single construction.
        std::array<std::future<Counted*>, 16> racers;
        for (auto& racer : racers)
            racer = std::async(std::launch::async, &Counted::instance);
        for (auto& racer : racers)
            QCOMPARE(racer.get(), Counted::instance());
        QCOMPARE(Counted::constructed, 1);

        Counted::instance()->value = 5;
        Counted::release();
        // The old object held 5, so 0 shows that a new one was made.
        QCOMPARE(Counted::instance()->value, 0);
        Counted::release();
    }

    void namesBecomeOnePathComponent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("plain");
        QTest::newRow("ordinary names stay") << "Wheel 17.5-A"
                                             << "Wheel 17.5-A";
        QTest::newRow("Chinese names stay") << "轮毂甲"
                                            << "轮毂甲";
        QTest::newRow("separators go") << "../a\\b"
                                       << ".._a_b";
        QTest::newRow("the parent folder is out of reach") << ".."
                                                           << "._";
        QTest::newRow("an empty name gets one") << ""
                                                << "_";
        // This character takes 3 bytes in UTF-8. 85 of them make 255 bytes, the usual limit for a
        // file name, and 86 would make 258.
        QTest::newRow("a long name is cut between characters")
            << QString(100, QChar(0x8f6e)) << QString(85, QChar(0x8f6e));
    }

    void namesBecomeOnePathComponent()
    {
        QFETCH(QString, name);
        QFETCH(QString, plain);
        QCOMPARE(toPlainPathComponent(name), plain);
        // A name counts as plain exactly when the conversion leaves it unchanged.
        QCOMPARE(isPlainPathComponent(name), name == plain);
    }

    void fullDiskLeavesTheOldContent()
    {
        const QString path = stationPath("user/file");
        QVERIFY(saveWholeFile(path, "old"));
        // The limit of 100 bytes stops the 1000-byte write partway. The result is empty where no
        // such limit can be set, and the test is then skipped.
        const auto saved = writeOnFullDisk(100, [&] { return saveWholeFile(path, QByteArray(1000, 'x')); });
        if (!saved)
            QSKIP("Needs a limit on the file size");
        QVERIFY(!*saved);
        QCOMPARE(readFile(path), "old");
    }

    void imageThatCannotBeEncodedLeavesTheOldOne()
    {
        const QString path = stationPath("user/image.jpg");
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QVERIFY(saveWholeImage(path, image));
        QVERIFY(!saveWholeImage(path, {}));
        QCOMPARE(QImage(path, "JPEG").size(), image.size());
    }

    void damagedJsonIsKeptBesideTheFile()
    {
        const QString path = stationPath("user/file.json");
        // A file that does not exist is not a damaged one, so no copy is made.
        QVERIFY(!readJsonObject(path));
        QVERIFY(!QFile::exists(path + ".bad"));

        writeFile(path, "[1]");
        // "[1]" is a sound array, so only the request for an object counts it as damaged and keeps
        // a copy.
        QVERIFY(readJsonArray(path));
        QVERIFY(!readJsonObject(path));
        QCOMPARE(readFile(path + ".bad"), "[1]");

        // An empty file is refused too, but must not replace the copy kept earlier.
        writeFile(path, "");
        QVERIFY(!readJsonObject(path));
        QCOMPARE(readFile(path + ".bad"), "[1]");
    }
};

QTEST_GUILESS_MAIN(TestVqBase)
#include "tst_vqbase.moc"
