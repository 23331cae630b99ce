#pragma once

#include <QAtomicPointer>
#include <QMutex>

namespace SystemLog {

/// Gives T one process-wide instance, created on first use and ended only by release().
/// The library has a singleton base of its own so that it needs nothing but Qt.
template <class T>
class dv_singleton_sys
{
public:
    virtual ~dv_singleton_sys() = default;

    /// Never null; safe from any thread.
    static T* instance()
    {
        if (T* existing = s_instance.loadAcquire())
            return existing;
        const QMutexLocker lock(&s_mutex);
        if (!s_instance.loadRelaxed())
            s_instance.storeRelease(new T);
        return s_instance.loadRelaxed();
    }

    /// The caller makes sure that no other thread still uses the instance.
    static void release()
    {
        const QMutexLocker lock(&s_mutex);
        delete s_instance.loadRelaxed();
        s_instance.storeRelease(nullptr);
    }

private:
    static inline QAtomicPointer<T> s_instance;
    static inline QMutex s_mutex;
};

} // namespace SystemLog
