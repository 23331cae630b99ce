/*
 * Lists the module's cameras in a table and turns the operator's choices into calls on the module.
 * The serial column holds the camera key, and selection, removal, settings and status reports find
 * their camera through it. A successful add or removal first refills the table and then emits
 * sgCamerasChanged(). Status reports are taken to the GUI thread, where they update the row and go
 * on to the settings dialog. Until setCameraMgr() has supplied a module, the table stays empty.
 */
#include "qcameramgrui.h"

#include "interfaces/icorectrl.h"
#include "qcameraconfigui.h"
#include "qcamsettingdlg.h"
#include "vqgui/dialogs.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>

namespace {

// These positions must match the order of the items in rowOf() and of the labels in setUpTable().
constexpr int kIdColumn = 0;
constexpr int kIdColumnWidth = 20;
constexpr int kSerialColumn = 2;
constexpr int kStatusColumn = 4;
constexpr qint32 kAddedCameraId = 3;

// The items are allocated here and belong to the model once appendRow() has taken them. A type or
// status without a name gives an empty cell.
QList<QStandardItem*> rowOf(const CameraOption& camera)
{
    return {new QStandardItem(QString::number(camera.id)), new QStandardItem(camera.showName),
            new QStandardItem(camera.serial), new QStandardItem(CameraTypeNames.value(camera.type)),
            new QStandardItem(CameraStatusNames.value(camera.status))};
}

// An invalid index is allowed: its sibling is invalid too and the text comes out empty, which
// removeCurrentCamera() takes as "nothing chosen".
QString keyInRowOf(const QModelIndex& index)
{
    return index.siblingAtColumn(kSerialColumn).data().toString();
}

/// The row that the operator chose. A list that gets the focus makes its first row current without
/// choosing it.
QModelIndex chosenRow(const QTableView& table)
{
    const QModelIndex current = table.currentIndex();
    return table.selectionModel()->isRowSelected(current.row(), current.parent()) ? current : QModelIndex();
}

CameraOption newCamera(const CamConfigInfo& entries)
{
    CameraOption camera;
    camera.id = kAddedCameraId;
    camera.type = entries.type;
    camera.showName = entries.showName;
    camera.serial = entries.serial;
    camera.folder = entries.folder;
    return camera;
}

} // namespace

QCameraMgrUI::QCameraMgrUI(QWidget* parent)
    : QWidget(parent)
    , m_settingsDialog(std::make_unique<QCamSettingDlg>())
    , m_addForm(std::make_unique<QCameraConfigUI>())
{
    m_ui.setupUi(this);
    for (QPushButton* button :
         {m_ui.m_pbFound, m_ui.m_pbAddCam, m_ui.m_pbModCam, m_ui.m_pbDelCam, m_ui.m_pbClose})
        connect(button, &QPushButton::clicked, this, &QCameraMgrUI::onButtonClicked);
    setUpTable();
}

// Defined here because the unique_ptr members need the complete dialog types, which the header
// only declares.
QCameraMgrUI::~QCameraMgrUI() = default;

void QCameraMgrUI::setCameraMgr(ICoreCtrl* core)
{
    m_core = core;
    if (m_core) {
        // Only the GUI thread can tell safely whether the window still lives, so reports go there first.
        m_core->setStatusCallback(
            [list = QPointer(this)](const QString& key, emVqCameraStatus status, bool ok) {
                QMetaObject::invokeMethod(qApp, [list, key, status, ok] {
                    if (list)
                        list->followReport(key, status, ok);
                });
            });
    }
    refreshTable();
}

void QCameraMgrUI::refreshTable()
{
    // Setting the row count to 0 keeps the columns and their labels, which clear() would remove as
    // well. The selection goes with the rows.
    m_model.setRowCount(0);
    if (!m_core)
        return;
    const QStringList keys = m_core->cameraKeys();
    for (const QString& key : keys) {
        CameraOption camera;
        m_core->cameraOption(key, &camera);
        m_model.appendRow(rowOf(camera));
    }
}

void QCameraMgrUI::onShowImage(QString serial, QImage img)
{
    m_settingsDialog->showImage(std::move(serial), std::move(img));
}

void QCameraMgrUI::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui.retranslateUi(this);
}

void QCameraMgrUI::onButtonClicked()
{
    if (sender() == m_ui.m_pbAddCam)
        addCamera();
    else if (sender() == m_ui.m_pbModCam)
        modifyCurrentCamera();
    else if (sender() == m_ui.m_pbDelCam)
        removeCurrentCamera();
    else if (sender() == m_ui.m_pbClose)
        close();
}

void QCameraMgrUI::onDoubleClicked(QModelIndex index)
{
    openSettings(keyInRowOf(index));
}

void QCameraMgrUI::followReport(const QString& key, emVqCameraStatus status, bool ok)
{
    // A refused request leaves the status text alone, as does a key without a row. The settings
    // dialog gets the report in either case, since it explains refusals.
    const QList<QStandardItem*> serials = m_model.findItems(key, Qt::MatchExactly, kSerialColumn);
    if (ok && !serials.isEmpty())
        m_model.item(serials.first()->row(), kStatusColumn)->setText(CameraStatusNames.value(status));
    m_settingsDialog->onCameraStatus(key, status, ok);
}

void QCameraMgrUI::setUpTable()
{
    // The labels give the model its five columns. The header sections have to exist before column
    // 0 can get a resize mode of its own further down.
    m_model.setHorizontalHeaderLabels({"ID", "显示名", "序列号", "类型", "状态"});

    QTableView* table = m_ui.tableView;
    table->setModel(&m_model);
    // Without edit triggers a double click opens the settings instead of an editor in the cell.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    connect(table, &QTableView::doubleClicked, this, &QCameraMgrUI::onDoubleClicked);

    QHeaderView* header = table->horizontalHeader();
    // The mode for the whole header comes first; set after the one for the ID column, it would
    // overwrite it and stretch that column too.
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(kIdColumn, QHeaderView::Fixed);
    header->resizeSection(kIdColumn, kIdColumnWidth); // or as narrow as the font allows
}

void QCameraMgrUI::addCamera()
{
    adoptDialog(*m_addForm, this, Modality::Modal);
    if (m_addForm->exec() != QDialog::Accepted || !m_core)
        return;

    const CameraOption camera = newCamera(m_addForm->cameraConfig());
    // The module decides whether the serial is acceptable. After a refusal nothing is refilled or
    // signalled, and the form still holds the entries, so the operator can correct them and apply
    // again.
    if (!m_core->addCamera(camera.serial, camera))
        return inform(QObject::tr("相机添加失败:序列号不能为空,也不能与已有相机重复"));
    refreshTable();
    emit sgCamerasChanged();
}

void QCameraMgrUI::modifyCurrentCamera()
{
    const QModelIndex current = chosenRow(*m_ui.tableView);
    if (!current.isValid())
        return inform(QObject::tr("请选择要修改的相机"));
    openSettings(keyInRowOf(current));
}

void QCameraMgrUI::removeCurrentCamera()
{
    const QString key = keyInRowOf(chosenRow(*m_ui.tableView));
    // A row exists only if refreshTable() found a module, so this check also stops the method when
    // no module was set.
    if (key.isEmpty())
        return inform(QObject::tr("请选择要移除的相机"));
    if (!confirmRemoval(key))
        return;

    m_core->removeCamera(key);
    refreshTable();
    emit sgCamerasChanged();
}

void QCameraMgrUI::openSettings(const QString& key)
{
    // The module is handed over at each opening and before loadCamera(), which reads the camera's
    // values from it.
    m_settingsDialog->setCameraMgr(m_core);
    m_settingsDialog->loadCamera(key);
    presentDialog(*m_settingsDialog, this, Modality::Modal);
}

bool QCameraMgrUI::confirmRemoval(const QString& key)
{
    const BoxContent question{
        QMessageBox::NoIcon,
        QObject::tr("警告"),
        QObject::tr("你确定要移除相机 %1？").arg(key),
        {{QMessageBox::Ok, QObject::tr("确定")}, {QMessageBox::Cancel, QObject::tr("取消")}}};
    // Only Ok removes the camera; any other way of leaving the box counts as a refusal.
    return showMessageBox(this, question) == QMessageBox::Ok;
}

void QCameraMgrUI::inform(const QString& text)
{
    showMessageBox(this, {QMessageBox::Information, QObject::tr("提示"), text, {{QMessageBox::Ok}}});
}
