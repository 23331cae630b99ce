#include "dllloader.h"

#include "elffile.h"
#include "vqbase/stationfolder.h"

#include <QCoreApplication>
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

/// The files that the platform's loader may be given for the library's file name, as QLibrary tries them.
QStringList libraryFiles(const QString& fileName)
{
    const QFileInfo name(fileName);
    const QString prefixed = name.path() + '/' + DV_LIBRARY_PREFIX + name.fileName();
    const bool hasPrefix = name.fileName().startsWith(DV_LIBRARY_PREFIX);
    const bool hasSuffix = name.fileName().endsWith(DV_LIBRARY_SUFFIX);
    QStringList files{fileName};
    if (!hasSuffix)
        files.append(fileName + DV_LIBRARY_SUFFIX);
    if (!hasPrefix)
        files.append(prefixed);
    if (!hasPrefix && !hasSuffix)
        files.append(prefixed + DV_LIBRARY_SUFFIX);
    return files;
}

/// QLibrary's own text, which Qt's translations translate; not one of ours to translate.
const char* const kCannotLoad = "Cannot load library %1: %2";

/// In the words of QLibrary's own refusal; empty when every file that the platform's loader may be given
/// holds what it declares. A bare name is looked for on the platform's search path, which is not searched
/// here.
QString refusalOf(const QString& fileName)
{
    if (!fileName.contains('/'))
        return {};
    for (const QString& file : libraryFiles(fileName)) {
        if (const QString fault = QFileInfo(file).isFile() ? elfFileFault(file) : QString(); !fault.isEmpty())
            return QCoreApplication::translate("QLibrary", kCannotLoad)
                .arg(fileName, '(' + file + ": " + fault + ')');
    }
    return {};
}

} // namespace

CModuleLibrary::CModuleLibrary(const QString& fileName)
    : QLibrary(libraryLocation(fileName))
{
    setLoadHints(kModuleLoadHints);
}

CModuleLibrary::CModuleLibrary()
{
    setLoadHints(kModuleLoadHints);
}

bool CModuleLibrary::load()
{
    if (isLoaded())
        return true;
    m_refusal = refusalOf(fileName());
    return m_refusal.isEmpty() && QLibrary::load();
}

QFunctionPointer CModuleLibrary::resolve(const char* symbol)
{
    return load() ? QLibrary::resolve(symbol) : nullptr;
}

QString CModuleLibrary::errorString() const
{
    return m_refusal.isEmpty() ? QLibrary::errorString() : m_refusal;
}

CDllLoaderM::CDllLoaderM(const char* baseName, const char* initSymbol, const char* freeSymbol,
                         const QStringList& folders)
{
    setFileName(locate(QString(baseName) + 'd', folders));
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
