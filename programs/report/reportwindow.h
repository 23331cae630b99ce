#pragma once

#include "resultmodel.h"
#include "ui_reportwindow.h"

/// Lists the stored results by date range and station, beside the result image of the selected one.
/// It opens on everything up to today, with the newest result selected.
class ReportWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ReportWindow(const QString& databasePath);

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpFilter();
    void setUpTable();
    void search();
    void onRowsInserted(const QModelIndex& parent, int first);
    void fitColumns();

    void showListState();
    QString problemText() const;
    QString emptyListText() const;
    QString countText() const;

    void showSelectedImage();
    void showImageMessage(const QString& text);
    void fitImage();

    Ui_ReportWindow m_ui;
    ResultReader m_reader;
    ResultModel m_model;
};
