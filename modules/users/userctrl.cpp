/*
 * Puts the accounts and their two windows behind the IUserCtrl interface, opening the windows on
 * request and passing each change of the current user on as one signal.
 */
#include "userctrl.h"

UserCtrl::UserCtrl()
{
    connect(&m_accounts, &UserAccounts::sgCurrentUserChanged, this,
            [this] { emit sgCurrentUserInfo(currentUser(), currentLevel(), canLogin()); });
}

void UserCtrl::showLogin(QWidget* parent)
{
    m_login.obtain(m_accounts).prepareLogin();
    m_login.present(parent, Modality::Modal);
}

void UserCtrl::showUserManager(QWidget* parent)
{
    if (!m_accounts.mayManage()) {
        qWarning("The user manager stays closed: no administrator is logged in");
        return;
    }
    m_manager.obtain(m_accounts).showUsers();
    m_manager.present(parent, Modality::Modeless);
}

void UserCtrl::logout()
{
    m_accounts.logout();
}

QString UserCtrl::currentUser()
{
    return m_accounts.currentUser().name;
}

int UserCtrl::currentLevel()
{
    return m_accounts.currentUser().level;
}

int UserCtrl::canLogin()
{
    // Gives 1 while nobody is logged in and 0 otherwise; a user from the file cannot have an empty
    // name.
    return currentUser().isEmpty() ? 1 : 0;
}

extern "C" Q_DECL_EXPORT IUserCtrl* UserCtrlCreate()
{
    return new UserCtrl;
}
