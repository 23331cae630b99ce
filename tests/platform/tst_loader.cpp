/*
 * Loads small modules that lie beside the test program, and deliberately missing, incomplete or
 * cut ones, through CDllLoaderM and CModuleLibrary. A module that cannot be loaded shows as a null
 * result of ModuleInit and two debug messages, one about loading and one about the init function.
 * The messages are announced with ignoreMessage beforehand, and a test fails if an announced one
 * does not come.
 */
#include "loader/dllloader.h"
#include "support/testfiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestLoader : public QObject
{
    Q_OBJECT

private slots:
    // Leaves the build folder, so a module that was looked up relative to the working folder would
    // not be found.
    void initTestCase() { QVERIFY(QDir::setCurrent(QDir::rootPath())); }

    void moduleBesideTheProgramLoadsFromAnyWorkingFolder()
    {
        CDllLoaderM loader("echo", "Echo_Init", "Echo_Free", {});
        // Echo_Init returns its argument, so getting this back proves that the function was really
        // called with it.
        QCOMPARE(loader.ModuleInit(this), this);
    }

    void missingModuleGivesNull()
    {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^DllLoader Error: .*absentd"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^fail to get Init Function in dll:.*absentd"));
        QCOMPARE(CDllLoaderM("absent", "Echo_Init", "Echo_Free", {}).ModuleInit(this), nullptr);
    }

    void moduleMissingBesideTheProgramIsNotTakenFromTheLibraryPath()
    {
        // Shows first that the system's own search does find the module. Without that, the refusal
        // below would prove nothing.
        QLibrary onLibraryPath("strayd");
        QVERIFY2(onLibraryPath.load(), "the test's library path should hold the module \"stray\"");
        QVERIFY(onLibraryPath.unload());

        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^DllLoader Error: .*strayd"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^fail to get Init Function in dll:.*strayd"));
        QCOMPARE(CDllLoaderM("stray", "Echo_Init", "Echo_Free", {}).ModuleInit(this), nullptr);
        QVERIFY(!QLibrary::resolve(libraryLocation("strayd"), "Echo_Init"));
    }

    void moduleWithoutItsInitFunctionGivesNull()
    {
        CDllLoaderM loader("echo", "Other_Init", "Other_Free", {});
        // The library itself loads and only the function is absent, hence a single message.
        QVERIFY(loader.isLoaded());
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^fail to get Init Function in dll:.*echod"));
        QCOMPARE(loader.ModuleInit(this), nullptr);
    }

    void moduleNamingAFunctionNoLibraryHasIsRefusedAtLoad()
    {
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression("^DllLoader Error: .*unboundd.*Function_That_No_Library_Has"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^fail to get Init Function in dll:.*unboundd"));
        // The module does have Echo_Init. It is refused because another function it refers to is
        // missing, so that shows at load and not at some later call.
        QCOMPARE(CDllLoaderM("unbound", "Echo_Init", "Echo_Free", {}).ModuleInit(this), nullptr);

        CModuleLibrary library("unboundd");
        QVERIFY(!library.resolve("Echo_Init"));
        QVERIFY2(library.errorString().contains("Function_That_No_Library_Has"),
                 qPrintable(library.errorString()));
    }

    void moduleFileCutShortIsRefusedAtLoad_data()
    {
        QTest::addColumn<double>("share");
        QTest::addColumn<int>("bytes");
        QTest::newRow("the first 30 %") << 0.3 << 0;
        QTest::newRow("the first 60 %") << 0.6 << 0;
        // In a 64-bit ELF file the file header takes 64 bytes, so 100 bytes end among the program
        // headers behind it and 20 within the file header.
        QTest::newRow("within its program headers") << 0.0 << 100;
        QTest::newRow("within its file header") << 0.0 << 20;
    }

    void moduleFileCutShortIsRefusedAtLoad()
    {
        QFETCH(double, share);
        QFETCH(int, bytes);
        // This loader only serves to learn the module's full file name, with the platform's prefix
        // and suffix.
        const QFileInfo module(CDllLoaderM("echo", "Echo_Init", "Echo_Free", {}).fileName());
        const QByteArray whole = readFile(module.filePath());
        // For a module of 50000 bytes, 0.3 and 0 keep 15000, while 0.0 and 100 keep 100.
        const QByteArray cut = whole.left(int(whole.size() * share) + bytes);
        const QTemporaryDir root;
        const QString folder = root.filePath("cut/");
        writeFile(folder + module.fileName(), cut);

        // %1 is the path as asked for, without a suffix, and %2 the file that was found. Both are
        // escaped, as their dots would match any character.
        const QString refusal = "^DllLoader Error: Cannot load library %1: \\(%2: file .*\\)$";
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(refusal.arg(
                                             QRegularExpression::escape(folder + "echod"),
                                             QRegularExpression::escape(folder + module.fileName()))));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^fail to get Init Function in dll:.*cut/echod"));
        CDllLoaderM loader("echo", "Echo_Init", "Echo_Free", {folder});
        QVERIFY(!loader.isLoaded());
        QCOMPARE(loader.ModuleInit(this), nullptr);

        // Beside the program, as the station's own modules are.
        const QString besideName = module.fileName().replace("echod", "cutd");
        writeFile(libraryLocation(besideName), cut);
        CModuleLibrary beside("cutd");
        const QFunctionPointer init = beside.resolve("Echo_Init");
        // Removed before the checks, because a failing QVERIFY leaves the function and the cut
        // file would stay beside the program.
        QFile::remove(libraryLocation(besideName));
        QVERIFY(!init);
        QVERIFY(!beside.isLoaded());
        QVERIFY2(beside.errorString().startsWith("Cannot load library " + libraryLocation("cutd") + ": ("),
                 qPrintable(beside.errorString()));
    }

    void firstFolderThatHoldsTheModuleWins()
    {
        const QFileInfo module(CDllLoaderM("echo", "Echo_Init", "Echo_Free", {}).fileName());
        const QTemporaryDir root;
        const QString empty = root.filePath("empty/");
        const QString first = root.filePath("first/");
        const QString second = root.filePath("second/");
        for (const QString& folder : {first, second})
            writeFile(folder + module.fileName(), readFile(module.filePath()));

        const CDllLoaderM found("echo", "Echo_Init", "Echo_Free", {empty, first, second});
        QCOMPARE(found.fileName(), first + module.fileName());
        const CDllLoaderM notFound("echo", "Echo_Init", "Echo_Free", {root.filePath("other/"), empty});
        QVERIFY(!notFound.isLoaded());
        // When no folder holds the module, the name points into the last folder tried and has no
        // suffix.
        QCOMPARE(notFound.fileName(), empty + "echod");
    }

    void existenceTestAddsTheSuffixButNoSeparator()
    {
        const QTemporaryDir root;
        writeFile(root.filePath("a.dll"), "");
        writeFile(root.filePath("b.DLL"), "");
        QVERIFY(dllFileExists(root.path() + '/', "a"));
        QVERIFY(dllFileExists(root.path() + '/', "b.DLL"));
        // Without the slash, the folder's name and "a" run together into one file name that does
        // not exist.
        QVERIFY(!dllFileExists(root.path(), "a"));
    }
};

QTEST_GUILESS_MAIN(TestLoader)
#include "tst_loader.moc"
