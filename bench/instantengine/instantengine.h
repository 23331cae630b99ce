#pragma once

#include "interfaces/idetectorengine.h"

#include <QPointF>
#include <QSize>

#include <map>

/// The models of one solution folder, each calibrated when its folder holds "template.png". It changes
/// nothing: the benchmark's stations are set up before they start.
class InstantSolution : public ISolution
{
public:
    explicit InstantSolution(const QString& folder);

    bool addModel(QString) override { return false; }
    bool removeModel(QString) override { return false; }
    IDetectTask* task(QString model) override;
    QStringList modelNames() override;
    bool save(QString) override { return false; }

    /// Whether the model exists and is calibrated.
    bool isCalibrated(const QString& model) const;

private:
    class Task : public IDetectTask
    {
    public:
        explicit Task(const QString& templatePath);
        DetectTaskInfo* info() override { return &m_info; }
        bool isCalibrated() const { return !m_info.templateImage.empty(); }

    private:
        DetectTaskInfo m_info;
    };

    std::map<QString, Task> m_tasks;
};

/// An engine that answers each detection at once, on the caller's thread, with one fixed pose: a part
/// turned by kAngle degrees whose centre lies in the middle of the image. It reads the solutions of
/// "user/solutions" as the detection engine does, so that a station runs with it unchanged.
class InstantEngine : public IDetectorEngine, public ISolutionMgr
{
public:
    static constexpr double kAngle = 12.5;
    /// The centre that it answers for an image of this size, in pixels.
    static QPointF partCentre(QSize imageSize)
    {
        return {(imageSize.width() - 1) / 2.0, (imageSize.height() - 1) / 2.0};
    }

    bool initialize() override;
    ISolutionMgr* solutionMgr() override { return this; }
    bool detect(cv::Mat image, QString solution, QString model, DetectResultCallback callback) override;

    QMap<QString, ISolution*> solutions() override;
    ISolution* currentSolution() override;

private:
    std::map<QString, InstantSolution> m_solutions;
};
