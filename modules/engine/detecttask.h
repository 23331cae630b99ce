#pragma once

#include "inspector.h"
#include "interfaces/idetectorengine.h"

#include <memory>

/// One model: a folder that holds "template.png" once the model is calibrated.
class DetectTask : public IDetectTask
{
public:
    /// A damaged template stays where it is and leaves the model uncalibrated.
    explicit DetectTask(QString folder);

    DetectTaskInfo* info() override { return &m_info; }

    /// Stores a changed template and puts it into effect. When that fails, info() goes back to the old one.
    bool save();

    /// For the template in effect; null while the model is not calibrated.
    std::shared_ptr<Inspector> inspector() const { return m_inspector; }

private:
    QString templatePath() const;
    cv::Mat templateInEffect() const;
    bool writeTemplate() const;
    void takeEffect();

    QString m_folder;
    DetectTaskInfo m_info;
    std::shared_ptr<Inspector> m_inspector;
};
