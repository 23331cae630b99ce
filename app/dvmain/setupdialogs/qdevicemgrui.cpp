/*
 * Moves settings between two configuration objects and the widgets of a two-page window.
 * setBindingLists() fills the camera and solution boxes, while a fresh show of the window loads
 * the other fields. Each button starts its own path: the bindings are compared with each other and
 * stored, or the numbers are read and checked before saveToConfig() writes both files. In both
 * paths the checks come before the first assignment, so a refused entry leaves the configuration
 * as it was.
 */
#include "qdevicemgrui.h"

#include "imageview/qtipwidget.h"
#include "notsaved.h"
#include "settings/dvglobalconfig.h"
#include "settings/dvsysconfig.h"
#include "vqgui/dialogs.h"
#include "vqgui/numberfield.h"

#include <QShowEvent>

#include <algorithm>
#include <utility>

namespace {

// The empty entry goes in first and so becomes the current one; setCurrentText() moves off it only
// when the bound text is in the list. With choices A and B and a stored C, the box stays empty,
// and applying the page then stores an empty binding.
void offerChoices(QComboBox& box, const QStringList& choices, const QString& bound)
{
    box.clear();
    box.addItem(QString());
    box.addItems(choices);
    box.setCurrentText(bound);
}

/// An empty choice binds nothing, and a hidden one is not the operator's.
bool bindTheSame(const QComboBox& first, const QComboBox& second)
{
    // isHidden() tells whether the box itself was hidden; isVisible() would also be false while
    // merely its page or window is not showing.
    return !second.isHidden() && !first.currentText().isEmpty()
           && first.currentText() == second.currentText();
}

} // namespace

QDeviceMgrUI::QDeviceMgrUI(QWidget* parent)
    : QWidget(parent)
{
    m_ui.setupUi(this);
    for (const QPushButton* button : {m_ui.m_pbOK, m_ui.pushButton})
        connect(button, &QPushButton::clicked, this, &QDeviceMgrUI::onButtonClicked);
    // These name the folders of the translations, so they are not translated themselves.
    m_ui.comboBox->addItems({"Chinese", "English"});
}

void QDeviceMgrUI::setBindingLists(QStringList cameraKeys, QStringList solutionNames)
{
    for (const int station : kStationNumbers) {
        const StationWidgets widgets = widgetsOf(station);
        const StationSettings settings = dvGlobalConfig::instance()->station(station);
        offerChoices(*widgets.camera, cameraKeys, settings.cameraKey);
        offerChoices(*widgets.solution, solutionNames, settings.solution);
    }
}

void QDeviceMgrUI::setStation2Visible(bool visible)
{
    if (visible)
        return;
    // Hiding the boxes is also the only record that station 2 is off: applyBindings() and
    // bindTheSame() test isHidden() instead of a flag.
    const std::initializer_list<QWidget*> widgets = {
        m_ui.label_5,       m_ui.comboBox_solution2,      m_ui.label_4,
        m_ui.comboBox_cam2, m_ui.checkBox_SaveRltImg_st2, m_ui.checkBox_SaveSrcImg_st2};
    for (QWidget* widget : widgets)
        widget->hide();
}

void QDeviceMgrUI::showEvent(QShowEvent* event)
{
    // A spontaneous event is the return from being minimised, which must not cost the operator's edits.
    if (!event->spontaneous())
        loadFromConfig();
}

void QDeviceMgrUI::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui.retranslateUi(this);
    QWidget::changeEvent(event);
}

void QDeviceMgrUI::onButtonClicked()
{
    if (sender() == m_ui.m_pbOK)
        applySettings();
    else if (sender() == m_ui.pushButton)
        applyBindings();
}

QDeviceMgrUI::StationWidgets QDeviceMgrUI::widgetsOf(int station) const
{
    if (station == 1) {
        return {m_ui.comboBox_cam1, m_ui.comboBox_solution1, m_ui.checkBox_SaveSrcImg_st1,
                m_ui.checkBox_SaveRltImg_st1};
    }
    return {m_ui.comboBox_cam2, m_ui.comboBox_solution2, m_ui.checkBox_SaveSrcImg_st2,
            m_ui.checkBox_SaveRltImg_st2};
}

void QDeviceMgrUI::applyBindings()
{
    if (const QString complaint = bindingComplaint(); !complaint.isEmpty())
        return showNotice(this, QMessageBox::Warning, complaint);

    dvGlobalConfig* config = dvGlobalConfig::instance();
    for (const int station : kStationNumbers) {
        const StationWidgets widgets = widgetsOf(station);
        if (widgets.camera->isHidden())
            continue;
        // The object is const, yet its members are assigned, as the language allows for reference
        // members: the assignments reach the configuration itself, which writeConfig() then
        // stores.
        const StationSettings settings = config->station(station);
        settings.cameraKey = widgets.camera->currentText();
        settings.solution = widgets.solution->currentText();
    }
    // Sent whether or not the file can be written: the bindings already stand in the configuration
    // in memory, and a failed write only puts their survival past a restart in doubt.
    emit sgBindingsChanged();
    if (!config->writeConfig())
        showNotice(this, QMessageBox::Warning, settingsNotSavedText());
}

QString QDeviceMgrUI::bindingComplaint() const
{
    // An image finds its station by its camera, and a result by its solution. With either shared,
    // station 2 would be answered as station 1, with station 1's calibration.
    if (bindTheSame(*m_ui.comboBox_solution1, *m_ui.comboBox_solution2))
        return QObject::tr("两个工位不能绑定同一个解决方案,未保存。");
    if (bindTheSame(*m_ui.comboBox_cam1, *m_ui.comboBox_cam2))
        return QObject::tr("两个工位不能绑定同一个相机,未保存。");
    return {};
}

void QDeviceMgrUI::loadFromConfig()
{
    dvSysConfig* system = dvSysConfig::instance();
    m_ui.m_lineEdit_ComName->setText(system->COM_Port);
    m_ui.m_lineEdit_Baute->setText(QString::number(system->COM_Baute));
    m_ui.checkBox_RltImg->setChecked(system->CheckThread_Enable_RltImg);
    m_ui.checkBox_SrcImg->setChecked(system->CheckThread_Enable_SrcImg);
    // Station 2 is loaded even when hidden, because saveToConfig() writes both stations: its
    // hidden check boxes carry the stored values through unchanged.
    for (const int station : kStationNumbers) {
        widgetsOf(station).saveResultImages->setChecked(system->imageSaving(station).result);
        widgetsOf(station).saveSourceImages->setChecked(system->imageSaving(station).source);
    }
    m_ui.spinBox->setValue(system->CheckThread_spacesize);
    m_ui.spinBox_2->setValue(system->CheckThread_days);
    m_ui.comboBox->setCurrentText(system->language_select);
    m_ui.lineEdit->setText(QString::number(dvGlobalConfig::instance()->trigerFilter));
}

void QDeviceMgrUI::applySettings()
{
    if (!takeSpinBoxTexts())
        return;
    const auto baudRate =
        readNumberField<int>(m_ui.m_lineEdit_Baute, m_ui.label_18->text(), NumberRule::Positive);
    if (!baudRate)
        return;
    const auto triggerFilter =
        readNumberField<int>(m_ui.lineEdit, m_ui.label_8->text(), NumberRule::EmptyIsZero);
    // Asks whether a number was read, not what it is, so a filter of 0 goes on to be stored.
    if (!triggerFilter)
        return;

    if (saveToConfig(*baudRate, *triggerFilter))
        QTipWidget::showTip(QObject::tr("参数已保存"));
    else
        showNotice(this, QMessageBox::Warning, settingsNotSavedText());
}

bool QDeviceMgrUI::takeSpinBoxTexts()
{
    const std::pair<QSpinBox*, const QLabel*> fields[] = {{m_ui.spinBox, m_ui.label_2},
                                                          {m_ui.spinBox_2, m_ui.label_6}};
    // Stops at the first box that refuses its text, so the second is not tried until the first is
    // accepted.
    return std::all_of(std::begin(fields), std::end(fields),
                       [](const auto& field) { return takeSpinBoxText(field.first, field.second->text()); });
}

bool QDeviceMgrUI::saveToConfig(int baudRate, int triggerFilter)
{
    dvSysConfig* system = dvSysConfig::instance();
    system->COM_Port = m_ui.m_lineEdit_ComName->text();
    system->COM_Baute = baudRate;
    system->CheckThread_spacesize = m_ui.spinBox->value();
    system->CheckThread_days = m_ui.spinBox_2->value();
    system->CheckThread_Enable_RltImg = m_ui.checkBox_RltImg->isChecked();
    system->CheckThread_Enable_SrcImg = m_ui.checkBox_SrcImg->isChecked();
    for (const int station : kStationNumbers) {
        system->imageSaving(station).result = widgetsOf(station).saveResultImages->isChecked();
        system->imageSaving(station).source = widgetsOf(station).saveSourceImages->isChecked();
    }
    // Emitted ahead of the writes, so that a directly connected receiver which puts the language
    // into the configuration has done so before the files are written.
    emit sgChangeLanguage(m_ui.comboBox->currentText());
    dvGlobalConfig::instance()->trigerFilter = triggerFilter;

    // Each result gets its own variable so that both files are attempted; with the two calls
    // joined by &&, a failure of the first would skip the second.
    const bool stationsWritten = dvGlobalConfig::instance()->writeConfig();
    const bool systemWritten = system->writeConfig();
    return stationsWritten && systemWritten;
}
