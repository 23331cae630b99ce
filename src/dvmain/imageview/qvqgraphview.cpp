#include "qvqgraphview.h"

#include "stytlegraphview.h"

#include <QLabel>
#include <QVBoxLayout>

QVqGraphView::QVqGraphView(QWidget* parent)
    : QFrame(parent)
    , m_view(new StytleGraphView(this))
{
    auto* positionLabel = new QLabel(this);
    m_view->setInfoLabel(positionLabel);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setFitToView(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_view);
    layout->addWidget(positionLabel);
}

void QVqGraphView::setPixmap(const QPixmap& pixmap)
{
    m_view->setPixmap(pixmap);
}
