#pragma once

#include "imagepaths.h"

/// How the clean-up thread of one kind of image is set up, from the system settings.
struct DiskCleanSetup
{
    QString path; ///< the folder of the day folders
    bool cleanEnabled = false;
    int days = 0;
    int spaceSize = 0; ///< gigabytes
};

DiskCleanSetup diskCleanSetup(ImageKind kind);
