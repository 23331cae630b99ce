#pragma once

#include <QStringList>

/// Loads the camera module (see CDllLoaderM for the folders) and shows the camera list until the operator
/// closes it. Returns false, after telling the operator, when the module is missing or a change is not saved.
bool runCameraProgram(const QStringList& moduleFolders = {});
