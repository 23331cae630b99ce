/*
 * Keeps a map of models in step with the sub-folders on the disk. The constructor fills it from
 * the folders it finds. Adding and removing change the disk first, and the map only once that has
 * worked.
 */
#include "solution.h"

#include "vqbase/stationfolder.h"

#include <QDir>

Solution::Solution(const QString& folder)
    : m_folder(folder + '/')
{
    for (const QString& model : modelFolders())
        m_tasks.try_emplace(model, m_folder + model);
}

bool Solution::addModel(QString model)
{
    if (!isPlainPathComponent(model) || task(model))
        return false;
    // Where the file system ignores case, the folder may turn out to be another model's.
    if (!QDir().mkpath(m_folder + model) || !modelFolders().contains(model)) {
        qWarning("Cannot create the folder %s", qUtf8Printable(m_folder + model));
        return false;
    }
    m_tasks.try_emplace(model, m_folder + model);
    return true;
}

bool Solution::removeModel(QString model)
{
    // This also keeps an empty name from removeFolder(), where it would mean the whole station
    // folder.
    if (!task(model))
        return false;
    if (!removeFolder(model)) {
        qWarning("Cannot remove the folder %s", qUtf8Printable(m_folder + model));
        return false;
    }
    // Destroys the task, so pointers that task() gave out for this model end here.
    m_tasks.erase(model);
    return true;
}

DetectTask* Solution::task(QString model)
{
    const auto found = m_tasks.find(model);
    return found == m_tasks.end() ? nullptr : &found->second;
}

QStringList Solution::modelNames()
{
    QStringList names;
    for (const auto& entry : m_tasks)
        names << entry.first;
    return names;
}

bool Solution::save(QString model)
{
    if (model.isEmpty())
        return true; // a removal is on the disk already
    DetectTask* changed = task(model);
    return changed && changed->save();
}

QStringList Solution::modelFolders() const
{
    return QDir(m_folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// QDir::removeRecursively() follows no link inside the folder, but does follow those that lead to it.
bool Solution::removeFolder(const QString& model) const
{
    const auto isLink = [](const QString& path) {
        // The cleaning drops the slash at the end of m_folder, with which a link would pass for
        // the folder it leads to.
        const QFileInfo entry(QDir::cleanPath(path));
        return entry.isSymbolicLink() || entry.isJunction();
    };
    if (isLink(m_folder))
        return false;
    const QString path = m_folder + model;
    // Of a link only the link itself is to go, not the folder behind it.
    return isLink(path) ? QFile::remove(path) : QDir(path).removeRecursively();
}
