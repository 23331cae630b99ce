/*
 * Starts the report program: the language is installed before the window is built on the station's
 * result database and shown.
 */
#include "report/reportwindow.h"
#include "vqbase/stationfolder.h"
#include "vqgui/dialogs.h"
#include "vqgui/language.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(kAppIcon));
    installStationLanguage();

    ReportWindow window(resultDatabasePath());
    window.show();
    return QApplication::exec();
}
