/*
 * Joins saving and the failure message, so callers need only act on the returned success.
 */
#include "savecameras.h"

#include "interfaces/icorectrl.h"
#include "vqgui/dialogs.h"

bool saveCameras(ICoreCtrl& core, QWidget* boxParent)
{
    const bool saved = core.saveCameraConfig();
    if (!saved)
        showNotice(boxParent, QMessageBox::Critical,
                   QObject::tr("相机配置保存失败,重新启动后本次修改将丢失!"));
    return saved;
}
