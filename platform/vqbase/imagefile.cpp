#include "imagefile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

/// The formats that cameras write. Others are not read: an icon, for one, declares the size of its
/// directory entry while the PNG inside it may be of any size.
const QByteArrayList kFormats = {"png", "jpeg", "bmp"};

template <typename T>
T littleEndianAt(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<T>(bytes.constData() + at);
}

/// Whether the run-length coded pixels from the file's position paint every pixel of a bitmap of these sides.
/// Its decoder leaves the pixels that the code skips as the memory held them: those after a line or the
/// picture ends early, those that a jump passes over, and those of a code cut short.
bool paintsEveryPixel(QIODevice& file, qint64 width, qint64 height, int bitsPerPixel)
{
    enum Escape : uchar { EndOfLine = 0, EndOfBitmap = 1, Jump = 2 };
    qint64 x = 0;
    qint64 y = 0;
    uchar count = 0;
    uchar code = 0;
    while (y < height && file.getChar(reinterpret_cast<char*>(&count))
           && file.getChar(reinterpret_cast<char*>(&code))) {
        if (count > 0) { // a run of one value
            x = std::min(width, x + count);
        } else if (code == EndOfLine || code == EndOfBitmap) {
            if (x < width || (code == EndOfBitmap && y < height - 1))
                return false;
            x = 0;
            ++y;
        } else if (code == Jump) {
            return false;
        } else { // so many pixels as they are, padded to a whole word
            const qint64 bytes = (code * bitsPerPixel + 7) / 8;
            if (file.skip(bytes + bytes % 2) != bytes + bytes % 2)
                return false;
            x = std::min(width, x + code);
        }
    }
    return y == height || (y == height - 1 && x == width);
}

/// Whether the file holds all the pixel data that its bitmap header declares. A bitmap stores its bottom
/// row first, so that one cut short lacks the top of its picture, which its decoder does not notice.
bool isWholeBitmap(QIODevice& file)
{
    constexpr int kFileHeaderBytes = 14;
    constexpr quint32 kCoreHeaderBytes = 12; // the oldest header: 16-bit sides, no compression
    constexpr int kInfoHeaderBytes = 40;
    enum Compression : quint32 { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

    const QByteArray header = file.peek(kFileHeaderBytes + kInfoHeaderBytes);
    if (header.size() < kFileHeaderBytes + int(kCoreHeaderBytes))
        return false;
    const quint32 headerBytes = littleEndianAt<quint32>(header, kFileHeaderBytes);
    const bool isCore = headerBytes == kCoreHeaderBytes;
    if (!isCore && header.size() < kFileHeaderBytes + kInfoHeaderBytes)
        return false;

    const quint32 compression = isCore ? Rgb : littleEndianAt<quint32>(header, 30);
    const qint64 width = isCore ? littleEndianAt<quint16>(header, 18) : littleEndianAt<qint32>(header, 18);
    const qint64 height = isCore ? littleEndianAt<quint16>(header, 20) : littleEndianAt<qint32>(header, 22);
    const int bitsPerPixel = littleEndianAt<quint16>(header, isCore ? 24 : 28);

    // The pixels begin where the file header says, but never before the colour masks and the palette, which
    // the decoder reads first.
    const qint64 masksBytes = !isCore && headerBytes == kInfoHeaderBytes && compression == BitFields ? 12 : 0;
    const qint64 usedColours = isCore ? 0 : littleEndianAt<quint32>(header, 46);
    const qint64 colours = bitsPerPixel > 8 ? 0 : usedColours > 0 ? usedColours : 1 << bitsPerPixel;
    const qint64 paletteStart = kFileHeaderBytes + headerBytes + masksBytes;
    const qint64 dataStart =
        std::max<qint64>(littleEndianAt<quint32>(header, 10), paletteStart + colours * (isCore ? 3 : 4));
    if (compression == Rle8 || compression == Rle4)
        return file.seek(dataStart) && paintsEveryPixel(file, qAbs(width), qAbs(height), bitsPerPixel);
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return file.size() >= dataStart + rowBytes * qAbs(height);
}

/// What a walk along a JPEG's segments, from marker to marker, finds of it.
struct JpegLayout
{
    /// Whether its segments lead to its end-of-image marker. Its decoder takes the end of the file for that
    /// marker and fills what is missing with grey.
    bool reachesItsEnd = false;
    /// Where bytes other than a marker stand between two segments, as offsets and counts. Its decoder skips
    /// them, but warns of them, and as it warns only once a file, it would warn of nothing that follows.
    QVector<QPair<qint64, qint64>> strayBytes;
};

JpegLayout jpegLayout(QIODevice& file)
{
    constexpr uchar kMarker = 0xff;
    constexpr int kEndOfImage = 0xd9;
    constexpr int kStartOfScan = 0xda;
    constexpr int kBlockBytes = 1 << 16;

    // The file is read forward a block at a time; a JPEG may be large.
    QByteArray block;
    int at = 0;
    const auto position = [&] { return file.pos() - block.size() + at; };
    const auto nextBlock = [&] {
        block = file.read(kBlockBytes);
        at = 0;
        return !block.isEmpty();
    };
    const auto next = [&]() -> int { return at < block.size() || nextBlock() ? uchar(block[at++]) : -1; };
    const auto skip = [&](qint64 count) {
        const qint64 inBlock = std::min<qint64>(count, block.size() - at);
        at += int(inBlock);
        const qint64 beyond = count - inBlock;
        return beyond == 0 || (file.size() - file.pos() >= beyond && file.seek(file.pos() + beyond));
    };
    // Over coded data, and over any bytes between segments.
    const auto skipToMarker = [&] {
        do {
            const char* from = block.constData() + at;
            if (const void* found = std::memchr(from, kMarker, block.size() - at)) {
                at += int(static_cast<const char*>(found) - from);
                return true;
            }
        } while (nextBlock());
        return false;
    };

    JpegLayout layout;
    const auto addStrayBytes = [&](qint64 from, qint64 to) {
        if (to > from)
            layout.strayBytes.append({from, to - from});
    };
    if (!file.seek(2)) // past the start-of-image marker
        return layout;
    bool inCodedData = false;
    for (qint64 from = position(); skipToMarker(); from = position()) {
        if (!inCodedData)
            addStrayBytes(from, position());
        const qint64 markerAt = position();
        int code = next();
        while (code == kMarker) // the marker's first byte, then fill bytes
            code = next();
        if (code == kEndOfImage) {
            layout.reachesItsEnd = true;
            return layout;
        }
        const bool isRestart = code >= 0xd0 && code <= 0xd7;
        if (code == 0x00 && !inCodedData) // no marker: the decoder skips it as it skips other stray bytes
            addStrayBytes(markerAt, position());
        if (code < 0 || code == 0x00 || isRestart || code == 0x01) // 0x01 has no length
            continue;
        const int high = next();
        const int low = next();
        const int length = high << 8 | low;
        if (low < 0 || length < 2 || !skip(length - 2))
            return layout;
        inCodedData = code == kStartOfScan;
    }
    return layout;
}

/// The file's content without the byte ranges, which are in order.
QByteArray withoutBytes(QIODevice& file, const QVector<QPair<qint64, qint64>>& ranges)
{
    QByteArray content = file.readAll();
    for (auto range = ranges.crbegin(); range != ranges.crend(); ++range)
        content.remove(int(range->first), int(range->second));
    return content;
}

/// Leaves the file where it was, for a decoder that has begun to read it.
bool isWhole(QIODevice& file, const QByteArray& format, const JpegLayout& jpeg)
{
    if (format == "jpeg")
        return jpeg.reachesItsEnd;
    if (format != "bmp") // a PNG cut short fails in its decoder, which reads each chunk by its length
        return true;
    const qint64 start = file.pos();
    if (!file.seek(0))
        return false;
    const bool whole = isWholeBitmap(file);
    return file.seek(start) && whole;
}

/// What the decoder reports, while it reads a picture on this thread, of coded data that it could not decode.
/// The JPEG decoder makes up the pixels of such data (grey for data cut short, even where the file still
/// ends as a whole one does) and tells so only by a warning, while its read succeeds. The warning is kept
/// here, as the reason why the file is refused, instead of being passed on; every other message goes on to
/// the handler that was installed before.
class UndecodedDataReport
{
public:
    UndecodedDataReport()
    {
        previousHandler(); // installs the handler, once in the process
        s_active = this;
    }
    ~UndecodedDataReport() { s_active = nullptr; }
    Q_DISABLE_COPY_MOVE(UndecodedDataReport)

    /// Empty when the decoder reported no coded data that it could not decode.
    QString reason() const { return m_reason; }

private:
    static QtMessageHandler previousHandler()
    {
        static const QtMessageHandler previous = qInstallMessageHandler(handle);
        return previous;
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (s_active && type == QtWarningMsg && tellsOfMadeUpPixels(message)) {
            if (s_active->m_reason.isEmpty())
                s_active->m_reason = message;
            return;
        }
        previousHandler()(type, context, message);
    }

    /// The JPEG decoder's warnings of coded data that it could not decode: data that ends early or is
    /// corrupt, or scans that do not fit the picture. It reports only the first warning of a file, which may
    /// come as early as its header is read. Bytes between segments, which it skips, have been taken out
    /// before; bytes left over after a scan's coded data are taken before the end of the picture, where
    /// nothing follows, but not before another scan, as their warning would be the only one of its faults.
    static bool tellsOfMadeUpPixels(const QString& message)
    {
        static const QStringList kMadeUpPixels = {
            "Premature end of JPEG file",
            "Corrupt JPEG data: premature end of data segment",
            "Corrupt JPEG data: bad Huffman code",
            "Corrupt JPEG data: bad arithmetic code",
            "Corrupt JPEG data: found marker 0x", // in place of a restart marker
            "Inconsistent progression sequence for component",
        };
        static const QRegularExpression leftOver(
            "^Corrupt JPEG data: \\d+ extraneous bytes before marker 0x(?!d9$)");
        return std::any_of(kMadeUpPixels.begin(), kMadeUpPixels.end(),
                           [&](const QString& start) { return message.startsWith(start); })
               || leftOver.match(message).hasMatch();
    }

    static inline thread_local UndecodedDataReport* s_active = nullptr;
    QString m_reason;
};

/// Empty when the size is within bounds.
QString sizeFault(QSize declared, ImageSides sides)
{
    if (declared == QSize())
        return "its header does not tell its size";
    // A bitmap stored top row first declares a negative height.
    const QSize size(qAbs(declared.width()), qAbs(declared.height()));
    const QString declares = QString("it declares %1 x %2 pixels").arg(size.width()).arg(size.height());
    if (std::min(size.width(), size.height()) < sides.min
        || std::max(size.width(), size.height()) > sides.max)
        return declares + QString(", while each side must have %1 to %2").arg(sides.min).arg(sides.max);
    if (qint64(size.width()) * size.height() > kMaxImagePixels) {
        return declares
               + QString(", more than the %1 million that an image may have")
                     .arg(kMaxImagePixels / 1'000'000);
    }
    return {};
}

QImage refuse(QString& error, const QString& reason)
{
    error = reason;
    return {};
}

} // namespace

QImage readWholeImage(const QString& path, QString& error, ImageSides sides)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(error, file.errorString());
    const QByteArray format = QImageReader::imageFormat(&file);
    if (!kFormats.contains(format))
        return refuse(error, "it holds no PNG, JPEG or BMP image");

    // A JPEG is decoded without its stray bytes, so that its decoder's only warning is of what follows them.
    const JpegLayout jpeg = format == "jpeg" ? jpegLayout(file) : JpegLayout();
    if (!file.seek(0))
        return refuse(error, file.errorString());
    QBuffer withoutStrayBytes;
    if (!jpeg.strayBytes.isEmpty()) {
        withoutStrayBytes.setData(withoutBytes(file, jpeg.strayBytes));
        withoutStrayBytes.open(QIODevice::ReadOnly);
    }
    QIODevice* const source = jpeg.strayBytes.isEmpty() ? static_cast<QIODevice*>(&file) : &withoutStrayBytes;

    const UndecodedDataReport undecoded; // before the header is read, which may bring the only warning
    QImageReader reader(source, format);
    reader.setAutoDetectImageFormat(false);
    if (const QString fault = sizeFault(reader.size(), sides); !fault.isEmpty())
        return refuse(error, fault);
    if (!isWhole(file, format, jpeg))
        return refuse(error, "it ends before its pixel data does");
    QImage image;
    if (!reader.read(&image))
        return refuse(error, reader.errorString());
    if (const QString reason = undecoded.reason(); !reason.isEmpty())
        return refuse(error, reason);
    return image;
}

bool holdsReadableFormat(const QString& path)
{
    return kFormats.contains(QImageReader::imageFormat(path));
}
