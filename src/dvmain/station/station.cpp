/*
 * Keeps a station's model list and the name of the current model, and passes changes on in two
 * ways: the bound table is refreshed, and sgShowModeName carries a line for display. PLC indices
 * and calibration states are asked of the owner under the station's key, so setKey() has to come
 * before such questions. Trigger and result counts only pass through, by signal, to the watchdog,
 * which runs from construction on.
 */
#include "station.h"

#include "iygctrl.h"
#include "modelview.h"

#include <QDateTime>
#include <QTableView>
#include <QtEndian>

namespace {

constexpr char kCurrentModelLine[] =
    "<html><body><h4><span style = '%1'>%2: %3_%4< /span>< /h4>< /body>< /html>";
constexpr char kCurrentModelStyle[] = "color:#ff0000;";

} // namespace

Station::Station(IYgCtrl* owner)
    : m_owner(owner)
{
    // This signal serves as a request: emitting it from anywhere runs updateAll(), which therefore
    // must not emit it itself.
    connect(this, &IStation::sgUpdateLable, this, &Station::updateAll);
    connect(this, &Station::sgaddTrigCount, &m_watchdog, &CTrigDetector::addTrigCount);
    connect(this, &Station::sgaddRevCount, &m_watchdog, &CTrigDetector::addRevCount);
    m_watchdog.start();
}

// Defined here because unique_ptr needs the complete ModelView to delete it, and the header only
// declares that class.
Station::~Station() = default;

QVariant Station::toVariant() const
{
    // Id 2, an empty name and the model M1 give "2_-__-_M1".
    const QStringList fields = {QString::number(m_id), m_name, m_currentModel};
    return QVariantMap{{"current_model", fields.join("_-_")}};
}

void Station::selectModel(int index)
{
    if (index >= 0 && index < modelCount())
        setCurrentModel(modelAt(index));
}

void Station::setCurrentModel(QString model)
{
    if (model.isEmpty()) {
        qDebug("setCurrentModel, model is empty");
        return;
    }
    // The name is taken unchecked; updateAll() then replaces one that is not listed. With the
    // models A and B, setting X ends with A.
    m_currentModel = model;
    refreshView();
    updateAll();
}

QString Station::selectedModel() const
{
    return m_view ? modelAt(m_view->currentRow()) : QString();
}

QString Station::modelByPlcIndex(int plcIndex) const
{
    return m_owner ? m_owner->modelByPlcIndex(m_key, plcIndex) : QString();
}

bool Station::addModel(QString model)
{
    if (m_models.contains(model))
        return false;
    m_models.append(model);
    refreshView();
    // A new model is the last row, which the view knows only after the refresh.
    if (m_view)
        m_view->scrollToBottom();
    return true;
}

bool Station::delModel(QString model)
{
    m_models.removeOne(model);
    if (m_models.isEmpty())
        setCurrentModel({});
    refreshView();
    qDebug("del model %s", qUtf8Printable(model));
    return true;
}

bool Station::createView(QObject* tableView)
{
    auto* table = qobject_cast<QTableView*>(tableView);
    if (!table)
        return false;
    // Binding the same table anew would delete it along with its old binding.
    if (!m_view || m_view->tableView() != table)
        m_view = std::make_unique<ModelView>(table, this);
    return true;
}

bool Station::hasTemplateImage(QString model) const
{
    return m_owner && m_owner->hasTemplateImage(m_key, model);
}

int Station::plcIndex(QString model) const
{
    return m_owner ? m_owner->plcIndex(m_key, model) : 0;
}

bool Station::autoSelectModel()
{
    if (modelCount() > 1)
        return false;
    setCurrentModel(modelAt(0));
    return true;
}

bool Station::updateAll()
{
    // Clearing an unlisted name lets the next test treat it like one that was never set. With an
    // empty list the name stays empty, and the line shows "?".
    if (!m_models.contains(m_currentModel))
        m_currentModel.clear();
    if (m_currentModel.isEmpty())
        m_currentModel = modelAt(0);
    emit sgShowModeName(m_key, currentModelLine());
    return true;
}

QString Station::currentModelLine() const
{
    const QString model = m_currentModel.isEmpty() ? QString('?') : m_currentModel.toHtmlEscaped();
    // One arg() for all four: in a chain, a "%4" in the model's name would be replaced as well.
    return QString(kCurrentModelLine)
        .arg(QLatin1String(kCurrentModelStyle), tr("当前检测型号"), model,
             calibrationText(hasTemplateImage(m_currentModel)));
}

void Station::refreshView()
{
    if (m_view)
        m_view->refresh();
}

QString calibrationText(bool calibrated)
{
    return calibrated ? QObject::tr("已标定") : QObject::tr("未标定");
}

quint16 swapBytes16(quint16& value)
{
    // 0x1234 becomes 0x3412.
    value = qbswap(value);
    return value;
}

QString timeStampedText(const QString& /*station*/, const QString& /*model*/, const QString& text)
{
    const QTime now = QTime::currentTime();
    return now.toString(Qt::TextDate) + ':' + QString::number(now.msec()) + text;
}

QString currentDateTimeText(const QString& format)
{
    return QDateTime::currentDateTime().toString(format);
}
