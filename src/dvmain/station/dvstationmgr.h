#pragma once

#include <QObject>

/// A plain owner for objects that belong to the stations as a whole.
class dvStationMgr : public QObject
{
    Q_OBJECT

public:
    explicit dvStationMgr(QObject* parent = nullptr)
        : QObject(parent)
    {}
};
