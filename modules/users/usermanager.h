#pragma once

#include "accountdialog.h"
#include "ui_usermanager.h"

/// The list of the users, with the buttons that change it. Closes when the right to manage them ends.
class UserManager : public QDialog
{
    Q_OBJECT

public:
    explicit UserManager(UserAccounts& accounts);

    /// Reads the users afresh. The selected one stays selected.
    void showUsers();

protected:
    void changeEvent(QEvent* event) override;

private:
    void onCurrentUserChanged();
    User selectedUser() const;
    void enableButtons();
    void edit(AccountDialog::Purpose purpose, const User& user);
    void removeSelectedUser();

    UserAccounts& m_accounts;
    Ui_UserManager m_ui;
    AccountDialog m_editor;
};
