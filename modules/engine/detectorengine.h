#pragma once

#include "solution.h"

/// The engine, with a solution for each folder that "user/solutions" holds at start-up.
class DetectorEngine : public IDetectorEngine, public ISolutionMgr
{
public:
    bool initialize() override;
    ISolutionMgr* solutionMgr() override { return this; }
    /// False only without a callback.
    bool detect(cv::Mat image, QString solution, QString model, DetectResultCallback callback) override;

    QMap<QString, ISolution*> solutions() override;
    /// The first one.
    ISolution* currentSolution() override;

private:
    std::map<QString, Solution> m_solutions;
    DetectQueue m_strayQueue; ///< answers for solutions that do not exist
};
