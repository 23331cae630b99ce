#include "viewinput.h"

#include "imageview/qstylelabel.h"
#include "imageview/qtipwidget.h"
#include "imageview/qvqgraphview.h"
#include "imageview/roiimgviewer.h"
#include "imageview/stytlegraphview.h"

#include <QDateTime>
#include <QMovie>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>

Q_DECLARE_METATYPE(DV_ROI_NODE*)
Q_DECLARE_METATYPE(QImage::Format)

namespace {

/// A view with what only a subclass can switch on.
template <class View>
struct Opened : View
{
    using View::m_fixedSizeMode;
    using View::m_resampleFunction;
};

struct ViewerWithReadout : dvImgViewer
{
    ViewerWithReadout() { m_pixelInfoLabel = &label; }
    QLabel label;
};

template <class Item>
QList<Item*> itemsOf(const QGraphicsView& view)
{
    QList<Item*> items;
    for (QGraphicsItem* item : view.items(view.rect())) {
        if (auto* typed = qgraphicsitem_cast<Item*>(item))
            items.append(typed);
    }
    return items;
}

QList<QPointer<QTipWidget>> tips()
{
    QList<QPointer<QTipWidget>> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* tip = qobject_cast<QTipWidget*>(widget))
            found.append(tip);
    }
    return found;
}

} // namespace

class TestViewers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<DV_ROI_NODE*>(); }

    void imagesAreShownWithoutACopy_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("grey") << QImage::Format_Grayscale8;
        QTest::newRow("palette") << QImage::Format_Indexed8;
        QTest::newRow("24 bits") << QImage::Format_RGB888;
        QTest::newRow("alpha") << QImage::Format_ARGB32;
    }

    void imagesAreShownWithoutACopy()
    {
        QFETCH(QImage::Format, format);
        const QImage image = greyImage(64, 48).convertToFormat(format);
        RoiImgViewer viewer;
        const ViewInput input(viewer);
        StytleGraphView preview;

        QCOMPARE(viewer.setImage(image)->pixmap().toImage().constBits(), image.constBits());
        QCOMPARE(preview.setImage(image)->pixmap().toImage().constBits(), image.constBits());

        QImage changing = image.copy();
        changing.fill(Qt::black);
        const QColor shown = changing.pixelColor(0, 0);
        viewer.setImage(changing);
        changing.bits()[0] = 0xFF;
        QCOMPARE(input.colorAt({0, 0}), shown);
        QCOMPARE(input.colorAt({-5, -5}), QColor(Qt::darkGray));
    }

    void laterImagesKeepPlaceAndZoom()
    {
        dvImgViewer viewer;
        QGraphicsPixmapItem* item = viewer.setImage(greyImage(640, 480));
        QCOMPARE(item->pos(), QPointF(320, 240));
        QCOMPARE(item->sceneBoundingRect(), viewer.sceneRect());

        viewer.setViewScale(2);
        viewer.setViewId("A");
        QCOMPARE(viewer.setImage(greyImage(101, 51)), item);
        QCOMPARE(item->pos(), QPointF(320, 240));
        QCOMPARE(item->offset(), QPointF(-50.5, -25.5));
        QCOMPARE(viewer.sceneRect(), QRectF(0, 0, 101, 51));
        QCOMPARE(viewer.viewScale(), 2.0);

        viewer.clear();
        QVERIFY(viewer.items().isEmpty() && viewer.image().isNull() && viewer.viewId().isEmpty());
        QCOMPARE(viewer.viewScale(), 1.0);
        QCOMPARE(viewer.transform().m11(), 2.0);
        QCOMPARE(viewer.setImage(greyImage(640, 480))->pos(), QPointF(50.5, 25.5));

        viewer.setResetOnNewImage(true);
        QCOMPARE(viewer.setImage(greyImage(640, 480))->pos(), QPointF(0, 0));
        QVERIFY(viewer.transform().isIdentity());
    }

    void wheelZooms_data()
    {
        using Steps = QVector<double>;
        QTest::addColumn<double>("start");
        QTest::addColumn<Steps>("turns"); ///< in notches
        QTest::addColumn<Steps>("reported");
        QTest::addColumn<double>("applied");
        QTest::newRow("one in") << 1.0 << Steps{1} << Steps{1.1} << 1.1;
        QTest::newRow("two out") << 1.0 << Steps{-2} << Steps{0.81} << 0.81;
        QTest::newRow("fine turns add up to notches") << 1.0 << Steps(9, 0.25) << Steps{1.1, 1.21} << 1.21;
        QTest::newRow("a turn back takes part of a notch back")
            << 1.0 << Steps{0.5, -0.25, 0.5, 0.25} << Steps{1.1} << 1.1;
        QTest::newRow("less than a notch") << 0.5 << Steps{-0.9} << Steps{} << 0.5;
        QTest::newRow("too small is refused") << 0.01 << Steps{-1} << Steps{} << 0.01;
        QTest::newRow("too small a start is ignored") << 0.005 << Steps{1} << Steps{1.1} << 1.1;
        QTest::newRow("so is no number") << qQNaN() << Steps{1} << Steps{1.1} << 1.1;
    }

    void wheelZooms()
    {
        QFETCH(double, start);
        QFETCH(QVector<double>, turns);
        QFETCH(QVector<double>, reported);
        dvImgViewer viewer;
        dvImgViewer follower;
        connect(&viewer, &dvImgViewer::imgScaled, &follower, &dvImgViewer::scaleImg);
        const ViewInput input(viewer);
        QSignalSpy steps(&viewer, &dvImgViewer::sgImageScale);
        viewer.setViewScale(start);
        input.wheel(3); // no image yet
        viewer.setImage(greyImage(640, 480));

        for (const double notches : turns)
            input.wheel(notches);

        QCOMPARE(steps.size(), reported.size());
        for (int step = 0; step < steps.size(); ++step)
            QCOMPARE(steps[step][0].toDouble(), reported[step]);
        QTEST(viewer.viewScale(), "applied");
        QTEST(follower.transform().m22(), "applied");
    }

    void pixelUnderTheMouseFollowsTheDraggedImage()
    {
        dvImgViewer viewer;
        const ViewInput input(viewer);
        viewer.setImage(greyImage(101, 51));
        viewer.setViewScale(4);
        QSignalSpy pixels(&viewer, &dvImgViewer::pixelSelected);

        input.moveTo({10.75, 20});
        QCOMPARE(pixels.last()[0], QPoint(10, 20));
        input.moveTo({-0.25, 0});
        QCOMPARE(pixels.last()[0], QPoint(-1, 0));
        input.drag({10, 10}, {30, 15});
        input.moveTo({20, 5});
        QCOMPARE(pixels.last()[0], QPoint(0, 0));
    }

    void readoutNamesThePixelsColour()
    {
        ViewerWithReadout viewer;
        const ViewInput input(viewer);
        QImage image = greyImage(64, 48).convertToFormat(QImage::Format_RGB888);
        image.setPixel(63, 2, qRgb(0, 0, 200));
        viewer.setImage(image);

        input.moveTo({63, 2});
        QCOMPARE(viewer.label.text(), "Position:[63, 2]  Color(RGB):[0, 0, 200] (HSV):[120, 255, 200]");
        input.moveTo({0, 0});
        QCOMPARE(viewer.label.text(), "Position:[0, 0]  Color(RGB):[128, 128, 128] (HSV):[0, 0, 128]");
        input.moveTo({64, 2});
        QCOMPARE(viewer.label.text(), "out of image...");
    }

    void fixedSizeModeChangesTheResolution()
    {
        Opened<dvImgViewer> viewer;
        viewer.m_fixedSizeMode = true;
        const ViewInput input(viewer);
        QImage image = greyImage(49, 49);
        image.setPixelColor(0, 0, Qt::white);
        const QGraphicsPixmapItem* item = viewer.setImage(image);

        input.wheel(-2);
        QCOMPARE(viewer.imageRatio(), 0.64);
        input.wheel(1);
        QCOMPARE(viewer.imageRatio(), 0.768);
        input.wheel(-50); // 49 * (1.0 / 49) is a little less than one pixel
        QCOMPARE(viewer.imageRatio(), 1.0 / 49);
        QCOMPARE(item->pixmap().size(), image.size());
        QCOMPARE(item->pixmap().toImage().pixel(0, 0), item->pixmap().toImage().pixel(48, 48));
        QVERIFY(viewer.transform().isIdentity());

        viewer.m_resampleFunction = [](QImage source, double factor, int mode) {
            return greyImage(mode == Qt::SmoothTransformation ? 3 : qRound(source.width() * factor), 1);
        };
        viewer.scaleImageWithFixedViewSize();
        QCOMPARE(item->pixmap().width(), 3 * 49);

        viewer.setImage({});
        input.wheel(-1);
        QCOMPARE(viewer.imageRatio(), 1.0);
    }

    void closingDeletesAViewer()
    {
        for (const QPointer<QWidget>& view :
             QList<QPointer<QWidget>>{new RoiImgViewer, new StytleGraphView}) {
            view->close();
            QTRY_VERIFY(!view);
        }
    }

    void stationViewerNeitherDrawsNorDrags()
    {
        RoiImgViewer viewer;
        const ViewInput input(viewer);
        const QGraphicsItem* item = viewer.setImage(greyImage(640, 480));
        input.drag({10, 10}, {110, 60});
        QCOMPARE(viewer.items().size(), 1);
        QCOMPARE(item->pos(), QPointF(320, 240));
    }

    void rectangleIsDrawnResizedMovedAndDeleted()
    {
        RoiImgViewer viewer;
        const ViewInput input(viewer);
        viewer.setImage(greyImage(640, 480));
        viewer.setViewId("A");
        viewer.setDrawMode(RoiImgViewer::DrawRect);
        QSignalSpy added(&viewer, &RoiImgViewer::roiAdded);
        QSignalSpy changed(&viewer, &RoiImgViewer::roiChanged);
        QSignalSpy selections(&viewer, &RoiImgViewer::roiSelectionChanged);

        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        input.drag({10, 10}, {110, 60});
        DV_ROI_NODE* node = viewer.lastNode();
        QVERIFY(node && node->id.toLongLong(nullptr, 16) >= before);
        QCOMPARE(node->viewId, "A");
        QCOMPARE(node->item->rect(), QRectF(10, 10, 100, 50));
        QCOMPARE(node->item->pen(), QPen(Qt::yellow, 5));
        QCOMPARE(added.size(), 1);

        input.click({60, 35});
        QCOMPARE(selections.takeLast()[0].value<DV_ROI_NODE*>(), node);
        input.drag({1, 35}, {30, 40});
        QCOMPARE(viewer.cursor().shape(), Qt::SizeHorCursor);
        input.drag({70, 55}, {75, 90});
        QCOMPARE(node->item->rect(), QRectF(30, 10, 80, 80));
        input.drag({70, 50}, {170, 150});
        QCOMPARE(node->item->pos(), QPointF(100, 100));
        QCOMPARE(changed.size(), 4);

        input.key(Qt::Key_Delete);
        QCOMPARE(viewer.items().size(), 1);
        QVERIFY(!viewer.lastNode());
        QCOMPARE(selections.size(), 1);
        QVERIFY(!selections[0][0].value<DV_ROI_NODE*>());
    }

    void edgeIsGrabbedWithinTheTolerance()
    {
        const auto edgeAt = [](double x, double y) {
            return RoiImgViewer::hitRectEdge({0, 0, 100, 50}, {x, y}, 10);
        };
        QCOMPARE(edgeAt(2, 0), RoiImgViewer::LeftEdge);
        QCOMPARE(edgeAt(109, 59), RoiImgViewer::RightEdge);
        QCOMPARE(edgeAt(10, -9), RoiImgViewer::TopEdge);
        QCOMPARE(edgeAt(10, 25), RoiImgViewer::NoEdge);
        QCOMPARE(edgeAt(0, 61), RoiImgViewer::NoEdge);
    }

    void shapesAreRestoredAndClearedByType()
    {
        RoiImgViewer viewer;
        const ViewInput input(viewer);
        viewer.setImage(greyImage(640, 480));
        viewer.addRoi(QRectF(10, 10, 50, 50), 0.5, "B", "saved", false, Qt::red);
        const DV_ROI_NODE* saved = viewer.lastNode();
        QCOMPARE(saved->item->pen(), QPen(Qt::red));
        QVERIFY(saved->id == "saved" && saved->viewId == "B" && saved->ratio == 0.5 && !saved->flag);

        viewer.addRoi(QRectF(100, 10, 50, 50), 0.5, "plain");
        QVERIFY(viewer.lastNode()->id == "plain" && viewer.lastNode()->ratio == 1.0);
        viewer.addRoi(QLineF(0, 200, 100, 200), "");
        viewer.setDrawMode(RoiImgViewer::DrawLine);
        input.drag({0, 300}, {100, 320});
        QCOMPARE(itemsOf<QGraphicsLineItem>(viewer).first()->line(), QLineF(0, 300, 100, 320));

        input.click({50, 200});
        input.key(Qt::Key_Delete);
        QCOMPARE(itemsOf<QGraphicsLineItem>(viewer).size(), 2);
        viewer.clearItems(QGraphicsLineItem::Type);
        QCOMPARE(viewer.items().size(), 3);

        input.click({35, 35});
        input.wheel(1);
        QCOMPARE(saved->ratio, 1.0);
        viewer.clearItems(-1);
        QVERIFY(viewer.items().size() == 1 && !viewer.lastNode());
    }

    void shapesMayGoInMidDrag()
    {
        RoiImgViewer viewer;
        const ViewInput input(viewer);
        viewer.setImage(greyImage(640, 480));
        viewer.addRoi(QRectF(0, 0, 50, 50), 1, "doomed");
        viewer.addRoi(QRectF(100, 0, 50, 50), 1, "kept");
        QGraphicsItem* kept = viewer.lastNode()->item;
        kept->setPos(0, 100);

        input.press({25, 25});
        input.moveTo({30, 30});
        input.key(Qt::Key_Delete);
        input.release({30, 30});
        input.drag({125, 125}, {135, 125});
        QCOMPARE(kept->pos(), QPointF(10, 100));

        input.click({300, 300});
        input.press({300, 300});
        viewer.clear();
        QTest::ignoreMessage(QtWarningMsg, "rect item is not created");
        input.moveTo({320, 320});
        input.release({320, 320});
        QVERIFY(viewer.items().isEmpty() && !viewer.lastNode());

        viewer.addRoi(QRectF(0, 0, 50, 50), 1, "selected when the viewer goes");
        input.click({25, 25});
        QVERIFY(viewer.selectedItem());
    }

    void previewTellsThePositionAndKeepsItsZoom()
    {
        QVqGraphView frame;
        auto& view = *frame.findChild<StytleGraphView*>();
        const auto& label = *frame.findChild<QLabel*>();
        const ViewInput input(view);
        frame.setPixmap(QPixmap::fromImage(greyImage(640, 480)));
        QTRY_VERIFY(view.viewport()->rect().contains(view.mapFromScene(640, 480)));

        input.moveTo({639, 7});
        QCOMPARE(label.text(), "Position:[639,7]");
        input.moveTo({640, 7});
        QCOMPARE(label.text(), "out of image...");

        view.applyScale(0.06);
        input.wheel(-1);
        frame.setPixmap(QPixmap::fromImage(greyImage(2000, 1000)));
        QCOMPARE(view.transform().m11(), 0.054);
        input.wheel(-1);
        QCOMPARE(view.transform().m11(), 0.05);
        view.zoomOutImg();
        QCOMPARE(view.transform().m11(), 0.05 * 0.81);
        view.applyScale(1);
        input.wheel(0.5);
        QCOMPARE(view.transform().m11(), 1.0);
        input.wheel(0.5);
        QCOMPARE(view.transform().m11(), 1.1);
    }

    void previewFitsAndReducesImages()
    {
        Opened<StytleGraphView> view;
        const ViewInput input(view);
        view.setImage(greyImage(2000, 1000));
        QCOMPARE(view.transform().m11(), 0.4);
        view.setImage({});
        QCOMPARE(view.transform().m11(), 0.4);
        const QGraphicsPixmapItem* item = view.setImage(greyImage(100, 100));
        QCOMPARE(view.transform().m11(), 1.0);

        view.m_fixedSizeMode = true;
        input.wheel(-1);
        QCOMPARE(item->pixmap().size(), QSize(90, 90));
        view.enlargeImg();
        QCOMPARE(view.imageRatio(), 1.0);
        view.clear();
        view.enlargeImg();
        QVERIFY(view.items().isEmpty());

        QGraphicsScene scene;
        QCOMPARE(StytleGraphView(&scene, nullptr).setImage(greyImage(100, 60))->pixmap().size(),
                 QSize(50, 30));
    }

    void styleLabelPaintsItsPatternWhateverItsText()
    {
        QStyleLabel label;
        label.setFixedSize(200, 100);
        const QImage pattern = label.grab().toImage();
        QVERIFY(pattern.pixelColor(190, 90).red() > pattern.pixelColor(190, 90).green());
        label.setText("text");
        QCOMPARE(label.grab().toImage(), pattern);
    }

    void tipsShowCentredAndGoOnTheirOwn()
    {
        QTipWidget::showTip("参数已保存");
        const QPointer<QTipWidget> tip = tips().value(0);
        QVERIFY(tip && tip->isVisible());
        QCOMPARE(tip->findChildren<QLabel*>().last()->text(), "参数已保存");
        const QRect screen({}, QGuiApplication::primaryScreen()->availableSize());
        QVERIFY((tip->geometry().center() - screen.center()).manhattanLength() <= 2);

        const std::unique_ptr<QTipWidget> lasting(QTipWidget::showMovieTip("first.gif", "wait"));
        lasting->setMovieFile(":/imagena.png");
        lasting->setMovieFile("");
        QCOMPARE(lasting->findChild<QMovie*>()->fileName(), ":/imagena.png");

        QTipWidget::showTip("gone at once", 0);
        QCOMPARE(tips().size(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(tips().size(), 1, 60000);
        QVERIFY(lasting->isVisible());
    }
};

QTEST_MAIN(TestViewers)
#include "tst_viewers.moc"
