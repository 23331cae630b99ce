#include "corectrl/cdllcorectrl.h"
#include "support/testfiles.h"
#include "vqbase/stationfolder.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QImageWriter>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QtEndian>

namespace {

constexpr char kOneCamera[] =
    R"([{"serial": "C1", "showName": "Left", "type": 100, "folder": "user/shots", "exposure": 1000, "gain": 1}])";
constexpr int kNullImage = -1;

QString listPath()
{
    return stationPath("user/camera.json");
}

QString shotPath(const QString& name)
{
    return stationPath("user/shots/" + name);
}

QImage filled(QImage::Format format, const QColor& colour)
{
    QImage image(33, 20, QImage::Format_RGB32);
    image.fill(colour);
    return image.convertToFormat(format, Qt::ThresholdDither | Qt::AvoidDither);
}

/// Each shot is known by its grey level.
void writeShot(const QString& name, int level)
{
    QDir().mkpath(QFileInfo(shotPath(name)).path());
    QVERIFY(filled(QImage::Format_Grayscale8, QColor(level, level, level)).save(shotPath(name)));
}

/// The JPEG or bitmap file, with its header changed to declare the size; its pixels stay as they are.
QByteArray declaringSize(QByteArray file, QSize size)
{
    const auto bytes = [](auto number) {
        return QByteArray(reinterpret_cast<const char*>(&number), sizeof number);
    };
    if (file.startsWith("BM")) {
        // The bitmap's width and height: 32-bit little-endian at 18 and 22.
        return file.replace(18, 4, bytes(qToLittleEndian<qint32>(size.width())))
            .replace(22, 4, bytes(qToLittleEndian<qint32>(size.height())));
    }
    // The JPEG frame header: marker, length and precision, then height and width as 16-bit big-endian.
    const int frame = file.indexOf("\xff\xc0");
    return file.replace(frame + 5, 2, bytes(qToBigEndian<quint16>(size.height())))
        .replace(frame + 7, 2, bytes(qToBigEndian<quint16>(size.width())));
}

/// A picture of some detail, as the file format writes it.
QByteArray encoded(QImage::Format format, const char* fileFormat, bool progressive = false)
{
    QImage picture(200, 150, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y, x * y % 256));
    }
    QBuffer file;
    QImageWriter writer(&file, fileFormat);
    writer.setProgressiveScanWrite(progressive);
    writer.write(picture.convertToFormat(format));
    return file.data();
}

QByteArray firstPart(const QByteArray& file, double share)
{
    return file.left(int(file.size() * share));
}

/// The first part of the JPEG file, closed with an end-of-image marker as a whole file is.
QByteArray firstPartClosed(const QByteArray& jpeg, double share)
{
    return firstPart(jpeg, share) + "\xff\xd9";
}

/// The JPEG file with bytes put in before the marker, which begins at the index.
QByteArray withBytesBefore(QByteArray jpeg, int marker, const QByteArray& bytes)
{
    return jpeg.insert(marker, bytes);
}

/// The JPEG file with bytes between its segments, as some writers leave them: two zero bytes before its
/// quantisation tables and one before the start of its first scan.
QByteArray withStrayBytes(const QByteArray& jpeg)
{
    const QByteArray before = withBytesBefore(jpeg, jpeg.indexOf("\xff\xda"), QByteArray(1, '\x5a'));
    return withBytesBefore(before, before.indexOf("\xff\xdb"), QByteArray(2, 0));
}

/// Bytes after a scan's coded data, more than its decoder reads ahead.
const QByteArray kLeftOver(16, '\x5a');

/// The baseline JPEG with the last three bytes of its scan header, which such a file doesn't use, as zeros,
/// as some writers leave them.
QByteArray withUnusedScanParameters(QByteArray jpeg)
{
    const int scan = jpeg.indexOf("\xff\xda");
    const int length = uchar(jpeg[scan + 2]) << 8 | uchar(jpeg[scan + 3]);
    return jpeg.replace(scan + 2 + length - 3, 3, QByteArray(3, 0));
}

/// Where the marker that ends the JPEG's first scan begins.
int endOfFirstScan(const QByteArray& jpeg)
{
    const int scan = jpeg.indexOf("\xff\xda");
    const int length = uchar(jpeg[scan + 2]) << 8 | uchar(jpeg[scan + 3]);
    int at = scan + 2 + length;
    while (!(uchar(jpeg[at]) == 0xff && jpeg[at + 1] != 0))
        ++at;
    return at;
}

/// The JPEG file with the middle of its first scan's coded data all one bits, which no code of its tables
/// is.
QByteArray withAllOnesCodes(QByteArray jpeg)
{
    const int scan = jpeg.indexOf("\xff\xda");
    const int middle = (scan + endOfFirstScan(jpeg)) / 2;
    for (int at = middle - 20; at < middle + 20; at += 2)
        jpeg.replace(at, 2, QByteArray("\xff\x00", 2));
    return jpeg;
}

/// An icon file of one PNG, whose directory entry says 256 x 256 whatever the PNG's size.
QByteArray icon(const QByteArray& png)
{
    QByteArray file;
    QDataStream stream(&file, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    constexpr quint32 kDirectoryBytes = 6 + 16;
    stream << quint16(0) << quint16(1) << quint16(1); // an icon file of one image
    stream << quint8(0) << quint8(0) << quint8(0) << quint8(0) << quint16(1) << quint16(32) // 0 for 256
           << quint32(png.size()) << kDirectoryBytes;
    return file + png;
}

/// A bitmap of 33 x 20 pixels of one grey level, coded in a run a row from the bottom up, of which only the
/// first rows may be coded before the code ends the picture. Its header declares the code's length, or none.
QByteArray runLengthBitmap(int level, int codedRows = 20, bool declaresLength = true)
{
    QByteArray code;
    for (int row = 0; row < codedRows; ++row)
        code += QByteArray(1, 33) + char(level) + QByteArray(2, 0); // 33 pixels, end of line
    code += QByteArray("\0\1", 2);                                  // end of picture
    constexpr quint32 kCodeStart = 14 + 40 + 256 * 4;
    QByteArray file;
    QDataStream stream(&file, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.writeRawData("BM", 2);
    stream << quint32(kCodeStart + code.size()) << quint32(0) << kCodeStart;
    constexpr quint32 kRunLength8 = 1;
    stream << quint32(40) << qint32(33) << qint32(20) << quint16(1) << quint16(8) << kRunLength8
           << quint32(declaresLength ? code.size() : 0) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    for (int grey = 0; grey < 256; ++grey)
        stream << quint8(grey) << quint8(grey) << quint8(grey) << quint8(0);
    return file + code;
}

/// The bitmap file, with its header placing its pixels at the start of the file.
QByteArray pixelsPlacedAtZero(QByteArray bitmap)
{
    return bitmap.replace(10, 4, QByteArray(4, 0));
}

void expectWarning(const QString& pattern)
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(pattern));
}

/// The loaded module, and what its callbacks have brought.
class Rig : public QObject
{
public:
    Rig()
    {
        core->setImageCallback([this](const QString& key, const QImage& image) {
            calledOnGuiThread = calledOnGuiThread || QThread::currentThread() == thread();
            QMetaObject::invokeMethod(
                this, [=] { images[key].append(image); }, Qt::QueuedConnection);
        });
        core->setStatusCallback([this](const QString& key, emVqCameraStatus status, bool ok) {
            reports.append(key + ' ' + CameraStatusNames[status] + (ok ? "" : " failed"));
        });
    }

    /// Triggers the camera several times in a row and gives the grey levels that come back.
    QList<int> shoot(int count, const QString& key = "C1")
    {
        images[key].clear();
        for (int trigger = 0; trigger < count; ++trigger)
            core->softTrigger({key});
        if (!QTest::qWaitFor([&] { return images[key].size() >= count; }))
            return {};
        QList<int> levels;
        for (const QImage& image : images[key])
            levels.append(image.isNull() ? kNullImage : qGray(image.pixel(0, 0)));
        return levels;
    }

    CameraOption option(const QString& key) const
    {
        CameraOption option;
        core->cameraOption(key, &option);
        return option;
    }

    QMap<QString, QList<QImage>> images;
    QStringList reports;
    std::atomic_bool calledOnGuiThread = false;
    CDllCoreCtrl module{QStringList()};
    ICoreCtrl* const core = module.getInterface();
};

} // namespace

class TestCamera : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetStationFolder();
        writeFile(listPath(), kOneCamera);
    }

    void eachCameraGoesRoundItsOwnImagesInNameOrder()
    {
        writeFile(listPath(), R"([{"serial": "C1", "type": 100, "folder": "user/shots"},
                                  {"serial": "A2", "type": 100, "folder": ")"
                                  + shotPath("other").toUtf8() + R"("}])");
        writeShot("c.JPG", 30);
        writeShot("a.png", 10);
        writeShot("d.jpeg", 40);
        writeShot("b.bmp", 20);
        writeShot("other/only.png", 99);
        writeFile(shotPath("b.txt"), "no image");
        QVERIFY(QDir::setCurrent(QDir::rootPath()));

        Rig rig;
        QCOMPARE(rig.core->cameraKeys(), QStringList({"C1", "A2"}));
        QCOMPARE(rig.shoot(3), QList({10, 20, 30}));
        QCOMPARE(rig.shoot(2, "A2"), QList({99, 99}));
        QCOMPARE(rig.shoot(3), QList({40, 10, 20}));
        QVERIFY(!rig.calledOnGuiThread);
    }

    void imagesComeInAFormatThatTheEngineTakes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("fileFormat");
        QTest::addColumn<QColor>("colour");
        const QColor grey(90, 90, 90);
        const QColor orange(255, 102, 0);
        QTest::newRow("grey") << "a.png" << int(QImage::Format_Grayscale8) << grey;
        QTest::newRow("16-bit grey") << "a.png" << int(QImage::Format_Grayscale16) << grey;
        QTest::newRow("grey palette") << "a.bmp" << int(QImage::Format_Indexed8) << grey;
        QTest::newRow("black and white") << "a.png" << int(QImage::Format_Mono) << QColor(Qt::white);
        QTest::newRow("colour") << "a.bmp" << int(QImage::Format_RGB888) << orange;
        QTest::newRow("colour palette") << "a.png" << int(QImage::Format_Indexed8) << orange;
        QTest::newRow("16-bit colour") << "a.png" << int(QImage::Format_RGBA64) << orange;
    }

    void imagesComeInAFormatThatTheEngineTakes()
    {
        QFETCH(QString, name);
        QFETCH(int, fileFormat);
        QFETCH(QColor, colour);
        const bool isGrey = colour.saturation() == 0;
        QDir().mkpath(shotPath({}));
        QVERIFY(filled(QImage::Format(fileFormat), colour).save(shotPath(name)));

        Rig rig;
        const CameraOption option = rig.option("C1");
        QCOMPARE(QSize(option.width, option.height), QSize(33, 20));
        QCOMPARE(option.format, isGrey ? PixelFormatGray8 : PixelFormatRgb32);
        QCOMPARE(rig.shoot(1).size(), 1);
        QCOMPARE(rig.images["C1"][0].format(), isGrey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
        QCOMPARE(rig.images["C1"][0].pixelColor(32, 19), colour);
    }

    void deepGreyImagesKeepTheLevelsTheyUse_data()
    {
        QTest::addColumn<int>("fileFormat");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("10 bits") << int(QImage::Format_Grayscale16) << 0 << 1023;
        QTest::newRow("12 bits above a black level") << int(QImage::Format_Grayscale16) << 200 << 4095;
        QTest::newRow("16 bits") << int(QImage::Format_Grayscale16) << 0 << 65535;
        QTest::newRow("10 bits with the alpha all zero") << int(QImage::Format_RGBA64) << 0 << 1023;
    }

    void deepGreyImagesKeepTheLevelsTheyUse()
    {
        QFETCH(int, fileFormat);
        QFETCH(int, low);
        QFETCH(int, high);
        constexpr int kLevels = 256;
        // The levels are written as they are: setting a colour on a 16-bit grey image goes through 8 bits.
        QImage ramp(kLevels, 2, QImage::Format(fileFormat));
        for (int y = 0; y < ramp.height(); ++y) {
            for (int x = 0; x < kLevels; ++x) {
                const auto level = quint16(low + (high - low) * x / (kLevels - 1));
                if (ramp.format() == QImage::Format_Grayscale16)
                    reinterpret_cast<quint16*>(ramp.scanLine(y))[x] = level;
                else
                    reinterpret_cast<QRgba64*>(ramp.scanLine(y))[x] =
                        QRgba64::fromRgba64(level, level, level, 0);
            }
        }
        QDir().mkpath(shotPath({}));
        QVERIFY(ramp.save(shotPath("a.png")));

        Rig rig;
        QCOMPARE(rig.shoot(1).size(), 1);
        const QImage image = rig.images["C1"][0];
        QCOMPARE(image.format(), QImage::Format_Grayscale8);
        for (int x = 0; x < kLevels; ++x)
            QCOMPARE(qGray(image.pixel(x, 1)), x);
    }

    void readingAheadNeverHidesAChangeOfTheFolder_data()
    {
        QTest::addColumn<int>("ageMs");
        QTest::newRow("files just written") << 0;
        QTest::newRow("files old enough for their times to be trusted") << 100;
    }

    void readingAheadNeverHidesAChangeOfTheFolder()
    {
        QFETCH(int, ageMs);
        const auto firstShotAfter = [ageMs](const std::function<void()>& change) {
            QDir(shotPath({})).removeRecursively();
            writeShot("b.bmp", 20);
            writeShot("c.bmp", 30);
            QThread::msleep(ageMs);
            Rig rig;
            change();
            return rig.shoot(1).value(0);
        };
        QCOMPARE(firstShotAfter([] { writeShot("b.bmp", 21); }), 21);
        QCOMPARE(firstShotAfter([] { QFile::remove(shotPath("b.bmp")); }), 30);
        QCOMPARE(firstShotAfter([] { writeShot("a.bmp", 10); }), 10);
    }

    void aTriggerWithoutAReadableImageIsAnsweredWithANullImage()
    {
        writeShot("a.png", 10);
        Rig rig;
        QVERIFY(QFile::remove(shotPath("a.png")));
        expectWarning("No images in .*user/shots");
        QCOMPARE(rig.shoot(1), QList({kNullImage}));

        writeFile(shotPath("a.png"), "damaged");
        writeShot("b.png", 20);
        expectWarning("Cannot read .*a.png");
        QCOMPARE(rig.shoot(2), QList({kNullImage, 20}));
    }

    void anImageThatDeclaresTooManyPixelsIsRefusedUnread_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("declared");
        QTest::newRow("JPEG of 900 million pixels") << "a.jpg" << QSize(30'000, 30'000);
        QTest::newRow("bitmap of 120 million pixels") << "a.bmp" << QSize(12'000, 10'000);
        QTest::newRow("bitmap of 120 million pixels, top row first") << "a.bmp" << QSize(12'000, -10'000);
    }

    void anImageThatDeclaresTooManyPixelsIsRefusedUnread()
    {
        QFETCH(QString, name);
        QFETCH(QSize, declared);
        writeShot(name, 10);
        writeFile(shotPath(name), declaringSize(readFile(shotPath(name)), declared));
        writeShot("b.png", 20);

        Rig rig;
        expectWarning(QString("%1: it declares %2 x %3 pixels, more than the 100 million")
                          .arg(name)
                          .arg(declared.width())
                          .arg(qAbs(declared.height())));
        QCOMPARE(rig.shoot(2), QList({kNullImage, 20}));
    }

    void anImageCutShortOrOfAnotherFormatIsNotTaken_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        const QString cutShort = "it ends before its pixel data does";
        const QByteArray png = encoded(QImage::Format_Grayscale8, "png");
        QTest::newRow("grey bitmap, the first 45 %")
            << "a.bmp" << firstPart(encoded(QImage::Format_Grayscale8, "bmp"), 0.45) << cutShort;
        QTest::newRow("colour bitmap, all but its last row")
            << "a.bmp" << encoded(QImage::Format_RGB888, "bmp").chopped(600) << cutShort;
        QTest::newRow("JPEG, the first 60 %")
            << "a.jpg" << firstPart(encoded(QImage::Format_RGB32, "jpg"), 0.6) << cutShort;
        QTest::newRow("progressive grey JPEG, the first 80 %")
            << "a.jpg" << firstPart(encoded(QImage::Format_Grayscale8, "jpg", true), 0.8) << cutShort;
        const QString endsEarly = "Corrupt JPEG data: premature end of data segment";
        QTest::newRow("JPEG, the first 60 % closed as a whole file")
            << "a.jpg" << firstPartClosed(encoded(QImage::Format_RGB32, "jpg"), 0.6) << endsEarly;
        QTest::newRow("grey JPEG, the first 90 % closed as a whole file")
            << "a.jpg" << firstPartClosed(encoded(QImage::Format_Grayscale8, "jpg"), 0.9) << endsEarly;
        QTest::newRow("progressive JPEG, the first 30 % closed as a whole file")
            << "a.jpg" << firstPartClosed(encoded(QImage::Format_RGB32, "jpg", true), 0.3) << endsEarly;
        QTest::newRow("progressive grey JPEG, the first 80 % closed as a whole file")
            << "a.jpg" << firstPartClosed(encoded(QImage::Format_Grayscale8, "jpg", true), 0.8) << endsEarly;
        QTest::newRow("JPEG with bytes between its segments, the first 60 % closed as a whole file")
            << "a.jpg" << firstPartClosed(withStrayBytes(encoded(QImage::Format_RGB32, "jpg")), 0.6)
            << endsEarly;
        const QByteArray progressive = encoded(QImage::Format_Grayscale8, "jpg", true);
        QTest::newRow("progressive JPEG with bytes left over after its first scan, the first 80 % closed")
            << "a.jpg"
            << firstPartClosed(withBytesBefore(progressive, endOfFirstScan(progressive), kLeftOver), 0.8)
            << "Corrupt JPEG data: \\d+ extraneous bytes before marker 0x";
        QTest::newRow("JPEG whose coded data holds codes of all ones")
            << "a.jpg" << withAllOnesCodes(encoded(QImage::Format_RGB32, "jpg"))
            << "Corrupt JPEG data: bad Huffman code";
        QTest::newRow("16-bit PNG, the first 60 %")
            << "a.png" << firstPart(encoded(QImage::Format_Grayscale16, "png"), 0.6)
            << "Unable to read image data";
        QTest::newRow("run-length coded bitmap that ends its picture before its top rows")
            << "a.bmp" << runLengthBitmap(90, 8) << cutShort;
        QTest::newRow("run-length coded bitmap that declares no length, without its top 10 rows")
            << "a.bmp" << runLengthBitmap(90, 20, false).chopped(10 * 4 + 2) << cutShort;
        QTest::newRow("colour bitmap whose pixels are placed at 0, all but 40 bytes")
            << "a.bmp" << pixelsPlacedAtZero(encoded(QImage::Format_RGB888, "bmp")).chopped(40) << cutShort;
        QTest::newRow("an icon named as a PNG")
            << "a.png" << icon(png) << "it holds no PNG, JPEG or BMP image";
    }

    void anImageCutShortOrOfAnotherFormatIsNotTaken()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        writeFile(shotPath(name), content);
        writeShot("b.png", 20);

        Rig rig;
        expectWarning(QString("Cannot read the camera image .*%1: %2").arg(name, reason));
        QCOMPARE(rig.shoot(2), QList({kNullImage, 20}));
    }

    void wholeBitmapsOfEveryCodingAreTaken()
    {
        writeFile(shotPath("a.bmp"), runLengthBitmap(10));
        QBuffer bitmap;
        QVERIFY(filled(QImage::Format_RGB888, QColor(20, 20, 20)).save(&bitmap, "BMP"));
        writeFile(shotPath("b.bmp"), pixelsPlacedAtZero(bitmap.data()));
        Rig rig;
        QCOMPARE(rig.shoot(2), QList({10, 20}));
    }

    void wholeJpegsOfEveryCodingAreTaken()
    {
        writeFile(shotPath("a.jpg"), encoded(QImage::Format_RGB32, "jpg"));
        writeFile(shotPath("b.jpg"), encoded(QImage::Format_Grayscale8, "jpg"));
        writeFile(shotPath("c.jpg"), encoded(QImage::Format_RGB32, "jpg", true));
        writeFile(shotPath("d.jpg"), encoded(QImage::Format_Grayscale8, "jpg", true));
        Rig rig;
        QCOMPARE(rig.shoot(4).count(kNullImage), 0);
    }

    void aJpegThatDecodesWholeGivesThePixelsOfTheCleanFile_data()
    {
        QTest::addColumn<QByteArray>("clean");
        QTest::addColumn<QByteArray>("withBytes");
        const QByteArray colour = encoded(QImage::Format_RGB32, "jpg");
        const QByteArray grey = encoded(QImage::Format_Grayscale8, "jpg", true);
        QTest::newRow("before its tables and its scan") << colour << withStrayBytes(colour);
        QTest::newRow("progressive, before its tables and its first scan") << grey << withStrayBytes(grey);
        QTest::newRow("left over before its end")
            << colour << withBytesBefore(colour, colour.lastIndexOf("\xff\xd9"), kLeftOver);
        QTest::newRow("its scan header's unused parameters zeroed")
            << colour << withUnusedScanParameters(colour);
    }

    void aJpegThatDecodesWholeGivesThePixelsOfTheCleanFile()
    {
        QFETCH(QByteArray, clean);
        QFETCH(QByteArray, withBytes);
        writeFile(shotPath("a.jpg"), clean);
        writeFile(shotPath("b.jpg"), withBytes);
        Rig rig;
        QCOMPARE(rig.shoot(2).count(kNullImage), 0);
        QCOMPARE(rig.images["C1"][1], rig.images["C1"][0]);
    }

    void onlyARunningCameraAnswers()
    {
        writeShot("a.png", 10);
        writeShot("b.png", 20);
        Rig rig;
        QCOMPARE(rig.option("C1").status, CameraRunning);
        rig.core->openCamera("C1");
        rig.core->stopCamera("C1");
        expectWarning("\"C1\" is not triggered: it is not running");
        expectWarning("\"nobody\" is not triggered");
        rig.core->softTrigger({"C1", "nobody"});
        rig.core->startCamera("C1");
        QCOMPARE(rig.shoot(1), QList({10}));

        rig.core->closeCamera("C1");
        expectWarning("相机没有打开");
        rig.core->startCamera("C1");
        QCOMPARE(rig.option("C1").status, CameraClosed);
        rig.core->openCamera("C1");
        rig.core->startCamera("C1");
        QCOMPARE(rig.shoot(1), QList({10}));
        QCOMPARE(rig.reports, QStringList({"C1 Running", "C1 Paused", "C1 Running", "C1 Closed",
                                           "C1 Running failed", "C1 Opened", "C1 Running"}));
    }

    void camerasThatCannotRunAreListedButDoNotOpen_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QStringList>("goodShots");
        QTest::addColumn<QStringList>("damagedFiles");
        QTest::addColumn<QByteArray>("damage");
        QTest::addColumn<QString>("reason");
        const QByteArray damaged = "damaged";
        const QByteArray virtualCamera = R"("type": 100, "folder": "user/shots")";
        const QString inShots = ": " + shotPath({}).chopped(1);
        QTest::newRow("another type") << QByteArray(R"("type": 190)") << QStringList() << QStringList()
                                      << damaged << "只能打开虚拟相机(类型100),这台相机的类型是 Basler(190)";
        QTest::newRow("a type without a name")
            << QByteArray(R"("type": 210, "folder": "user/shots")") << QStringList("a.png") << QStringList()
            << damaged << "只能打开虚拟相机(类型100),这台相机的类型是 210";
        QTest::newRow("no folder") << QByteArray(R"("type": 100)") << QStringList() << QStringList()
                                   << damaged << "相机没有设置图片目录";
        QTest::newRow("missing folder")
            << virtualCamera << QStringList() << QStringList() << damaged << "相机的图片目录不存在" + inShots;
        QTest::newRow("no images") << virtualCamera << QStringList() << QStringList("a.txt") << damaged
                                   << "相机的图片目录中没有PNG、JPEG或BMP图片" + inShots;
        QTest::newRow("no readable image")
            << virtualCamera << QStringList() << QStringList({"a.png", "b.jpg"}) << damaged
            << "相机的图片目录中没有能读取的图片" + inShots;
        QTest::newRow("only an icon named as a PNG") << virtualCamera << QStringList() << QStringList("a.png")
                                                     << icon(encoded(QImage::Format_Grayscale8, "png"))
                                                     << "相机的图片目录中没有能读取的图片" + inShots;
    }

    void camerasThatCannotRunAreListedButDoNotOpen()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QStringList, goodShots);
        QFETCH(QStringList, damagedFiles);
        QFETCH(QByteArray, damage);
        QFETCH(QString, reason);
        writeFile(listPath(), R"([{"serial": "B1", "showName": "Real", )" + entry + "}]");
        for (const QString& name : goodShots)
            writeShot(name, 10);
        for (const QString& name : damagedFiles)
            writeFile(shotPath(name), damage);

        expectWarning(QRegularExpression::escape(reason));
        Rig rig;
        expectWarning(QRegularExpression::escape(reason));
        rig.core->openCamera("B1");
        QCOMPARE(rig.reports, QStringList("B1 Opened failed"));
        QCOMPARE(rig.core->refusalReason("B1"), reason);
        QCOMPARE(rig.option("B1").status, CameraInitialized);
        QCOMPARE(rig.core->cameraNameMap(), (QMap<QString, QString>{{"B1", "Real"}}));
    }

    void aCameraOpensOnceItsFolderHoldsAReadableImage()
    {
        writeFile(shotPath("a.png"), "damaged");
        expectWarning("没有能读取的图片");
        Rig rig;
        QVERIFY(!rig.core->refusalReason("C1").isEmpty());
        writeShot("b.png", 20);
        rig.core->openCamera("C1");
        rig.core->startCamera("C1");
        QCOMPARE(rig.core->refusalReason("C1"), QString());
        expectWarning("Cannot read .*a.png");
        QCOMPARE(rig.shoot(2), QList({kNullImage, 20}));
        QCOMPARE(rig.core->refusalReason("nobody"), QString());
    }

    void camerasAddedToAnEmptyStationLastUntilTheyAreRemoved()
    {
        QVERIFY(QDir(stationPath("user")).removeRecursively());
        CameraOption added;
        added.id = 3;
        added.type = CameraTypeVirtual;
        added.showName = "左相机";
        added.folder = "user/shots";
        {
            expectWarning("camera.json does not exist");
            Rig rig;
            QVERIFY(rig.core->addCamera("C1", added));
            QVERIFY(rig.core->addCamera(" C2\t", added));
            for (const char* serial : {"", " ", "C1", "C1 "}) {
                expectWarning("empty or in use");
                QVERIFY(!rig.core->addCamera(serial, added));
            }
        }
        writeShot("a.png", 10);
        {
            Rig rig;
            QCOMPARE(rig.option("C2").id, 3);
            QCOMPARE(rig.option("C2").showName, added.showName);
            QCOMPARE(rig.shoot(1, "C2"), QList({10}));
            rig.core->softTrigger({"C1", "C1", "C1"});
            rig.core->removeCamera("C1");
            QVERIFY(!rig.core->cameraOption("C1", &added));
        }
        QCOMPARE(Rig().core->cameraKeys(), QStringList("C2"));
    }

    void savingChangesOnlyWhatWasSet()
    {
        const QString list = R"([7, {"showName": "no serial"},
            {"serial": "C1", "type": 100, "exposure": %1, "gain": %2, "lens": {"mm": 12.5}},
            {"serial": "C1", "gain": 9}])";
        const auto stored = [] { return QJsonDocument::fromJson(readFile(listPath())); };
        const auto listWith = [&list](int exposure, int gain) {
            return QJsonDocument::fromJson(list.arg(exposure).arg(gain).toUtf8());
        };
        writeFile(listPath(), listWith(1000, 1).toJson());
        for (const char* entry : {"Entry 1 ", "Entry 2 ", "Entry 4 "})
            expectWarning(entry);
        Rig rig;
        QCOMPARE(rig.core->cameraKeys(), QStringList("C1"));

        qint32 exposure = 2500;
        rig.core->setExposure("C1", exposure);
        rig.core->endCameraSetting("C1", false);
        QCOMPARE(stored(), listWith(1000, 1));
        rig.core->endCameraSetting("C1", true);
        QCOMPARE(stored(), listWith(2500, 1));

        qint32 gain = -4;
        rig.core->setGain("C1", gain);
        QVERIFY(rig.core->saveCameraConfig());
        QCOMPARE(stored(), listWith(2500, -4));
        QCOMPARE(rig.option("C1").exposure, 2500);
        QCOMPARE(rig.option("C1").gain, -4);

        blockFile(listPath());
        expectWarning("Cannot read");
        QVERIFY(!rig.core->saveCameraConfig());
    }

    void twoProgramsKeepEachOthersChanges()
    {
        writeShot("a.png", 10);
        CameraOption added;
        added.type = CameraTypeVirtual;
        added.folder = "user/shots";
        Rig cameras;
        Rig station;

        QVERIFY(cameras.core->addCamera("C2", added));
        expectWarning("\"C2 \" is not added");
        QVERIFY(!station.core->addCamera("C2 ", added));
        qint32 exposure = 2500;
        station.core->setExposure("C1", exposure);
        QVERIFY(station.core->saveCameraConfig());
        QCOMPARE(station.core->cameraKeys(), QStringList({"C1", "C2"}));

        qint32 gain = 7;
        cameras.core->setGain("C1", gain);
        QVERIFY(station.core->addCamera("C3", added));
        QVERIFY(cameras.core->saveCameraConfig());
        QCOMPARE(cameras.core->cameraKeys(), QStringList({"C1", "C2", "C3"}));

        station.core->removeCamera("C2");
        cameras.core->removeCamera("C3");
        QCOMPARE(cameras.core->cameraKeys(), QStringList("C1"));
        QVERIFY(!cameras.core->cameraOption("C2", &added));
        QCOMPARE(cameras.shoot(1), QList({10}));

        const Rig next;
        QCOMPARE(next.core->cameraKeys(), QStringList("C1"));
        QCOMPARE(next.option("C1").exposure, 2500);
        QCOMPARE(next.option("C1").gain, 7);
    }

    void aDamagedListGivesNoCamerasAndIsKept()
    {
        const QByteArray damaged = QByteArray(kOneCamera).chopped(5);
        writeFile(listPath(), damaged);
        expectWarning("camera.json is damaged: .+");
        expectWarning("is kept");
        Rig rig;
        QVERIFY(rig.core->cameraKeys().isEmpty());
        QVERIFY(rig.core->addCamera("C2", {}));
        QCOMPARE(readFile(listPath() + ".bad"), damaged);
    }
};

QTEST_GUILESS_MAIN(TestCamera)
#include "tst_camera.moc"
