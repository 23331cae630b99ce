/*
 * Lets the operator choose a solution and a model, open an image, mark a square on it and save
 * that part as the model's template. Refreshes run from showSolutions() through showModels() to
 * showTemplate(). Solutions and tasks are looked up by name in the engine at each use instead of
 * being kept as pointers, since they may change while the window is open. m_taughtModel holds the
 * model last saved for the status line, until the square changes or a save fails.
 */
#include "designerwindow.h"

#include "discmark.h"
#include "interfaces/matimage.h"
#include "vqbase/stationfolder.h"
#include "vqgui/dialogs.h"

#include <QFileDialog>
#include <QPainter>
#include <QScrollBar>

#include <utility>

namespace {

enum Column { NameColumn, StateColumn };

bool isStationModel(const QString& name)
{
    // Hides "TEMPLATE" in any mix of upper and lower case, but not a longer name such as
    // "TEMPLATE2".
    return name.compare("TEMPLATE", Qt::CaseInsensitive) != 0;
}

QPixmap markedPreview(const cv::Mat& templateImage, QSize room)
{
    const QImage scaled =
        cvMat2QImage_2(templateImage).scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap preview = QPixmap::fromImage(scaled.convertToFormat(QImage::Format_RGB32));
    // The mark fits the shorter side and sits in the middle: on a preview of 200 x 100 the square
    // has side 100 and runs from x = 50 to 150.
    const int side = qMin(preview.width(), preview.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(QRectF(preview.rect()).center());

    QPainter painter(&preview);
    paintDiscMark(painter, square);
    // Ended by hand, since the painter would otherwise still be active on the pixmap while it is
    // returned.
    painter.end();
    return preview;
}

} // namespace

DesignerWindow::DesignerWindow()
    : m_imageFolder(stationPath({}))
{
    m_ui.setupUi(this);
    m_ui.m_models->header()->setStretchLastSection(false);
    m_ui.m_models->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    m_ui.m_models->header()->setSectionResizeMode(StateColumn, QHeaderView::ResizeToContents);

    // The choice is dropped with the solution, because a model of the same name in another
    // solution is a different model.
    connect(m_ui.m_solutions, &QComboBox::currentTextChanged, this, [this] { showModels({}); });
    connect(m_ui.m_models, &QTreeWidget::itemSelectionChanged, this, &DesignerWindow::showTemplate);
    connect(m_ui.m_view, &TeachView::sgSquareChanged, this, [this] {
        // The note that a template was saved belongs to the square it was cut from.
        m_taughtModel.clear();
        showStatus();
    });
    connect(m_ui.m_pbOpen, &QPushButton::clicked, this, &DesignerWindow::chooseImage);
    connect(m_ui.m_pbSave, &QPushButton::clicked, this, &DesignerWindow::saveTemplate);
    connect(m_ui.m_pbClose, &QPushButton::clicked, this, &DesignerWindow::reject);
}

void DesignerWindow::showEngine(IDetectorEngine* engine)
{
    m_engine = engine;
    showSolutions();
}

// reject() ends here too, and with it the Close button and the Esc key, so the image is released
// on those ways out as well.
void DesignerWindow::done(int result)
{
    // The station runs on for months, and has better use for an image's memory.
    m_ui.m_view->clear();
    m_ui.m_fileName->clear();
    QDialog::done(result);
}

void DesignerWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui.retranslateUi(this);
        // retranslateUi() covers the texts of the form; the rows and the status line are put
        // together in code and must be built again.
        showModels(chosenModel());
        showStatus();
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        showModels(chosenModel()); // the operator may be back from the model manager
    }
    QDialog::changeEvent(event);
}

QMap<QString, ISolution*> DesignerWindow::solutions() const
{
    // Without an engine the map is empty, so the lookups that build on it give null and the lists
    // stay empty.
    return m_engine ? m_engine->solutionMgr()->solutions() : QMap<QString, ISolution*>();
}

ISolution* DesignerWindow::chosenSolution() const
{
    return solutions().value(m_ui.m_solutions->currentText());
}

QString DesignerWindow::chosenModel() const
{
    const QTreeWidgetItem* row = m_ui.m_models->selectedItems().value(0);
    return row ? row->text(NameColumn) : QString();
}

DetectTaskInfo* DesignerWindow::chosenTask() const
{
    ISolution* solution = chosenSolution();
    const QString model = chosenModel();
    // The row holds just a name, and the model may have been deleted since it was listed, so the
    // name is checked before the task is asked for.
    return solution && solution->modelNames().contains(model) ? solution->task(model)->info() : nullptr;
}

void DesignerWindow::showSolutions()
{
    const QString solution = m_ui.m_solutions->currentText();
    // Refilling the box would otherwise signal a new text and, through showModels({}), lose the
    // chosen model.
    const QSignalBlocker quiet(m_ui.m_solutions);
    m_ui.m_solutions->clear();
    m_ui.m_solutions->addItems(solutions().keys());
    m_ui.m_solutions->setCurrentText(solution);
    // The text differs from the old one when that solution is gone, and then no model stays
    // chosen.
    showModels(m_ui.m_solutions->currentText() == solution ? chosenModel() : QString());
}

// No model is ever chosen for the operator: a template saved to the wrong one would misguide the robot.
void DesignerWindow::showModels(const QString& chosen)
{
    // Keeps the rebuild from calling showTemplate() for passing selections; it is called once at
    // the end.
    const QSignalBlocker quiet(m_ui.m_models);
    const int scrolled = m_ui.m_models->verticalScrollBar()->value();
    m_ui.m_models->clear();
    ISolution* solution = chosenSolution();
    for (const QString& model : solution ? solution->modelNames() : QStringList()) {
        if (!isStationModel(model))
            continue;
        const bool calibrated = !solution->task(model)->info()->templateImage.empty();
        auto* row = new QTreeWidgetItem(m_ui.m_models, {model, calibrated ? tr("已标定") : tr("未标定")});
        if (model == chosen)
            m_ui.m_models->setCurrentItem(row);
    }
    // The click that activated the window is still to come, and must hit the row that it was aimed at.
    m_ui.m_models->doItemsLayout();
    // Set after the layout, since the scroll bar has no range for the new rows before it and would
    // cut the value short.
    m_ui.m_models->verticalScrollBar()->setValue(scrolled);
    m_ui.m_noModelsHint->setVisible(m_ui.m_models->topLevelItemCount() == 0);
    showTemplate();
}

void DesignerWindow::showTemplate()
{
    const DetectTaskInfo* task = chosenTask();
    // The widget's minimum size is the measure, as it doesn't depend on the picture now shown.
    if (task && !task->templateImage.empty())
        m_ui.m_template->setPixmap(markedPreview(task->templateImage, m_ui.m_template->minimumSize()));
    else
        m_ui.m_template->setText(task ? tr("该模型还没有模板") : tr("未选择模型"));
}

// A square from x = 10 with side 5 covers pixels 10 to 14: its geometric centre is 12.5, and less
// 0.5 the status gives 12.0, the middle pixel. With side 4 it gives 11.5.
void DesignerWindow::showStatus()
{
    const QRect square = m_ui.m_view->square();
    // As the engine counts: the centres of pixels lie at whole numbers.
    const QPointF centre = QRectF(square).center() - QPointF(0.5, 0.5);
    QString status;
    if (!square.isEmpty()) {
        status = tr("中心 (%1, %2),边长 %3 像素。")
                     .arg(centre.x(), 0, 'f', 1)
                     .arg(centre.y(), 0, 'f', 1)
                     .arg(square.width());
    }
    if (!m_taughtModel.isEmpty())
        status += ' ' + tr("已保存为模型 %1 的模板。").arg(m_taughtModel);
    m_ui.m_status->setText(status);
}

void DesignerWindow::chooseImage()
{
    auto* chooser =
        new QFileDialog(this, tr("打开图像"), m_imageFolder, tr("图像 (%1)").arg("*.png *.jpg *.jpeg *.bmp"));
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setFileMode(QFileDialog::ExistingFile);
    // Queued, so that the chooser has closed before a box opens.
    connect(chooser, &QFileDialog::fileSelected, this, &DesignerWindow::openImage, Qt::QueuedConnection);
    // Returns at once; the choice arrives later in openImage(), and the chooser deletes itself
    // when it closes.
    chooser->open();
}

void DesignerWindow::openImage(const QString& path)
{
    const QFileInfo file(path);
    // Remembered even if the file proves unreadable, so the next chooser opens in the same folder.
    // The image shown before then stays in place.
    m_imageFolder = file.absolutePath();
    const QImage image = readTeachingImage(path);
    if (image.isNull())
        return refuse(tr("无法读取图像 %1。").arg(QDir::toNativeSeparators(path)));
    m_ui.m_view->setImage(image);
    m_ui.m_fileName->setText(file.fileName());
}

void DesignerWindow::saveTemplate()
{
    // Without a chosen model, the square is not checked and the refusal at the end asks for a
    // model first.
    if (const DetectTaskInfo* task = chosenTask()) {
        if (const RegionFault fault = findRegionFault(m_ui.m_view->image(), m_ui.m_view->square());
            fault != RegionFault::None)
            return refuse(faultText(fault));
        // A first template is stored without a question; one that would be replaced needs the
        // operator's consent.
        if (!task->templateImage.empty()
            && !askToConfirm(
                this,
                tr("模型 %1 已有模板。替换后,角度和位置将以新模板为准。确定要替换吗?").arg(chosenModel())))
            return;
    }

    DetectTaskInfo* task = chosenTask(); // again, since events were delivered during the question
    const bool stored = task && storeTemplate(*task);
    m_taughtModel = stored ? chosenModel() : QString();
    // Rows and status are brought up to date before a refusal is shown, so that the window behind
    // the notice already tells how things stand.
    showModels(chosenModel());
    showStatus();
    if (!stored)
        refuse(task ? tr("模板保存失败,模型保持不变。") : tr("请先选择模型。"));
}

// Needs a chosen solution, which a task from chosenTask() implies. The new template goes into the
// task before the save and the old one is held back, so that a failed save can restore it.
bool DesignerWindow::storeTemplate(DetectTaskInfo& task)
{
    const cv::Mat oldTemplate =
        std::exchange(task.templateImage, cutTemplate(m_ui.m_view->image(), m_ui.m_view->square()));
    if (chosenSolution()->save(chosenModel()))
        return true;
    task.templateImage = oldTemplate;
    return false;
}

void DesignerWindow::refuse(const QString& reason)
{
    showNotice(this, QMessageBox::Warning, reason);
}

// Gives an empty text for None, which saveTemplate() never passes on.
QString DesignerWindow::faultText(RegionFault fault)
{
    switch (fault) {
    case RegionFault::None:
        break;
    case RegionFault::Missing:
        return tr("请先打开图像,并在零件上拖出一个正方形。");
    case RegionFault::Outside:
        return tr("正方形超出了图像范围。");
    case RegionFault::Tiny:
        return tr("正方形太小,边长至少需要 %1 像素。").arg(kMinTemplateSide);
    case RegionFault::Huge:
        return tr("正方形太大,边长最多 %1 像素。").arg(kMaxTemplateSide);
    case RegionFault::Blank:
        return tr("圆内是空白的,没有可供匹配的图案。");
    }
    return {};
}
