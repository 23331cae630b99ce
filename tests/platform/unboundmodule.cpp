// A module built against another version of a library: its functions call one that no library has. It stands
// in for the echo module and for the station's modules and main library.

#include <QtGlobal>

extern "C" void* Function_That_No_Library_Has(void* arg);

extern "C" Q_DECL_EXPORT void* Echo_Init(void* arg)
{
    return Function_That_No_Library_Has(arg);
}

extern "C" Q_DECL_EXPORT void* Lib_CoreCtrl_Init(void* arg)
{
    return Function_That_No_Library_Has(arg);
}

extern "C" Q_DECL_EXPORT void* Lib_Engine_Init(void* arg)
{
    return Function_That_No_Library_Has(arg);
}

extern "C" Q_DECL_EXPORT void* Lib_Designer_Init(void* arg)
{
    return Function_That_No_Library_Has(arg);
}

extern "C" Q_DECL_EXPORT void* SerialPortCreate()
{
    return Function_That_No_Library_Has(nullptr);
}

extern "C" Q_DECL_EXPORT void* UserCtrlCreate()
{
    return Function_That_No_Library_Has(nullptr);
}

extern "C" Q_DECL_EXPORT void* MainWidget_Create()
{
    return Function_That_No_Library_Has(nullptr);
}

extern "C" Q_DECL_EXPORT void MainWidget_Delete(void* mainWidget)
{
    Function_That_No_Library_Has(mainWidget);
}
