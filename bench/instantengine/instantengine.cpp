/*
 * Answers detections from folder names and templates alone, without searching the image.
 * initialize() makes one solution for each subfolder, and each solution one task for each model
 * folder in it. detect() looks the pair up in these maps and calls back before it returns. The two
 * exported functions at the end create and destroy the engine through void pointers.
 */
#include "instantengine.h"

#include "interfaces/matimage.h"
#include "vqbase/stationfolder.h"

#include <QDir>

namespace {

QStringList subfolders(const QString& path)
{
    return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

InstantSolution::Task::Task(const QString& templatePath)
    : m_info{QImage2cvMat(QImage(templatePath).convertToFormat(QImage::Format_Grayscale8))}
{}

InstantSolution::InstantSolution(const QString& folder)
{
    // Map nodes never move, so the pointers that task() hands out stay valid as long as the
    // solution lives.
    for (const QString& model : subfolders(folder))
        m_tasks.try_emplace(model, folder + '/' + model + "/template.png");
}

IDetectTask* InstantSolution::task(QString model)
{
    const auto found = m_tasks.find(model);
    return found == m_tasks.end() ? nullptr : &found->second;
}

QStringList InstantSolution::modelNames()
{
    QStringList names;
    for (const auto& entry : m_tasks)
        names << entry.first;
    return names;
}

bool InstantSolution::isCalibrated(const QString& model) const
{
    const auto found = m_tasks.find(model);
    return found != m_tasks.end() && found->second.isCalibrated();
}

bool InstantEngine::initialize()
{
    const QString folder = stationPath("user/solutions");
    // On a second call, try_emplace leaves known names as they are and adds only new folders.
    for (const QString& name : subfolders(folder))
        m_solutions.try_emplace(name, folder + '/' + name);
    return true;
}

bool InstantEngine::detect(cv::Mat image, QString solution, QString model, DetectResultCallback callback)
{
    if (!callback)
        return false;
    const auto found = m_solutions.find(solution);
    // An unknown solution or model is no failure: the callback still runs, with this flag false
    // and no algorithm result.
    const bool calibrated = found != m_solutions.end() && found->second.isCalibrated(model);
    const QImage original = image.empty() ? QImage() : cvMat2QImage_2(image);
    QVariantMap result{{ResultKey::kOriginImage, original},
                       {ResultKey::kTaskCali, calibrated},
                       {ResultKey::kSolutionName, solution},
                       {ResultKey::kTaskName, model},
                       {ResultKey::kTaskTime, 0.0}};
    if (calibrated) {
        // For an image of 640 x 480 pixels the centre is (319.5, 239.5), as pixel indices start at
        // 0.
        result[ResultKey::kAlgoResult] =
            QVariantMap{{ResultKey::kAngle, kAngle},
                        {ResultKey::kError, 0},
                        {ResultKey::kScore, 1.0},
                        {ResultKey::kImage, original},
                        {ResultKey::kResultTip, QString()},
                        {ResultKey::kCenterPoint, partCentre({image.cols, image.rows})}};
    }
    callback(std::move(result));
    return true;
}

QMap<QString, ISolution*> InstantEngine::solutions()
{
    QMap<QString, ISolution*> byName;
    for (auto& [name, solution] : m_solutions)
        byName.insert(name, &solution);
    return byName;
}

ISolution* InstantEngine::currentSolution()
{
    return m_solutions.empty() ? nullptr : &m_solutions.begin()->second;
}

extern "C" Q_DECL_EXPORT void* Lib_Engine_Init(void*)
{
    // The engine has two bases, whose addresses may differ. Casting to this one before void* lets
    // Lib_Engine_Free() cast back to the same type.
    return static_cast<IDetectorEngine*>(new InstantEngine);
}

extern "C" Q_DECL_EXPORT void* Lib_Engine_Free(void* engine)
{
    delete static_cast<IDetectorEngine*>(engine);
    return nullptr;
}
