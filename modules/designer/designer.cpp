/*
 * Exports a designer object that keeps the engine it is given and passes it to its window whenever
 * the window is shown.
 */
#include "designerwindow.h"
#include "interfaces/idesigner.h"
#include "vqgui/ownedwindow.h"

namespace {

class Designer : public IDesigner
{
public:
    void setEngine(IDetectorEngine* engine) override { m_engine = engine; }

    void showDesigner(QWidget* parent) override
    {
        m_window.obtain().showEngine(m_engine);
        m_window.present(parent, Modality::Modeless);
    }

private:
    IDetectorEngine* m_engine = nullptr;
    OwnedWindow<DesignerWindow> m_window;
};

} // namespace

extern "C" Q_DECL_EXPORT void* Lib_Designer_Init(void* /*unused*/)
{
    // Converted to the interface first, the type that Lib_Designer_Free() casts back to.
    return static_cast<IDesigner*>(new Designer);
}

extern "C" Q_DECL_EXPORT void* Lib_Designer_Free(void* designer)
{
    delete static_cast<IDesigner*>(designer);
    return nullptr;
}
