/*
 * Runs one reusable form through several purposes. prepare() stores the purpose, resets the
 * outcome and picks the rows to show; accept() compares the two passwords, and submit() hands the
 * entries to the accounts. The answer comes back through finish(), at once for a level and later
 * from the event loop where a password is hashed, and either closes the form or shows the reason.
 * The texts follow from m_purpose, m_outcome and m_passwordsDiffer, so showTexts() can rebuild
 * them at any time.
 */
#include "accountdialog.h"

#include <QEvent>
#include <QPointer>

AccountDialog::AccountDialog(UserAccounts& accounts)
    : m_accounts(accounts)
{
    m_ui.setupUi(this);
    connect(m_ui.m_pbOk, &QPushButton::clicked, this, &AccountDialog::accept);
    connect(m_ui.m_pbCancel, &QPushButton::clicked, this, &AccountDialog::reject);
}

void AccountDialog::prepare(Purpose purpose, const User& user)
{
    m_purpose = purpose;
    m_outcome = UserAccounts::Done;
    m_passwordsDiffer = false;
    m_ui.m_name->setText(user.name);
    // The name of a given user is fixed, because the accounts find the entry by it. It can be
    // typed only when the form starts without a user.
    m_ui.m_name->setEnabled(user.name.isEmpty());
    clearPasswords();
    offerLevels(user.level);
    showFields();
    // Must come after offerLevels(), which adds the levels without a text; showTexts() names them.
    showTexts();
    if (user.name.isEmpty())
        m_ui.m_name->setFocus();
    else if (purpose == Purpose::SetLevel)
        m_ui.m_level->setFocus();
    else
        m_ui.m_password->setFocus();
}

void AccountDialog::prepareLogin()
{
    const auto users = readUserFile();
    // An empty list means that there is no file, and no list at all that the file is unreadable.
    // The second case must not offer to create a root administrator.
    prepare(users && users->isEmpty() ? Purpose::FirstRoot : Purpose::Login);
    // Comes after prepare(), which would reset the outcome and so wipe the message.
    if (!users)
        finish(UserAccounts::FileDamaged);
}

void AccountDialog::accept()
{
    // A login hides the repeat row, whose empty text would otherwise differ from any password
    // typed.
    m_passwordsDiffer = !m_ui.m_repeat->isHidden() && m_ui.m_repeat->text() != m_ui.m_password->text();
    if (!m_passwordsDiffer)
        return submit();
    clearPasswords();
    m_ui.m_password->setFocus();
    showTexts();
}

void AccountDialog::done(int result)
{
    // Accepting and rejecting both pass through done(), so no password stays in the fields of a
    // form that is kept for the next showing.
    clearPasswords();
    QDialog::done(result);
}

void AccountDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui.retranslateUi(this);
        // retranslateUi() knows only the fixed texts of the form, so those that depend on the
        // purpose and the outcome are set again after it.
        showTexts();
    }
    QDialog::changeEvent(event);
}

void AccountDialog::showFields()
{
    // The field of a row is found as the buddy of its label, so the form has to set a buddy for
    // each label passed here.
    const auto showRow = [](QLabel* label, bool shown) {
        label->setVisible(shown);
        label->buddy()->setVisible(shown);
    };
    showRow(m_ui.m_levelLabel, m_purpose == Purpose::AddUser || m_purpose == Purpose::SetLevel);
    showRow(m_ui.m_passwordLabel, m_purpose != Purpose::SetLevel);
    showRow(m_ui.m_repeatLabel, m_purpose != Purpose::SetLevel && m_purpose != Purpose::Login);
    m_ui.m_firstRootHint->setVisible(m_purpose == Purpose::FirstRoot);
}

void AccountDialog::offerLevels(int chosen)
{
    m_ui.m_level->clear();
    for (const int level : UserLevelNames.keys()) {
        if (m_accounts.mayManage(level))
            m_ui.m_level->addItem({}, level);
    }
    // findData() gives -1 for a level that is not on offer, and qMax(0, -1) then selects the first
    // entry.
    m_ui.m_level->setCurrentIndex(qMax(0, m_ui.m_level->findData(chosen)));
}

void AccountDialog::submit()
{
    const QString name = m_ui.m_name->text();
    const QString password = m_ui.m_password->text();
    const int level = m_ui.m_level->currentData().toInt();
    // The reply may come after the dialog has been destroyed; the QPointer is null then, and the
    // outcome is dropped.
    const auto reply = [dialog = QPointer(this)](UserAccounts::Outcome outcome) {
        if (dialog)
            dialog->finish(outcome);
    };

    // Has to come before the switch: setLevel() replies within it, and finish() enables the form
    // again. Disabled afterwards, the form would stay locked.
    setEnabled(false); // until the reply
    switch (m_purpose) {
    case Purpose::Login:
        return m_accounts.login(name, password, reply);
    case Purpose::FirstRoot:
        return m_accounts.createFirstRoot(name, password, reply);
    case Purpose::AddUser:
        return m_accounts.addUser(name, level, password, reply);
    case Purpose::SetLevel:
        return reply(m_accounts.setLevel(name, level));
    case Purpose::SetPassword:
        return m_accounts.setPassword(name, password, reply);
    }
}

void AccountDialog::finish(UserAccounts::Outcome outcome)
{
    // Comes before setFocus() below, since a disabled field cannot take the focus.
    setEnabled(true);
    m_outcome = outcome;
    showTexts();
    // The base class is named because this class's own accept() would submit the entries again.
    if (outcome == UserAccounts::Done)
        return QDialog::accept();
    // After other refusals the passwords stay, so that a name already taken, for example, can be
    // corrected without typing them again.
    if (outcome == UserAccounts::WrongNameOrPassword)
        clearPasswords();
    const bool nameAtFault = outcome == UserAccounts::EmptyName || outcome == UserAccounts::NameTaken;
    (nameAtFault || m_ui.m_name->text().isEmpty() ? m_ui.m_name : m_ui.m_password)->setFocus();
}

void AccountDialog::clearPasswords()
{
    // Unlike clear(), this leaves nothing to undo.
    m_ui.m_password->setText({});
    m_ui.m_repeat->setText({});
}

void AccountDialog::showTexts()
{
    setWindowTitle(heading());
    m_ui.m_heading->setText(heading());
    for (int index = 0; index < m_ui.m_level->count(); ++index)
        m_ui.m_level->setItemText(index, UserAccounts::levelText(m_ui.m_level->itemData(index).toInt()));
    m_ui.m_message->setText(m_passwordsDiffer ? tr("两次输入的密码不一致。")
                                              : UserAccounts::outcomeText(m_outcome));
}

QString AccountDialog::heading() const
{
    switch (m_purpose) {
    case Purpose::Login:
        return tr("用户登录");
    case Purpose::FirstRoot:
        return tr("创建根管理员");
    case Purpose::AddUser:
        return tr("添加用户");
    case Purpose::SetLevel:
        return tr("设置级别");
    case Purpose::SetPassword:
        return tr("设置密码");
    }
    return {};
}
