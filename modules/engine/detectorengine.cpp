/*
 * Builds one solution per folder and routes each detection to the queue of its solution, or to the
 * stray queue if there is none, so that the caller is answered through the callback either way.
 * The exported functions create and destroy the engine.
 */
#include "detectorengine.h"

#include "vqbase/stationfolder.h"

#include <QDir>

bool DetectorEngine::initialize()
{
    const QDir folder(stationPath("user/solutions"));
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        m_solutions.try_emplace(name, folder.filePath(name));
    return true;
}

bool DetectorEngine::detect(cv::Mat image, QString solution, QString model, DetectResultCallback callback)
{
    if (!callback)
        return false;
    const auto found = m_solutions.find(solution);
    const bool isKnown = found != m_solutions.end();
    const DetectTask* task = isKnown ? found->second.task(model) : nullptr;
    DetectQueue& queue = isKnown ? found->second.queue() : m_strayQueue;
    queue.add({image, solution, model, task ? task->inspector() : nullptr, std::move(callback)});
    return true;
}

QMap<QString, ISolution*> DetectorEngine::solutions()
{
    QMap<QString, ISolution*> byName;
    // These pointers stay valid while the engine lives, as map nodes do not move and no entry is
    // erased.
    for (auto& [name, solution] : m_solutions)
        byName.insert(name, &solution);
    return byName;
}

ISolution* DetectorEngine::currentSolution()
{
    return m_solutions.empty() ? nullptr : &m_solutions.begin()->second;
}

extern "C" Q_DECL_EXPORT void* Lib_Engine_Init(void*)
{
    return static_cast<IDetectorEngine*>(new DetectorEngine);
}

extern "C" Q_DECL_EXPORT void* Lib_Engine_Free(void* engine)
{
    // Must be the same pointer type that Lib_Engine_Init() turned into void*: with two base
    // classes, another type may mean another address.
    delete static_cast<IDetectorEngine*>(engine);
    return nullptr;
}
