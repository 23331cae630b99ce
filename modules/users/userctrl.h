#pragma once

#include "accountdialog.h"
#include "interfaces/iuserctrl.h"
#include "useraccounts.h"
#include "usermanager.h"
#include "vqgui/ownedwindow.h"

/// The module's object: the accounts and the two windows that work on them.
class UserCtrl : public IUserCtrl
{
public:
    UserCtrl();

    void showLogin(QWidget* parent) override;
    /// Opens for an administrator only.
    void showUserManager(QWidget* parent) override;
    void logout() override;
    QString currentUser() override;
    int currentLevel() override;
    int canLogin() override;

private:
    UserAccounts m_accounts; // first, because the windows refer to it
    OwnedWindow<AccountDialog> m_login;
    OwnedWindow<UserManager> m_manager;
};
