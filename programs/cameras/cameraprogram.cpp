#include "cameraprogram.h"

#include "cameradialogs/qcameramgrui.h"
#include "cameradialogs/savecameras.h"
#include "corectrl/cdllcorectrl.h"
#include "vqgui/dialogs.h"

#include <QApplication>

bool runCameraProgram(const QStringList& moduleFolders)
{
    QCameraMgrUI window; // outlives the module, whose threads send it images
    const CDllCoreCtrl cameraModule(moduleFolders);
    ICoreCtrl* core = cameraModule.getInterface();
    if (!core) {
        showNotice(nullptr, QMessageBox::Critical, QObject::tr("Corectrl模块加载失败,请检查!"));
        return false;
    }

    core->setImageCallback([&window](const QString& key, const QImage& image) {
        QMetaObject::invokeMethod(&window, [&window, key, image] { window.onShowImage(key, image); });
    });
    window.setCameraMgr(core);

    // Each change is saved at once; if that fails, it gets another try at the end.
    bool saved = true;
    QObject::connect(&window, &QCameraMgrUI::sgCamerasChanged, [&] { saved = saveCameras(*core, &window); });
    window.show();
    QApplication::exec();
    return saved || saveCameras(*core, nullptr);
}
