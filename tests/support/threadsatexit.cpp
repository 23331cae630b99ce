// Linked into every test program: the program ends only once the threads that Qt started have.

#include "vqbase/threadsatexit.h"

#include <QCoreApplication>

Q_COREAPP_STARTUP_FUNCTION(waitForQtThreadsAtExit)
