#include "dllloader.h"

#include "vqbase/stationfolder.h"

#include <QFileInfo>

#include <algorithm>

namespace {

constexpr QLibrary::LoadHints kModuleLoadHints = QLibrary::ResolveAllSymbolsHint;

QString locate(const QString& fileName, const QStringList& folders)
{
    const auto holder = std::find_if(folders.begin(), folders.end(),
                                     [&](const QString& folder) { return dllFileExists(folder, fileName); });
    const QString folder = holder != folders.end() ? *holder : folders.value(folders.size() - 1);
    return folder.isEmpty() ? libraryLocation(fileName) : folder + fileName;
}

} // namespace

CModuleLibrary::CModuleLibrary(const QString& fileName)
    : QLibrary(libraryLocation(fileName))
{
    setLoadHints(kModuleLoadHints);
}

CDllLoaderM::CDllLoaderM(const char* baseName, const char* initSymbol, const char* freeSymbol,
                         const QStringList& folders)
{
    setFileName(locate(QString(baseName) + 'd', folders));
    setLoadHints(kModuleLoadHints);
    if (!load()) {
        qDebug("DllLoader Error: %s", qPrintable(errorString()));
        return;
    }
    m_init = reinterpret_cast<ModuleFunction>(resolve(initSymbol));
    m_free = reinterpret_cast<ModuleFunction>(resolve(freeSymbol));
}

CDllLoaderM::~CDllLoaderM()
{
    unload();
}

void* CDllLoaderM::ModuleInit(void* arg)
{
    if (m_init)
        return m_init(arg);
    qDebug("fail to get Init Function in dll:%s", qPrintable(fileName()));
    return nullptr;
}

bool dllFileExists(const QString& folder, const QString& fileName)
{
    const QString path = folder + fileName;
    if (path.endsWith(".dll", Qt::CaseInsensitive))
        return QFileInfo::exists(path);
    const QFileInfo base(path);
    return QFileInfo::exists(path + ".dll")
           || QFileInfo::exists(base.path() + "/" DV_LIBRARY_PREFIX + base.fileName() + DV_LIBRARY_SUFFIX);
}

QString libraryLocation(const QString& fileName)
{
    return stationPath(fileName);
}
