/*
 * Shows the users in a table and sends changes to the accounts without editing its own rows. The
 * signals of the accounts bring the results back: one refills the table through showUsers(), the
 * other updates the buttons or closes the window. A single editor dialog serves adding, levels and
 * passwords, prepared anew each time.
 */
#include "usermanager.h"

#include "vqgui/dialogs.h"

#include <QEvent>

namespace {

enum Column { NameColumn, LevelColumn };

} // namespace

UserManager::UserManager(UserAccounts& accounts)
    : m_accounts(accounts)
    , m_editor(accounts)
{
    using Purpose = AccountDialog::Purpose;

    m_ui.setupUi(this);
    m_ui.m_users->header()->setSectionResizeMode(QHeaderView::Stretch);

    connect(m_ui.m_pbAdd, &QPushButton::clicked, this, [this] { edit(Purpose::AddUser, {}); });
    connect(m_ui.m_pbLevel, &QPushButton::clicked, this, [this] { edit(Purpose::SetLevel, selectedUser()); });
    connect(m_ui.m_pbPassword, &QPushButton::clicked, this,
            [this] { edit(Purpose::SetPassword, selectedUser()); });
    connect(m_ui.m_pbRemove, &QPushButton::clicked, this, &UserManager::removeSelectedUser);
    connect(m_ui.m_pbClose, &QPushButton::clicked, this, &UserManager::reject);
    connect(m_ui.m_users, &QTreeWidget::itemSelectionChanged, this, &UserManager::enableButtons);
    connect(&accounts, &UserAccounts::sgUsersChanged, this, &UserManager::showUsers);
    connect(&accounts, &UserAccounts::sgCurrentUserChanged, this, &UserManager::onCurrentUserChanged);
}

void UserManager::showUsers()
{
    // Taken before clear(), which loses the selection.
    const QString selected = selectedUser().name;
    const auto users = readUserFile();
    m_ui.m_users->clear();
    for (const User& user : users.value_or(Users())) {
        auto* row = new QTreeWidgetItem(m_ui.m_users, {user.name, UserAccounts::levelText(user.level)});
        // The number is kept beside the translated text, because selectedUser() has to return the
        // level itself.
        row->setData(LevelColumn, Qt::UserRole, user.level);
        if (user.name == selected)
            m_ui.m_users->setCurrentItem(row);
    }
    m_ui.m_message->setText(UserAccounts::outcomeText(UserAccounts::FileDamaged));
    m_ui.m_message->setVisible(!users);
    // Also called directly, since filling an empty table without selecting a row reports no change
    // of selection.
    enableButtons();
}

void UserManager::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui.retranslateUi(this);
        // The level names in the rows are set by code, so the table is filled again to translate
        // them.
        showUsers();
    }
    QDialog::changeEvent(event);
}

void UserManager::onCurrentUserChanged()
{
    // Needed even if the window stays open: another level may allow other rows to be edited.
    enableButtons();
    if (m_accounts.mayManage())
        return;
    // Dialogs that are children of this window end first, so that none is left over a closed one.
    for (QDialog* dialog : findChildren<QDialog*>())
        dialog->reject();
    reject();
}

// The result has no hash, as the table does not hold one. Without a selection, value(0) gives null
// and the result is a default User.
User UserManager::selectedUser() const
{
    const QTreeWidgetItem* row = m_ui.m_users->selectedItems().value(0);
    return row ? User{row->text(NameColumn), row->data(LevelColumn, Qt::UserRole).toInt()} : User();
}

void UserManager::enableButtons()
{
    // The button for adding is left out because it needs no selected row.
    for (QPushButton* button : {m_ui.m_pbLevel, m_ui.m_pbPassword, m_ui.m_pbRemove})
        button->setEnabled(m_accounts.mayManage(selectedUser().level));
}

void UserManager::edit(AccountDialog::Purpose purpose, const User& user)
{
    m_editor.prepare(purpose, user);
    presentDialog(m_editor, this, Modality::Modal);
}

void UserManager::removeSelectedUser()
{
    // Copied before the question, because the table may be refilled while it is open. The user
    // removed is the one named in the question.
    const QString name = selectedUser().name;
    if (!askToConfirm(this, tr("确定要删除用户 %1 吗?").arg(name)))
        return;
    // Success needs no step here: sgUsersChanged has already refilled the table.
    if (const auto outcome = m_accounts.removeUser(name); outcome != UserAccounts::Done)
        showNotice(this, QMessageBox::Warning, UserAccounts::outcomeText(outcome));
}
