#pragma once

#include "ui_qmodelmangerui.h"

#include <QMap>

#include <memory>

class dvImgViewer;
class IYgCtrl;

/// The models of the stations, one tab to a station: adds and deletes them, gives them their PLC indices,
/// previews their templates, and sets the running model or leaves that choice to the PLC.
///
/// The PLC may switch a model, and so reset a table, while a box or a dialog is open. Each operation
/// therefore takes the model's name before it asks anything, and holds on to no row.
class QModelMangerUI : public QWidget
{
    Q_OBJECT

public:
    explicit QModelMangerUI(QWidget* parent = nullptr);
    ~QModelMangerUI() override;

    /// Builds the tabs. Call it before the window is shown; the controller is not owned.
    void setStationCtrl(IYgCtrl* ctrl);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void onButtonClicked();
    void onCheckBoxChange(int state);
    /// Previews the row's model. Returns whether the cell is a PLC index; any other cell changes nothing.
    bool OnCellClicked(const QModelIndex& index);
    /// Edits the row's PLC index. Returns false for any other cell, and when the index is already taken.
    bool OnCellDoubleClicked(const QModelIndex& index);

private:
    void addStationTab(const QString& key);
    /// Empty for anything but a station's table.
    QString stationKeyOf(const QObject* view) const;
    QString currentStationKey() const;
    /// Empty when no row of the station's table is current.
    QString selectedModel(const QString& key) const;

    void selectModel();
    void askForNewModel();
    void addModel(const QString& model);
    void deleteModel();
    /// The model of the current row of the open tab, or else the station's running model.
    void previewSelectedModel();
    void showPreview(const QImage& image);
    bool editPlcIndex(const QString& key, const QString& model);
    /// The first other model of the station that keeps this one from having the index, or empty.
    QString conflictingModel(const QString& key, const QString& model, int plcIndex) const;

    /// Shows the success line, or else a box that says that the change may not last.
    void reportSaving(bool written, const QString& successLine);

    Ui_QModelMangerUI m_ui{};
    IYgCtrl* m_ctrl = nullptr;
    QMap<QString, QString> m_stationKeys; ///< by the object name of the station's table
    std::unique_ptr<dvImgViewer> m_preview;
};
