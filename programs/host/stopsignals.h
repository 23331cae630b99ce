#pragma once

/// Makes SIGINT and SIGTERM end all event loops of the application, which must exist.
/// No window is asked whether it wants to close.
void quitOnStopSignals();
