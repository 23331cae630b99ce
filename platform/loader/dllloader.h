#pragma once

#include <QLibrary>
#include <QStringList>

/// A module of the station folder, by its bare file name (see libraryLocation()). Like every module the
/// station loads, it resolves all the symbols it names when it loads: one that names a function no library
/// has, such as a module built against another version, is refused at load with the reason in errorString(),
/// where lazy binding would end the program at the first call of that function. So is a file that cannot
/// hold what its headers declare (see elfFileFault()), such as one cut short, which the platform's loader
/// would map past its end. Its load(), resolve() and errorString() stand in for those of QLibrary.
class CModuleLibrary : public QLibrary
{
public:
    explicit CModuleLibrary(const QString& fileName);

    bool load();
    /// Loads the library first when it is not loaded, as QLibrary's does.
    QFunctionPointer resolve(const char* symbol);
    QString errorString() const;

protected:
    CModuleLibrary();

private:
    QString m_refusal; // why a file that QLibrary was never given was refused
};

/// Loads one module by its base name and keeps it loaded for its own life. It refuses a module at load as
/// CModuleLibrary does.
class CDllLoaderM : public CModuleLibrary
{
public:
    /// Looks for the library "<baseName>d" in the first of the folders that holds it, else in the last.
    /// Each folder ends in its separator. With no folders, see libraryLocation().
    CDllLoaderM(const char* baseName, const char* initSymbol, const char* freeSymbol,
                const QStringList& folders);
    ~CDllLoaderM() override;

    /// The result of the module's init function; null when the module or the function is missing.
    void* ModuleInit(void* arg);

private:
    using ModuleFunction = void* (*)(void*);

    ModuleFunction m_init = nullptr;
    ModuleFunction m_free = nullptr;
};

/// Whether the folder, joined to the name without a separator, names a ".dll" or a library of this platform.
bool dllFileExists(const QString& folder, const QString& fileName);

/// What to give QLibrary for a bare library name: its absolute path in the station folder, so that a library
/// of the same name elsewhere on the platform's search path is never loaded in its place.
QString libraryLocation(const QString& fileName);
