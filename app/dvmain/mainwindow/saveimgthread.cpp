/*
 * Writes the stored image in run() and sets m_written before it emits resultReady.
 */
#include "saveimgthread.h"

#include "stationlog.h"
#include "vqbase/wholefile.h"

#include <QDir>

SaveImgThread::~SaveImgThread()
{
    // run() reads this object's members, so they must not be destroyed while it works.
    wait();
}

void SaveImgThread::setImage(const QImage& image, const QString& dir, const QString& fileName)
{
    m_image = image;
    m_dir = dir;
    m_fileName = fileName;
}

void SaveImgThread::run()
{
    const QString path = m_dir + '/' + m_fileName;
    QDir().mkpath(m_dir);
    m_written = saveWholeImage(path, m_image);
    if (!m_written)
        logEvent("图像保存失败:" + path);
    emit resultReady();
}
