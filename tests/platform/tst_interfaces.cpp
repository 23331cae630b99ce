/*
 * Converts images to OpenCV matrices and back, and checks one pixel in the last column of the last
 * row, where a wrong row length or channel order shows. Formats without a conversion, and empty
 * input, must give an empty result.
 */
#include "interfaces/matimage.h"

#include <QColor>
#include <QTest>

using Bytes = std::vector<uchar>;
Q_DECLARE_METATYPE(QImage::Format)

class TestInterfaces : public QObject
{
    Q_OBJECT

private slots:
    void imagesBecomeMatricesAndBack_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<Bytes>("pixel");
        QTest::newRow("grey") << QImage::Format_Grayscale8 << QColor(70, 70, 70) << Bytes{70};
        QTest::newRow("24 bits turn into BGR") << QImage::Format_RGB888 << QColor(1, 2, 3) << Bytes{3, 2, 1};
        QTest::newRow("32 bits stay BGRA") << QImage::Format_RGB32 << QColor(1, 2, 3) << Bytes{3, 2, 1, 255};
    }

    void imagesBecomeMatricesAndBack()
    {
        QFETCH(QImage::Format, format);
        QFETCH(QColor, colour);
        QFETCH(Bytes, pixel);
        // In RGB888 a row has 3003 bytes and takes 3004, so code that ignored the padding would
        // read the last row shifted.
        QImage image(1001, 3, format); // its rows are padded
        image.fill(Qt::black);
        image.setPixelColor(1000, 2, colour);

        cv::Mat mat = QImage2cvMat(image);
        QCOMPARE(image.pixelColor(1000, 2), colour);
        // Overwrites the source, so the matrix passes only if it holds its own pixels. Clearing
        // the matrix below tests the way back likewise.
        image.fill(Qt::white);
        QCOMPARE(mat.size(), cv::Size(1001, 3));
        QCOMPARE(Bytes(mat.ptr(2, 1000), mat.ptr(2, 1000) + mat.channels()), pixel);

        const QImage back = cvMat2QImage_2(mat);
        mat.setTo(0);
        QCOMPARE(back.pixelColor(1000, 2), colour);
    }

    void otherFormatsGiveNothing()
    {
        QVERIFY(QImage2cvMat(QImage(4, 4, QImage::Format_RGB16)).empty());
        QVERIFY(QImage2cvMat({}).empty());
        QVERIFY(cvMat2QImage_2(cv::Mat(4, 4, CV_32FC1)).isNull());
        QVERIFY(cvMat2QImage_2({}).isNull());
    }
};

QTEST_GUILESS_MAIN(TestInterfaces)
#include "tst_interfaces.moc"
