#pragma once

// The zoom of the viewers, remembered across restarts in "showImg.ini" under keys such as "ShowImg/ScaleA".

#include <QString>

double savedViewerZoom(const QString& key);
void saveViewerZoom(const QString& key, double zoom);
