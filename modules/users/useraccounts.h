#pragma once

#include "userfile.h"

#include <QObject>

#include <functional>
#include <memory>

/// Who is logged in, and who may do what to the users. Every operation reads the user file afresh.
///
/// Managing users needs an administrator; nobody grants or edits a level above their own; the last root
/// administrator stays.
///
/// Passwords are hashed on another thread, so that the GUI thread goes on answering the PLC. An operation
/// that takes one therefore ends later, with a reply from the event loop, and by the rights that hold then.
/// Ending the accounts waits for no hash: the reply of one under way is dropped.
class UserAccounts : public QObject
{
    Q_OBJECT

public:
    enum Outcome {
        Done,
        WrongNameOrPassword,
        NotAllowed,
        LastRoot,
        EmptyName,
        NameTaken,
        EmptyPassword,
        UnknownUser,
        FileDamaged,
        NotSaved,
    };
    Q_ENUM(Outcome)

    using Reply = std::function<void(Outcome)>;

    UserAccounts();
    ~UserAccounts() override;

    /// For the operator; empty for Done.
    static QString outcomeText(Outcome outcome);
    static QString levelText(int level);

    /// No name and UserLevelNone while nobody is logged in.
    const User& currentUser() const { return m_current; }
    /// Whether the logged-in user may grant this level and edit those who have it.
    bool mayManage(int level = UserLevelOperator) const;

    /// Only while there is no user file. Logs the new user in.
    void createFirstRoot(const QString& name, const QString& password, Reply reply);
    void login(const QString& name, const QString& password, Reply reply);
    void logout();

    void addUser(const QString& name, int level, const QString& password, Reply reply);
    void setPassword(const QString& name, const QString& password, Reply reply);
    Outcome setLevel(const QString& name, int level);
    Outcome removeUser(const QString& name);

signals:
    /// After a login or a logout, and when the logged-in user got another level or was removed.
    void sgCurrentUserChanged();
    void sgUsersChanged();

private:
    struct Presence;

    template <class Work, class Finish>
    void inBackground(Work work, Finish finish);
    void withHashOf(const QString& password, Reply reply, std::function<Outcome(const QByteArray&)> use);

    Outcome changeUsers(const std::function<Outcome(Users&)>& change);
    Outcome changeUser(const QString& name, const std::function<Outcome(Users&, int index)>& change);
    void followOwnEntry(const Users& users);
    void setCurrentUser(const User& user);

    User m_current;
    const std::shared_ptr<Presence> m_presence; ///< shared with the hashes asked for
};
