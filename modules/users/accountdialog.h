#pragma once

#include "ui_accountdialog.h"
#include "useraccounts.h"

#include <QDialog>

/// The form for one user's name, level and password, showing the fields that its purpose needs.
/// It stays open and says why when the accounts refuse what was entered.
class AccountDialog : public QDialog
{
    Q_OBJECT

public:
    enum class Purpose { Login, FirstRoot, AddUser, SetLevel, SetPassword };

    explicit AccountDialog(UserAccounts& accounts);

    /// Clears the form for the next showing.
    void prepare(Purpose purpose, const User& user = {});
    /// For a login, or for the first root administrator while there is no user file.
    void prepareLogin();

    /// Hands the entries to the accounts; the dialog closes once they have taken them.
    void accept() override;
    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showFields();
    void offerLevels(int chosen);
    void submit();
    void finish(UserAccounts::Outcome outcome);
    void clearPasswords();
    void showTexts();
    QString heading() const;

    UserAccounts& m_accounts;
    Ui_AccountDialog m_ui;
    Purpose m_purpose = Purpose::Login;
    UserAccounts::Outcome m_outcome = UserAccounts::Done;
    bool m_passwordsDiffer = false;
};
