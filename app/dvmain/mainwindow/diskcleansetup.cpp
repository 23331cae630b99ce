/*
 * Collects the clean-up settings for one kind of image; the folder and the switch depend on the
 * kind, days and space do not.
 */
#include "diskcleansetup.h"

#include "settings/dvsysconfig.h"

DiskCleanSetup diskCleanSetup(ImageKind kind)
{
    const dvSysConfig* settings = dvSysConfig::instance();
    const bool enabled =
        kind == ImageKind::Source ? settings->CheckThread_Enable_SrcImg : settings->CheckThread_Enable_RltImg;
    return {imageRoot(kind), enabled, settings->CheckThread_days, settings->CheckThread_spacesize};
}
