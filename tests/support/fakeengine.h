#pragma once

#include "interfaces/idetectorengine.h"

#include <map>

/// A solution in memory. Its models keep the order of adding.
class FakeSolution : public ISolution
{
public:
    bool addModel(QString model) override;
    bool removeModel(QString model) override;
    IDetectTask* task(QString model) override;
    QStringList modelNames() override { return m_models; }
    bool save(QString model) override;

    /// Gives one of its models a template image.
    void calibrate(const QString& model, const cv::Mat& image = cv::Mat(8, 8, CV_8UC1, cv::Scalar(128)));

    bool refusesChanges = false; ///< addModel() and removeModel() fail
    bool cannotStore = false;    ///< save() fails
    QStringList saves;           ///< the argument of each save() that succeeded

private:
    struct Task : IDetectTask
    {
        DetectTaskInfo* info() override { return &record; }
        DetectTaskInfo record;
    };

    QStringList m_models;
    std::map<QString, Task> m_tasks;
};

/// An engine in memory that is its own solution manager.
class FakeEngine : public IDetectorEngine, public ISolutionMgr
{
public:
    /// The models of each solution, none of them calibrated.
    explicit FakeEngine(const QMap<QString, QStringList>& solutions = {});

    bool initialize() override { return true; }
    ISolutionMgr* solutionMgr() override { return this; }
    /// Answers at once: with algoResult for a calibrated model, else without an algorithm result.
    bool detect(cv::Mat image, QString solution, QString model, DetectResultCallback callback) override;

    QMap<QString, ISolution*> solutions() override;
    ISolution* currentSolution() override { return nullptr; }

    /// Creates it when it is missing.
    FakeSolution& solution(const QString& name) { return m_solutions[name]; }

    QVariantMap algoResult;

private:
    std::map<QString, FakeSolution> m_solutions;
};
