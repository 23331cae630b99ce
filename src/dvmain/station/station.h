#pragma once

#include "istation.h"
#include "trigdetector.h"

#include <memory>

class IYgCtrl;
class ModelView;

/// A station of the controller, which it asks for the PLC index and the calibration state of its models.
class Station : public IStation
{
    Q_OBJECT

public:
    /// The owner may be null.
    explicit Station(IYgCtrl* owner);
    ~Station() override;

    int id() const override { return m_id; }
    QString name() const override { return m_name; }
    QString description() const override { return m_description; }
    void setId(int id) override { m_id = id; }
    QVariant toVariant() const override;

    QString currentModel() const override { return m_currentModel; }
    void selectModel(int index) override;
    void setCurrentModel(QString model) override;
    QString selectedModel() const override;

    int modelCount() const override { return m_models.size(); }
    QStringList models() const override { return m_models; }
    QString modelAt(int index) const override { return m_models.value(index); }
    QString modelByPlcIndex(int plcIndex) const override;
    bool addModel(QString model) override;
    bool delModel(QString model) override;

    bool createView(QObject* tableView) override;
    bool hasTemplateImage(QString model) const override;
    int plcIndex(QString model) const override;
    void setKey(QString key) override { m_key = key; }

    /// Makes the only model current. False when there are several to choose from.
    bool autoSelectModel();

public slots:
    /// Replaces a current model that is not listed by the first one, and announces the current model.
    bool updateAll();

signals:
    void sgaddTrigCount(int count);
    void sgaddRevCount(int count);

private:
    QString currentModelLine() const;
    void refreshView();

    CTrigDetector m_watchdog;
    int m_id = 0;
    QString m_description;
    QString m_name;
    QStringList m_models;
    QString m_currentModel;
    IYgCtrl* m_owner;
    QString m_key;
    std::unique_ptr<ModelView> m_view; ///< last, so that it ends before what it shows
};

/// "已标定" or "未标定", translated.
QString calibrationText(bool calibrated);

/// Swaps the two bytes in place, and returns the new value.
quint16 swapBytes16(quint16& value);
/// The text behind the current time, as in "08:05:09:42text".
QString timeStampedText(const QString& station, const QString& model, const QString& text);
QString currentDateTimeText(const QString& format);
