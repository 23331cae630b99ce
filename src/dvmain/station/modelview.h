#pragma once

#include <QObject>
#include <QPointer>

class IStation;
class ModelModel;
class QTableView;

/// Shows a station's models in a table view, which it deletes at its end unless the view is gone by then.
class ModelView : public QObject
{
    Q_OBJECT

public:
    ModelView(QTableView* view, const IStation* station);
    ~ModelView() override;

    /// Null once the view is gone.
    QTableView* tableView() const;
    void refresh();
    void scrollToBottom();
    /// -1 when no row is current.
    int currentRow() const;

private:
    ModelModel* m_model;
    QPointer<QTableView> m_view;
};
