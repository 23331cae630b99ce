#pragma once

class IDetectorEngine;
class QWidget;

/// The designer module "dvdesigner", as its function Lib_Designer_Init returns it: the engine's editing
/// window.
class IDesigner
{
public:
    /// The engine outlives the designer.
    virtual void setEngine(IDetectorEngine* engine) = 0;
    virtual void showDesigner(QWidget* parent) = 0;

    virtual ~IDesigner() = default;
};
