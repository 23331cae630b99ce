/*
 * Keeps solutions and models in memory and answers detection requests without examining the image.
 * A request finds the solution, then the model's task; a template image in the task's record, as
 * calibrate() puts there, is what makes the model count as calibrated. The callback runs inside
 * detect(), before it returns.
 */
#include "fakeengine.h"

#include "interfaces/matimage.h"

bool FakeSolution::addModel(QString model)
{
    // A name already present keeps its task and template image, since try_emplace() changes
    // nothing then and reports false.
    if (refusesChanges || !m_tasks.try_emplace(model).second)
        return false;
    m_models.append(model);
    return true;
}

bool FakeSolution::removeModel(QString model)
{
    // The order of the tests matters: a refusal stops before anything is erased, and an unknown
    // model leaves the list of names alone.
    return !refusesChanges && m_tasks.erase(model) > 0 && m_models.removeOne(model);
}

IDetectTask* FakeSolution::task(QString model)
{
    // The pointer stays valid while other models come and go, as a std::map does not move its
    // elements.
    const auto found = m_tasks.find(model);
    return found == m_tasks.end() ? nullptr : &found->second;
}

bool FakeSolution::save(QString model)
{
    if (cannotStore)
        return false;
    saves.append(model);
    return true;
}

void FakeSolution::calibrate(const QString& model, const cv::Mat& image)
{
    // Throws std::out_of_range for a model that was not added.
    m_tasks.at(model).record.templateImage = image;
}

FakeEngine::FakeEngine(const QMap<QString, QStringList>& solutions)
{
    for (auto it = solutions.begin(); it != solutions.end(); ++it) {
        // Creates the entry even when the list of models is empty.
        FakeSolution& added = solution(it.key());
        for (const QString& model : it.value())
            added.addModel(model);
    }
}

bool FakeEngine::detect(cv::Mat image, QString solution, QString model, DetectResultCallback callback)
{
    // An unknown solution or model is no failed call: the callback gets a result marked as not
    // calibrated, and detect() still returns true.
    ISolution* found = solutions().value(solution);
    IDetectTask* task = found ? found->task(model) : nullptr;
    const bool calibrated = task && !task->info()->templateImage.empty();
    QVariantMap result = {{ResultKey::kOriginImage, cvMat2QImage_2(image)},
                          {ResultKey::kTaskCali, calibrated},
                          {ResultKey::kSolutionName, solution},
                          {ResultKey::kTaskName, model},
                          {ResultKey::kTaskTime, 0.0}};
    if (calibrated)
        result.insert(ResultKey::kAlgoResult, algoResult);
    callback(result);
    return true;
}

QMap<QString, ISolution*> FakeEngine::solutions()
{
    QMap<QString, ISolution*> byName;
    // Bound by reference, so that the pointers lead to the stored solutions and not to a copy that
    // ends with each pass.
    for (auto& [name, solution] : m_solutions)
        byName.insert(name, &solution);
    return byName;
}
