#pragma once

#include <QString>

#include <cstddef>

/// One camera as the camera-control module describes it. The record crosses into the module, so its layout
/// is part of the interface. The fields named module... are the module's own; nobody else touches them.
struct CameraOption
{
    qint32 id = 0;
    qint32 type = 0; ///< an emVqCameraType
    bool moduleFlag1 = false;
    bool moduleFlag2 = false;
    QString showName;
    QString serial; ///< also the camera key
    qint32 width = 0;
    qint32 height = 0;
    qint32 moduleInt1 = 0;
    qint32 format = 0; ///< an emVqPixelFormat
    QString folder;    ///< the images of a virtual camera
    QString moduleText1;
    qint32 moduleInt2 = 0;
    QString moduleText2;
    qint32 exposure = 0;
    qint32 moduleInt3 = 0;
    qint32 moduleInt4 = 0;
    qint32 gain = 0;
    bool moduleFlag3 = true;
    QString moduleText3;
    bool moduleFlag4 = true;
    qint32 status = 0; ///< an emVqCameraStatus
};

#if QT_POINTER_SIZE == 8
static_assert(sizeof(CameraOption) == 120);
static_assert(offsetof(CameraOption, id) == 0);
static_assert(offsetof(CameraOption, type) == 4);
static_assert(offsetof(CameraOption, moduleFlag1) == 8);
static_assert(offsetof(CameraOption, moduleFlag2) == 9);
static_assert(offsetof(CameraOption, showName) == 16);
static_assert(offsetof(CameraOption, serial) == 24);
static_assert(offsetof(CameraOption, width) == 32);
static_assert(offsetof(CameraOption, height) == 36);
static_assert(offsetof(CameraOption, moduleInt1) == 40);
static_assert(offsetof(CameraOption, format) == 44);
static_assert(offsetof(CameraOption, folder) == 48);
static_assert(offsetof(CameraOption, moduleText1) == 56);
static_assert(offsetof(CameraOption, moduleInt2) == 64);
static_assert(offsetof(CameraOption, moduleText2) == 72);
static_assert(offsetof(CameraOption, exposure) == 80);
static_assert(offsetof(CameraOption, moduleInt3) == 84);
static_assert(offsetof(CameraOption, moduleInt4) == 88);
static_assert(offsetof(CameraOption, gain) == 92);
static_assert(offsetof(CameraOption, moduleFlag3) == 96);
static_assert(offsetof(CameraOption, moduleText3) == 104);
static_assert(offsetof(CameraOption, moduleFlag4) == 112);
static_assert(offsetof(CameraOption, status) == 116);
#endif
