#include "corectrl/cdlldetectorengine.h"
#include "interfaces/matimage.h"
#include "plcsim/sampleparts.h"
#include "support/testfiles.h"
#include "vqbase/stationfolder.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <opencv2/imgproc.hpp>

#include <future>

using namespace SampleParts;
using namespace ResultKey;

Q_DECLARE_METATYPE(cv::Mat)
Q_DECLARE_METATYPE(Pose)

namespace {

constexpr double kAngleTolerance = 0.02;
constexpr double kCentreTolerance = 0.1;

QString solutionsPath(const QString& entry)
{
    return stationPath("user/solutions/" + entry);
}

/// Waves of many lengths and directions, the long ones strongest, as in a photograph.
Part photograph(int diameter)
{
    cv::RNG random(3);
    std::vector<cv::Vec4d> waves;
    for (double length = 9; length < diameter; length *= 1.2) {
        const double direction = random.uniform(0.0, 2 * CV_PI);
        const cv::Point2d pace = cv::Point2d(std::cos(direction), std::sin(direction)) * 2 * CV_PI / length;
        waves.emplace_back(pace.x, pace.y, random.uniform(0.0, 2 * CV_PI), 2.5 * std::cbrt(length));
    }
    return {diameter, [waves](cv::Point2d p) {
                double grey = 120;
                for (const cv::Vec4d& wave : waves)
                    grey += wave[3] * std::sin(wave[0] * p.x + wave[1] * p.y + wave[2]);
                return Surface{grey};
            }};
}

/// The part drawn larger or smaller, as the next size of a product would be.
Part resized(const Part& part, double factor)
{
    return {cvRound(part.diameter * factor), [=](cv::Point2d p) { return part.surfaceAt(p / factor); }};
}

/// A sample wheel whose rim, valve hole included, is painted over; the paint may let some of it through.
Part withPaintedRim(const Part& part, double cover)
{
    return {part.diameter, [=](cv::Point2d p) {
                Surface surface = part.surfaceAt(p);
                const double paint = cover * std::clamp(cv::norm(p) / part.diameter * 100 - 41.5, 0.0, 1.0);
                surface.grey += paint * (185 - surface.grey);
                return surface;
            }};
}

/// Rim and hub outweigh the spokes, so that any number of these gives a high score.
Part thinSpoked(int spokes)
{
    return {
        400, [spokes](cv::Point2d p) {
            const double r = cv::norm(p);
            const double fromSpoke = r * std::abs(std::remainder(std::atan2(p.y, p.x), 2 * CV_PI / spokes));
            return Surface{200, std::clamp(0.5 - std::min({160 - r, r - 50, fromSpoke - 6}) / 2, 0.0, 1.0)};
        }};
}

/// A gear with a bore and a ring of holes, made unsymmetric by a keyway in the bore or else by a dimple as
/// small as a wheel's valve hole but of little contrast, 12 pixels across whatever the size and 144 from
/// the centre at a size of 400 unless said. The dimple lies midway between two holes unless they are turned.
Part gear(int teeth, int holes, bool hasKeyway, double dimpleDepth = 0, int diameter = 400,
          int dimpleWidth = 12, double dimpleDistance = 144, double holesTurn = 0)
{
    const double scale = diameter / 400.0;
    return {diameter, [=](cv::Point2d p) {
                const auto inside = [](double depth) { return std::clamp(0.5 + depth, 0.0, 1.0); };
                const cv::Point2d q = p / scale;
                const double r = cv::norm(q);
                const double tooth = std::clamp(1.5 * std::cos(teeth * std::atan2(q.y, q.x)) + 0.3, 0.0, 1.0);
                double opacity = inside(174 + 22 * tooth - r) * inside(r - 36);
                if (hasKeyway)
                    opacity *= 1 - inside(std::min({50 - q.x, 10 - std::abs(q.y), q.x}));
                for (int i = 0; i < holes; ++i) {
                    const double angle = 2 * CV_PI * (i + 0.5) / holes + holesTurn * CV_PI / 180;
                    opacity *= inside(cv::norm(q - 110 * cv::Point2d(std::cos(angle), std::sin(angle))) - 22);
                }
                const double grey =
                    168 - 28 * std::exp(-std::pow((r - 160) / 3, 2))
                    - dimpleDepth
                          * inside(dimpleWidth / 2.0 - cv::norm(p - scale * cv::Point2d(dimpleDistance, 0)));
                return Surface{grey, opacity};
            }};
}

/// The part with a dimple of its own, which darkens only the part and not the belt beside it.
Part withDimple(const Part& part, cv::Point2d at, double width, double depth)
{
    return {part.diameter, [=](cv::Point2d p) {
                Surface surface = part.surfaceAt(p);
                surface.grey -= depth * std::clamp(0.5 + width / 2 - cv::norm(p - at), 0.0, 1.0);
                return surface;
            }};
}

/// A gear of 400 pixels with a bore and the given number of holes, and a dimple 12 pixels across in the gap
/// after the first tooth, so far out that a strip of it so wide lies on the part, inside the root.
Part dimpledAtRoot(int teeth, double strip, double depth = 30, int holes = 0)
{
    const double angle = CV_PI / teeth;
    return withDimple(gear(teeth, holes, false),
                      (174 + 6 - strip) * cv::Point2d(std::cos(angle), std::sin(angle)), 12, depth);
}

/// A camera picture of the unturned part, cut as a square with some belt around it.
cv::Mat cutFromShot(const Part& part, int seed)
{
    Shot shot;
    shot.seed = seed;
    const int side = part.diameter + 24;
    const cv::Point corner(300, 200);
    const double middle = (side - 1) / 2.0;
    return drawOnBelt(part, {{corner.x + middle, corner.y + middle}, 0},
                      shot)(cv::Rect(corner, cv::Size(side, side)));
}

Shot smallShot()
{
    Shot shot;
    shot.size = {641, 480};
    return shot;
}

cv::Mat converted(const cv::Mat& picture, cv::ColorConversionCodes code)
{
    cv::Mat result;
    cv::cvtColor(picture, result, code);
    return result;
}

cv::Mat tinted(const cv::Mat& grey)
{
    return converted(grey, cv::COLOR_GRAY2BGR).mul(cv::Scalar(0.7, 0.9, 1));
}

bool isSame(const cv::Mat& a, const cv::Mat& b)
{
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b) == 0;
}

} // namespace

class TestEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_module.reset(); }

    void measuresThePose_data();
    void measuresThePose();
    void findsASymmetricPartAtOneOfItsAngles_data();
    void findsASymmetricPartAtOneOfItsAngles();
    void refuses_data();
    void refuses();
    void fillsTheResult_data();
    void fillsTheResult();
    void answersEveryDetectionOnceAndInOrder();
    void aQueuedDetectionKeepsItsTemplate();

    void keepsModelsAndTemplatesOverARestart();
    void refusesNamesThatAreNotPlain();
    void aFailedSaveKeepsTheOldTemplate();
    void keepsADamagedTemplate();
    void aTemplateOfAnotherSizeOrCutShortIsNotUsed_data();
    void aTemplateOfAnotherSizeOrCutShortIsNotUsed();
    void removalFollowsNoLink();

private:
    void restart();
    IDetectorEngine* engine() const { return m_module->getInterface(); }
    ISolution* solution(const QString& name = "left") const
    {
        return engine()->solutionMgr()->solutions()[name];
    }
    cv::Mat& templateOf(const QString& model) const { return solution()->task(model)->info()->templateImage; }
    bool teach(const cv::Mat& templateImage, const QString& model = "M");
    QVariantMap detect(const cv::Mat& image, const QString& model = "M");
    QVariantMap algoResult(const cv::Mat& image) { return detect(image)[kAlgoResult].toMap(); }

    std::unique_ptr<CDllDetectorEngine> m_module;
    const Part m_wheel = wheel(320, 5);
    const cv::Mat m_template = drawTemplate(m_wheel);
    const cv::Mat m_picture = drawOnBelt(m_wheel, {{300, 240}, 90}, smallShot());
};

void TestEngine::init()
{
    resetStationFolder();
    QVERIFY(QDir().mkpath(solutionsPath("left")) && QDir().mkpath(solutionsPath("right")));
    restart();
    QVERIFY(engine());
}

void TestEngine::restart()
{
    m_module.reset();
    m_module = std::make_unique<CDllDetectorEngine>();
}

bool TestEngine::teach(const cv::Mat& templateImage, const QString& model)
{
    solution()->addModel(model);
    templateOf(model) = templateImage.clone();
    return solution()->save(model);
}

QVariantMap TestEngine::detect(const cv::Mat& image, const QString& model)
{
    const auto result = std::make_shared<std::promise<QVariantMap>>();
    engine()->detect(image, "left", model, [result](QVariantMap map) { result->set_value(map); });
    return result->get_future().get();
}

void TestEngine::measuresThePose_data()
{
    QTest::addColumn<cv::Mat>("templateImage");
    QTest::addColumn<cv::Mat>("image");
    QTest::addColumn<Pose>("pose");
    auto add = [seed = 0](const char* name, const Part& part, Pose pose, double brightness,
                          cv::Size size = Shot().size, double resizing = 1) mutable {
        Shot shot{size, ++seed};
        shot.brightness = brightness;
        QTest::newRow(name) << drawTemplate(part) << drawOnBelt(resized(part, resizing), pose, shot) << pose;
    };

    add("5 spokes, just short of a full turn", wheel(400, 5), {{640.25, 511.5}, 359.96}, 1);
    add("6 spokes, dark, touching two borders", wheel(400, 6), {{199.6, 823.4}, 123.456}, 0.75);
    add("7 spokes, bright", wheel(400, 7), {{1003.71, 260.13}, 268.2}, 1.15);
    add("9 spokes, unturned", wheel(400, 9), {{333, 444}, 0}, 0.9);
    add("10 spokes, between two searched angles", wheel(400, 10), {{801.9, 700.45}, 180}, 0.8);
    add("20 spokes, more than there are candidates", wheel(400, 20), {{500.5, 300.5}, 77.7}, 1);
    add("a faint valve hole", withPaintedRim(wheel(400, 8), 0.7), {{700.3, 400.8}, 201.5}, 1);
    add("a photograph", photograph(400), {{420.37, 610.82}, 44.1}, 0.75);
    add("five megapixels", wheel(800, 8), {{1700.6, 900.2}, 311.03}, 1.1, {2448, 2048});
    add("a wheel 1 % smaller", wheel(400, 6), {{620.8, 480.3}, 17.5}, 0.95, Shot().size, 0.99);
    add("a photograph 1 % larger", photograph(400), {{590.1, 530.6}, 250.4}, 1.05, Shot().size, 1.01);
    add("a faint valve hole on a wheel 1.4 % larger", withPaintedRim(wheel(400, 7), 0.7),
        {{358.42, 246.52}, 124.4}, 1.062, Shot().size, 1.014);

    // Many look-alikes, or marks no stronger than the detail of each tooth and the grain of the belt.
    // Taught clean where the cut's seed is 0.
    const auto addTaught = [](const char* name, const Part& part, int cutSeed, int seed, Pose pose) {
        Shot shot;
        shot.seed = seed;
        QTest::newRow(name) << (cutSeed ? cutFromShot(part, cutSeed) : drawTemplate(part))
                            << drawOnBelt(part, pose, shot) << pose;
    };
    const auto addCut = [&addTaught](const char* name, const Part& part, int seed, Pose pose) {
        addTaught(name, part, seed + 100, seed, pose);
    };
    addCut("a dimpled gear, taught from a shot", gear(20, 4, false, 30), 34, {{959.9, 535}, 2.9});
    addCut("a dimpled gear, taught from another shot", gear(20, 4, false, 30), 43, {{774.5, 671.3}, 24.8});
    // In these the noise of the shot hides the dimple, or nearly, where the teeth are a few pixels wide.
    addCut("a dimpled gear, taught from a third shot", gear(20, 4, false, 30), 42, {{795.1, 516.2}, 342.4});
    addCut("a dimpled gear, taught from a fourth shot", gear(20, 4, false, 30), 60, {{424.5, 368.8}, 26.2});
    addCut("a dimpled gear, taught from a fifth shot", gear(20, 4, false, 30), 46, {{712.8, 716.8}, 152.1});
    // The dimple lies on the ring of holes, its edge at a hole's: the turns by a few teeth bring the hole's
    // edge over it. Averaged by look-alike, a camera's noise leaves a floor that it barely stands out from.
    const Part besideAHole = gear(33, 6, false, 30, 400, 12, 110, -15.11);
    addCut("a dimpled gear, its dimple beside a hole, taught from a shot", besideAHole, 3,
           {{983.7, 283.2}, 127.3});
    // Here even so the turns by a tooth wear the dimple away; the part's two copies, which the holes don't
    // tell apart from it, leave it whole.
    addCut("a dimpled gear, its dimple beside a hole, taught from another shot", besideAHole, 17,
           {{627.6, 383.4}, 1.4});
    // The copies alone show the belt seen through the bore more plainly than the dimple here; all the
    // look-alikes still show the dimple.
    addCut("a dimpled gear, its dimple beside a hole, taught from a third shot", besideAHole, 51,
           {{602.7, 710.2}, 4.3});
    // This one's only copy is a half turn; against it, the dimple stands out, and as much the spot where the
    // half turn brings it.
    addCut("a dimpled gear of 38 teeth and 4 holes, its dimple beside one, taught from a shot",
           gear(38, 4, false, 30, 400, 12, 110, -30.11), 38, {{933.4, 241.7}, 172.6});
    // Against that copy alone, the grain of the belt seen through a hole stands out here as much as the
    // dimple does by the narrow surroundings of the detail.
    const Part halfTurnCopy = gear(30, 4, false, 30, 400, 12, 110, -30.11);
    addCut("a dimpled gear of 30 teeth and 4 holes, its dimple beside one, taught from a shot", halfTurnCopy,
           32, {{246.0, 699.3}, 278.0});
    // And the belt seen through the hole beside the dimple differs from that seen through its copy more than
    // the dimple does from the plain part.
    addCut("a dimpled gear of 30 teeth and 4 holes, its dimple beside one, taught from another shot",
           halfTurnCopy, 184, {{579.5, 786.1}, 248.4});
    // In these shots, spots of belt stand out a little more than the dimple: in the first, seen through a
    // hole; in the second, between the teeth, and the spot that the half turn brings the dimple to comes
    // next.
    addCut("a dimpled gear of 22 teeth and 6 holes, its dimple beside one, taught from a shot",
           gear(22, 6, false, 30, 400, 12, 110, -15.11), 228, {{300.2, 350.2}, 315.6});
    addCut("a dimpled gear of 38 teeth and 4 holes, its dimple beside one, taught from another shot",
           gear(38, 4, false, 30, 400, 12, 110, -30.11), 217, {{580.1, 313.1}, 208.8});
    // Here what the spots differ by from the copy lies mostly in the belt seen through a hole, which a
    // picture shows with other grain.
    addCut("a dimpled gear of 26 teeth and 4 holes, its dimple beside one, taught from a shot",
           gear(26, 4, false, 30, 400, 12, 110, -30.11), 62, {{322.9, 747.2}, 111.1});
    // The dimple is found, but at the right pose a picture strays from its marks by about one half: they hold
    // the noise of the shot.
    addCut("a dimpled gear of 24 teeth and 4 holes, its dimple beside one, taught from a shot",
           gear(24, 4, false, 30, 400, 12, 110, -30.11), 55, {{969.2, 472.4}, 185.5});
    // A dimple wholly on one tooth stands out, but these shots leave so much noise in its marks that the
    // right pose strays from them by about one half.
    addCut("a gear of 36 teeth and 4 holes, a dimple on a tooth, taught from a shot",
           gear(36, 4, false, 35, 400, 12, 181), 75, {{635.4, 638.4}, 23});
    addCut("a gear of 36 teeth and 4 holes, a bright spot on a tooth, taught from a shot",
           gear(36, 4, false, -35, 400, 12, 181), 77, {{487, 596.2}, 275.9});
    // A strip of 3.5 to 6 pixels of the dimple lies on the part, and its edges at the root raise the bar that
    // sampling sets there: it stands out only faintly, and the picture shows it plainly.
    addTaught("a gear of 30 teeth, a dimple at a tooth's root", dimpledAtRoot(30, 5), 0, 800,
              {{389.3, 416.1}, 322.5});
    addTaught("a gear of 36 teeth, a bright spot at a tooth's root", dimpledAtRoot(36, 6, -30), 0, 801,
              {{286.0, 448.3}, 337.2});
    addTaught("a gear of 26 teeth, a bright spot at a tooth's root, taught from a shot",
              dimpledAtRoot(26, 5, -30), 911, 1100, {{465.3, 339.8}, 184.3});
    addTaught("a gear of 36 teeth, a dimple at a tooth's root, taught from a shot", dimpledAtRoot(36, 4), 905,
              500, {{732.5, 294.8}, 132.4});
    // In the least difference to all the look-alikes, the belt seen through the holes, where only the copies
    // have theirs too, stands out as much as such a strip.
    addTaught("a gear of 22 teeth and 4 holes, a dimple at a tooth's root, taught from a shot",
              dimpledAtRoot(22, 5.5, 30, 4), 909, 900, {{666.8, 271.2}, 2.1});
    addTaught("a gear of 26 teeth and 2 holes, a dimple at a tooth's root, taught from a shot",
              dimpledAtRoot(26, 5, 30, 2), 915, 1501, {{991.9, 487.9}, 270.5});
    addTaught("a gear of 26 teeth and 2 holes, a bright spot at a tooth's root, taught from a shot",
              dimpledAtRoot(26, 5.5, -30, 2), 913, 1300, {{849.7, 387.2}, 32.9});
    // Against the look-alikes, the dimple's area holds the belt between the teeth beside the strip, whose
    // grain a picture shows otherwise.
    addTaught("a gear of 30 teeth and 4 holes, a dimple at a tooth's root, taught from a shot",
              dimpledAtRoot(30, 3.5, 30, 4), 907, 700, {{773.0, 286.3}, 124.7});
    addTaught("a gear of 22 teeth and 4 holes, a dimple at a tooth's root", dimpledAtRoot(22, 4, 30, 4), 0,
              200, {{564.4, 408.0}, 25.8});
    // Here the spot that tells the pose, the strip's own or another that the picture shows with a wider
    // margin, stands out well below the strongest spot, or after three others.
    addTaught("a gear of 22 teeth and 4 holes, a thinner dimple at a tooth's root",
              dimpledAtRoot(22, 3.5, 30, 4), 0, 7300, {{612.64, 512.77}, 170.17});
    addTaught("a gear of 36 teeth and 2 holes, a bright spot at a tooth's root",
              dimpledAtRoot(36, 3.5, -30, 2), 0, 7455, {{574.79, 672.99}, 21.68});
    addTaught("a gear of 26 teeth and 4 holes, a bright spot at a tooth's root, taught from a shot",
              dimpledAtRoot(26, 5.3, -30, 4), 2013, 7133, {{801.43, 464.52}, 12.65});
    // A level coarser than the full size, a strip so thin blurs into the root's edge and shows nothing
    // clearly; at full size the picture shows it.
    addTaught("a gear of 22 teeth, a thin bright strip at a tooth's root", dimpledAtRoot(22, 3.5, -30), 0,
              10030, {{381.2, 559.83}, 307.81});
    addTaught("a gear of 26 teeth and 2 holes, a thin bright strip at a tooth's root",
              dimpledAtRoot(26, 3.5, -30, 2), 0, 9061, {{326.97, 548.37}, 66.21});
    addTaught("a gear of 22 teeth, a thin dimple at a tooth's root, taught from a shot",
              dimpledAtRoot(22, 3.5, 30), 3400, 11000, {{623.93, 424.5}, 106.08});
    addCut("a keyed gear of 40 teeth, taught from a shot", gear(40, 0, true), 34, {{959.9, 535}, 2.9});
    addCut("a keyed gear of 40 teeth, taught from another shot", gear(40, 0, true), 42,
           {{795.1, 516.2}, 342.4});

    const Part largeGear = gear(24, 0, false, 30, 800);
    const Pose largePose{{1193.9, 600.1}, 81.4};
    QTest::newRow("a dimpled gear twice as large, five megapixels")
        << drawTemplate(largeGear) << drawOnBelt(largeGear, largePose, Shot{{2448, 2048}, 2}) << largePose;
    // Five megapixels, taught from a shot.
    const auto addLargeCut = [](const char* name, const Part& part, int cutSeed, int seed, Pose pose) {
        QTest::newRow(name) << cutFromShot(part, cutSeed) << drawOnBelt(part, pose, Shot{{2448, 2048}, seed})
                            << pose;
    };
    // Taught from a shot, this dimple only comes near to standing out from the noise; the picture shows it.
    addLargeCut("a dimpled gear twice as large, taught from a shot", gear(20, 6, false, 30, 800), 25, 2501,
                {{1069.4, 1200.3}, 47});
    // At half size, the finest at which marks are looked at, a dimple twice as wide shows only by its thin
    // edge, which stands out no more than the grain of the belt.
    addLargeCut("a dimpled gear twice as large, its dimple twice as wide, taught from a shot",
                gear(20, 6, false, 30, 800, 24), 31, 3100, {{618.3, 583.7}, 154.6});
    // By the sizes of its differences to the look-alikes, the noise of this shot hides the dimple.
    const Part nearBore = gear(30, 3, false, 30, 800, 12, 100);
    addLargeCut("a dimpled gear twice as large, its dimple nearer the bore, taught from a shot", nearBore, 21,
                2100, {{1073.1, 1310.3}, 197.7});
    // Here the dimple shows faintly, and the area around it looks nearly as much like it at turns that the
    // whole disc rules out.
    addLargeCut("a dimpled gear twice as large, its dimple nearer the bore, taught from another shot",
                nearBore, 13, 1300, {{1436.8, 683.5}, 88.1});
    // The differences themselves show a spot here that the picture doesn't show; their sizes show the dimple
    // faintly.
    addLargeCut("a dimpled gear twice as large, of 34 teeth, its dimple 16 pixels across, taught from a shot",
                gear(34, 6, false, 30, 800, 16), 24, 2400, {{936.6, 1092.3}, 328.8});
    // Here the least of the sizes of the differences to the 35 look-alikes shows the dimple nowhere.
    addLargeCut("a dimpled gear twice as large, of 36 teeth, its dimple beside a hole, taught from a shot",
                gear(36, 4, false, 30, 800, 12, 110, -31.95), 1, 100, {{1982.5, 1555.3}, 283.7});
    // The first faint look clearly chooses a wrong pose, where the picture shows its spot only half; a later
    // one shows the dimple at the right pose.
    addLargeCut("a dimpled gear twice as large, with 3 holes, its dimple beside one, taught from a shot",
                gear(36, 3, false, 30, 800, 12, 110, -46.69), 11, 1100, {{1527.8, 828.8}, 240.7});
    // A spot of belt seen through a hole looks here a little more like the template's at the wrong half turn
    // than the dimple does at the right one; but the dimple looks far more unlike it at the other.
    addLargeCut("a dimpled gear twice as large, of 20 teeth, its dimple beside a hole, taught from a shot",
                gear(20, 6, false, 30, 800, 12, 110, -15.11), 107, 7, {{1687.1, 1127.6}, 297.1});

    const Pose pose{{310.4, 236.7}, 200};
    const cv::Mat turned = drawOnBelt(m_wheel, pose, smallShot());
    QTest::newRow("in colour") << tinted(m_template) << converted(tinted(turned), cv::COLOR_BGR2BGRA) << pose;
    QTest::newRow("the template itself") << m_template << m_template << Pose{{159.5, 159.5}, 0};

    // The middle of this cut lies 12 pixels to the right of the wheel's.
    const cv::Mat cut = drawOnBelt(m_wheel, {{300, 240}, 0}, smallShot())(cv::Rect(102, 60, 421, 361));
    QTest::newRow("an oblong, off-centre cut of a camera picture")
        << cut << m_picture << Pose{{300, 228}, 90};
}

void TestEngine::measuresThePose()
{
    QFETCH(cv::Mat, templateImage);
    QFETCH(cv::Mat, image);
    QFETCH(Pose, pose);
    QVERIFY(teach(templateImage));

    const QVariantMap result = algoResult(image);
    QCOMPARE(result[kError], 0);
    const double angle = result[kAngle].toDouble();
    const QPointF centre = result[kCenterPoint].toPointF();
    const QByteArray found =
        QString("%1 degrees at %2, %3").arg(angle).arg(centre.x()).arg(centre.y()).toUtf8();
    QVERIFY2(angle >= 0 && angle < 360, found);
    QVERIFY2(std::abs(std::remainder(angle - pose.angle, 360)) < kAngleTolerance, found);
    QVERIFY2(cv::norm(cv::Point2d(centre.x(), centre.y()) - pose.centre) < kCentreTolerance, found);
}

void TestEngine::findsASymmetricPartAtOneOfItsAngles_data()
{
    QTest::addColumn<cv::Mat>("templateImage");
    QTest::addColumn<cv::Mat>("image");
    QTest::addColumn<Pose>("pose");
    QTest::addColumn<double>("turn"); // after which the part looks the same

    QTest::newRow("6 thin spokes") << drawTemplate(thinSpoked(6))
                                   << drawOnBelt(thinSpoked(6), {{320, 240}, 100}, smallShot())
                                   << Pose{{320, 240}, 100} << 60.0;
    // At full size, a spot of the belt between the spokes looks here like the template's at a turn where the
    // spokes aren't, where the whole part doesn't fit.
    Shot spottedShot;
    spottedShot.seed = 21013;
    const Pose spotted{{773.93, 564.82}, 321.1};
    QTest::newRow("7 thin spokes, a spot of belt between them")
        << drawTemplate(thinSpoked(7)) << drawOnBelt(thinSpoked(7), spotted, spottedShot) << spotted
        << 360.0 / 7;
    // The noise of the shot that the template is cut from must not count as a mark.
    const auto addCut = [](const char* name, const Part& part, int seed, Pose pose, double turn) {
        Shot shot;
        shot.seed = seed;
        QTest::newRow(name) << cutFromShot(part, seed + 100) << drawOnBelt(part, pose, shot) << pose << turn;
    };
    addCut("a plain gear, taught from a shot", gear(24, 0, false), 42, {{795.1, 516.2}, 342.4}, 15);
    addCut("a gear with 4 holes, taught from a shot", gear(20, 4, false), 68, {{939.7, 350}, 5.7}, 90);
}

void TestEngine::findsASymmetricPartAtOneOfItsAngles()
{
    QFETCH(cv::Mat, templateImage);
    QFETCH(cv::Mat, image);
    QFETCH(Pose, pose);
    QFETCH(double, turn);
    QVERIFY(teach(templateImage));

    const QVariantMap result = algoResult(image);
    QCOMPARE(result[kError], 0);
    QVERIFY(std::abs(std::remainder(result[kAngle].toDouble() - pose.angle, turn)) < kAngleTolerance);
}

void TestEngine::refuses_data()
{
    QTest::addColumn<cv::Mat>("templateImage");
    QTest::addColumn<cv::Mat>("image");
    QTest::addColumn<int>("error");
    const auto shown = [](const Part& part, double x = 320) {
        return drawOnBelt(part, {{x, 240}, 33}, smallShot());
    };
    cv::Mat edge(200, 200, CV_8UC1, cv::Scalar(50));
    cv::line(edge, {-50, 0}, {250, 170}, 200, 60, cv::LINE_AA);
    const cv::Mat black = cv::Mat::zeros(m_picture.size(), CV_8UC1);

    QTest::newRow("an empty belt") << m_template << drawEmptyBelt(smallShot()) << 1;
    QTest::newRow("a black image") << m_template << black << 1;
    QTest::newRow("one spoke more") << m_template << shown(wheel(320, 6)) << 1;
    QTest::newRow("twice the spokes, so that each one fits") << m_template << shown(wheel(320, 10)) << 1;
    QTest::newRow("half of the part") << m_template << shown(m_wheel, 0) << 1;
    QTest::newRow("an empty matrix") << m_template << cv::Mat() << 2;
    QTest::newRow("16 bits") << m_template << cv::Mat(cv::Mat::ones(400, 400, CV_16UC1)) << 2;
    QTest::newRow("an image lower than the template") << m_template << m_picture.rowRange(0, 319) << 3;
    QTest::newRow("a blank template") << black(cv::Rect(0, 0, 200, 200)) << black << 4;
    QTest::newRow("a template of one straight bar") << edge << edge << 4;
    QTest::newRow("a template of one row") << m_template.row(160) << m_picture << 4;
    QTest::newRow("a part cut by the border") << m_template << shown(m_wheel, 154) << 5;
    QTest::newRow("a covered valve hole")
        << drawTemplate(withPaintedRim(m_wheel, 0.3)) << shown(withPaintedRim(m_wheel, 1)) << 6;
    const Part dimpled = gear(20, 4, false, 40);
    const Part twiceDimpled = withDimple(dimpled, {0, 144}, 12, 32);
    QTest::newRow("a second dimple, nearly as dark") << drawTemplate(dimpled) << shown(twiceDimpled) << 8;
    // Where the dimple's marks stray least, the holes lie elsewhere; at the poses that the holes leave, the
    // marks stray clearly further.
    const Part innerDimple = gear(20, 5, false, 30, 400, 12, 70);
    QTest::newRow("a dimpled gear, taught from a shot, at which every look-alike is ruled out")
        << cutFromShot(innerDimple, 6045)
        << drawOnBelt(innerDimple, {{442.26, 705.05}, 308.09}, Shot{{1280, 1024}, 5045}) << 6;
    QTest::newRow("every other spoke missing") << drawTemplate(thinSpoked(10)) << shown(thinSpoked(5)) << 7;

    const Part texture = photograph(320);
    for (const double factor : {0.95, 0.97, 0.98, 1.02, 1.03, 1.05}) {
        QTest::addRow("a wheel of %g times the size", factor)
            << m_template << shown(resized(m_wheel, factor)) << 10;
        QTest::addRow("a photograph of %g times the size", factor)
            << drawTemplate(texture) << shown(resized(texture, factor)) << 10;
    }
}

void TestEngine::refuses()
{
    QFETCH(cv::Mat, templateImage);
    QFETCH(cv::Mat, image);
    QVERIFY(teach(templateImage));

    const QVariantMap result = detect(image);
    const QVariantMap algo = result[kAlgoResult].toMap();
    QTEST(algo[kError].toInt(), "error");
    QCOMPARE(result[kTaskCali], true);
    QVERIFY(!algo.contains(kAngle) && !algo.contains(kCenterPoint));
    QVERIFY(!algo[kResultTip].toString().isEmpty());
    QCOMPARE(algo[kImage].value<QImage>(), result[kOriginImage].value<QImage>());
}

void TestEngine::fillsTheResult_data()
{
    QTest::addColumn<cv::Mat>("image");
    cv::Mat grey = m_picture.clone();
    grey.at<uchar>(0, 0) = 255;
    QTest::newRow("grey") << grey;
    QTest::newRow("three channels") << converted(grey, cv::COLOR_GRAY2BGR);
    QTest::newRow("four channels") << converted(grey, cv::COLOR_GRAY2BGRA);
}

void TestEngine::fillsTheResult()
{
    QFETCH(cv::Mat, image);
    const cv::Mat before = image.clone();
    QVERIFY(teach(m_template));

    const QVariantMap result = detect(image);
    m_module.reset();
    QCOMPARE(result[kSolutionName], "left");
    QCOMPARE(result[kTaskName], "M");
    QCOMPARE(result[kTaskCali], true);
    QVERIFY(result[kTaskTime].toDouble() > 0);
    QVERIFY(isSame(image, before));
    QVERIFY(isSame(QImage2cvMat(result[kOriginImage].value<QImage>()), before));

    const QVariantMap algo = result[kAlgoResult].toMap();
    QVERIFY(algo[kScore].toDouble() > 0.95 && algo[kScore].toDouble() < 1);
    QVERIFY(!algo[kResultTip].toString().isEmpty());
    const auto drawn = algo[kImage].value<QImage>();
    const QColor outline = drawn.pixelColor(300, 400);
    const QColor direction = drawn.pixelColor(300, 140);
    QVERIFY(outline.green() > 2 * outline.red());
    QVERIFY(direction.red() > 2 * direction.blue());
    QVERIFY(qIsGray(drawn.pixel(0, 0)) && qIsGray(drawn.pixel(300, 340)));
}

void TestEngine::answersEveryDetectionOnceAndInOrder()
{
    QVERIFY(teach(m_template) && solution()->addModel("untaught"));
    const QStringList models{"M", "untaught", "M", "unknown", "", "M"};
    QMap<QString, QStringList> expected;
    struct Answers
    {
        QStringList lines;
        QSet<QThread*> threads;
    };
    std::map<QString, Answers> answers;
    const auto line = [](const QString& model, bool calibrated) {
        return model + (calibrated ? " yes" : " no");
    };

    for (const QString& model : models) {
        for (const QString name : {"left", "right", "no such solution"}) {
            expected[name] << line(model, name == "left" && model == "M");
            engine()->detect(m_picture, name, model, [&line, &own = answers[name]](QVariantMap result) {
                own.lines << line(result[kTaskName].toString(), result[kTaskCali].toBool());
                own.threads << QThread::currentThread();
            });
        }
    }
    m_module.reset(); // with detections still waiting

    for (const auto& [name, own] : answers) {
        QCOMPARE(own.lines, expected[name]);
        QCOMPARE(own.threads.size(), 1);
        QVERIFY(!own.threads.contains(QThread::currentThread()));
    }
}

void TestEngine::aQueuedDetectionKeepsItsTemplate()
{
    QVERIFY(teach(m_template));
    QSemaphore gate;
    QList<int> angles;
    const auto queueDetection = [&] {
        engine()->detect(m_picture, "left", "M", [&angles](QVariantMap result) {
            angles << qRound(result[kAlgoResult].toMap().value(kAngle, -1).toDouble());
        });
    };

    engine()->detect({}, "left", "M", [&gate](QVariantMap) { gate.acquire(); });
    cv::rotate(m_template, templateOf("M"), cv::ROTATE_180); // in place, and not yet saved
    queueDetection();
    solution()->save("M");
    queueDetection();
    solution()->removeModel("M");
    queueDetection();
    gate.release();
    m_module.reset();

    QCOMPARE(angles, QList<int>({90, 270, -1}));
}

void TestEngine::keepsModelsAndTemplatesOverARestart()
{
    const QMap<QString, cv::Mat> templates{{".grey", m_template},
                                           {"with alpha", converted(tinted(m_template), cv::COLOR_BGR2BGRA)},
                                           {"轮毂", tinted(m_picture)}};
    for (const QString& model : templates.keys())
        QVERIFY(teach(templates[model], model));
    QVERIFY(!solution()->addModel(".grey"));
    QVERIFY(teach(m_template, "cleared") && teach({}, "cleared"));
    QVERIFY(teach(m_template, "gone") && solution()->removeModel("gone") && solution()->save({}));
    QVERIFY(!solution()->task("gone") && !solution()->save("gone"));

    restart();
    QCOMPARE(engine()->solutionMgr()->solutions().keys(), QStringList({"left", "right"}));
    QCOMPARE(solution()->modelNames(), QStringList({".grey", "cleared", "with alpha", "轮毂"}));
    QCOMPARE(solution("right")->modelNames(), QStringList());
    for (const QString& model : templates.keys())
        QVERIFY2(isSame(templateOf(model), templates[model]), qPrintable(model));
    QVERIFY(templateOf("cleared").empty());
    QVERIFY(QFile::exists(solutionsPath("left/轮毂/template.png")));
}

void TestEngine::refusesNamesThatAreNotPlain()
{
    for (const char* name : {"", ".", "..", "../right", "../new", "a/b", "a\\b"})
        QVERIFY2(!solution()->addModel(name) && !solution()->removeModel(name), name);
    QVERIFY(QDir(solutionsPath("left")).isEmpty());
    QCOMPARE(QDir(solutionsPath("")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList({"left", "right"}));
}

void TestEngine::aFailedSaveKeepsTheOldTemplate()
{
    QVERIFY(teach(m_template));
    blockFile(solutionsPath("left/M/template.png"));

    QVERIFY(!teach(drawTemplate(wheel(320, 7))));
    QVERIFY(isSame(templateOf("M"), m_template));
    QCOMPARE(qRound(algoResult(m_picture)[kAngle].toDouble()), 90);
}

void TestEngine::keepsADamagedTemplate()
{
    QVERIFY(teach(m_template));
    const QString path = solutionsPath("left/M/template.png");
    const QByteArray damaged = readFile(path).left(5000);
    writeFile(path, damaged);

    restart();
    QVERIFY(templateOf("M").empty());
    QCOMPARE(detect(m_picture)[kTaskCali], false);
    QVERIFY(solution()->save("M"));
    QCOMPARE(readFile(path), damaged);
}

void TestEngine::aTemplateOfAnotherSizeOrCutShortIsNotUsed_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    const auto encoded = [](const cv::Mat& picture, const char* format) {
        QBuffer file;
        cvMat2QImage_2(picture).save(&file, format);
        return file.data();
    };
    const cv::Mat wide = cv::repeat(m_template.rowRange(100, 140), 1, 13).colRange(0, 4097);
    cv::Mat small;
    cv::resize(m_template, small, {31, 31}, 0, 0, cv::INTER_AREA);
    const QByteArray bitmap = encoded(m_template, "BMP");

    QTest::newRow("a side above 4096 pixels")
        << encoded(wide, "PNG") << "it declares 4097 x 40 pixels, while each side must have 32 to 4096";
    QTest::newRow("a side below 32 pixels") << encoded(small, "PNG") << "it declares 31 x 31 pixels";
    QTest::newRow("a bitmap cut short")
        << bitmap.left(bitmap.size() * 6 / 10) << "it ends before its pixel data";
}

void TestEngine::aTemplateOfAnotherSizeOrCutShortIsNotUsed()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QVERIFY(teach(m_template));
    writeFile(solutionsPath("left/M/template.png"), content);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("template.png is damaged: " + reason));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Its content is kept"));
    restart();
    QVERIFY(templateOf("M").empty());
    QCOMPARE(detect(m_picture)[kTaskCali], false);
}

void TestEngine::removalFollowsNoLink()
{
    const QString outside = stationPath("user/outside");
    writeFile(outside + "/M/precious", "kept");
    QVERIFY(solution()->addModel("holds a link"));
    for (const char* link : {"left/is a link", "left/holds a link/inner", "linked"})
        QVERIFY(QFile::link(outside, solutionsPath(link)));

    restart();
    QVERIFY(solution()->removeModel("is a link"));
    QVERIFY(solution()->removeModel("holds a link"));
    QVERIFY(!solution("linked")->removeModel("M"));
    QVERIFY(QDir(solutionsPath("left")).isEmpty());
    QCOMPARE(readFile(outside + "/M/precious"), "kept");
}

QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
