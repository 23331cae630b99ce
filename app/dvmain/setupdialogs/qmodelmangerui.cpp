/*
 * Shows the models of each station in a table on its own tab and passes the operator's actions on
 * to an IYgCtrl. setStationCtrl() has to come first, since it builds the tabs and the handlers use
 * the controller it stores. An action finds its station through the object name of a table, which
 * m_stationKeys maps to the station's key. A change that goes through ends in reportSaving(),
 * which tells the operator whether it was also written to file.
 */
#include "qmodelmangerui.h"

#include "imageview/dvimgviewer.h"
#include "notsaved.h"
#include "placeholder.h"
#include "qaddmodeui.h"
#include "qplcindexui.h"
#include "settings/dvglobalconfig.h"
#include "station/istation.h"
#include "station/iygctrl.h"
#include "vqbase/stationfolder.h"
#include "vqgui/dialogs.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// Counted from 0, so this is the second column; clicks in the others are ignored.
constexpr int kPlcIndexColumn = 1;
constexpr int kSharedPlcIndex = 1000; ///< any number of models may hold it
constexpr int kTableFontPixels = 18;
constexpr int kAddedLineMs = 5000;
constexpr double kPreviewMargin = 0.01; ///< taken off the zoom that would just fit

void showError(const QString& text)
{
    showNotice(nullptr, QMessageBox::Warning, text, QObject::tr("错误警告"));
}

bool confirmDeletion(const QString& model)
{
    const BoxContent question{QMessageBox::Warning,
                              QObject::tr("型号删除"),
                              QObject::tr("删除") + model + '?',
                              {{QMessageBox::Yes}, {QMessageBox::No}}};
    return showMessageBox(nullptr, question) == QMessageBox::Yes;
}

} // namespace

QModelMangerUI::QModelMangerUI(QWidget* parent)
    : QWidget(parent)
{
    m_ui.setupUi(this);
    // The placeholder is deleted here, so m_ui.widget must not be used afterwards. It has to stand
    // in a layout of its parent, or null comes back, and showPreview() uses m_preview without
    // asking.
    m_preview = replacePlaceholderWidget<dvImgViewer>(m_ui.widget);
    m_ui.yg_model_mod_button->hide();
    for (const QPushButton* button : {m_ui.yg_model_add_button, m_ui.yg_model_mod_button,
                                      m_ui.yg_model_delete_button, m_ui.yg_model_select_button})
        connect(button, &QPushButton::clicked, this, &QModelMangerUI::onButtonClicked);
    connect(m_ui.yg_chkbox_read_mode_from_plc, &QCheckBox::stateChanged, this,
            &QModelMangerUI::onCheckBoxChange);
}

// Defaulted here, where dvImgViewer is a complete type, as deleting it through a std::unique_ptr
// requires.
QModelMangerUI::~QModelMangerUI() = default;

void QModelMangerUI::setStationCtrl(IYgCtrl* ctrl)
{
    // The controller is dereferenced at once and by later clicks, so it must not be null and must
    // outlive their use of it.
    m_ctrl = ctrl;
    m_ui.tabWidgetStation->clear();
    m_stationKeys.clear();
    for (const QString& key : m_ctrl->stationKeys())
        addStationTab(key);
}

void QModelMangerUI::showEvent(QShowEvent* event)
{
    if (!m_ctrl)
        return;
    // Runs onCheckBoxChange() only if the box differs from the setting; that call also enables or
    // disables the select button to match.
    m_ui.yg_chkbox_read_mode_from_plc->setChecked(dvGlobalConfig::instance()->onlineMode);
    // A spontaneous event is the return from being minimised, after which the preview stays as it was.
    if (!event->spontaneous())
        previewSelectedModel();
}

void QModelMangerUI::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui.retranslateUi(this);
        m_ui.mLblModelState->clear(); // it would stay in the language it was written in
    }
    QWidget::changeEvent(event);
}

void QModelMangerUI::onButtonClicked()
{
    if (sender() == m_ui.yg_model_select_button)
        selectModel();
    else if (sender() == m_ui.yg_model_add_button)
        askForNewModel();
    else if (sender() == m_ui.yg_model_delete_button)
        deleteModel();
}

void QModelMangerUI::onCheckBoxChange(int state)
{
    const bool online = state != Qt::Unchecked;
    m_ui.yg_model_select_button->setEnabled(!online);

    dvGlobalConfig* config = dvGlobalConfig::instance();
    // When the window opens, the check box only catches up with the setting, and nothing can be lost.
    const bool changed = std::exchange(config->onlineMode, online) != online;
    // The write comes first in the condition, so it is tried in either case. If the setting was
    // already true and the box is only being ticked to match, exchange() returns true, changed is
    // false and a failed write stays silent. If the operator ticks it, the old value is false and
    // the failure is reported.
    if (!config->writeConfig() && changed)
        showError(settingsNotSavedText());
}

bool QModelMangerUI::OnCellClicked(const QModelIndex& index)
{
    if (index.column() != kPlcIndexColumn)
        return false;
    const QString key = stationKeyOf(sender());
    if (IStation* station = m_ctrl->station(key)) {
        const QString model = station->modelAt(index.row());
        m_ui.label_Name->setText(model);
        showPreview(m_ctrl->templateImage(key, model));
    }
    return true;
}

// False means that the click was in another column or that the new index was refused because of a
// conflict; a cancelled dialog counts as true.
bool QModelMangerUI::OnCellDoubleClicked(const QModelIndex& index)
{
    if (index.column() != kPlcIndexColumn)
        return false;
    const QString key = stationKeyOf(sender());
    IStation* station = m_ctrl->station(key);
    return !station || editPlcIndex(key, station->modelAt(index.row()));
}

void QModelMangerUI::addStationTab(const QString& key)
{
    auto* view = new QTableView(m_ui.tabWidgetStation);
    // The count is taken before the tab is added, so the names end in 0, 1, 2 and so on. They are
    // the keys of m_stationKeys: a table renamed later would no longer find its station.
    view->setObjectName(QString("yg_cam_listwidget_%1").arg(m_ui.tabWidgetStation->count()));
    QFont font;
    font.setPixelSize(kTableFontPixels);
    view->setFont(font);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);

    m_stationKeys.insert(view->objectName(), key);
    m_ui.tabWidgetStation->addTab(view, key);
    m_ctrl->station(key)->createView(view);
    connect(view, &QTableView::clicked, this, &QModelMangerUI::OnCellClicked);
    connect(view, &QTableView::doubleClicked, this, &QModelMangerUI::OnCellDoubleClicked);
}

QString QModelMangerUI::stationKeyOf(const QObject* view) const
{
    return view ? m_stationKeys.value(view->objectName()) : QString();
}

QString QModelMangerUI::currentStationKey() const
{
    // Without tabs the current widget is null, and the key comes out empty.
    return stationKeyOf(m_ui.tabWidgetStation->currentWidget());
}

QString QModelMangerUI::selectedModel(const QString& key) const
{
    IStation* station = m_ctrl->station(key);
    return station ? station->selectedModel() : QString();
}

void QModelMangerUI::selectModel()
{
    dvGlobalConfig* config = dvGlobalConfig::instance();
    const QString key = currentStationKey();
    const QString model = selectedModel(key);
    if (config->onlineMode || model.isEmpty())
        return;

    m_ctrl->ISelModel(key, model);
    // The station's key is looked up as the name of a solution. If no station is bound to it, the
    // controller has still been told of the model, but no runModel is recorded for the next line
    // to write.
    if (const int station = config->stationOfSolution(key); station != kNoStation)
        config->station(station).runModel = model;
    reportSaving(config->writeConfig(), tr("current %1 OK!").arg(model));
}

void QModelMangerUI::askForNewModel()
{
    QAddModeUI dialog;
    adoptDialog(dialog, this, Modality::Modal, kAppIcon);
    if (dialog.exec() == QDialog::Accepted)
        addModel(dialog.modelName());
    // The wait starts once the dialog has closed, whether or not a model was added. With the label
    // as context, the timer does nothing if the label is gone by then.
    QTimer::singleShot(kAddedLineMs, m_ui.mLblModelState, &QLabel::clear);
}

void QModelMangerUI::addModel(const QString& model)
{
    if (model.isEmpty())
        return showError(QObject::tr("型号名不能为空"));
    // The length is counted in UTF-8 bytes, as the limit is, and not in characters: one outside
    // ASCII takes two to four bytes.
    if (const int bytes = model.toUtf8().size(); bytes > kMaxFileNameBytes) {
        return showError(QObject::tr("%1 添加失败: 型号名有%2个字节,而文件夹名最多%3个字节")
                             .arg(model, QString::number(bytes), QString::number(kMaxFileNameBytes)));
    }
    const QString key = currentStationKey();
    if (!m_ctrl->addModel(key, model))
        return showError(model + QObject::tr(" 添加失败,可能名字重复"));
    // Comes after addModel(), since the index is stored for a model that the controller must
    // already know.
    reportSaving(m_ctrl->savePlcIndex(key, model), tr("add %1 successful!").arg(model));
}

void QModelMangerUI::deleteModel()
{
    const QString key = currentStationKey();
    const QString model = selectedModel(key);
    if (model.isEmpty())
        return;
    if (model == m_ctrl->currentModel(key))
        return showError(model + QObject::tr(" 正在使用，不能被删除"));
    if (!confirmDeletion(model))
        return;

    // The controller keeps the model if the PLC has switched to it in the meantime.
    const bool stored = m_ctrl->delModel(key, model);
    // The list of models decides whether the deletion took place; the returned flag is used only
    // for whether it was stored. A model that is gone but not stored therefore brings the warning
    // about the file. The station cannot be null here, as selectedModel() found a model in it.
    if (m_ctrl->station(key)->models().contains(model))
        m_ui.mLblModelState->setText(QObject::tr("delete %1 failed!").arg(model));
    else
        reportSaving(stored, QObject::tr("delete %1 successful!").arg(model));
}

void QModelMangerUI::previewSelectedModel()
{
    const QString key = currentStationKey();
    QString model = selectedModel(key);
    // With no row selected, the preview falls back to the model in use.
    if (model.isEmpty())
        model = m_ctrl->currentModel(key);
    m_ui.label_Name->setText(model);
    showPreview(m_ctrl->templateImage(key, model));
}

void QModelMangerUI::showPreview(const QImage& image)
{
    if (!image.isNull()) {
        // The smaller ratio makes both sides fit, and the casts keep the division from being done
        // in integers. A viewer of 800 x 600 and an image of 1600 x 1000 give 0.5 and 0.6, so the
        // zoom is 0.5 - 0.01 = 0.49 and the image takes 784 x 490. A null image skips this, as its
        // sides of 0 would be the divisors.
        const auto fit =
            static_cast<float>(std::min(static_cast<double>(m_preview->width()) / image.width(),
                                        static_cast<double>(m_preview->height()) / image.height()));
        m_preview->setViewScale(fit - kPreviewMargin);
    }
    m_preview->clear();
    m_preview->setImage(image);
    m_preview->centerImageItem(); // else it stands where the centre of the previous image was
}

bool QModelMangerUI::editPlcIndex(const QString& key, const QString& model)
{
    const QString title = QObject::tr("模型号:") + model;
    QPLCIndexUI dialog;
    adoptDialog(dialog, this, Modality::Modal);
    const int before = m_ctrl->plcIndex(key, model);
    dialog.setTitle(title);
    dialog.setValue(before);
    if (dialog.exec() != QDialog::Accepted)
        return true;

    // Checked before setPlcIndex(), so a refused index leaves the old one in force.
    if (const QString other = conflictingModel(key, model, dialog.value()); !other.isEmpty()) {
        showNotice(nullptr, QMessageBox::Warning,
                   title + QObject::tr("索引修改失败,与%1索引值冲突").arg(other), QObject::tr("警告"));
        m_ui.mLblModelState->setText(QObject::tr(" %1 的 PLC索引值修改失败！").arg(model));
        return false;
    }
    // An unchanged index is stored as well, in case an earlier change could not be.
    m_ctrl->setPlcIndex(key, model, dialog.value());
    m_ui.tabWidgetStation->update(); // the table is not told of a changed index
    const QString line = dialog.value() == before ? QObject::tr(" %1 的 PLC索引值未改变。")
                                                  : QObject::tr(" %1 的 PLC索引值修改成功！");
    reportSaving(m_ctrl->savePlcIndex(key, model), line.arg(model));
    return true;
}

QString QModelMangerUI::conflictingModel(const QString& key, const QString& model, int plcIndex) const
{
    // Indices are compared within one station only, and a model never conflicts with itself. If A
    // holds 3 and B holds 1000, giving C the index 3 returns A, while 1000 is accepted at once.
    if (plcIndex == kSharedPlcIndex)
        return {};
    for (const QString& other : m_ctrl->station(key)->models()) {
        if (other != model && m_ctrl->plcIndex(key, other) == plcIndex)
            return other;
    }
    return {};
}

void QModelMangerUI::reportSaving(bool written, const QString& successLine)
{
    // A failed write empties the line, so that an earlier success message does not stand beside
    // the warning.
    m_ui.mLblModelState->setText(written ? successLine : QString());
    if (!written)
        showError(settingsNotSavedText());
}
