/*
 * Starts the station: prepares the process, loads the module dvmain at run time and runs the event
 * loop around the main window that the module creates. The application object comes before the
 * library and the window, and the window is given back to the module before either of them goes.
 */
#include "heapsettings.h"
#include "interfaces/imainwidget.h"
#include "loader/dllloader.h"
#include "stopsignals.h"
#include "vqbase/threadsatexit.h"

#include <QApplication>
#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

/// --help and --version must work without a display.
std::unique_ptr<QCoreApplication> createApplication(int& argc, char* argv[])
{
    const QByteArrayList textOnly = {"-h", "-?", "--help", "--help-all", "-v", "--version"};
    // Whole arguments are compared, so only these exact spellings avoid the need for a display.
    if (std::any_of(argv + 1, argv + argc, [&](const char* arg) { return textOnly.contains(arg); }))
        return std::make_unique<QCoreApplication>(argc, argv);
    return std::make_unique<QApplication>(argc, argv);
}

void processCommandLine()
{
    QCoreApplication::setApplicationVersion(DV_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription("Runs the machine-vision station whose folder this program lies in.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(QCoreApplication::arguments());
}

} // namespace

int main(int argc, char* argv[])
{
    keepFreedImageMemory();
    const auto application = createApplication(argc, argv);
    // A thread ended just before the exit, such as the log's, may still be freeing its data then.
    waitForQtThreadsAtExit();
    // Ends the process itself after --help, --version or an unknown option, before any module is
    // loaded.
    processCommandLine();
    quitOnStopSignals();

    CModuleLibrary library("dvmain");
    const auto create = reinterpret_cast<IMainWidget* (*)()>(library.resolve("MainWidget_Create"));
    const auto destroy = reinterpret_cast<void (*)(IMainWidget*)>(library.resolve("MainWidget_Delete"));
    if (!create || !destroy) {
        std::fprintf(stderr, "dvstation: %s\n", qPrintable(library.errorString()));
        return EXIT_FAILURE;
    }

    IMainWidget* mainWidget = create();
    mainWidget->showMainWindow();
    const int exitCode = QApplication::exec();
    // The module frees what it allocated, while its code is still loaded.
    destroy(mainWidget);
    return exitCode;
}
