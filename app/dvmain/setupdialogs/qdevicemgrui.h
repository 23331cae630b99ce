#pragma once

#include "ui_qdevicemgrui.h"

/// The system configuration. The first page binds a camera and a solution to each station, the second holds
/// the system settings; each page's button stores that page alone, and all of it or nothing.
/// Opening the window discards what was not applied.
class QDeviceMgrUI : public QWidget
{
    Q_OBJECT

public:
    explicit QDeviceMgrUI(QWidget* parent = nullptr);

    /// Offers these choices and selects the stored bindings; one that is not offered shows as empty.
    void setBindingLists(QStringList cameraKeys, QStringList solutionNames);
    /// False hides station 2 for good, and its bindings then stay as they are stored. True changes nothing.
    void setStation2Visible(bool visible);

signals:
    /// Emitted whenever the second page is applied. The receiver stores the language.
    void sgChangeLanguage(QString language);
    /// Emitted whenever the first page is applied, once the settings hold the new bindings.
    void sgBindingsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void onButtonClicked();

private:
    struct StationWidgets
    {
        QComboBox* camera;
        QComboBox* solution;
        QCheckBox* saveSourceImages;
        QCheckBox* saveResultImages;
    };

    StationWidgets widgetsOf(int station) const;

    void applyBindings();
    /// Empty when the chosen bindings can be stored.
    QString bindingComplaint() const;

    void loadFromConfig();
    void applySettings();
    /// Takes what was typed into each spin box, which a click on a button may leave untaken.
    /// Returns false, after a box, at the first text that the box cannot hold.
    bool takeSpinBoxTexts();
    /// Stores the second page, given its two checked numbers. Returns whether both files were written.
    bool saveToConfig(int baudRate, int triggerFilter);

    Ui_QDeviceMgrUI m_ui{};
};
