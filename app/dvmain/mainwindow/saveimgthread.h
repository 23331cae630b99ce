#pragma once

#include <QImage>
#include <QThread>

/// Writes one image file, whole or not at all, and logs when it cannot.
class SaveImgThread : public QThread
{
    Q_OBJECT

public:
    using QThread::QThread;
    /// Waits until the file is written.
    ~SaveImgThread() override;

    /// Call it before start(). The file name's suffix decides the format.
    void setImage(const QImage& image, const QString& dir, const QString& fileName);
    /// After finished(): whether the file holds the image.
    bool isWritten() const { return m_written; }

signals:
    /// After the attempt to write, whatever came of it.
    void resultReady();

protected:
    void run() override;

private:
    QImage m_image;
    QString m_dir;
    QString m_fileName;
    bool m_written = false;
};
