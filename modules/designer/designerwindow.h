#pragma once

#include "interfaces/idetectorengine.h"
#include "templateregion.h"
#include "ui_designerwindow.h"

#include <QDialog>

/// Teaches a model: a square of an image becomes its template.
///
/// Models come and go while the window is open, so it keeps their names and asks the engine each time.
class DesignerWindow : public QDialog
{
    Q_OBJECT

public:
    DesignerWindow();

    /// Reads the solutions and models afresh. What was chosen stays chosen, if it still exists.
    void showEngine(IDetectorEngine* engine);

    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    QMap<QString, ISolution*> solutions() const;
    ISolution* chosenSolution() const;
    QString chosenModel() const;
    /// Null when no model is chosen, or the chosen one is gone.
    DetectTaskInfo* chosenTask() const;

    void showSolutions();
    void showModels(const QString& chosen);
    void showTemplate();
    void showStatus();

    void chooseImage();
    void openImage(const QString& path);
    void saveTemplate();
    bool storeTemplate(DetectTaskInfo& task);
    void refuse(const QString& reason);
    static QString faultText(RegionFault fault);

    Ui_DesignerWindow m_ui;
    IDetectorEngine* m_engine = nullptr;
    QString m_imageFolder;
    QString m_taughtModel; ///< the model that the present square was saved to
};
