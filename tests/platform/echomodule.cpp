// The smallest module there is: its init function returns its argument.

#include <QtGlobal>

extern "C" Q_DECL_EXPORT void* Echo_Init(void* arg)
{
    return arg;
}
