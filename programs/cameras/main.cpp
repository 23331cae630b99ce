// dvcameras: adds, previews and removes the cameras of the station in whose folder it lies.

#include "cameraprogram.h"
#include "vqgui/dialogs.h"
#include "vqgui/language.h"

#include <QApplication>
#include <QIcon>

#include <cstdlib>

int main(int argc, char* argv[])
{
    const QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(kAppIcon));
    installStationLanguage();
    return runCameraProgram() ? EXIT_SUCCESS : EXIT_FAILURE;
}
