#pragma once

class ICoreCtrl;
class QWidget;

/// Has the module store its camera configuration. When it cannot, the operator is shown a box.
bool saveCameras(ICoreCtrl& core, QWidget* boxParent);
