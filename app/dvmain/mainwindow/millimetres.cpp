/*
 * Scales a pixel position and adds the offsets before the axes are swapped, so xOffset belongs to
 * the image's x.
 */
#include "millimetres.h"

#include "settings/dvglobalconfig.h"

QPointF toMillimetres(QPointF pixel, const StationSettings& settings)
{
    const QPointF position = pixel * settings.scale + QPointF(settings.xOffset, settings.yOffset);
    return settings.swapAxes ? position.transposed() : position;
}
