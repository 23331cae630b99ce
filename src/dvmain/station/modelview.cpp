#include "modelview.h"

#include "modelmodel.h"

#include <QTableView>

ModelView::ModelView(QTableView* view, const IStation* station)
    : m_model(new ModelModel(station))
    , m_view(view)
{
    m_model->setParent(this);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setModel(m_model);
}

ModelView::~ModelView()
{
    // The model goes first, so that the view cannot ask a station that is being destroyed.
    delete m_model;
    delete m_view;
}

QTableView* ModelView::tableView() const
{
    return m_view;
}

void ModelView::refresh()
{
    m_model->refresh();
}

void ModelView::scrollToBottom()
{
    if (m_view)
        m_view->scrollToBottom();
}

int ModelView::currentRow() const
{
    return m_view ? m_view->currentIndex().row() : -1;
}
