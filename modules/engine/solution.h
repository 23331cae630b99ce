/*
 * Ties each model's sub-folder to a task held in memory, beside one queue for the station.
 */
#pragma once

#include "detectqueue.h"
#include "detecttask.h"

#include <map>

/// The models of one station: a folder with a sub-folder for each.
class Solution : public ISolution
{
public:
    explicit Solution(const QString& folder);

    bool addModel(QString model) override;
    bool removeModel(QString model) override;
    DetectTask* task(QString model) override;
    QStringList modelNames() override;
    bool save(QString model) override;

    DetectQueue& queue() { return m_queue; }

private:
    QStringList modelFolders() const;
    bool removeFolder(const QString& model) const;

    QString m_folder;
    // task() hands out pointers into this map, whose entries keep their address while others come
    // and go.
    std::map<QString, DetectTask> m_tasks;
    DetectQueue m_queue;
};
