#pragma once

#include <QObject>

class QWidget;

/// The user-control module "QStaffDeskd", as its factory UserCtrlCreate returns it.
class IUserCtrl : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void showLogin(QWidget* parent) = 0;
    virtual void showUserManager(QWidget* parent) = 0;
    virtual void logout() = 0;
    /// Empty while nobody is logged in.
    virtual QString currentUser() = 0;
    /// An emUserLevel.
    virtual int currentLevel() = 0;
    /// Non-zero while nobody is logged in.
    virtual int canLogin() = 0;

signals:
    /// Reports every change of the logged-in user. The state is non-zero when nobody is logged in.
    void sgCurrentUserInfo(QString name, int level, int state);
};
