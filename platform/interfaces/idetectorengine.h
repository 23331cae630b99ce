#pragma once

#include <QMap>
#include <QStringList>
#include <QVariantMap>

#include <opencv2/core/mat.hpp>

#include <functional>

/// The keys of the map that answers IDetectorEngine::detect().
namespace ResultKey {
inline constexpr char kOriginImage[] = "originImage";   ///< QImage
inline constexpr char kTaskCali[] = "taskCali";         ///< bool: the model is calibrated
inline constexpr char kSolutionName[] = "solutionName"; ///< QString
inline constexpr char kTaskName[] = "taskName";         ///< QString: the model
inline constexpr char kTaskTime[] = "tasktime";         ///< double, milliseconds
inline constexpr char kAlgoResult[] = "AlgoResult";     ///< QVariantMap with the keys below; absent: no task

inline constexpr char kAngle[] = "angle";             ///< double, degrees; absent: no part was found
inline constexpr char kError[] = "error";             ///< int, 0 for none
inline constexpr char kScore[] = "score";             ///< double, at most 1
inline constexpr char kImage[] = "image";             ///< QImage: the result drawn on the image
inline constexpr char kResultTip[] = "resultTip";     ///< QString
inline constexpr char kCenterPoint[] = "centerPoint"; ///< QPointF, image pixels
} // namespace ResultKey

using DetectResultCallback = std::function<void(QVariantMap result)>;

/// The sides that a template may have. A smaller one shows too little of a part to find its pose by; a
/// larger one takes more memory and time than an inspection may.
inline constexpr int kMinTemplateSide = 32;
inline constexpr int kMaxTemplateSide = 4096;

struct DetectTaskInfo
{
    cv::Mat templateImage; ///< empty while the model is not calibrated
};

/// Evaluates images for one model.
class IDetectTask
{
public:
    virtual ~IDetectTask() = default;

    /// Never null. A change takes effect with ISolution::save().
    virtual DetectTaskInfo* info() = 0;
};

/// The models of one station. Each operation that changes them returns whether it did.
class ISolution
{
public:
    virtual ~ISolution() = default;

    virtual bool addModel(QString model) = 0;
    virtual bool removeModel(QString model) = 0;
    /// Never null for a name of modelNames(); valid until that model is removed.
    virtual IDetectTask* task(QString model) = 0;
    virtual QStringList modelNames() = 0;
    /// Stores the solution, given the model that was added or changed, or an empty name after a removal.
    virtual bool save(QString model) = 0;
};

class ISolutionMgr
{
public:
    virtual ~ISolutionMgr() = default;

    /// By name. A solution's name is the key of the station that runs it.
    virtual QMap<QString, ISolution*> solutions() = 0;
    /// May be null.
    virtual ISolution* currentSolution() = 0;
};

/// The detection-engine module "dvbengine", as its function Lib_Engine_Init returns it.
/// It owns every object that it hands out. All operations are called on the GUI thread.
class IDetectorEngine
{
public:
    virtual ~IDetectorEngine() = default;

    /// Called once, right after the init function.
    virtual bool initialize() = 0;
    /// Never null.
    virtual ISolutionMgr* solutionMgr() = 0;
    /// Runs the callback exactly once, possibly later and on a thread of the engine, but not after the
    /// engine's destructor has returned. The caller leaves the image's pixels unchanged from here on.
    virtual bool detect(cv::Mat image, QString solution, QString model, DetectResultCallback callback) = 0;
};
