/*
 * Keeps the logged-in user and carries out changes to the user file, each by reading the whole
 * list, checking, changing and saving it. Operations with a password first go through
 * inBackground(), which works on the hashing thread and posts the result to the thread of the
 * accounts, where the file is read afresh and the request decided. Edits by an administrator share
 * changeUsers(), which changeUser() narrows to one entry. The hashing thread shares only
 * m_presence with the accounts; m_current is left to their own thread.
 */
#include "useraccounts.h"

#include "passwordhash.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <mutex>

/// Tells a hash whether the accounts that asked for it are still there, and keeps them there while it hands
/// them its result.
struct UserAccounts::Presence
{
    std::mutex mutex;
    // Set to null by the destructor of the accounts; guarded by the mutex.
    UserAccounts* accounts;

    // The answer may be outdated once the lock is released. It only spares a needless hash, and
    // the delivery of the result checks again under a lock of its own.
    bool isThere()
    {
        const std::lock_guard lock(mutex);
        return accounts;
    }
};

namespace {

/// One hash at a time, for its memory, on a thread that nothing waits for: a hash cannot be stopped, and the
/// program must be able to end during one. So the thread is never destroyed.
QThreadPool& hashingThread()
{
    static QThreadPool* const pool = [] {
        auto* pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        return pool;
    }();
    return *pool;
}

/// Nobody, with no level and no hash, when the name is unknown.
User userNamed(const Users& users, const QString& name)
{
    // An unknown name has the index -1, for which value() returns a default User.
    return users.value(indexOfUser(users, name));
}

// Changes the list only when it returns Done. Blanks around the name are removed: " Line1 " is
// stored as "Line1", and is refused as taken if "line1" is there.
UserAccounts::Outcome append(Users& users, const QString& name, int level, const QByteArray& hash)
{
    if (name.trimmed().isEmpty())
        return UserAccounts::EmptyName;
    if (indexOfUser(users, name) >= 0)
        return UserAccounts::NameTaken;
    users += User{name.trimmed(), level, hash};
    return UserAccounts::Done;
}

} // namespace

UserAccounts::UserAccounts()
    : m_presence(new Presence{{}, this})
{}

UserAccounts::~UserAccounts()
{
    // Waits at most for a result being posted, not for a hash, which is computed without the lock.
    // A job that takes the lock later finds null and drops its result.
    const std::lock_guard lock(m_presence->mutex);
    m_presence->accounts = nullptr;
}

QString UserAccounts::outcomeText(Outcome outcome)
{
    switch (outcome) {
    case Done:
        break;
    case WrongNameOrPassword:
        return tr("用户名或密码错误。");
    case NotAllowed:
        return tr("没有执行此操作的权限。");
    case LastRoot:
        return tr("必须保留至少一名根管理员。");
    case EmptyName:
        return tr("请输入用户名。");
    case NameTaken:
        return tr("该用户名已存在。");
    case EmptyPassword:
        return tr("请输入密码。");
    case UnknownUser:
        return tr("该用户已不存在。");
    case FileDamaged:
        return tr("用户文件 %1 已损坏或无法读取,任何人都无法登录。请从备份恢复该文件。").arg(kUserFile);
    case NotSaved:
        return tr("用户文件 %1 保存失败,未作任何更改。").arg(kUserFile);
    }
    return {};
}

QString UserAccounts::levelText(int level)
{
    // The names in UserLevelNames are the source texts. They are translated at each call, so a
    // caller gets the new language by asking again.
    return QCoreApplication::translate("UserLevel", qUtf8Printable(UserLevelNames.value(level)));
}

// Compares levels as numbers, a greater one having more rights. The test for a known level also
// protects the file: parseUsers() refuses the whole file for a single level that is not in
// UserLevelNames.
bool UserAccounts::mayManage(int level) const
{
    return m_current.level >= UserLevelAdministrator && level <= m_current.level
           && UserLevelNames.contains(level);
}

// The work runs on the hashing thread and must not touch the accounts, so it is given copies. The
// finish runs in the event loop of the accounts and may use them.
template <class Work, class Finish>
void UserAccounts::inBackground(Work work, Finish finish)
{
    // The job may outlive the accounts, so it captures the shared presence and not this.
    hashingThread().start([presence = m_presence, work, finish] {
        if (!presence->isThere())
            return;
        // Done before the lock is taken; otherwise the destructor would wait for the whole hash.
        const auto result = work();
        const std::lock_guard lock(presence->mutex);
        // A reply that is posted but not yet run goes with the accounts.
        if (presence->accounts)
            QMetaObject::invokeMethod(
                presence->accounts, [finish, result] { finish(result); }, Qt::QueuedConnection);
    });
}

// An empty password is hashed as well and refused only afterwards, so that this refusal too
// arrives later from the event loop, as callers expect of every reply.
void UserAccounts::withHashOf(const QString& password, Reply reply,
                              std::function<Outcome(const QByteArray&)> use)
{
    inBackground([password] { return hashPassword(password); },
                 [isEmpty = password.isEmpty(), reply, use](const QByteArray& hash) {
                     if (isEmpty)
                         return reply(EmptyPassword);
                     // An empty hash means that none could be made. The change is not even tried
                     // then.
                     reply(hash.isEmpty() ? NotSaved : use(hash));
                 });
}

// Does not use changeUsers(), which would refuse it because nobody is logged in yet.
void UserAccounts::createFirstRoot(const QString& name, const QString& password, Reply reply)
{
    withHashOf(password, std::move(reply), [this, name](const QByteArray& hash) {
        auto users = readUserFile();
        if (!users)
            return FileDamaged;
        // The file is read after the hash, so one that appeared in the meantime is noticed here
        // and not overwritten.
        if (!users->isEmpty())
            return NotAllowed;
        if (const Outcome outcome = append(*users, name, UserLevelRoot, hash); outcome != Done)
            return outcome;
        if (!saveUserFile(*users))
            return NotSaved;
        setCurrentUser(users->constFirst());
        return Done;
    });
}

void UserAccounts::login(const QString& name, const QString& password, Reply reply)
{
    // An unknown name or an unreadable file leaves the hash empty. It is still matched, so that
    // the refusal takes as long as one for a wrong password.
    const QByteArray hash = userNamed(readUserFile().value_or(Users()), name).passwordHash;
    inBackground([password, hash] { return passwordMatches(password, hash); },
                 [this, name, hash, reply = std::move(reply)](bool matches) {
                     const auto users = readUserFile();
                     if (!users)
                         return reply(FileDamaged);
                     const User user = userNamed(*users, name);
                     // The match holds for the hash read at the start. If the file held A then and
                     // holds B now, the login is refused even though the password fitted A; a user
                     // removed meanwhile has an empty hash and is refused too.
                     if (!matches || user.passwordHash != hash)
                         return reply(WrongNameOrPassword);
                     // Takes the name as the file spells it, not as it was typed.
                     setCurrentUser(user);
                     reply(Done);
                 });
}

void UserAccounts::logout()
{
    setCurrentUser({});
}

void UserAccounts::addUser(const QString& name, int level, const QString& password, Reply reply)
{
    withHashOf(password, std::move(reply), [this, name, level](const QByteArray& hash) {
        // changeUsers() runs the change before it returns, so capturing by reference is enough
        // here. The enclosing function runs after addUser() has returned and needs copies.
        return changeUsers(
            [&](Users& users) { return mayManage(level) ? append(users, name, level, hash) : NotAllowed; });
    });
}

// Even one's own password takes an administrator, because changeUsers() refuses everybody else.
void UserAccounts::setPassword(const QString& name, const QString& password, Reply reply)
{
    withHashOf(password, std::move(reply), [this, name](const QByteArray& hash) {
        return changeUser(name, [&hash](Users& users, int index) {
            users[index].passwordHash = hash;
            return Done;
        });
    });
}

UserAccounts::Outcome UserAccounts::setLevel(const QString& name, int level)
{
    return changeUser(name, [this, level](Users& users, int index) {
        // changeUser() has checked the user's present level; this checks the new one. Both must be
        // within reach.
        if (!mayManage(level))
            return NotAllowed;
        users[index].level = level;
        return Done;
    });
}

UserAccounts::Outcome UserAccounts::removeUser(const QString& name)
{
    return changeUser(name, [](Users& users, int index) {
        users.remove(index);
        return Done;
    });
}

// Works on a copy of the list that is saved only after every check, so each refusal leaves the
// file as it was.
UserAccounts::Outcome UserAccounts::changeUsers(const std::function<Outcome(Users&)>& change)
{
    auto users = readUserFile();
    if (!users)
        return FileDamaged;
    followOwnEntry(*users); // the file may have been replaced since the login
    if (!mayManage())
        return NotAllowed;
    if (const Outcome outcome = change(*users); outcome != Done)
        return outcome;
    // Asked of the changed list, so it covers a removal as well as a lowered level. A file without
    // a root administrator would also be refused at the next reading.
    if (!hasRootAdministrator(*users))
        return LastRoot;
    if (!saveUserFile(*users))
        return NotSaved;
    // The change may concern the logged-in user. Administrators who removed themselves are logged
    // out here, before the new list is announced.
    followOwnEntry(*users);
    emit sgUsersChanged();
    return Done;
}

UserAccounts::Outcome UserAccounts::changeUser(const QString& name,
                                               const std::function<Outcome(Users&, int)>& change)
{
    return changeUsers([&](Users& users) {
        // An index is valid only for the list just read, so the name is looked up inside the
        // change.
        const int index = indexOfUser(users, name);
        if (index < 0)
            return UnknownUser;
        return mayManage(users[index].level) ? change(users, index) : NotAllowed;
    });
}

// Someone no longer in the list comes back as a User without a name and with UserLevelNone, which
// logs an administrator out. While the level is the same, nothing is emitted.
void UserAccounts::followOwnEntry(const Users& users)
{
    const User own = userNamed(users, m_current.name);
    if (own.level != m_current.level)
        setCurrentUser(own);
}

void UserAccounts::setCurrentUser(const User& user)
{
    // Leaves the hash out, so currentUser() does not carry it around.
    m_current = {user.name, user.level};
    emit sgCurrentUserChanged();
}
