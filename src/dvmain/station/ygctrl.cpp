/*
 * Keeps three views of a model in step: the engine's solutions, the stations' lists, and a table
 * of PLC indices that is stored as JSON. init() reads the table first, because building the
 * stations also strikes the indices of models that the engine no longer has. Later additions and
 * removals go to the engine first and reach the station only when it agrees, so a refusal leaves
 * the list as it was. Setting an index changes memory alone, and each write stores the whole
 * table.
 */
#include "ygctrl.h"

#include "interfaces/idetectorengine.h"
#include "interfaces/matimage.h"
#include "station.h"
#include "vqbase/stationfolder.h"
#include "vqbase/wholefile.h"

#include <QJsonDocument>

#include <utility>

namespace {

constexpr char kNameKey[] = "Name";
constexpr char kPlcIndexKey[] = "PlcIndex";

/// An engine may list a pattern for new models under this name; it is no product type.
bool isReservedName(const QString& model)
{
    return model.toUpper() == "TEMPLATE";
}

QMap<QString, int> indicesFromJson(const QJsonArray& entries)
{
    // An entry that is no object turns into an empty one and is skipped. Of two entries with the
    // same name the later wins, and a missing index is read as 0.
    QMap<QString, int> indices;
    for (const auto& value : entries) {
        const QJsonObject entry = value.toObject();
        if (!entry.isEmpty())
            indices.insert(entry[kNameKey].toString(), entry[kPlcIndexKey].toInt());
    }
    return indices;
}

QJsonArray indicesToJson(const QMap<QString, int>& indices)
{
    // A table with A at 3 becomes [{"Name": "A", "PlcIndex": 3}].
    QJsonArray entries;
    for (auto it = indices.begin(); it != indices.end(); ++it)
        entries.append(QJsonObject{{kNameKey, it.key()}, {kPlcIndexKey, it.value()}});
    return entries;
}

/// Leaves the solution as it was unless the new model could be stored.
bool addAndStore(ISolution& solution, const QString& model)
{
    if (!solution.addModel(model))
        return false;
    if (solution.save(model))
        return true;
    // The engine has taken the model by now, so it has to give it up again before false makes the
    // caller leave the station alone.
    solution.removeModel(model);
    solution.save({});
    return false;
}

} // namespace

CYgCtrl::CYgCtrl(IDetectorEngine* engine)
    : m_engine(engine)
    , m_plcIndexPath(stationPath("user/plcIndex.json"))
{}

CYgCtrl::~CYgCtrl()
{
    // A station takes its table out of a window, which may then ask this controller about the others.
    std::exchange(m_stations, {}).clear();
}

bool CYgCtrl::init()
{
    readPlcIndexFile();
    return buildStations();
}

QString CYgCtrl::currentModel(QString key) const
{
    const IStation* found = station(key);
    return found ? found->currentModel() : QString();
}

QStringList CYgCtrl::stationKeys() const
{
    QStringList keys;
    // std::map keeps its keys sorted, which gives the ascending order that the interface promises.
    for (const auto& entry : m_stations)
        keys.append(entry.first);
    return keys;
}

IStation* CYgCtrl::station(QString key) const
{
    const auto found = m_stations.find(key);
    return found == m_stations.end() ? nullptr : found->second.get();
}

bool CYgCtrl::addModel(QString key, QString model)
{
    IStation* target = station(key);
    if (!target || model.isEmpty() || isReservedName(model) || target->models().contains(model))
        return false;
    ISolution* solution = solutionOf(key);
    if (solution && !addAndStore(*solution, model))
        return false;
    // This cannot refuse the name, which was found absent from the same list above, so engine and
    // station end up alike.
    return target->addModel(model);
}

bool CYgCtrl::delModel(QString key, QString model)
{
    IStation* target = station(key);
    if (!target || model == target->currentModel())
        return false;
    ISolution* solution = solutionOf(key);
    if (solution && !solution->removeModel(model))
        return false;

    target->delModel(model);
    // Tested first, because operator[] would create an empty table for the key, and the write
    // below would store it.
    if (m_plcIndices.contains(key))
        m_plcIndices[key].remove(model);
    // A removal that the engine could not store may be undone by a restart; the file then still has the
    // index.
    return (!solution || solution->save({})) && writePlcIndexFile();
}

bool CYgCtrl::ISelModel(QString key, QString model)
{
    if (model.isEmpty()) {
        qDebug("station=%s,model=%s", qUtf8Printable(key), qUtf8Printable(model));
        return false;
    }
    IStation* target = station(key);
    if (!target)
        return false;
    // True means that the station was told, not that it now runs this model: an unlisted name ends
    // with the first one.
    target->setCurrentModel(model);
    return true;
}

bool CYgCtrl::savePlcIndex(QString /*key*/, QString /*model*/)
{
    return writePlcIndexFile();
}

bool CYgCtrl::hasTemplateImage(QString key, QString model) const
{
    return calibrationOf(key, model) != nullptr;
}

QImage CYgCtrl::templateImage(QString key, QString model) const
{
    const DetectTaskInfo* calibration = calibrationOf(key, model);
    return calibration ? cvMat2QImage_2(calibration->templateImage) : QImage();
}

int CYgCtrl::plcIndex(QString key, QString model) const
{
    // value() yields an empty table for an unknown key and 0 for an unknown model, and adds
    // neither, unlike operator[].
    return m_plcIndices.value(key).value(model);
}

bool CYgCtrl::setPlcIndex(QString key, QString model, int plcIndex)
{
    if (!station(key))
        return false;
    // The name is not checked against the station's list; modelByPlcIndex() does that when it
    // searches. The first index of a station creates its table.
    m_plcIndices[key].insert(model, plcIndex);
    return true;
}

QString CYgCtrl::modelByPlcIndex(QString key, int plcIndex) const
{
    const IStation* target = station(key);
    if (!target)
        return {};
    // The table keeps the entries of the engine's pattern for new models too, which is no model of the
    // station and must not hide one with the same index.
    const QStringList models = target->models();
    const QMap<QString, int> indices = m_plcIndices.value(key);
    // QMap runs in the order of names: with A and B both at 3, asking for 3 gives A. A model
    // without an entry is not found under 0, although plcIndex() reports 0 for it.
    for (auto it = indices.begin(); it != indices.end(); ++it) {
        if (it.value() == plcIndex && models.contains(it.key()))
            return it.key();
    }
    return {};
}

bool CYgCtrl::hasEngine() const
{
    return m_engine && m_engine->solutionMgr();
}

void CYgCtrl::readPlcIndexFile()
{
    m_plcIndices.clear();
    // When nothing can be read the table starts empty, which init() does not count as a failure.
    const QJsonObject stations = readJsonObject(m_plcIndexPath).value_or(QJsonObject());
    for (auto it = stations.begin(); it != stations.end(); ++it)
        m_plcIndices.insert(it.key(), indicesFromJson(it.value().toArray()));
}

bool CYgCtrl::writePlcIndexFile() const
{
    QJsonObject stations;
    for (auto it = m_plcIndices.begin(); it != m_plcIndices.end(); ++it)
        stations.insert(it.key(), indicesToJson(it.value()));
    return saveWholeFile(m_plcIndexPath, QJsonDocument(stations).toJson(QJsonDocument::Indented));
}

bool CYgCtrl::buildStations()
{
    if (!hasEngine())
        return false;

    bool droppedIndices = false;
    const QMap<QString, ISolution*> solutions = m_engine->solutionMgr()->solutions();
    for (auto it = solutions.begin(); it != solutions.end(); ++it) {
        ISolution* solution = it.value();
        const QStringList models = solution ? solution->modelNames() : QStringList();
        addStation(it.key(), models);
        // A null solution says nothing about its models, so the station exists without any, and
        // its stored indices are kept instead of being dropped.
        if (solution && keepPlcIndicesOf(it.key(), models))
            droppedIndices = true;
    }
    if (droppedIndices)
        writePlcIndexFile(); // should this fail, the next start drops them again
    return true;
}

void CYgCtrl::addStation(const QString& key, const QStringList& models)
{
    auto added = std::make_unique<Station>(this);
    added->setKey(key);
    // Ids count from 1 in the order of the engine's keys: L and R get 1 and 2. A new solution K
    // would move both up by one.
    added->setId(static_cast<int>(m_stations.size()) + 1);
    for (const QString& model : models) {
        if (!isReservedName(model))
            added->addModel(model);
    }
    m_stations.emplace(key, std::move(added));
}

bool CYgCtrl::keepPlcIndicesOf(const QString& key, const QStringList& models)
{
    QMap<QString, int>& indices = m_plcIndices[key];
    const int countBefore = indices.size();
    // erase() invalidates the iterator, so the loop goes on from the one it returns.
    for (auto it = indices.begin(); it != indices.end();)
        it = models.contains(it.key()) ? std::next(it) : indices.erase(it);
    return indices.size() != countBefore;
}

ISolution* CYgCtrl::solutionOf(const QString& key) const
{
    // Looked up anew at each call, so that no pointer to a solution is kept here between calls.
    return hasEngine() ? m_engine->solutionMgr()->solutions().value(key) : nullptr;
}

const DetectTaskInfo* CYgCtrl::calibrationOf(const QString& key, const QString& model) const
{
    // Each link may be missing, from the solution down to the image. A task whose template image
    // is empty counts as not calibrated.
    ISolution* solution = solutionOf(key);
    IDetectTask* task = solution ? solution->task(model) : nullptr;
    const DetectTaskInfo* info = task ? task->info() : nullptr;
    return info && !info->templateImage.empty() ? info : nullptr;
}
