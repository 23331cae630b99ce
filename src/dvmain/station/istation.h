#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <QVariant>

/// One work position of the line: the models of its engine solution, and which of them it runs.
/// Model names are compared exactly. GUI thread only.
class IStation : public QObject
{
    Q_OBJECT

public:
    virtual int id() const = 0;
    virtual QString name() const = 0;
    virtual QString description() const = 0;
    virtual void setId(int id) = 0;
    virtual QVariant toVariant() const { return {}; }

    /// The model that the station runs; empty when it has none.
    virtual QString currentModel() const = 0;
    /// Makes the model at the index current; an index out of range changes nothing.
    virtual void selectModel(int index) = 0;
    /// An unknown name selects the first model; an empty one changes nothing.
    virtual void setCurrentModel(QString model) = 0;
    /// The model in the current row of the bound table; empty when there is none.
    virtual QString selectedModel() const = 0;

    virtual int modelCount() const { return 0; }
    /// In the order of adding.
    virtual QStringList models() const { return {}; }
    /// Empty for an index out of range.
    virtual QString modelAt(int /*index*/) const { return {}; }
    virtual QString modelByPlcIndex(int /*plcIndex*/) const { return {}; }

    /// These two change the station's list alone; those of IYgCtrl also keep the engine in step.
    virtual bool addModel(QString model) = 0;
    virtual bool delModel(QString model) = 0;

    virtual QString info(const QVariant& /*topic*/) const { return {}; }
    /// Shows the models in the QTableView, and deletes it with the station unless it is gone by then.
    /// Any other object is refused.
    virtual bool createView(QObject* tableView) = 0;
    virtual bool hasTemplateImage(QString model) const = 0;
    virtual int plcIndex(QString model) const = 0;
    virtual void setKey(QString key) = 0;

signals:
    void sgPrint2Window(QString& text);
    /// Makes the station announce its current model again.
    void sgUpdateLable();
    void sgShowImage(QImage img);
    /// The line is HTML that names the current model and says whether it is calibrated.
    void sgShowModeName(QString key, QString line);
};
